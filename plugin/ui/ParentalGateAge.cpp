/*
 * Asks for a year of birth and passes ages from 18 to 100; the wrong-answer animation here also
 * serves ParentalGate. Digits build up a number in input, and a four-digit one starts Check, which
 * either answers true and destroys the gate or shows the error and starts over from 0. Exit
 * answers false. The answered flag limits the handler to one call, whichever of the two comes
 * first.
 */
#include "plugin/ui/ParentalGateAge.h"

#include "plugin/analytics/AnalyticsManager.h"
#include "plugin/entry/PluginManager.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Messages.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace OvraPlugin::UI {
namespace {
std::string Text(std::string_view id, std::string def) {
    auto* plugin = Core::PluginManager::Instance();
    return plugin && plugin->Localization ? plugin->Localization->GetText(id, def) : def;
}

void SendFeedback(const char* feedback) {
    Modules::Analytics::AnalyticsManager::Builder("Parental_Gate").Add("Feedback", feedback).Send();
}
} // namespace

// The label may be destroyed during the shake, so it is tested again before its colour is put
// back.
engine::Routine ShowWrongAnswer(engine::Ref<engine::UiText> label) {
    const engine::Color32 was = label ? label->color.ToColor32() : engine::Color32{};
    if (label) label->color = engine::Color{1, 0, 0, 1};
    co_await ShakeLabel(label);
    if (label) label->color = was.ToColor();
}

engine::Routine ShakeLabel(engine::Ref<engine::UiText> label) {
    engine::RectTransform* rect = label ? label->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) co_return;
    engine::Ref<engine::RectTransform> ref = rect;
    const engine::Vector2 start = rect->anchoredPosition;
    // t runs from 0 to 12.5, just under 4 pi: 26 frames making two full swings of up to 10 units
    // to each side.
    for (float t = 0; t <= 4 * std::numbers::pi_v<float>; t += 0.5f) {
        if (!ref) co_return;
        ref->anchoredPosition = {start.x + std::sin(t) * 10, start.y};
        co_await engine::WaitForNextFrame();
    }
    // The last step, sin(12.5) * 10, leaves the label about 0.7 units off, so the exact start is
    // restored.
    if (ref) ref->anchoredPosition = start;
    co_await engine::WaitForSeconds(0.5f);
}

void ParentalGateAge::Init(std::function<void(bool)> h) {
    if (answerText) answerText->text.clear();
    if (questionText) questionText->text = Text("Parental gate ka localization id ", "Please verify your year of birth to continue:");
    if (subtitleText) subtitleText->text = Text("info_disclaimer", "(This information is not stored)");
    handler = std::move(h);
}

void ParentalGateAge::SetInput(int value) {
    input = value;
    // Zero shows as an empty label, since it stands for nothing typed yet.
    if (answerText) answerText->text = input == 0 ? std::string() : std::to_string(input);
}

void ParentalGateAge::ButtonPressed(int num) {
    // Refuses digits during a check, after an answer and once four digits are in, so input never
    // exceeds 9999.
    if (checkCoroutine || answered || input >= 1000) return;
    if (num < 0 || num > 9) return;
    // From 198, pressing 7 gives 1980 and then 1987, which starts the check. A leading 0 leaves
    // input at 0 and does not count as a digit.
    SetInput(input * 10);
    SetInput(input + num);
    if (input >= 1000) checkCoroutine = StartRoutine(Check());
}

void ParentalGateAge::ButtonPressedText(const std::string& digit) {
    if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') {
        engine::Log::Warning("ParentalGateAge: '" + digit + "' is not a digit");
        return;
    }
    ButtonPressed(digit[0] - '0');
}

void ParentalGateAge::Answer(bool passed) {
    if (answered) return;
    // Set before the handler runs, so a handler that closes the gate cannot trigger a second
    // answer.
    answered = true;
    if (handler) handler(passed);
}

void ParentalGateAge::Exit() {
    // Read before Answer sets the flag; otherwise "Canceled" would never be sent. Exit after a
    // pass sends nothing.
    bool first = !answered;
    Answer(false);
    engine::World::Destroy(GetSceneObject());
    if (first) SendFeedback("Canceled");
}

engine::Routine ParentalGateAge::Check() {
    co_await engine::WaitForSeconds(0.5f);
    // Only the years count: in 2030, 2012 gives 18 and passes in any month, 2013 gives 17 and
    // fails. A future year gives a negative age and fails too.
    int age = engine::Clock::Now().year - input;
    if (age >= 18 && age <= 100) {
        if (answerText) answerText->color = engine::Color{0, 1, 0, 1};
        co_await engine::WaitForSeconds(0.5f);
        // Exit may have answered false during the wait above; then neither a pass nor its
        // analytics event follows.
        if (!answered) {
            Answer(true);
            SendFeedback("Pass");
        }
        engine::World::Destroy(GetSceneObject());
    } else {
        co_await ShowWrongAnswer(answerText);
        SetInput(0);
        SendFeedback("Fail");
    }
    // Reopens the buttons only after input is back at 0, so the next try starts with an empty
    // number.
    checkCoroutine = {};
}

} // namespace OvraPlugin::UI

ENGINE_REGISTER_NAMED(OvraPlugin::UI::ParentalGateAge, "OvraPlugin::UI::ParentalGateAge", OvraPlugin_UI_ParentalGateAge,
                      ENGINE_FIELD(questionText) ENGINE_FIELD(subtitleText) ENGINE_FIELD(answerText))

ENGINE_MESSAGES(OvraPlugin::UI::ParentalGateAge,
                b.Add("ButtonPressed", &Self::ButtonPressedText); ENGINE_MESSAGE(Exit))
