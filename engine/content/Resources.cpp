/*
 * Serves the built-in files through one pack made on first use, so they share the loading and
 * caching of ContentPack. Load refuses a path that leaves the folder, completes a missing
 * extension and passes the result to the pack. SetRoot and Reset drop the pack, and the next call
 * to Pack makes a new one.
 */
#include "engine/content/Resources.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

#include <optional>

namespace engine {
namespace fs = std::filesystem;

namespace {

struct ResourcesState {
    std::optional<fs::path> root;
    std::shared_ptr<ContentPack> pack;
};

ResourcesState& State() {
    static ResourcesState state;
    return state;
}

bool IsFile(const fs::path& p) { return Files::IsRegularFile(p); }

} // namespace

void Resources::SetRoot(const fs::path& folder) {
    auto& state = State();
    state.root = folder;
    // Done even for the same folder, so the cache starts afresh; assets held elsewhere live on.
    state.pack.reset();
}

fs::path Resources::Root() { return Pack()->Folder(); }

std::shared_ptr<ContentPack> Resources::Pack() {
    auto& state = State();
    if (!state.pack)
        state.pack = ContentPack::FromFolder("resources", state.root ? *state.root : fs::path("content") / "resources");
    return state.pack;
}

std::shared_ptr<void> Resources::Load(std::type_index type, std::string_view path) {
    auto pack = Pack();
    std::string normal = ContentPack::NormalisePath(path);
    if (normal.empty()) {
        LogLine(LogLevel::Warning) << "Resources: refused \"" << path << "\": it leaves the resources folder";
        return nullptr;
    }
    // "cup" asked for as a Prefab becomes "cup.json" if that file exists. With no match the path
    // goes to the pack unchanged.
    if (!IsFile(pack->Folder() / normal)) {
        // No such file: try the extensions of the asked kind first, then the common ones.
        std::vector<std::string> tries = AssetLoaders::Extensions(type);
        for (const char* e : {".json", ".png", ".wav", ".ogg", ".txt"}) tries.emplace_back(e);
        for (const auto& ext : tries)
            if (IsFile(pack->Folder() / (normal + ext))) {
                normal += ext;
                break;
            }
    }
    return pack->LoadAsset(type, normal);
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>();
    // The posted work shares op, which keeps it alive if the caller ignores the result.
    Engine::PostToMainThread([op] {
        int dropped = ContentPacks::UnloadUnusedAssets();
        LogLine(LogLevel::Info) << "Resources: released " << dropped << " unused assets";
        op->Complete();
    });
    return op;
}

void Resources::Reset() {
    auto& state = State();
    state.root.reset();
    state.pack.reset();
}

} // namespace engine
