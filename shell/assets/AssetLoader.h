#pragma once
// The one content loader: fetches the content packs named in its list one at a time, keeps each pack's
// catalogue, and answers lookups by guid, name and path, generic over the asked kind T. Guids that no
// catalogue lists go to the custom-asset manager. It fills the core's seams (templates, merge recipes,
// clips by name) while it is the live loader.
//
// What a lookup hands over: a shared handle that the caller copies from, never a live object. For a
// component kind T (IObject, UIScreen) it points at the template's component and keeps the template
// alive; for other kinds it is the pack's asset. A customised guid gives a rebuilt template outside
// every scene that goes with its last handle, so copying it (as GenerateIObject does) leaves no stray
// object behind.
#include "shell/assets/CustomAssetManager.h"
#include "shell/assets/WorldAssetManager.h"

#include "core/ports/CoreAssets.h"

#include "engine/base/Log.h"
#include "engine/base/Object.h"
#include "engine/content/ContentPack.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class MergerScriptable;

class AssetLoader : public engine::Behaviour, public CoreAssets {
    ENGINE_COMPONENT(AssetLoader, engine::Behaviour)
public:
    // Claims `instance` (a second live loader destroys its own scene object) and the core's seams.
    void Awake() override;
    void OnDestroy() override;
    // Claims `instance` again, forgets what it had, registers the packs already retrieved (without their
    // catalogues) and starts LoadContentPacks(requiredContentPacks).
    void Init();
    // Timed routine: after a frame, fetches each named pack in list order (empty and registered names
    // skipped), catalogues it when its catalogue carries the pack's name, registers it for path loads,
    // and sets IsReady at the end. Undeliverable packs are logged and skipped; scene-only packs only
    // add loadable scenes.
    engine::Routine LoadContentPacks(std::vector<std::string> names);

    // Path of the first catalogued asset whose "name" or "guid" (exact words) equals attributeValue,
    // catalogues in fetch order and sections in lookup order; none when none does or an argument is empty.
    std::optional<std::string> GetPath(const std::string& attributeValue, const std::string& attributeName) const;

    // By catalogue guid; an unlisted guid goes to the live custom-asset manager. A listed guid whose
    // asset cannot load gives none.
    template <typename T> std::shared_ptr<T> LoadAssetByGUID(const std::string& guid);
    // defaultAsset for "" and "none", and when nothing is found.
    template <typename T> std::shared_ptr<T> LoadAssetByGUID(const std::string& guid, std::shared_ptr<T> defaultAsset);
    template <typename T> std::shared_ptr<T> LoadAssetByName(const std::string& assetName);
    // For a component kind, that component of the template at the path; else LoadAssetFromPath.
    template <typename T> std::shared_ptr<T> LoadAssetByPath(const std::string& path);
    // From the first registered pack holding the path.
    template <typename T> std::shared_ptr<T> LoadAssetFromPath(const std::string& path);

    // The core's seams.
    std::shared_ptr<engine::Prefab> LoadTemplateByGUID(const std::string& guid) override;
    std::shared_ptr<engine::Prefab> LoadTemplateByPath(const std::string& path) override;
    std::shared_ptr<engine::Prefab> LoadTemplateByName(const std::string& name) override;
    std::shared_ptr<MergerScriptable> MergerDataAsset() override;

    // True when a registered pack has that name.
    bool HasContentPack(const std::string& name) const;

    std::vector<std::string> requiredContentPacks; // fetch order
    std::shared_ptr<MergerScriptable> mergerDataAsset;
    bool IsReady = false;
    std::vector<std::shared_ptr<WorldAssetManager>> managers;                                     // fetch order
    std::vector<std::pair<std::string, std::shared_ptr<engine::ContentPack>>> loadedContentPacks; // registration order

    static inline engine::Ref<AssetLoader> instance;

private:
    bool Claim();
    template <typename T> static std::string AssetName(const T& asset, const std::string& path);
};

template <typename T> std::shared_ptr<T> AssetLoader::LoadAssetByGUID(const std::string& guid) {
    std::optional<std::string> path = GetPath(guid, "guid");
    if (path && !path->empty()) return LoadAssetByPath<T>(*path);
    CustomAssetManager* custom = CustomAssetManager::instance.Get();
    return custom ? custom->LoadCustomAsset<T>(guid) : nullptr;
}

template <typename T>
std::shared_ptr<T> AssetLoader::LoadAssetByGUID(const std::string& guid, std::shared_ptr<T> defaultAsset) {
    if (guid.empty() || guid == "none") return defaultAsset;
    std::shared_ptr<T> asset = LoadAssetByGUID<T>(guid);
    return asset ? asset : defaultAsset;
}

template <typename T> std::shared_ptr<T> AssetLoader::LoadAssetByName(const std::string& assetName) {
    std::optional<std::string> path = GetPath(assetName, "name");
    return path && !path->empty() ? LoadAssetByPath<T>(*path) : nullptr;
}

template <typename T> std::shared_ptr<T> AssetLoader::LoadAssetByPath(const std::string& path) {
    if constexpr (std::is_base_of_v<engine::Component, T>) {
        std::shared_ptr<engine::Prefab> prefab = LoadAssetFromPath<engine::Prefab>(path);
        T* component = prefab ? prefab->GetComponent<T>() : nullptr;
        if (prefab && !component)
            engine::LogLine(engine::LogLevel::Warning) << "AssetLoader: the template at " << path << " has no "
                                                       << T::StaticType().name;
        return component ? std::shared_ptr<T>(prefab, component) : nullptr;
    } else {
        return LoadAssetFromPath<T>(path);
    }
}

template <typename T> std::shared_ptr<T> AssetLoader::LoadAssetFromPath(const std::string& path) {
    for (const auto& entry : loadedContentPacks) {
        const std::shared_ptr<engine::ContentPack>& pack = entry.second;
        if (!pack || !pack->Contains(path)) continue;
        engine::LogLine() << "Loading " << entry.first << " >> " << path;
        std::shared_ptr<T> asset = pack->template LoadAsset<T>(path);
        if (asset) engine::LogLine() << "Object loaded : " << AssetName(*asset, path);
        return asset;
    }
    return nullptr;
}

template <typename T> std::string AssetLoader::AssetName(const T& asset, const std::string& path) {
    if constexpr (std::is_same_v<T, engine::Prefab>) return asset.Root() ? asset.Root()->Name() : path;
    else if constexpr (requires { asset.Name(); }) return std::string(asset.Name());
    else return path;
}
