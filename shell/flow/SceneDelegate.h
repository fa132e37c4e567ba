#pragma once
// The scene builder's link to the current scene's interactive system, which it hands the new scene's
// configuration and asks to save the old one.
#include "shell/data/JsonParameter.h"

#include "engine/base/Json.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"

#include <string>
#include <vector>

class InteractiveSystem;
class GameSystemHandler;
class CreatorSystemHandler;

// The builder's link to the current scene's interactive system.
class SceneDelegate {
public:
    InteractiveSystem* GetInteractiveSystem() const;
    void SetInteractiveSystem(InteractiveSystem* system);
    // The system's play-mode or create-mode handler when it is the current one; else none.
    GameSystemHandler* gameSystem() const;
    CreatorSystemHandler* creatorSystem() const;
    // Timed routines run on owner: the new scene's load with its configuration, the old scene's save.
    engine::Routine OnSceneLoaded(engine::Json configData);
    engine::Routine OnSceneUnload();

    std::string sceneId = "DefaultScene";
    std::vector<JsonParameter> parameters;
    engine::Ref<InteractiveSystem> iSystem;

    ENGINE_STRUCT_FIELDS(SceneDelegate, ENGINE_FIELD(sceneId) ENGINE_FIELD(parameters))
};
