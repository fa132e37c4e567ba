#pragma once
// The play-mode handler. So far it prepares entities for play; the character palette, the camera
// and saving the scene's characters come with the play-mode work.
#include "core/ISystemHandler.h"

class CharacterPalette;

class GameSystemHandler : public ISystemHandler {
public:
    // The entity's InitInPlayMode.
    void InitIEntity(IEntity* iEntity) override;
    // The scroller's x; with a palette (after its slide step) the scroller's y lifted by the palette's
    // offset, without one the given y; depth -50.
    engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) override;

    // This scene's character palette, or none.
    engine::Ref<CharacterPalette> palette;
};
