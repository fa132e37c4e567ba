#pragma once
// One language of the localisation table, parsed. The table is text: lines split on line feeds only,
// cells on "~". Line 0 names the languages (a label, then per language a block of N cells, its name
// first); line 1 gives N and the N kinds ("Text", "Font", "Sprite"); every further line is an id and,
// per language, N values. Values are trimmed of blanks and double quotes, ids of all white space.
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace OvraPlugin::Localization::CSV {

// A text, a font or a sprite (a font or sprite whose path loaded nothing is held empty).
using LocalizedValue = std::variant<std::string, std::shared_ptr<engine::Font>, std::shared_ptr<engine::Sprite>>;

// A table that cannot be read (line 1 missing, N not a number, a repeated kind or id, a short row).
class LocalizationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalizationData {
public:
    static constexpr char separator = '~';
    static constexpr const char* trimChars = " \"";

    // Parses the language's block of the table's lines; throws LocalizationError on a malformed table.
    LocalizationData(const std::vector<std::string>& lines, const std::string& language);

    // Position of the language among the non-empty cells (label 0, first language 1), ignoring case; -1 if absent.
    static int IndexOf(const std::vector<std::string>& cells, const std::string& language);
    // Copies length cells from startIndex on, each trimmed of blanks and double quotes.
    static void Copy(const std::vector<std::string>& source, size_t startIndex, std::vector<std::string>& destination,
                     size_t destIndex, size_t length);
    // The cells of one line, split on the separator, empty cells kept.
    static std::vector<std::string> Split(std::string_view line);

    // Kind name -> id -> value.
    std::map<std::string, std::map<std::string, LocalizedValue>> data;
};

} // namespace OvraPlugin::Localization::CSV
