#pragma once
// Keeps exactly one toggle of a group on: switching another on moves the choice to it, switching
// the current one off is undone at once.
#include "engine/ui/UiToggle.h"

#include <vector>

class RadioToggleGroup : public engine::Behaviour {
    ENGINE_COMPONENT(RadioToggleGroup, engine::Behaviour)
public:
    // Subscribes to every toggle and, when none is preset, makes the first current.
    void Awake() override;
    // Turns toggle on and every other toggle of the group off; toggle becomes current.
    void SetCurrentToggle(engine::UiToggle* toggle);
    // The toggles' value-change handler; the value itself is not looked at.
    void OnToggleStateChanged(bool value);

    engine::Ref<engine::UiToggle> currentOn;
    std::vector<engine::Ref<engine::UiToggle>> toggles;
};
