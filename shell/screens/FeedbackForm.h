#pragma once
// The feedback screen ("Feedback"): the send button posts what was typed with a report of the device to
// the maker's feedback host and closes the screen at once; the post's outcome is only logged, and what
// was typed never is.
#include "shell/flow/UIScreen.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiInputField.h"

#include <string>

class FeedbackForm : public UIScreen {
    ENGINE_COMPONENT(FeedbackForm, UIScreen)
public:
    engine::Ref<engine::UiInputField> feedback;
    engine::Ref<engine::UiButton> send;

    void Init() override {}
    void UIUpdate() override {}
    void OnEnter(UIScreen*) override {}
    // Closes the screen; true.
    bool OnBack() override;

    // The send button: posts the report, empty message or not, and closes the screen.
    void Send();

    // The message followed by the device's report, one line per fact.
    static std::string Report(const std::string& message);
};
