/*
 * Loads the content packs and answers asset lookups from two lists: managers maps names and guids
 * to paths, and loadedContentPacks turns paths into assets. Awake claims the single live instance,
 * but loading starts with Init, which resets both lists and runs LoadContentPacks over several
 * frames. Until IsReady is set, a lookup may miss assets of packs still to come.
 */
#include "shell/assets/AssetLoader.h"

#include "core/combine/MergerSystem.h"
#include "core/sound/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <exception>

ENGINE_REGISTER(AssetLoader, ENGINE_FIELD(requiredContentPacks) ENGINE_FIELD(mergerDataAsset))

namespace {
const char* StatusText(engine::PackStatus status) {
    switch (status) {
    case engine::PackStatus::Pending: return "pending";
    case engine::PackStatus::Ok: return "ok";
    case engine::PackStatus::NotFound: return "not found";
    case engine::PackStatus::Broken: return "broken";
    }
    // Reached for a value outside the enum's named members.
    return "?";
}
} // namespace

bool AssetLoader::Claim() {
    IsReady = false;
    // Finding itself is fine, because Init claims again after Awake. A duplicate returns before
    // touching the shared hooks, which stay with the live loader.
    if (AssetLoader* live = instance.Get(); live && live != this) {
        engine::World::Destroy(GetSceneObject());
        return false;
    }
    instance = this;
    CoreAssets::SetInstance(this);
    // The finder captures nothing and looks up the instance on each call, so it gives no clip once
    // the loader is gone.
    SoundManager::SetClipFinder([](const std::string& clipName) -> std::shared_ptr<engine::AudioClip> {
        AssetLoader* loader = AssetLoader::instance.Get();
        return loader ? loader->LoadAssetByName<engine::AudioClip>(clipName) : nullptr;
    });
    return true;
}

// The result can be ignored: a duplicate has already been told to go, and nothing is loaded here.
void AssetLoader::Awake() { Claim(); }

void AssetLoader::OnDestroy() {
    // The packs go now, while their templates can still be destroyed: freeing the last pack together with
    // this component would destroy templates in the middle of the engine freeing objects.
    managers.clear();
    loadedContentPacks.clear();
    // A duplicate stops here; otherwise its removal would unhook the live loader.
    if (instance.Get() != this) return;
    instance = nullptr;
    if (CoreAssets::Instance() == this) CoreAssets::SetInstance(nullptr);
    SoundManager::SetClipFinder(nullptr);
}

void AssetLoader::Init() {
    if (!Claim()) return;
    managers.clear();
    loadedContentPacks.clear();
    // These packs get no catalogue, and LoadContentPacks skips them as registered. Their assets
    // are therefore found by path, but not by name or guid.
    for (const auto& pack : engine::ContentPacks::Loaded()) loadedContentPacks.emplace_back(pack->Name(), pack);
    StartRoutine(LoadContentPacks(requiredContentPacks), "LoadContentPacks");
}

bool AssetLoader::HasContentPack(const std::string& name) const {
    for (const auto& entry : loadedContentPacks)
        if (entry.first == name) return true;
    return false;
}

// The list is taken by value because the routine outlives the call that starts it.
engine::Routine AssetLoader::LoadContentPacks(std::vector<std::string> names) {
    co_await engine::WaitForNextFrame();
    for (const std::string& name : names) {
        if (name.empty() || HasContentPack(name)) continue;
        engine::LogLine() << "AssetLoader: loading the pack " << name;
        std::shared_ptr<engine::PackRequest> request = engine::ContentPacks::Retrieve(name);
        co_await engine::Wait::Operation(request);
        engine::LogLine() << "AssetLoader: " << StatusText(request->status) << " " << name;
        try {
            std::shared_ptr<engine::ContentPack> pack = request->pack;
            if (!pack) {
                engine::LogLine(engine::LogLevel::Warning) << "AssetLoader: the pack " << name << " was not delivered";
                continue;
            }
            // Left before registration, so HasContentPack stays false for a scene pack.
            if (pack->IsScenePack()) continue; // its scenes load by name through the scene manager
            auto manager = pack->LoadAsset<WorldAssetManager>("catalogue.json");
            if (manager && manager->name == name) managers.push_back(manager);
            else engine::LogLine(engine::LogLevel::Warning) << "AssetLoader: the pack " << name
                                                            << " has no catalogue of its own name";
            // Registered even without a matching catalogue, so path loads still work for it.
            loadedContentPacks.emplace_back(name, pack);
        } catch (const std::exception& e) {
            // One failing pack does not stop the rest of the list.
            engine::LogLine(engine::LogLevel::Error) << "AssetLoader: the pack " << name << ": " << e.what();
        }
    }
    // Means that the list has been worked through, not that each pack arrived.
    IsReady = true;
}

std::optional<std::string> AssetLoader::GetPath(const std::string& attributeValue,
                                                const std::string& attributeName) const {
    if (attributeValue.empty() || attributeName.empty()) return std::nullopt;
    // Other attribute names, "Name" included, give none. When several assets share a name, the
    // first in catalogue order wins.
    bool byName = attributeName == "name";
    if (!byName && attributeName != "guid") return std::nullopt;
    for (const auto& manager : managers) {
        if (!manager) continue;
        for (const AssetContainer* c : manager->AllAssetContainers())
            if ((byName ? c->name : c->guid) == attributeValue) return c->path;
    }
    return std::nullopt;
}

std::shared_ptr<engine::Prefab> AssetLoader::LoadTemplateByGUID(const std::string& guid) {
    return LoadAssetByGUID<engine::Prefab>(guid);
}

// Needs no catalogue entry, unlike the lookups by guid and name, which first turn their key into a
// path.
std::shared_ptr<engine::Prefab> AssetLoader::LoadTemplateByPath(const std::string& path) {
    return LoadAssetByPath<engine::Prefab>(path);
}

std::shared_ptr<engine::Prefab> AssetLoader::LoadTemplateByName(const std::string& name) {
    return LoadAssetByName<engine::Prefab>(name);
}

std::shared_ptr<MergerScriptable> AssetLoader::MergerDataAsset() { return mergerDataAsset; }
