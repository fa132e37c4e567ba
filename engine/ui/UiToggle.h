#pragma once
// A toggle: a click flips isOn and runs its content-set actions with the new value, then onValueChanged;
// its graphic (the check mark) shows only while on.
// In a UiToggleGroup at most one toggle is on, and exactly one unless the group allows switching off:
// turning one on turns the others off, and turning off the only one on is refused.
#include "engine/scene/Reflection.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSelectable.h"

#include <vector>

namespace engine {

class UiToggleGroup;

class UiToggle : public UiSelectable, public IPointerClickHandler {
    ENGINE_COMPONENT(UiToggle, UiSelectable)
public:
    bool isOn = false;
    Ref<UiGraphic> graphic;            // shown while on
    Ref<UiToggleGroup> group;
    std::vector<UiAction> onValueChangedActions;
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    // Sets the state (the group's rules apply); onValueChanged runs when it changed.
    void SetIsOn(bool value);
    // The same without calling onValueChanged, neither its own nor those of the toggles it turns off.
    void SetIsOnWithoutNotify(bool value);
    // Moves the toggle into another group (null: none).
    void SetGroup(UiToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

private:
    friend class UiToggleGroup;
    void Set(bool value, bool notify);
    // Joins the group named by `group` (toggles join while active and enabled; the field may change any time).
    void SyncGroup();
    // Shows or hides the check mark.
    void ApplyGraphic();
    UiToggleGroup* registeredIn = nullptr;
};

class UiToggleGroup : public Behaviour {
    ENGINE_COMPONENT(UiToggleGroup, Behaviour)
public:
    ~UiToggleGroup() override;

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The toggles of the group that are on, in the order they joined.
    std::vector<UiToggle*> ActiveToggles() const;
    // Turns every toggle off, also when the group does not allow it.
    void SetAllTogglesOff(bool notify = true);
    // Keeps only the first toggle on when several are; without allowSwitchOff turns the first on when none is.
    void EnsureValidState();

protected:
    // The first frame ends with EnsureValidState.
    void LateUpdate() override;

private:
    friend class UiToggle;
    void Register(UiToggle* toggle);
    void Unregister(UiToggle* toggle);
    // Turns every other toggle off.
    void NotifyToggleOn(UiToggle* toggle, bool notify);
    std::vector<Ref<UiToggle>> toggles;
    bool validated = false;
};

} // namespace engine
