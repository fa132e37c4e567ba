#pragma once
// A button: a pointer pressed and released on it while it is interactable runs its content-set actions,
// then the onClick listeners.
#include "engine/scene/Reflection.h"
#include "engine/ui/UiAction.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSelectable.h"

#include <vector>

namespace engine {

class UiButton : public UiSelectable, public IPointerClickHandler {
    ENGINE_COMPONENT(UiButton, UiSelectable)
public:
    std::vector<UiAction> onClickActions;
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
};

} // namespace engine
