#pragma once
// One world (island) of the world-selection scene. It is never picked up: a tap from the first finger
// sends "World_Open" and asks the game manager for the item's scene with a configuration made for the
// item's world (a level-select scene, or one of the two creator scenes).
#include "shell/data/IslandNames.h"

#include "core/interaction/IObject.h"

#include "engine/base/Json.h"

#include <string>

class WorldSelectionItem : public IObject {
    ENGINE_COMPONENT(WorldSelectionItem, IObject)
public:
    // The object's creation step; the item is static, so the scene start's settling leaves it in place.
    void Awake() override;
    // islandName := _islandName; an empty sceneName raises "SceneName not Passed" for the registration to log.
    void Init() override;
    // None: no finger ever takes the item, so it is never dragged.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    // False for a pointer id above 0 and for a scene the build cannot load (logged); else the event,
    // the configuration and the load, and true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // The configuration a tap hands on, by the item's world.
    engine::Json BuildConfiguration() const;

    std::string sceneName;
    IslandNames _islandName = IslandNames::None;
    IslandNames islandName = IslandNames::None;
    std::string bundleName = "Bundle_1";
};
