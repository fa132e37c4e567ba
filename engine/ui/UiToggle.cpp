/*
 * Keeps on/off widgets and the groups that make them exclusive in step. State changes pass through
 * Set, which first settles group membership, then asks the group's rule, then has the group turn
 * the others off before the callbacks run. Membership is held on both sides, as registeredIn in
 * the toggle and a reference in the group's list, and SyncGroup changes the two together.
 */
#include "engine/ui/UiToggle.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(UiToggle, ENGINE_FIELD(isOn) ENGINE_FIELD(graphic) ENGINE_FIELD(group) ENGINE_FIELD(onValueChangedActions))
ENGINE_REGISTER(UiToggleGroup, ENGINE_FIELD(allowSwitchOff))

// --- UiToggle ---

void UiToggle::SetIsOn(bool value) { Set(value, true); }
void UiToggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void UiToggle::Set(bool value, bool notify) {
    SyncGroup();
    if (isOn == value) return;
    UiToggleGroup* g = registeredIn && registeredIn->IsActiveAndEnabled() ? registeredIn : nullptr;
    // This toggle is still on here and counts itself, so a count of 1 means it is the last one on.
    if (g && !value && !g->allowSwitchOff && g->ActiveToggles().size() <= 1) return;
    isOn = value;
    // Runs before this toggle's own callbacks, so they find the others already off.
    if (g && value) g->NotifyToggleOn(this, notify);
    ApplyGraphic();
    if (!notify) return;
    RunUiActions(onValueChangedActions, isOn);
    onValueChanged.Invoke(isOn);
}

void UiToggle::SetGroup(UiToggleGroup* newGroup) {
    group.Reset(newGroup);
    SyncGroup();
    // A toggle that arrives switched on wins over those already on. While inactive it has not
    // joined, so nothing is turned off.
    if (registeredIn && isOn) registeredIn->NotifyToggleOn(this, true);
}

void UiToggle::SyncGroup() {
    UiToggleGroup* wanted = IsActiveAndEnabled() ? group.Get() : nullptr;
    // Makes the call in every LateUpdate cheap when nothing has changed.
    if (wanted == registeredIn) return;
    if (registeredIn) registeredIn->Unregister(this);
    registeredIn = wanted;
    if (wanted) wanted->Register(this);
}

void UiToggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void UiToggle::OnEnable() {
    UiSelectable::OnEnable();
    SyncGroup();
    ApplyGraphic();
}

void UiToggle::OnDisable() {
    // Leaves directly, without relying on what IsActiveAndEnabled reports during disabling.
    if (registeredIn) registeredIn->Unregister(this);
    registeredIn = nullptr;
    UiSelectable::OnDisable();
}

void UiToggle::Start() { SyncGroup(); }

void UiToggle::LateUpdate() {
    UiSelectable::LateUpdate();
    SyncGroup();
    ApplyGraphic();
}

void UiToggle::ApplyGraphic() {
    if (UiGraphic* g = graphic.Get()) g->SetAlphaScale(isOn ? 1.0f : 0.0f);
}

// --- UiToggleGroup ---

UiToggleGroup::~UiToggleGroup() {
    // registeredIn is a raw pointer, so it must not outlive the group.
    for (auto& t : toggles)
        if (UiToggle* toggle = t.Get(); toggle && toggle->registeredIn == this) toggle->registeredIn = nullptr;
}

void UiToggleGroup::LateUpdate() {
    // After the first frame's starts, when every toggle that names this group has joined it.
    if (validated) return;
    validated = true;
    EnsureValidState();
}

void UiToggleGroup::Register(UiToggle* toggle) {
    std::erase_if(toggles, [](const Ref<UiToggle>& t) { return !t; });
    // Joining twice keeps the first place, which decides who wins in EnsureValidState.
    if (std::find(toggles.begin(), toggles.end(), toggle) == toggles.end()) toggles.emplace_back(toggle);
}

void UiToggleGroup::Unregister(UiToggle* toggle) {
    std::erase_if(toggles, [toggle](const Ref<UiToggle>& t) { return !t || t.Get() == toggle; });
}

bool UiToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<UiToggle*> UiToggleGroup::ActiveToggles() const {
    std::vector<UiToggle*> on;
    for (auto& t : toggles)
        if (UiToggle* toggle = t.Get(); toggle && toggle->isOn) on.push_back(toggle);
    return on;
}

void UiToggleGroup::NotifyToggleOn(UiToggle* toggle, bool notify) {
    // Callbacks may make toggles join or leave, which would invalidate iteration over the live
    // list.
    auto copy = toggles;
    for (auto& t : copy)
        if (UiToggle* other = t.Get(); other && other != toggle && other->isOn) {
            other->isOn = false; // not Set: the group's own rule would refuse it while this one is turning on
            other->ApplyGraphic();
            if (notify) other->onValueChanged.Invoke(false);
        }
}

void UiToggleGroup::SetAllTogglesOff(bool notify) {
    bool allowed = allowSwitchOff;
    // Set asks this flag, and would otherwise refuse to turn off the last toggle.
    allowSwitchOff = true;
    auto copy = toggles;
    for (auto& t : copy)
        if (UiToggle* toggle = t.Get()) toggle->Set(false, notify);
    allowSwitchOff = allowed;
}

void UiToggleGroup::EnsureValidState() {
    std::erase_if(toggles, [](const Ref<UiToggle>& t) { return !t; });
    if (toggles.empty()) return;
    std::vector<UiToggle*> on = ActiveToggles();
    // If the second and third toggles are on, the second stays on and the third goes off.
    if (on.size() > 1) NotifyToggleOn(on.front(), true);
    else if (on.empty() && !allowSwitchOff) toggles.front()->SetIsOn(true);
}

} // namespace engine
