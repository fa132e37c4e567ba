#pragma once
// What the shell fills: the create-mode drawer of furniture, wallpapers and floor papers.
#include "core/interaction/IObject.h" // the drawer is a movable object itself
#include "core/ports/PaletteState.h"

// The catalogue of templates that the scene-creator palette hands out; the shell defines it.
class SceneCreatorPaletteData;

// The create-mode drawer of furniture, wallpapers and floor papers: a movable object on the camera
// that slides between hidden and shown in its own update.
class SceneCreatorPalette : public IObject {
    ENGINE_COMPONENT(SceneCreatorPalette, IObject)
public:
    // Requests a visibility; the drawer slides there.
    virtual void TogglePalette(State newState) = 0;
    // Visible becomes Hidden, anything else Visible.
    void TogglePalette() { TogglePalette(IsShowing == State::Visible ? State::Hidden : State::Visible); }

    State IsShowing = State::NA;
    // The camera's vertical offset for the drawer's current slide.
    float camOffsetY = 0;
};
