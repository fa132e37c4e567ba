/*
 * Grows the dialog's panel in frame by frame and reports the tapped button to the handler and to
 * analytics. Start launches the animation, which runs independently of the buttons; both buttons
 * end in Answer, which removes the dialog.
 */
#include "plugin/ui/RateUsDialog.h"

#include "plugin/analytics/AnalyticsManager.h"

#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace OvraPlugin::UI::RateUs {

// A sine wave that fades by 2^(-10 * value) around the end value. From 0.5 to 1, value 0.15 gives
// about 1.18 (past the end) and 0.3 gives about 0.94. The wave has not quite faded at 1, hence the
// exact return there.
float RateUsDialog::EaseOutElastic(float start, float end, float value) {
    if (value == 0) return start;
    if (value == 1) return end;
    const float d = end - start;
    const float p = 0.3f;
    return d * std::pow(2.0f, -10.0f * value) * std::sin((value - p / 4) * (2 * std::numbers::pi_v<float>) / p) + d + start;
}

void RateUsDialog::Start() { StartRoutine(EntryAnimation()); }

engine::Routine RateUsDialog::EntryAnimation() {
    float progress = 0;
    while (true) {
        const float s = EaseOutElastic(0.5f, 1, progress);
        if (engine::RectTransform* panel = rateUsDialog.Get()) panel->GetTransform()->SetLocalScale({s, s, s});
        if (progress >= 1) co_return;
        // Progress counts frames, not seconds: about 50 steps of 0.02. The clamp makes the last
        // step exactly 1, so the final scale is set before the routine ends.
        progress = std::min(1.0f, progress + 0.02f);
        co_await engine::WaitForNextFrame();
    }
}

void RateUsDialog::SetButtonText(const std::string& ok, const std::string& later) {
    auto labels = GetSceneObject()->GetComponentsInChildren<engine::UiText>(true);
    // The order of the labels in the template decides which text goes where; labels after the
    // second keep their own text.
    if (labels.size() > 0) labels[0]->text = ok;
    if (labels.size() > 1) labels[1]->text = later;
}

void RateUsDialog::Answer(bool status, const char* feedback) {
    engine::World::Destroy(GetSceneObject());
    auto answer = std::move(handler);
    handler = nullptr;
    if (answer) answer(status);
    Modules::Analytics::AnalyticsManager::Builder("Rate_Us").Add("feedback", feedback).Send();
}

void RateUsDialog::RateNow() { Answer(true, "Rate Now"); }
void RateUsDialog::Later() { Answer(false, "Later"); }

} // namespace OvraPlugin::UI::RateUs

ENGINE_REGISTER_NAMED(OvraPlugin::UI::RateUs::RateUsDialog, "OvraPlugin::UI::RateUs::RateUsDialog",
                      OvraPlugin_UI_RateUs_RateUsDialog, ENGINE_FIELD(rateUsDialog))

ENGINE_MESSAGES(OvraPlugin::UI::RateUs::RateUsDialog, ENGINE_MESSAGE(RateNow) ENGINE_MESSAGE(Later))
