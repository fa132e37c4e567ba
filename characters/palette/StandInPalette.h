#pragma once
// A stand-in for the character palette until the characters bring theirs. It does nothing but carry
// the animation catalogue that the animation boards draw from: the play-mode handler loads its
// template "CharacterPalette", and the scene builder's slot then holds it. It places no characters,
// never slides and saves nothing.
#include "core/ports/CharacterDrawer.h"

class StandInCharacterPalette : public CharacterDrawer {
    ENGINE_COMPONENT(StandInCharacterPalette, CharacterDrawer)
public:
    // Kind CHARACTER_PALETTE; no release filter.
    void Init() override;
    // Finishes at once: the selector on the template is found when none was set.
    engine::Routine OnSceneLoaded(InteractiveSystem* iSystem, engine::Json configData) override;
    // Nothing to save or give back.
    void OnSceneUnload() override {}
    // Keeps the request; there is no drawer to slide.
    void TogglePalette(State newState) override { IsShowing = newState; }
    // The camera takes no offset.
    void UpdatePositions() override { camOffsetY = 0; }
};
