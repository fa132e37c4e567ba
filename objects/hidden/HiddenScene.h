#pragma once
// A hidden way into a secret scene, or out of one. It is fixed in its scene and takes only taps: on an
// entrance a tap of the first finger sends "<island>Scenes Opened", steps the furniture holding the
// entrance one state on (so the room is saved as it was before the tap that opened it) and loads the
// secret scene in play mode; on the exit inside (isHiddenScene) it goes back to the scene below.
//
//   {"type": "HiddenScene", "fields": {"sceneName": "Den", "sceneID": "Den", "bundleName": "demo",
//     "_islandName": "City", "parentObj": {"ref": "Wardrobe"}}}
#include "shell/data/IslandNames.h"

#include "core/interaction/IObject.h"

#include <string>

class IOSimpleTap;

class HiddenScene : public IObject {
    ENGINE_COMPONENT(HiddenScene, IObject)
public:
    // Static: never picked up, never settled.
    void Init() override;
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    // A pointer id above 0: false. An exit: back, false. An entrance: false while a scene loads or when
    // its scene cannot be opened (logged; nothing advances); else the event, the holder, the load, true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

    IslandNames islandName() const { return _islandName; }
    // The tap object of the holder: its own, else the first among its children; none without one.
    IOSimpleTap* HolderTap() const;

    std::string sceneName;
    std::string sceneID;
    std::string bundleName = "Bundle_1";
    IslandNames _islandName = IslandNames::None;
    engine::Ref<engine::SceneObject> parentObj;
    bool isHiddenScene = false;

protected:
    // True while the scene builder loads a scene.
    static bool SceneLoading();
    // Whether sceneName can be opened now; logs why not.
    bool CanOpen() const;
    // Goes back through the game manager.
    static void GoBack();
};
