#pragma once
// The character files' shared read: a file's text becomes a JSON object. A text that is no JSON
// object is logged and reads as {}; when it came from the writable file, that file is kept aside as
// "<name>.corrupt", so the palette still loads and the next save writes the file whole.
#include "engine/base/Json.h"

#include <string>
#include <string_view>

class ReadOperation;

namespace CharacterFile {

// The object of text; {} with a log line naming file for anything else.
engine::Json ParseObject(std::string_view text, const std::string& file);
// The object of a finished read; a bad writable file is renamed "<file>.corrupt" first.
engine::Json FromRead(const ReadOperation& read);

} // namespace CharacterFile
