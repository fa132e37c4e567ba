#pragma once
// Where wear finds its pictures, meshes and item templates by guid: the content loader (and through it
// the child's customised outfits), unless a test has put its own catalogue in place.
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/Prefab.h"

#include <memory>
#include <string>

class WearableAssets {
public:
    virtual ~WearableAssets() = default;
    // None when the guid finds nothing.
    virtual std::shared_ptr<engine::Sprite> Sprite(const std::string& guid);
    virtual std::shared_ptr<engine::SpriteMesh> Mesh(const std::string& guid);
    virtual std::shared_ptr<engine::Prefab> Template(const std::string& guid);

    // The one in use: the one set, else the content loader's.
    static WearableAssets& Get();
    static void Set(WearableAssets* assets) { instance = assets; }

private:
    static inline WearableAssets* instance = nullptr;
};
