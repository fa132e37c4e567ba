#pragma once
// A scene's mode, play or create: a plain object held by the scene's InteractiveSystem. The current
// handler prepares every entity at its registration. Loading, leaving, entering and leaving the mode
// and the camera come with the mode work.
#include "engine/base/Math.h"
#include "engine/base/Object.h"

class IEntity;
class InteractiveSystem;

class ISystemHandler {
public:
    virtual ~ISystemHandler() = default;

    // Prepares one entity for this mode; runs at each registration while this mode is current.
    virtual void InitIEntity(IEntity* iEntity) = 0;
    // The camera position for this frame, given the one applied last; the system runs it every frame.
    virtual engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) = 0;

    // The owning system, set when a scene is loaded.
    engine::Ref<InteractiveSystem> iSystem;
};
