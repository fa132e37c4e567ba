#pragma once
// A scene's mode, play or create: a plain object held by the scene's InteractiveSystem. The current
// handler prepares every entity at its registration and gives the camera position every frame; both
// handlers take part in loading and leaving the scene, and a mode is entered and left through its
// routines. The routines run on the interactive system, which waits for each.
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Routine.h"

class IEntity;
class InteractiveSystem;

class ISystemHandler {
public:
    virtual ~ISystemHandler() = default;

    // After the room file (sceneData, parsed) was read and its objects rebuilt.
    virtual engine::Routine OnSceneLoaded(engine::Json configData, engine::Json sceneData) = 0;
    // Before the room record data is written; a handler may add its own keys to it. data outlives
    // the routine: the system waits for it.
    virtual engine::Routine OnSceneUnload(engine::Json& data) = 0;
    // The camera position for this frame, given the one applied last; the system runs it every frame.
    virtual engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) = 0;
    // Entering this mode from prev (none at a scene load) and leaving it for next.
    virtual engine::Routine OnEnter(ISystemHandler* prev) = 0;
    virtual engine::Routine OnExit(ISystemHandler* next) = 0;
    // Prepares one entity for this mode; runs at each registration while this mode is current.
    virtual void InitIEntity(IEntity* iEntity) = 0;
    // Leaves this mode for next: this mode's exit, next's entry, then next prepares the first entity
    // of every scene object below the system (inactive ones too, depth first), leaving out the camera
    // and all under it. The caller makes next current only afterwards, so this mode stays current
    // throughout.
    virtual engine::Routine SwitchTo(ISystemHandler* next);

    // The owning system, set when a scene is loaded.
    engine::Ref<InteractiveSystem> iSystem;
};
