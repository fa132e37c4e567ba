/*
 * Turns the text of a character file into a JSON object, answering {} with a warning when the text
 * is damaged or holds some other JSON value.
 */
#include "characters/palette/CharacterFile.h"

#include "shell/storage/StorageManager.h"

#include "engine/base/Log.h"

namespace CharacterFile {

engine::Json ParseObject(std::string_view text, const std::string& file) {
    std::optional<engine::Json> doc = engine::json::Parse(text);
    if (doc && doc->is_object()) return std::move(*doc);
    engine::Log::Warning(file + ": not a JSON object; read as {}");
    return engine::Json::object();
}

engine::Json FromRead(const ReadOperation& read) {
    std::optional<engine::Json> doc = engine::json::Parse(read.data);
    if (doc && doc->is_object()) return std::move(*doc);
    // Only a writable file that could be read is moved aside; when reading failed, the text says
    // nothing about what the file holds.
    if (read.fromWritable && !read.unreadable) {
        // A failed rename changes only the log line; {} is answered either way.
        bool kept = StorageManager::Rename(read.file, read.file + ".corrupt");
        engine::Log::Warning(read.file + ": not a JSON object; " +
                             (kept ? "kept as " + read.file + ".corrupt" : std::string("could not be kept aside")) +
                             " and read as {}");
    } else {
        engine::Log::Warning(read.file + ": not a JSON object; read as {}");
    }
    return engine::Json::object();
}

} // namespace CharacterFile
