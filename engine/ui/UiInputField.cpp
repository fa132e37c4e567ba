/*
 * Ties a text field's two global input subscriptions to its focus. OnSelect adds them, and
 * Unfocus, the one way out for deselecting, disabling and destruction, removes them. Typed text
 * and editing keys end in SetText, which applies the limit, refreshes the label and notifies.
 */
#include "engine/ui/UiInputField.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

ENGINE_REGISTER(UiInputField, ENGINE_FIELD(text) ENGINE_FIELD(textComponent) ENGINE_FIELD(placeholder)
                                  ENGINE_FIELD(characterLimit) ENGINE_FIELD(multiLine))

namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character, so counting the other bytes counts
// characters.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The text cut after `limit` characters (0: no limit).
std::string Limited(const std::string& s, int limit) {
    if (limit <= 0) return s;
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        // Cuts only where a new character starts. With limit 2, "aéb" (four bytes) stops at index
        // 3, keeping both bytes of "é".
        if (count == size_t(limit)) return s.substr(0, i);
        ++count;
    }
    return s;
}

void RemoveLastCharacter(std::string& s) {
    while (!s.empty() && IsContinuation(static_cast<unsigned char>(s.back()))) s.pop_back();
    if (!s.empty()) s.pop_back();
}

} // namespace

// The subscriptions capture this, so they must not outlive the field. onEndEdit is not run during
// destruction.
UiInputField::~UiInputField() { Unfocus(false); }

void UiInputField::SetText(const std::string& value) {
    std::string cut = Limited(value, characterLimit);
    // Compared after the cut, so typing into a full field notifies nobody.
    if (cut == text) return;
    text = std::move(cut);
    UpdateLabel();
    onValueChanged.Invoke(text);
}

void UiInputField::SetTextWithoutNotify(const std::string& value) {
    text = Limited(value, characterLimit);
    UpdateLabel();
}

void UiInputField::ActivateInputField() {
    if (IsInteractable()) EventSystem::SetSelected(GetSceneObject());
}

void UiInputField::DeactivateInputField() {
    if (EventSystem::CurrentSelected() == GetSceneObject()) EventSystem::SetSelected(nullptr);
    else Unfocus(true);
}

void UiInputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void UiInputField::OnSelect() {
    if (focused || !IsInteractable()) return;
    focused = true;
    textListener = Input::OnTextInput().Add([this](const std::string& typed) { Type(typed); });
    keyListener = Input::OnKeyDown().Add([this](int keyCode) { Key(keyCode); });
}

void UiInputField::OnDeselect() { Unfocus(true); }

void UiInputField::Unfocus(bool endEdit) {
    if (!focused) return;
    // Cleared before onEndEdit runs, so a listener that deactivates the field again returns at the
    // check above, and one focus ends only once.
    focused = false;
    Input::OnTextInput().Remove(textListener);
    Input::OnKeyDown().Remove(keyListener);
    textListener = keyListener = 0;
    if (endEdit) onEndEdit.Invoke(text);
}

void UiInputField::Type(const std::string& typed) {
    if (!focused || !IsInteractable()) return;
    std::string clean;
    // Bytes from 0x80 up pass, which keeps multi-byte characters whole; the cast matters where
    // char is signed.
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) clean += c; // no control characters
    if (!clean.empty()) SetText(text + clean);
}

void UiInputField::Key(int keyCode) {
    if (!focused || !IsInteractable()) return;
    if (keyCode == Input::kKeyBackspace) {
        std::string shorter = text;
        RemoveLastCharacter(shorter);
        SetText(shorter);
    } else if (keyCode == Input::kKeyReturn || keyCode == Input::kKeyKeypadEnter) {
        if (multiLine) SetText(text + "\n");
        else DeactivateInputField();
    }
}

void UiInputField::OnDisable() {
    if (EventSystem::CurrentSelected() == GetSceneObject()) EventSystem::SetSelected(nullptr);
    Unfocus(true);
    UiSelectable::OnDisable();
}

void UiInputField::LateUpdate() {
    UiSelectable::LateUpdate();
    // text is a public field, so a direct write reaches the label here without SetText.
    UpdateLabel();
}

void UiInputField::UpdateLabel() {
    if (UiText* label = textComponent.Get()) label->text = text;
    if (UiGraphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

} // namespace engine
