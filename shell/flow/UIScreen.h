#pragma once
// The base of a full-screen dialog of the shell: made from its template by ScreenManager::LoadScreen,
// made current by ScreenManager::SetScreen, destroyed when it exits, so never reused.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

class UIScreen : public engine::Behaviour {
    ENGINE_COMPONENT(UIScreen, engine::Behaviour)
public:
    // Once, right after the screen is made.
    virtual void Init() = 0;
    // Every frame while the screen is current.
    virtual void UIUpdate() {}
    // Becoming current, in place of prev (or none).
    virtual void OnEnter(UIScreen* prev) = 0;
    // No longer current, next (or none) taking its place: destroys the screen's object.
    virtual void OnExit(UIScreen* next);
    // The back key while current: closes the current screen and answers true.
    virtual bool OnBack();
};
