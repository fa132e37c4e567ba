/*
 * Narrows a palette object's release filter to a character's hand and releases a placed pet once
 * more, later.
 */
#include "characters/entity/PetBehaviour.h"

ENGINE_REGISTER(PetBehaviour)

void PetBehaviour::Init() {
    PaletteObject::Init();
    id = ID::PET;
    // Drops whatever the base set-up put in the filter, so the hand is its sole entry.
    onReleaseFilter.Reset();
    onReleaseFilter.AddInteractors({ID::CHARACTER_HAND});
}

void PetBehaviour::PlaceInsideScene(const engine::Json& node) {
    PaletteObject::PlaceInsideScene(node);
    LateExec([this] {
        if (!inPalette) OnReleased();
    });
}
