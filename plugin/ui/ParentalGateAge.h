#pragma once
// The year-of-birth gate in front of the outside links: the adult types a four-digit year on the
// template's digit pad ("ButtonPressed" with the digit), an age of 18 to 100 by the device clock passes.
// A wrong age shakes the answer and clears it for another try; only the close button ("Exit") answers
// false. The handler is answered once at most, however the taps and the check interleave.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UiText.h"

#include <functional>
#include <string>

namespace OvraPlugin::UI {

class ParentalGateAge : public engine::Behaviour {
    ENGINE_COMPONENT(ParentalGateAge, engine::Behaviour)
public:
    engine::Ref<engine::UiText> questionText, subtitleText, answerText;
    std::function<void(bool)> handler;
    engine::RoutineHandle checkCoroutine;

    void Init(std::function<void(bool)> handler);
    // A digit 0 to 9 from the pad.
    void ButtonPressed(int num);
    // The close button.
    void Exit();

    int GetInput() const { return input; }
    // Shows the number in the answer label (nothing for 0).
    void SetInput(int value);
    // Whether the handler was answered (the gate is then on its way out).
    bool Answered() const { return answered; }

    // The pad's message: the digit as text.
    void ButtonPressedText(const std::string& digit);

private:
    engine::Routine Check();
    void Answer(bool passed);
    int input = 0;
    bool answered = false;
};

// Shakes a label sideways for about a second and puts it back (both gates).
engine::Routine ShakeLabel(engine::Ref<engine::UiText> label);
// A wrong answer: the label turns red, shakes, and takes its colour back (both gates).
engine::Routine ShowWrongAnswer(engine::Ref<engine::UiText> label);

} // namespace OvraPlugin::UI
