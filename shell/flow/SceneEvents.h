#pragma once
// What the scene builder announces on every change of scene. The game manager and the menu music
// subscribe, so the builder reaches into neither of them (nor they into it to learn of a change).
#include "engine/ui/UiEvents.h"

struct SceneEvents {
    // The old scene has saved itself; the next one loads now.
    static inline engine::UiEvent<> Leaving;
    // The next scene is loaded and the old one gone; true for a game scene.
    static inline engine::UiEvent<bool> Loaded;
    // The change has ended: the loading screen is gone and unused assets are freed.
    static inline engine::UiEvent<> Opened;
};
