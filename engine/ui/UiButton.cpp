/*
 * A click that arrives while the button is not interactable is dropped here.
 */
#include "engine/ui/UiButton.h"

namespace engine {

ENGINE_REGISTER(UiButton, ENGINE_FIELD(onClickActions))

void UiButton::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    RunUiActions(onClickActions);
    onClick.Invoke();
}

} // namespace engine
