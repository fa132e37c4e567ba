#pragma once
// A one-line (or multi-line) text field. A click selects it (EventSystem::SetSelected); while selected it
// takes typed text from Input::OnTextInput up to characterLimit characters, Backspace takes off the last
// character, and Return ends the edit (in a multi-line field it breaks the line). A press anywhere else
// deselects it, which also ends the edit. Its text shows in textComponent, the placeholder while it is empty.
#include "engine/scene/Reflection.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiSelectable.h"
#include "engine/ui/UiText.h"

#include <string>

namespace engine {

class UiInputField : public UiSelectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
    ENGINE_COMPONENT(UiInputField, UiSelectable)
public:
    ~UiInputField() override;

    std::string text;
    Ref<UiText> textComponent;             // shows the text
    Ref<UiGraphic> placeholder;            // enabled while the text is empty
    int characterLimit = 0;                // characters (not bytes); 0: no limit
    bool multiLine = false;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& Text() const { return text; }
    // Sets the text, cut to the limit; onValueChanged runs when it changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    // Whether it takes the keyboard now.
    bool IsFocused() const { return focused; }
    // Selects it (takes the keyboard) / deselects it (ends the edit).
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Type(const std::string& typed);
    void Key(int keyCode);
    // Shows the text and the placeholder.
    void UpdateLabel();
    void Unfocus(bool endEdit);

    bool focused = false;
    int textListener = 0;
    int keyListener = 0;
};

} // namespace engine
