// Loaders of the asset kinds that content files name by pack and path: animator controllers and video
// clips are JSON files inside a pack.
#include "engine/AnimatorController.h"
#include "engine/ContentPack.h"
#include "engine/Log.h"
#include "engine/VideoPlayer.h"

namespace engine {
namespace {

std::optional<Json> ParseRequest(const LoadRequest& r, const char* kind) {
    auto doc = json::Parse(r.Text());
    if (!doc) LogLine(LogLevel::Warning) << kind << " " << r.path << ": not valid JSON";
    return doc;
}

const bool registered [[maybe_unused]] = [] {
    AssetLoaders::Register<AnimatorController>(
        [](const LoadRequest& r) -> std::shared_ptr<AnimatorController> {
            auto doc = ParseRequest(r, "animator controller");
            return doc ? AnimatorController::FromJson(r.Name(), *doc) : nullptr;
        },
        {".json"});
    AssetLoaders::Register<VideoClip>(
        [](const LoadRequest& r) -> std::shared_ptr<VideoClip> {
            auto doc = ParseRequest(r, "video clip");
            if (!doc) return nullptr;
            std::filesystem::path folder = r.pack ? r.pack->Folder() / std::filesystem::path(r.path).parent_path()
                                                  : std::filesystem::path();
            return VideoClip::FromJson(r.Name(), *doc, folder);
        },
        {".json"});
    return true;
}();

} // namespace
} // namespace engine
