/*
 * Gathers typed digits and compares them with the expected answer. Each PGButton sends its
 * object's name to ButtonPressed, which starts the Check routine once the typed text is as long as
 * the answer. A right answer calls the handler with true and destroys the gate; a wrong one shakes
 * the label and clears the text for another try.
 */
#include "plugin/ui/ParentalGate.h"

#include "plugin/ui/ParentalGateAge.h"

#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace OvraPlugin::UI {

void ParentalGate::ButtonPressed(const std::string& digit) {
    // While a check runs its handle locks the buttons, so the text under comparison cannot change.
    if (checkCoroutine) return;
    typed += digit;
    UpdateText();
    // With the answer "42", pressing 4 only updates the label; pressing 2 makes the lengths equal
    // and starts the check.
    if (typed.size() >= answer.size()) checkCoroutine = StartRoutine(Check());
}

void ParentalGate::SetAnswerText(engine::UiText* label) {
    // The label is filled at once, so it shows the right text whenever it registers.
    answerText = label;
    UpdateText();
}

void ParentalGate::SetQuestionText(engine::UiText* label) {
    questionText = label;
    if (questionText) questionText->text = question;
}

void ParentalGate::UpdateText() {
    if (answerText) answerText->text = typed;
}

void ParentalGate::SetMessageText(const std::string& text) {
    if (message) message->text = text;
}

void ParentalGate::Exit() {
    // Leaving counts as not passed; without a handler the gate just closes.
    if (handler) handler(false);
    engine::World::Destroy(GetSceneObject());
}

engine::Routine ParentalGate::Check() {
    // Leaves the last digit visible for a moment before the verdict.
    co_await engine::WaitForSeconds(0.5f);
    if (typed == answer) {
        if (answerText) answerText->color = engine::Color{0, 1, 0, 1};
        co_await engine::WaitForSeconds(0.5f);
        if (handler) handler(true);
        engine::World::Destroy(GetSceneObject());
    } else {
        // Waits for the whole animation, so the wrong digits stay readable until it ends.
        co_await ShowWrongAnswer(answerText);
        typed.clear();
        UpdateText();
    }
    // Released last: a digit accepted earlier would be added to the wrong answer or be cleared
    // with it.
    checkCoroutine = {};
}

void PGButton::Awake() { parentalGate = GetComponentInParent<ParentalGate>(true); }

void PGButton::Pressed() {
    if (parentalGate) parentalGate->ButtonPressed(GetSceneObject()->Name());
}

void QuestionText::Awake() {
    if (auto* gate = GetComponentInParent<ParentalGate>(true)) gate->SetQuestionText(GetComponent<engine::UiText>());
}

void AnswerText::Awake() {
    if (auto* gate = GetComponentInParent<ParentalGate>(true)) gate->SetAnswerText(GetComponent<engine::UiText>());
}

} // namespace OvraPlugin::UI

ENGINE_REGISTER_NAMED(OvraPlugin::UI::ParentalGate, "OvraPlugin::UI::ParentalGate", OvraPlugin_UI_ParentalGate,
                      ENGINE_FIELD(message) ENGINE_FIELD(question) ENGINE_FIELD(answer))
ENGINE_REGISTER_NAMED(OvraPlugin::UI::PGButton, "OvraPlugin::UI::PGButton", OvraPlugin_UI_PGButton)
ENGINE_REGISTER_NAMED(OvraPlugin::UI::QuestionText, "OvraPlugin::UI::QuestionText", OvraPlugin_UI_QuestionText)
ENGINE_REGISTER_NAMED(OvraPlugin::UI::AnswerText, "OvraPlugin::UI::AnswerText", OvraPlugin_UI_AnswerText)

ENGINE_MESSAGES(OvraPlugin::UI::ParentalGate, ENGINE_MESSAGE(ButtonPressed) ENGINE_MESSAGE(Exit))
ENGINE_MESSAGES(OvraPlugin::UI::PGButton, ENGINE_MESSAGE(Pressed))
