#pragma once
// One scene of a world's level-select scene. Created for a scene the build cannot load, it hides
// itself for the life of the scene. It is never picked up: a tap from the first finger sends
// "Scene_Opened" and asks the game manager for the scene in play mode with its saved-state id.
#include "shell/data/IslandNames.h"

#include "core/interaction/IObject.h"

#include "engine/base/Json.h"

#include <string>

class SceneSelectionItem : public IObject {
    ENGINE_COMPONENT(SceneSelectionItem, IObject)
public:
    // The object's creation step, then hidden and logged when the build cannot load sceneName; then
    // _PlayImage shown. The item is static, so the scene start's settling leaves it in place.
    void Awake() override;
    void Init() override {}
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    // False for a pointer id above 0; else the event, the configuration and the load, and true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // The configuration a tap hands on.
    engine::Json BuildConfiguration() const;

    IslandNames islandName() const { return _islandName; }

    std::string sceneName;
    std::string sceneID;
    std::string bundleName = "Bundle_1";
    IslandNames _islandName = IslandNames::None;
    engine::Ref<engine::SceneObject> _PlayImage;
};
