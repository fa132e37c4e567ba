#pragma once
// A button: onClick runs when a pointer is pressed and released on it while it is interactable.
#include "engine/scene/Reflection.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

class UiButton : public UiSelectable, public IPointerClickHandler {
    ENGINE_COMPONENT(UiButton, UiSelectable)
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

} // namespace engine
