#include "engine/ui/UiButton.h"

namespace engine {

ENGINE_REGISTER(UiButton)

void UiButton::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace engine
