#pragma once
// The base of the widgets a finger works (buttons, toggles, input fields): an interactable flag and a colour
// tint of the target graphic for the normal, pressed and disabled looks. Pressed while a pointer that went
// down on it is over it; the look is applied when it changes and every frame (LateUpdate).
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiGraphic.h"

#include <vector>

namespace engine {

class UiSelectable : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
    ENGINE_COMPONENT(UiSelectable, Behaviour)
public:
    bool interactable = true;
    Ref<UiGraphic> targetGraphic;                   // tinted by the look; none: the graphic on this object
    Color normalColor = Color::White();
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    // Interactable, active and enabled.
    bool IsInteractable() const;
    void SetInteractable(bool value);
    // A pointer that went down on it is over it now.
    bool IsPressed() const;
    // The graphic the look tints, or null.
    UiGraphic* TargetGraphic() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Tints the target graphic for the current state.
    void ApplyLook();

private:
    std::vector<int> down;    // pointers pressed on it and not yet up
    std::vector<int> inside;  // pointers over it
};

} // namespace engine
