#pragma once
// What the core asks of a UI toggle: its on state and its value-change event. The UI layer's toggle
// takes this place; until then tests and content derive from it.
#include "engine/Reflection.h"

#include <functional>

class UIToggle : public engine::Behaviour {
    ENGINE_COMPONENT(UIToggle, engine::Behaviour)
public:
    using ValueChanged = std::function<void(bool)>;

    virtual bool IsOn() const = 0;
    // Sets the state; raises the value-change event when the state changes.
    virtual void SetIsOn(bool on) = 0;
    // Subscribes to the value-change event.
    virtual void AddValueChangedListener(ValueChanged listener) = 0;
};
