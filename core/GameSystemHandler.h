#pragma once
// The play-mode handler. So far it prepares entities for play; the character palette, the camera
// and saving the scene's characters come with the play-mode work.
#include "core/ISystemHandler.h"

class GameSystemHandler : public ISystemHandler {
public:
    // The entity's InitInPlayMode.
    void InitIEntity(IEntity* iEntity) override;
};
