#pragma once
// The question gate: a fixed question with a typed numeric answer, set on its template. Its digit
// buttons (PGButton, named after the digit they type) and its two labels (QuestionText, AnswerText)
// find the gate among their parents. Nothing shows it and nothing gives it a handler.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UiText.h"

#include <functional>
#include <string>

namespace OvraPlugin::UI {

class ParentalGate : public engine::Behaviour {
    ENGINE_COMPONENT(ParentalGate, engine::Behaviour)
public:
    engine::Ref<engine::UiText> answerText, questionText, message;
    std::string question;
    std::string answer; // digits
    std::string typed;
    std::function<void(bool)> handler;
    engine::RoutineHandle checkCoroutine;

    void ButtonPressed(const std::string& digit);
    void SetAnswerText(engine::UiText* label);
    void SetQuestionText(engine::UiText* label);
    void UpdateText();
    void SetMessageText(const std::string& text);
    void Exit();

private:
    engine::Routine Check();
};

class PGButton : public engine::Behaviour {
    ENGINE_COMPONENT(PGButton, engine::Behaviour)
public:
    engine::Ref<ParentalGate> parentalGate;
    // Bound to the button's click: types the button object's name.
    void Pressed();

protected:
    void Awake() override;
};

class QuestionText : public engine::Behaviour {
    ENGINE_COMPONENT(QuestionText, engine::Behaviour)
protected:
    void Awake() override;
};

class AnswerText : public engine::Behaviour {
    ENGINE_COMPONENT(AnswerText, engine::Behaviour)
protected:
    void Awake() override;
};

} // namespace OvraPlugin::UI
