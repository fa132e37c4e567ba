#pragma once
// The play-mode handler. So far it prepares entities for play and gives the camera; its scene
// routines are empty until the character palette comes (loading the palette, placing and saving the
// scene's characters, showing and hiding the palette).
#include "core/ISystemHandler.h"

#include <vector>

class CharacterPalette;
class PaletteObject;

class GameSystemHandler : public ISystemHandler {
public:
    engine::Routine OnSceneLoaded(engine::Json configData, engine::Json sceneData) override;
    engine::Routine OnSceneUnload(engine::Json& data) override;
    // The scroller's x; with a palette (after its slide step) the scroller's y lifted by the palette's
    // offset, without one the given y; depth -50.
    engine::Vector3 UpdateCamera(engine::Vector3 cameraPosition) override;
    engine::Routine OnEnter(ISystemHandler* prev) override;
    engine::Routine OnExit(ISystemHandler* next) override;
    // The entity's InitInPlayMode.
    void InitIEntity(IEntity* iEntity) override;

    // This scene's character palette, or none.
    engine::Ref<CharacterPalette> palette;
    // The characters, pets and creatures the palette placed in this scene; the room file leaves them
    // out, since the placement brings them back.
    std::vector<engine::Ref<PaletteObject>> paletteObjects;
};
