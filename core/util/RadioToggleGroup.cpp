/*
 * Keeps a group of toggles to one choice by listening to each of them and correcting the group
 * after a change.
 */
#include "core/util/RadioToggleGroup.h"

ENGINE_REGISTER(RadioToggleGroup, ENGINE_FIELD(currentOn) ENGINE_FIELD(toggles))

void RadioToggleGroup::Awake() {
    if (toggles.empty()) return;
    // The listeners hold a reference, not a bare pointer, because a toggle may outlive the group.
    engine::Ref<RadioToggleGroup> self(this);
    for (const auto& toggle : toggles)
        if (toggle)
            toggle->onValueChanged.AddListener([self](bool value) {
                if (self) self->OnToggleStateChanged(value);
            });
    if (!currentOn) SetCurrentToggle(toggles.front());
}

void RadioToggleGroup::SetCurrentToggle(engine::UiToggle* toggle) {
    for (const auto& t : toggles)
        if (t) t->SetIsOn(t.Get() == toggle);
    currentOn = toggle;
}

void RadioToggleGroup::OnToggleStateChanged(bool) {
    for (const auto& t : toggles) {
        // A lit toggle other than the current one is the new choice.
        if (t && t.Get() != currentOn.Get() && t->IsOn()) {
            SetCurrentToggle(t);
            return;
        }
    }
    // No other toggle is on, so the current one was switched off and is lit again.
    if (currentOn) currentOn->SetIsOn(true);
}
