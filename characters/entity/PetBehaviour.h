#pragma once
// A pet (kind PET): a palette object that only a character's hand takes; let go anywhere else it lands
// on the floor. It saves the plain object record. Put back by its scene's placement, it is let go where
// it stands a frame later, so one saved in a hand lands in that hand again.
#include "characters/palette/PaletteObject.h"

class PetBehaviour : public PaletteObject {
    ENGINE_COMPONENT(PetBehaviour, PaletteObject)
public:
    // Kind PET, filter {CHARACTER_HAND}.
    void Init() override;
    // The palette object's placement, then released where it stands a frame later (unless back in the palette).
    void PlaceInsideScene(const engine::Json& node) override;
};
