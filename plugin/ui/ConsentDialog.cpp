/*
 * Fills the consent dialog's labels, keeps its pair of toggles in step and records the parent's
 * agreement. Start sets the texts and shows an earlier agreement as a ticked box. Confirming
 * stores the time of agreement, sets the advert consent, runs the action and then removes the
 * dialog, while the policy link opens only after the parental dialog reports a pass.
 */
#include "plugin/ui/ConsentDialog.h"

#include "plugin/manager/OvraPluginConfig.h"
#include "plugin/entry/PluginManager.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/Adverts.h"
#include "engine/services/UrlOpener.h"

#include <utility>

namespace OvraPlugin::UI {
namespace {
// Gives the passed default text while the plug-in or its localization is not there, so the dialog
// stays readable.
std::string Text(std::string_view id, std::string def) {
    auto* plugin = Core::PluginManager::Instance();
    return plugin && plugin->Localization ? plugin->Localization->GetText(id, def) : def;
}
} // namespace

bool ConsentDialog::IsConsentAgreed() { return engine::Preferences::HasKey(CONSENT_AGREEMENT); }

void ConsentDialog::Start() {
    if (privacyPolicyText) privacyPolicyText->text = Text("privacy_policy", "Privacy Policy");
    if (termsConditions)
        termsConditions->text = Text("terms_of_service", "Please read our <color=blue> Terms of Service and Privacy Policy</color>.");
    if (readAndAgree)
        readAndAgree->text = Text("read_and_agree", "I have read and agree to the terms of service and privacy policy.");
    if (confirm) confirm->text = Text("confirm", "Confirm");
    if (privacyPolicy && IsConsentAgreed()) {
        // Ticked without notifying, so the toggle's own listeners stay quiet and the pair is
        // brought in step by the direct call below.
        privacyPolicy->SetIsOnWithoutNotify(true);
        OnToggleChanged(true); // the box may be one of the pair
    }
}

void ConsentDialog::AcceptedTermsAndConditions() {
    // The object outlives the agreement by a second; this flag keeps a repeated confirm from
    // storing a new time or running the action twice.
    if (agreed) return;
    if (!privacyPolicy || !privacyPolicy->IsOn()) {
        engine::Log::Info("ConsentDialog: the agree box is not ticked; nothing is stored");
        return;
    }
    agreed = true;
    engine::Preferences::SetString(CONSENT_AGREEMENT, engine::Clock::Now().ToString());
    // A failed save is only logged: the dialog still runs the action and closes.
    if (!engine::Preferences::Save()) engine::Log::Error("ConsentDialog: the agreement could not be saved");
    // Consent to adverts based on the user's data is withdrawn: only non-personalised adverts.
    engine::Adverts::SetUserConsent(false);
    if (action) action();
    // Hidden at once, destroyed a second later.
    GetSceneObject()->SetActive(false);
    engine::World::Destroy(GetSceneObject(), 1.0f);
}

void ConsentDialog::OpenPrivacyPolicyLink() {
    auto* plugin = Core::PluginManager::Instance();
    if (!plugin || !plugin->UI) {
        engine::Log::Error("ConsentDialog: the plug-in has not started; no gate, no link");
        return;
    }
    // The lambda captures nothing of this dialog, so the answer may arrive after the dialog is
    // gone.
    plugin->UI->ShowParentalDialog([](bool passed) {
        if (passed) engine::UrlOpener::Open(OvraPluginConfig::PRIVACY_POLICY_URL());
    });
}

void ConsentDialog::OnToggleChanged(bool newValue) {
    if (!currentOn || !currentOff) return;
    // Unticking is undone, so one box stays ticked; the only way to change is to tick the other
    // one.
    if (!newValue) {
        currentOn->SetIsOnWithoutNotify(true);
        return;
    }
    // Say A is currentOn and B is currentOff. Ticking B finds currentOff on, so the two swap
    // roles; A, now currentOff, is still on and is unticked by the next line. If B was not on,
    // neither line does anything.
    if (currentOff->IsOn()) std::swap(currentOn, currentOff);
    if (currentOff->IsOn()) currentOff->SetIsOnWithoutNotify(false);
}

// Messages carry text: exactly "true" means ticked, anything else counts as unticking.
void ConsentDialog::OnToggleChangedText(const std::string& value) { OnToggleChanged(value == "true"); }

} // namespace OvraPlugin::UI

ENGINE_REGISTER_NAMED(OvraPlugin::UI::ConsentDialog, "OvraPlugin::UI::ConsentDialog", OvraPlugin_UI_ConsentDialog,
                      ENGINE_FIELD(privacyPolicy) ENGINE_FIELD(currentOn) ENGINE_FIELD(currentOff)
                          ENGINE_FIELD(privacyPolicyText) ENGINE_FIELD(readAndAgree) ENGINE_FIELD(confirm)
                              ENGINE_FIELD(termsConditions))

ENGINE_MESSAGES(OvraPlugin::UI::ConsentDialog,
                ENGINE_MESSAGE(AcceptedTermsAndConditions) ENGINE_MESSAGE(OpenPrivacyPolicyLink)
                    b.Add("OnToggleChanged", &Self::OnToggleChangedText);)
