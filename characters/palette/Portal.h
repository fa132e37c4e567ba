#pragma once
// A fixed object through which a character travels to a scene of another world (kind PORTAL). It
// files the character it holds into the placement tab "Portal" and loads the scene its fields name;
// in the scene that loads, the placement hands each "Portal" character to the scene's first active
// portal, which brings it into the scene and files it into that scene's tab once the load is over.
#include "shell/data/IslandNames.h"

#include "core/interaction/IObject.h"

#include "engine/base/Json.h"
#include "engine/scene/Routine.h"

#include <string>

class PaletteObject;

class Portal : public IObject {
    ENGINE_COMPONENT(Portal, IObject)
public:
    static constexpr const char* DEFAULT_BUNDLE = "Bundle_1";

    // Kind PORTAL; no release filter of its own.
    void Init() override;

    // Sends the character it holds: SaveTeleporter, then the configuration of the fields, the stack
    // [home, levelSelect] and the load of sceneName.
    virtual void OpenRandomScene();
    // The first palette object below the portal leaves the scene's list (so the unload neither files
    // nor destroys it), its record goes to the database and it moves into the "Portal" tab with its
    // scene state. The argument is not used.
    virtual void SaveTeleporter(const std::string& scenenames);
    // Timed routine: the character goes under the portal's system at the portal, waits out the scene
    // load, then joins this scene's list and tab (leaving "Portal"). It stays inactive.
    virtual engine::Routine OnSceneLoad(engine::Ref<PaletteObject> character);
    // A "Portal" character arrives: inside the portal at (0, 0, -11), inactive; the camera heads for the
    // portal (its x within the scroller's limits); OnSceneLoad starts.
    virtual void PortalOut(PaletteObject* character);

    // The configuration a journey loads with: "playMode", then "sceneId", "bundleName", "worldName"
    // and "nextSceneType" GAME_SCENE, in that order.
    engine::Json SceneConfiguration() const;

    std::string sceneName;
    std::string sceneID;
    std::string levelSelect;
    IslandNames islanName = IslandNames::None;
    std::string bundleName = DEFAULT_BUNDLE;
};
