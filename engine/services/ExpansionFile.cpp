/*
 * Derives its answers from the expansion settings plus one flag: a Fetch that the settings let
 * succeed sets fetched, and MainFilePath then reports the file as if it had been present.
 */
#include "engine/services/ExpansionFile.h"

#include "engine/base/DataPaths.h"
#include "engine/services/Device.h"

namespace engine {
namespace {
bool fetched = false;
} // namespace

bool ExpansionFile::IsAvailable() {
    bool answer = Device::Settings().expansion.available;
    Device::Record("expansion", "available", Json::object(), answer);
    return answer;
}

void ExpansionFile::SetPublicKey(const std::string& base64Key) {
    Device::Record("expansion", "publicKey", Json{{"length", base64Key.size()}}, nullptr);
}

std::optional<std::filesystem::path> ExpansionFile::MainFilePath() {
    const auto& e = Device::Settings().expansion;
    std::optional<std::filesystem::path> answer;
    // Only the path is put together here; nothing checks for or creates the file on disk, and
    // without a downloader even present gives none.
    if (e.available && (e.present || fetched)) answer = DataPaths::PersistentDataPath() / "expansion" / "main.obb";
    Device::Record("expansion", "mainFilePath", Json::object(), answer ? Json(answer->string()) : Json(nullptr));
    return answer;
}

void ExpansionFile::Fetch() {
    const auto& e = Device::Settings().expansion;
    if (e.available && e.fetch) fetched = true;
    Device::Record("expansion", "fetch", Json::object(), e.available && e.fetch);
}

void ExpansionFile::Reset() {
    fetched = false;
}

} // namespace engine
