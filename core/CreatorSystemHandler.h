#pragma once
// The create-mode handler. So far it prepares entities for create mode; the scene-creator palette,
// the camera and the room thumbnail come with the create-mode work.
#include "core/ISystemHandler.h"

class CreatorSystemHandler : public ISystemHandler {
public:
    // The entity's InitInCreateMode.
    void InitIEntity(IEntity* iEntity) override;
    // The scroller's x and the given y, at depth -50 (the scene-creator palette's lift comes with it).
    engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) override;
};
