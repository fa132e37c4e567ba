// The links that leave the game: the globe button and the selection screen's promotion behind the
// year-of-birth gate, and the survey page in the plug-in's web view. The opener and the web view are the
// device stand-ins, whose records show what left the game.
#include "plugin/DialogsFixture.h"

#include "shell/links/MopoGlobeUrl.h"
#include "shell/links/StoreLinks.h"
#include "shell/links/URLRedirect.h"
#include "shell/screens/VoteForSceneCreator.h"

#include "plugin/ui/ParentalGateAge.h"

#include "engine/content/ContentPack.h"
#include "engine/content/SceneFile.h"
#include "engine/services/NativeDialogs.h"
#include "engine/ui/UiButton.h"

#include <gtest/gtest.h>

// The plug-in's host behaviour, registered in this test program as in the plug-in's.
ENGINE_REGISTER_NAMED(plugintest::Host, "plugintest::Host", plugintest_Host)

namespace {

using OvraPlugin::UI::ParentalGateAge;

class StoreLinksTest : public plugintest::DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // The gate judges a year of birth, so the date is fixed: in June 2024 a birth year of 1990
        // means about 34 and passes, while 2020 means about 4 and does not.
        engine::Clock::Set(engine::DateTime{2024, 6, 1, 12, 0, 0});
        engine::Device::Settings().hosts.store = "https://store.test/";
        engine::Device::Settings().hosts.web = "https://survey.test";
    }
    // Collects the opened addresses from the device's recorded calls, in order. An empty list
    // means that nothing has left the game since the record was last cleared.
    static std::vector<std::string> Opened() {
        std::vector<std::string> urls;
        for (const auto& c : engine::Device::Calls())
            if (c.service == "openUrl") urls.push_back(c.args.value("url", ""));
        return urls;
    }
    // The wrong year is followed by closing the gate, so a refused answer and a gate closed at
    // once are both shown to open nothing.
    enum class Answer { Pass, WrongThenClose, Close };
    // Answers the open gate as the adult would on its pad.
    void AnswerGate(Answer answer) {
        auto* gate = engine::World::FindObjectOfType<ParentalGateAge>();
        ASSERT_NE(gate, nullptr) << "the link asks the gate first";
        EXPECT_TRUE(Opened().empty()) << "nothing opens before the gate's answer";
        auto type = [gate](int year) {
            // The pad takes one digit at a time, so 1990 is sent as 1, 9, 9, 0; subtracting the
            // character '0' turns each character into its number.
            for (char c : std::to_string(year)) gate->ButtonPressed(c - '0');
        };
        if (answer == Answer::Pass) type(1990);
        if (answer == Answer::WrongThenClose) {
            type(2020);
            // Time passes between the wrong year and the exit, so the gate can finish its reaction
            // before it is closed.
            StepSeconds(3);
        }
        if (answer != Answer::Pass) gate->Exit();
        StepSeconds(3);
    }
};

const std::string kStorePage = "https://store.test/store/apps/details?id=com.ovra.mopo.glimmer";

TEST_F(StoreLinksTest, TheGlobeOpensTheStorePageWithItsReferralOnlyPastTheGate) {
    for (Answer answer : {Answer::Close, Answer::WrongThenClose, Answer::Pass}) {
        // Calls recorded in the previous round would still count in Opened, so the record is
        // cleared first and the store host is set again afterwards.
        engine::Device::Reset();
        engine::Device::Settings().hosts.store = "https://store.test/";
        engine::SceneObject* globe = Make("Globe");
        globe->AddComponent<engine::UiButton>();
        globe->AddComponent<MopoGlobeUrl>();
        // The click goes through the button and not to MopoGlobeUrl directly, so the test also
        // covers the link between the two.
        globe->GetComponent<engine::UiButton>()->onClick.Invoke();
        AnswerGate(answer);
        // In the referral %3D stands for "=" and %26 for "&". Without the escapes the campaign
        // would be cut off as a parameter of its own instead of staying inside referrer.
        if (answer == Answer::Pass)
            EXPECT_EQ(Opened(), std::vector<std::string>{
                                    kStorePage + "&referrer=utm_source%3DSkytown%26utm_campaign%3Dglobe"});
        else EXPECT_TRUE(Opened().empty()) << int(answer);
        engine::World::Destroy(globe);
        // The frame lets the removal take effect before the next round makes another globe.
        Step();
    }
}

TEST_F(StoreLinksTest, TheSelectionScreensPromotionTakesTheTapAndOpensItsLinkOnlyPastTheGate) {
    for (Answer answer : {Answer::Close, Answer::Pass}) {
        engine::Device::Reset();
        engine::Device::Settings().hosts.store = "https://store.test/";
        // The demo pack's template, as the world selection places it.
        engine::ContentPacks::SetRoot(std::filesystem::path(ISLES_BINARY_DIR) / "content" / "packs");
        auto pack = engine::ContentPacks::RetrieveNow("demo");
        ASSERT_NE(pack, nullptr);
        auto made = engine::SceneFile::Instantiate(pack, "prefabs/promotion.json", engine::World::ActiveScene());
        ASSERT_EQ(made.size(), 1u);
        engine::SceneObject* sign = made[0];
        auto* promotion = sign->GetComponent<URLRedirect>();
        ASSERT_NE(promotion, nullptr);
        // The sign is set up by hand here, before the first touch is sent to it.
        promotion->Init();
        EXPECT_EQ(promotion->OnPointerDown({0, 0}, 0), nullptr) << "it is never picked up";
        // True means that the sign has used the tap itself. The gate it opens is answered next.
        EXPECT_TRUE(promotion->OnTap({0, 0}, 0));
        AnswerGate(answer);
        if (answer == Answer::Pass)
            EXPECT_EQ(Opened(), std::vector<std::string>{
                                    kStorePage + "&hl&referrer=utm_source%3DSkyhop%26utm_campaign%3Dselectionscreen"});
        else EXPECT_TRUE(Opened().empty());
        engine::World::Destroy(sign);
        Step();
        // The packs are dropped after the sign made from them is gone, and the next round sets the
        // root again.
        engine::ContentPacks::Reset();
    }
}

TEST_F(StoreLinksTest, TheSurveyViewClosesOnItsOwnBackAndFollowsOtherPages) {
    // The pages visited in one round, whether the view should be closed at the end, and whether a
    // vote should be stored.
    struct Case {
        std::vector<std::string> links;
        bool closes, records;
    };
    // An ordinary survey page and another site leave the view open. The survey's back address
    // closes it without a vote, and back=1 with voted=1 closes it and records one.
    const Case cases[] = {
        {{"https://survey.test/moreapps-survey/app-survey.php?page=2", "https://other.example/feedback"}, false, false},
        {{"https://other.example/feedback", "https://survey.test/moreapps-survey/back"}, true, false},
        {{"https://survey.test/moreapps-survey/thanks?back=1&voted=1"}, true, true},
    };
    for (const Case& c : cases) {
        engine::Device::Reset();
        engine::Device::Settings().hosts.web = "https://survey.test";
        engine::Device::Settings().webViewNavigations = c.links;
        // Without this, a vote stored earlier would be read as this round's result.
        engine::Preferences::DeleteKey(VoteForSceneCreator::VOTED);
        engine::SceneObject* panel = Make("Vote");
        engine::SceneObject* button = Make("VoteButton", panel->GetTransform());
        auto* vote = panel->AddComponent<VoteForSceneCreator>();
        vote->voteBtn = button;
        vote->OpenWebView();
        Step(10);
        EXPECT_EQ(engine::NativeDialogs::WebViewShown(), !c.closes) << c.links.back();
        EXPECT_EQ(engine::Preferences::GetInt(VoteForSceneCreator::VOTED), c.records ? 1 : 0) << c.links.back();
        // A recorded vote hides the button, so the player is not asked again.
        EXPECT_EQ(button->ActiveSelf(), !c.records) << c.links.back();
        for (const auto& call : engine::Device::Calls())
            if (call.service == "webView" && call.call == "redirect" && call.args.value("link", "").find("other.example") != std::string::npos)
                EXPECT_EQ(call.answer, call.args["link"]) << "another host's page is followed";
        // Also called in the rounds where the view has already closed itself, so no round leaves
        // one open for the next.
        vote->CloseWebView();
        engine::World::Destroy(panel);
        Step();
    }
}

} // namespace
