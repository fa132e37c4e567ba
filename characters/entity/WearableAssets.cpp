/*
 * Looks up pictures, meshes and item templates by guid, asking the loader anew on each call and
 * giving null for an empty guid or while that loader does not exist.
 */
#include "characters/entity/WearableAssets.h"

#include "shell/assets/AssetLoader.h"

#include "core/ports/CoreAssets.h"

std::shared_ptr<engine::Sprite> WearableAssets::Sprite(const std::string& guid) {
    AssetLoader* loader = AssetLoader::instance.Get();
    return loader && !guid.empty() ? loader->LoadAssetByGUID<engine::Sprite>(guid) : nullptr;
}

std::shared_ptr<engine::SpriteMesh> WearableAssets::Mesh(const std::string& guid) {
    AssetLoader* loader = AssetLoader::instance.Get();
    return loader && !guid.empty() ? loader->LoadAssetByGUID<engine::SpriteMesh>(guid) : nullptr;
}

std::shared_ptr<engine::Prefab> WearableAssets::Template(const std::string& guid) {
    CoreAssets* assets = CoreAssets::Instance();
    return assets && !guid.empty() ? assets->LoadTemplateByGUID(guid) : nullptr;
}

// The fallback holds no state of its own, so Set(nullptr) simply leads back to it.
WearableAssets& WearableAssets::Get() {
    static WearableAssets fromLoader;
    return instance ? *instance : fromLoader;
}
