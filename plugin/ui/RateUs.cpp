/*
 * Turns star taps into a rating and routes the submitted rating to the store, the feedback form or
 * a plain close. SetButtonText stores the handler, Star records the rating, and Submit picks the
 * route from starsGiven. The store route spans two dialogs: waitingForGate blocks the closing
 * buttons until the parental gate calls back. Answer and Close are separate steps, so a route that
 * owes its caller a reply calls Answer before Close.
 */
#include "plugin/ui/RateUs.h"

#include "plugin/manager/OvraPluginConfig.h"
#include "plugin/entry/PluginManager.h"
#include "plugin/ui/ParentalGateAge.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/scene/Messages.h"
#include "engine/scene/World.h"
#include "engine/services/UrlOpener.h"

namespace OvraPlugin::UI::RateUs {

void RateUs::SetButtonText(const std::string& titleText, const std::string& submitLabel, const std::string& notNowLabel,
                           std::function<void(bool)> answer) {
    handler = std::move(answer);
    // The labels are looked up while their references are unset. This has to happen before the
    // first star tap, because EnableButtons colours the labels once and skips those still missing.
    if (submit && !submitText) submitText = submit->GetSceneObject()->GetComponentInChildren<engine::UiText>(true);
    if (later && !laterText) laterText = later->GetSceneObject()->GetComponentInChildren<engine::UiText>(true);
    if (title) title->text = titleText;
    if (submitText) submitText->text = submitLabel;
    if (laterText) laterText->text = notNowLabel;
}

void RateUs::Star(int index) {
    // An index out of range leaves the rating and the buttons untouched. Index 3 gives starsGiven
    // 4 and the rated sprite on images 0 to 3; a later tap replaces the rating.
    if (stars.empty() || index < 0 || index >= static_cast<int>(stars.size())) return;
    EnableButtons();
    starsGiven = index + 1;
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (engine::UiImage* star = stars[i].Get()) star->sprite = i <= index ? ratedStar : hollowStar;
}

void RateUs::StarText(const std::string& index) {
    // The number is cut to a whole index, so "2.0" ends in Star(2).
    if (auto n = engine::NumberText::ParseDouble(index)) Star(static_cast<int>(*n));
    else engine::Log::Warning("RateUs: a star button without its index: '" + index + "'");
}

void RateUs::EnableButtons() {
    if (alreadyEnabled) return;
    alreadyEnabled = true;
    if (submit) submit->SetInteractable(true);
    if (later) later->SetInteractable(true);
    if (submitText) submitText->color = enabledColor;
    if (laterText) laterText->color = enabledColor;
}

void RateUs::Submit() {
    if (waitingForGate) return;
    engine::LogLine(engine::LogLevel::Info) << "submit called starsGiven = " << starsGiven;
    if (starsGiven > 3) {
        auto* plugin = Core::PluginManager::Instance();
        ParentalGateAge* gate = nullptr;
        // The gate may answer after this dialog is gone, so the callback holds a Ref and looks the
        // dialog up again instead of capturing this.
        engine::Ref<RateUs> self = this;
        if (plugin && plugin->UI)
            gate = plugin->UI->ShowParentalDialog([self](bool passed) {
                RateUs* dialog = self.Get();
                if (!dialog) return;
                if (passed) dialog->Rate();
                dialog->Close();
            });
        // Set once a gate is really open. A null gate means that no callback will come, so the
        // dialog closes itself.
        if (gate) waitingForGate = true;
        else {
            engine::Log::Warning("RateUs: no parental gate; the store page stays closed");
            Close();
        }
    } else if (starsGiven >= 1 && starsGiven <= 2) {
        Feedback();
    } else if (starsGiven == 3) {
        Answer(false);
        Close();
    } else {
        Close();
    }
}

void RateUs::Rate() {
    // A page that cannot be opened is not reported; the answer still counts as rated.
    engine::UrlOpener::Open(OvraPluginConfig::APP_STORE_URL());
    Answer(true);
}

void RateUs::Feedback() {
    engine::Log::Info("feedback called");
    if (auto* plugin = Core::PluginManager::Instance(); plugin && plugin->UI) plugin->UI->ShowFeedbackDialog();
    Answer(false);
    Close();
}

void RateUs::NotNow() {
    if (!waitingForGate) Close();
}

void RateUs::Background() {
    engine::Log::Info("background called");
    if (!waitingForGate) Close();
}

void RateUs::Answer(bool status) {
    // Taken first: the answer may remove its caller, and a dialog answers once.
    auto answer = std::move(handler);
    // A moved-from std::function has an unspecified value; emptying it makes a second call find
    // nothing.
    handler = nullptr;
    if (answer) answer(status);
}

// The handler is not called here, so a plain close leaves the caller without a reply.
void RateUs::Close() { engine::World::Destroy(GetSceneObject()); }

} // namespace OvraPlugin::UI::RateUs

ENGINE_REGISTER_NAMED(OvraPlugin::UI::RateUs::RateUs, "OvraPlugin::UI::RateUs::RateUs", OvraPlugin_UI_RateUs_RateUs,
                      ENGINE_FIELD(stars) ENGINE_FIELD(hollowStar) ENGINE_FIELD(ratedStar) ENGINE_FIELD(submit)
                          ENGINE_FIELD(later) ENGINE_FIELD(title) ENGINE_FIELD(submitText) ENGINE_FIELD(laterText)
                              ENGINE_FIELD(enabledColor))

ENGINE_MESSAGES(OvraPlugin::UI::RateUs::RateUs, b.Add("Star", &Self::StarText); ENGINE_MESSAGE(Submit)
                    ENGINE_MESSAGE(NotNow) ENGINE_MESSAGE(Background))
