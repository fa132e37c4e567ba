// The consent dialog from the built-in template "Consent PrivacyPolicy".
#include "DialogsFixture.h"

#include "plugin/ui/ConsentDialog.h"
#include "plugin/ui/ParentalGateAge.h"

#include "engine/services/Adverts.h"

#include <gtest/gtest.h>

namespace {

using OvraPlugin::UI::ConsentDialog;

class ConsentDialogTest : public plugintest::DialogsTest {
protected:
    ConsentDialog* Show() {
        // The count shows how often the dialog ran the action it was given. One frame is stepped
        // before the dialog is handed back, and callers check it for null.
        ConsentDialog* dialog = UI().showConsentDialog([this] { ++actions; });
        Step();
        return dialog;
    }
    int actions = 0;
};

TEST_F(ConsentDialogTest, ConfirmingWithTheBoxTickedStoresTheAgreementOnceAndCloses) {
    EXPECT_FALSE(ConsentDialog::IsConsentAgreed());
    ConsentDialog* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    // The reference turns false once the dialog is destroyed, which the plain pointer cannot tell.
    // After the last wait below, dialog and root must not be used.
    engine::Ref<ConsentDialog> ref = dialog;
    engine::SceneObject* root = dialog->GetSceneObject();
    EXPECT_EQ(dialog->confirm->text, "Confirm");
    EXPECT_EQ(dialog->privacyPolicyText->text, "Privacy Policy");
    EXPECT_FALSE(dialog->privacyPolicy->IsOn());

    Tap(At(root, "Panel/Agree"));
    EXPECT_TRUE(dialog->privacyPolicy->IsOn());
    Tap(At(root, "Panel/Confirm"));
    EXPECT_TRUE(ConsentDialog::IsConsentAgreed());
    // Agreeing switches personalised adverts off; the test after this one shows them still on when
    // nothing was confirmed.
    EXPECT_FALSE(engine::Adverts::PersonalisedAdverts());
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(root->ActiveSelf());
    // The dialog is hidden at once but lives on for about a second. A second acceptance in that
    // time must not run the action again.
    dialog->AcceptedTermsAndConditions();
    EXPECT_EQ(actions, 1);
    // Still alive at 0.9 seconds and gone at 1.1, which brackets the delay.
    StepSeconds(0.9f);
    EXPECT_TRUE(ref);
    StepSeconds(0.2f);
    EXPECT_FALSE(ref);
    // Saved: a later start finds it.
    engine::Preferences::Reload();
    EXPECT_TRUE(ConsentDialog::IsConsentAgreed());
    // Shown again (the settings command), the box comes ticked.
    ConsentDialog* again = Show();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->privacyPolicy->IsOn());
}

TEST_F(ConsentDialogTest, ConfirmWithoutTheTickStoresNothing) {
    ConsentDialog* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    Tap(At(dialog->GetSceneObject(), "Panel/Confirm"));
    // Longer than the second or so after which a confirmed dialog is gone, so finding this one
    // active means it was never closed.
    StepSeconds(1.5f);
    EXPECT_FALSE(ConsentDialog::IsConsentAgreed());
    EXPECT_TRUE(engine::Adverts::PersonalisedAdverts());
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(dialog->GetSceneObject()->ActiveSelf());
}

TEST_F(ConsentDialogTest, TheTogglePairKeepsExactlyOneTicked) {
    ConsentDialog* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    engine::SceneObject* root = dialog->GetSceneObject();
    auto* agree = At(root, "Panel/Agree")->GetComponent<engine::UiToggle>();
    auto* disagree = At(root, "Panel/Disagree")->GetComponent<engine::UiToggle>();
    struct Step_ {
        const char* tap;
        bool agreeOn, disagreeOn;
    };
    // The repeated taps matter: tapping the ticked box again leaves it ticked, so the pair can
    // never end with neither on. Tapping the other box moves the tick across.
    for (const Step_& s : {Step_{"Panel/Disagree", false, true}, Step_{"Panel/Agree", true, false}, Step_{"Panel/Agree", true, false},
                           Step_{"Panel/Disagree", false, true}, Step_{"Panel/Disagree", false, true}}) {
        Tap(At(root, s.tap));
        EXPECT_EQ(agree->IsOn(), s.agreeOn) << s.tap;
        EXPECT_EQ(disagree->IsOn(), s.disagreeOn) << s.tap;
    }
}

TEST_F(ConsentDialogTest, TheGateClosedInFrontOfThePrivacyLinkOpensNothing) {
    engine::Device::Settings().hosts.web = "https://web.example.org";
    ConsentDialog* dialog = Show();
    ASSERT_NE(dialog, nullptr);
    Tap(At(dialog->GetSceneObject(), "Panel/PrivacyLink"));
    auto gates = engine::World::FindObjectsOfType<OvraPlugin::UI::ParentalGateAge>();
    ASSERT_EQ(gates.size(), 1u);
    // Leaving the gate must not count as passing it: no address is opened, and the consent dialog
    // stays up behind it.
    gates[0]->Exit();
    StepSeconds(1);
    EXPECT_EQ(CallsOf("openUrl", "open"), 0);
    EXPECT_TRUE(dialog->GetSceneObject()->ActiveSelf());

    Tap(At(dialog->GetSceneObject(), "Panel/PrivacyLink"));
    gates = engine::World::FindObjectsOfType<OvraPlugin::UI::ParentalGateAge>();
    // Exactly one gate again, so the one that was left is gone and did not pile up under the new
    // one.
    ASSERT_EQ(gates.size(), 1u);
    // The digits go in one at a time, and the gate lets them through without a separate confirming
    // step. The link is then opened once.
    for (int d : {1, 9, 8, 0}) gates[0]->ButtonPressed(d);
    StepSeconds(2);
    EXPECT_EQ(CallsOf("openUrl", "open"), 1);
}

} // namespace
