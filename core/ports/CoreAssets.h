#pragma once
// What the core asks of the content loader above it: object templates by guid, asset path or name and
// the merge recipes. The shell's asset loader fills it at start-up; tests put a fake in its place.
// Without one every lookup finds nothing.
#include "engine/scene/Prefab.h"

#include <memory>
#include <string>

class MergerScriptable;

class CoreAssets {
public:
    virtual ~CoreAssets() = default;

    // The template with that guid (the child's customised objects included), or none.
    virtual std::shared_ptr<engine::Prefab> LoadTemplateByGUID(const std::string& guid) = 0;
    // The template at that asset path in the content packs, or none.
    virtual std::shared_ptr<engine::Prefab> LoadTemplateByPath(const std::string& path) = 0;
    // The template of that asset name in the content packs, or none.
    virtual std::shared_ptr<engine::Prefab> LoadTemplateByName(const std::string& name) { return nullptr; }
    // The editor asset with the merge recipes, or none.
    virtual std::shared_ptr<MergerScriptable> MergerDataAsset() = 0;

    // The loader in use, or none. Not owned.
    static CoreAssets* Instance() { return instance; }
    static void SetInstance(CoreAssets* assets) { instance = assets; }

private:
    static inline CoreAssets* instance = nullptr;
};
