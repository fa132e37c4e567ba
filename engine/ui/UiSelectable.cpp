/*
 * Keeps two lists of pointer ids, those pressed on the widget and those over it, and tints the
 * target graphic from them. The pointer handlers only edit the lists and then call ApplyLook,
 * which derives the tint afresh.
 */
#include "engine/ui/UiSelectable.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(UiSelectable, ENGINE_FIELD(interactable) ENGINE_FIELD(targetGraphic) ENGINE_FIELD(normalColor)
                                  ENGINE_FIELD(pressedColor) ENGINE_FIELD(disabledColor))

namespace {
void AddId(std::vector<int>& ids, int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}
bool HasId(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
} // namespace

bool UiSelectable::IsInteractable() const { return interactable && IsActiveAndEnabled(); }

void UiSelectable::SetInteractable(bool value) {
    interactable = value;
    ApplyLook();
}

bool UiSelectable::IsPressed() const {
    // The same pointer must be in both lists: if pointer 1 was pressed here and slid off, pointer
    // 2 being over the widget does not make it look pressed.
    return std::any_of(down.begin(), down.end(), [this](int id) { return HasId(inside, id); });
}

UiGraphic* UiSelectable::TargetGraphic() const {
    if (targetGraphic.IsDangling()) return nullptr;
    if (UiGraphic* g = targetGraphic.Get()) return g;
    return GetComponent<UiGraphic>();
}

void UiSelectable::OnPointerDown(PointerEventData& data) {
    AddId(down, data.pointerId);
    ApplyLook();
}

void UiSelectable::OnPointerUp(PointerEventData& data) {
    std::erase(down, data.pointerId);
    ApplyLook();
}

void UiSelectable::OnPointerEnter(PointerEventData& data) {
    AddId(inside, data.pointerId);
    ApplyLook();
}

void UiSelectable::OnPointerExit(PointerEventData& data) {
    std::erase(inside, data.pointerId);
    ApplyLook();
}

void UiSelectable::OnEnable() { ApplyLook(); }

void UiSelectable::OnDisable() {
    // Ids left here would show the widget as pressed when it is enabled again.
    down.clear();
    inside.clear();
    if (UiGraphic* g = TargetGraphic()) g->SetTint(normalColor);
}

// Catches changes that came without a pointer event, such as a colour field written directly.
void UiSelectable::LateUpdate() { ApplyLook(); }

void UiSelectable::ApplyLook() {
    UiGraphic* g = TargetGraphic();
    if (!g) return;
    g->SetTint(!IsInteractable() ? disabledColor : IsPressed() ? pressedColor : normalColor);
}

} // namespace engine
