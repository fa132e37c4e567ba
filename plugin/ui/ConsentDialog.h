#pragma once
// The consent dialog on the built-in template "Consent PrivacyPolicy", shown until the parent agreed to
// the terms of service and privacy policy. Agreement is stored only while the "I have read and agree"
// box is ticked: confirming without the tick does nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"

#include <functional>
#include <string>

namespace OvraPlugin::UI {

class ConsentDialog : public engine::Behaviour {
    ENGINE_COMPONENT(ConsentDialog, engine::Behaviour)
public:
    static constexpr const char* CONSENT_AGREEMENT = "CONSENT_AGREEMENT";
    // True once the preference store holds the agreement (its value is not read).
    static bool IsConsentAgreed();

    std::function<void()> action; // runs once after the parent agreed
    engine::Ref<engine::UiToggle> privacyPolicy;
    engine::Ref<engine::UiToggle> currentOn, currentOff;
    engine::Ref<engine::UiText> privacyPolicyText, readAndAgree, confirm, termsConditions;

    // The confirm button.
    void AcceptedTermsAndConditions();
    // The privacy-policy link, behind the parental gate.
    void OpenPrivacyPolicyLink();
    // Both toggles of the pair: keeps exactly one of them ticked.
    void OnToggleChanged(bool newValue);
    void OnToggleChangedText(const std::string& value);

protected:
    void Start() override;

private:
    bool agreed = false;
};

} // namespace OvraPlugin::UI
