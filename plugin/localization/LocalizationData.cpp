#include "plugin/localization/LocalizationData.h"

#include "engine/base/NumberText.h"
#include "engine/content/Resources.h"

#include <algorithm>
#include <cctype>

namespace OvraPlugin::Localization::CSV {
namespace {
std::string_view TrimOf(std::string_view text, auto isTrimmed) {
    while (!text.empty() && isTrimmed(text.front())) text.remove_prefix(1);
    while (!text.empty() && isTrimmed(text.back())) text.remove_suffix(1);
    return text;
}
std::string TrimBlanksAndQuotes(std::string_view text) {
    return std::string(TrimOf(text, [](char c) { return c == ' ' || c == '"'; }));
}
std::string TrimWhiteSpace(std::string_view text) {
    // The cast matters: std::isspace is undefined for negative char values, which UTF-8 bytes can
    // be.
    return std::string(TrimOf(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }));
}
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A kind other than "Font" or "Sprite" keeps its cell as plain text.
LocalizedValue Convert(const std::string& kind, const std::string& value) {
    if (kind == "Font") return engine::Resources::Load<engine::Font>(value);
    if (kind == "Sprite") return engine::Resources::Load<engine::Sprite>(value);
    return value;
}
} // namespace

std::vector<std::string> LocalizationData::Split(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        size_t at = line.find(separator, start);
        // An empty line still gives one empty cell, so callers may read cells[0] unchecked.
        cells.emplace_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return cells;
        start = at + 1;
    }
}

int LocalizationData::IndexOf(const std::vector<std::string>& cells, const std::string& language) {
    int index = 0;
    for (const std::string& cell : cells) {
        // Empty cells are not counted, so the result numbers languages, not columns: in
        // "id~English~~French~" French is 2, though its cell is 3.
        if (cell.empty()) continue;
        if (SameIgnoringCase(cell, language)) return index;
        ++index;
    }
    return -1;
}

void LocalizationData::Copy(const std::vector<std::string>& source, size_t startIndex,
                            std::vector<std::string>& destination, size_t destIndex, size_t length) {
    if (startIndex + length > source.size())
        throw LocalizationError("a row has " + std::to_string(source.size()) + " cells, " +
                                std::to_string(startIndex + length) + " needed");
    // The destination grows but never shrinks, so the constructor can reuse one vector for all
    // rows; each row overwrites all of its cells.
    if (destination.size() < destIndex + length) destination.resize(destIndex + length);
    for (size_t i = 0; i < length; ++i) destination[destIndex + i] = TrimBlanksAndQuotes(source[startIndex + i]);
}

LocalizationData::LocalizationData(const std::vector<std::string>& lines, const std::string& language) {
    if (lines.size() < 2) throw LocalizationError("no kinds line");
    int a = IndexOf(Split(lines[0]), language);

    std::vector<std::string> kindCells = Split(lines[1]);
    auto n = engine::NumberText::ParseInt(TrimBlanksAndQuotes(kindCells[0]));
    if (!n || *n < 0) throw LocalizationError("the kinds line does not start with a number of cells");
    const size_t count = static_cast<size_t>(*n);
    std::vector<std::string> kinds;
    Copy(kindCells, 1, kinds, 0, count);
    for (const std::string& kind : kinds)
        if (!data.emplace(kind, std::map<std::string, LocalizedValue>{}).second)
            throw LocalizationError("the kind '" + kind + "' is named twice");

    // With 3 kinds, language 2 starts at 3 * (2 - 1) + 1 = 4 and takes cells 4 to 6. A language
    // that is absent (-1) is raised to 1 and reads the first block.
    const size_t start = count * static_cast<size_t>(std::max(a, 1) - 1) + 1;
    std::vector<std::string> values;
    for (size_t line = 2; line < lines.size(); ++line) {
        std::vector<std::string> cells = Split(lines[line]);
        std::string id = TrimWhiteSpace(cells[0]);
        // Tested before the cells are copied, so a blank last line is skipped instead of failing
        // as a short row.
        if (id.empty()) continue;
        try {
            Copy(cells, start, values, 0, count);
        } catch (const LocalizationError& e) {
            throw LocalizationError("line " + std::to_string(line + 1) + " ('" + id + "'): " + e.what());
        }
        for (size_t k = 0; k < count; ++k) {
            // An empty cell is not stored, so a lookup moves on to the next table. It also lets
            // two rows share an id when they fill different kinds; only the same kind filled twice
            // throws.
            if (values[k].empty()) continue;
            if (!data[kinds[k]].emplace(id, Convert(kinds[k], values[k])).second)
                throw LocalizationError("the id '" + id + "' is given twice for " + kinds[k]);
        }
    }
}

} // namespace OvraPlugin::Localization::CSV
