// The rate-us prompt: the play-time timer in a small room, the star dialog's answers, and the
// two-button dialog.
#include "DialogsFixture.h"

#include "plugin/ui/Feedback.h"
#include "plugin/ui/LovingTheGame.h"
#include "plugin/ui/ParentalGateAge.h"
#include "plugin/ui/RateUs.h"
#include "plugin/ui/RateUsDialog.h"

#include "core/ground/IEMainGround.h"
#include "core/ports/IGameManager.h"
#include "core/interaction/IInputSystem.h"
#include "core/interaction/InteractiveSystem.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiButton.h"

#include <gtest/gtest.h>

namespace {

using OvraPlugin::UI::ParentalGateAge;
using OvraPlugin::UI::RateUs::LovingTheGame;
using OvraPlugin::UI::RateUs::RateUs;
using OvraPlugin::UI::RateUs::RateUsDialog;

// Stands in for the game with plain fields that a test sets and reads directly. The
// isRateUsDialogPopped flag used below comes from the interface itself.
class FakeGameManager : public IGameManager {
public:
    void ShowBackButton(bool) override {}
    void OnBack() override {}
    int LaunchCount() const override { return count; }
    void SetLaunchCount(int value) override { count = value; }
    bool IsScreenOpen() const override { return screenOpen; }
    engine::Behaviour* RoutineHost() override { return host; }
    // Any test that does not spend the launch count expects to find this 3 again. A count of 0
    // keeps the prompt from starting.
    int count = 3;
    bool screenOpen = false;
    engine::Behaviour* host = nullptr;
};

// Puts a prompt and a fake game in place for each test. The prompt counts play time while a room
// exists, waits for a quiet moment, then opens the star dialog and sets the game's popped flag.
// The dialog's answer in turn changes the launch count, the stored rating and the prompt itself,
// so the tests read all of these.
class RateUsTest : public plugintest::DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // One test calls SetUp again on the same fixture, so the fake is reset here. The host is
        // assigned afterwards because the reset clears it.
        game = FakeGameManager{};
        game.host = host;
        IGameManager::SetInstance(&game);
        engine::SceneObject* object = engine::SceneObject::Create("LovingTheGame");
        engine::World::DontDestroyOnLoad(object);
        prompt = object->AddComponent<LovingTheGame>();
        manager->LovingTheGame = prompt;
    }
    void TearDown() override {
        // The published pointer leads to a member of this fixture and must not outlive it.
        IGameManager::SetInstance(nullptr);
        DialogsTest::TearDown();
    }
    // A room with its system, camera and ground, woken as a loaded scene wakes.
    InteractiveSystem* MakeRoom() {
        engine::Screen::SetSize(1280, 720);
        engine::SceneObject* room = Make("Room");
        // Kept inactive while it is put together, so that no part wakes before the camera and the
        // ground exist. ActivateTogether then wakes them as one.
        room->SetActive(false);
        room->AddComponent<engine::BoxCollider2D>()->SetSize({30, 10});
        auto* system = room->AddComponent<InteractiveSystem>();
        Make("Main Camera", room->GetTransform(), {0, 0, -50})->AddComponent<engine::Camera>()->orthographicSize = 5;
        engine::SceneObject* floor = Make("Floor", room->GetTransform(), {0, -3, 20});
        floor->AddComponent<engine::BoxCollider2D>();
        auto* ground = floor->AddComponent<IEMainGround>();
        ground->width = 30;
        ground->height = 4;
        ground->depth = 40;
        engine::World::ActivateTogether({room});
        Step();
        return system;
    }
    static int Dialogs() { return static_cast<int>(engine::World::FindObjectsOfType<RateUs>().size()); }
    // The star dialog, reached at once with the counted time full.
    RateUs* ShowDialog() {
        MakeRoom();
        // A full count does not open the dialog at once: about 1.5 s of quiet still have to pass,
        // which the 1.6 s below cover. The result is null unless exactly one dialog is open.
        prompt->time = prompt->timeToDisplay;
        prompt->tryShowDialog();
        StepSeconds(1.6f);
        auto dialogs = engine::World::FindObjectsOfType<RateUs>();
        return dialogs.size() == 1 ? dialogs[0] : nullptr;
    }

    FakeGameManager game;
    engine::Ref<LovingTheGame> prompt;
};

// The cap is 180 - 30 = 150 s. Counting on from there takes 30 s and the quiet wait about 1.5 s,
// so there is no dialog after 31.4 s and one after 31.6 s.
TEST_F(RateUsTest, LeavingTheGameScenesCapsTheTimeSoThePromptComes30SecondsIntoTheNextPlay) {
    InteractiveSystem* system = MakeRoom();
    EXPECT_EQ(prompt->interactiveSystem.Get(), system);
    prompt->tryShowDialog();
    // Quarter-second frames keep the long wait down to 716 steps. It ends one second short of the
    // full time.
    StepSeconds(179, 0.25f);
    EXPECT_EQ(Dialogs(), 0);
    // Home: stopped and capped; the next game scene goes on from 150 s.
    prompt->StopTimer();
    EXPECT_FLOAT_EQ(prompt->time, 150);
    // A minute passes with the timer stopped, and the count must not move.
    StepSeconds(60, 0.25f);
    EXPECT_FLOAT_EQ(prompt->time, 150);
    Step(); // the timer's first step counts the frame time at once: a 1/60 s frame, as in the game
    prompt->tryShowDialog();
    StepSeconds(30 + 1.4f);
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_FALSE(game.isRateUsDialogPopped);
    StepSeconds(0.2f);
    EXPECT_EQ(Dialogs(), 1);
    EXPECT_TRUE(game.isRateUsDialogPopped);
    // Below the cap the counted time stays as it is.
    prompt->time = 100;
    prompt->tryShowDialog();
    EXPECT_EQ(Dialogs(), 1);
}

TEST_F(RateUsTest, AFingerOnTheScreenOrAnOpenScreenDelaysThePromptUntilAQuietMoment) {
    InteractiveSystem* system = MakeRoom();
    // One second short of the full time, so the count fills up while the finger is still down.
    prompt->time = 179;
    prompt->tryShowDialog();
    engine::Input::InjectPointerDown(0, {640, 360});
    Step();
    // Makes sure the room sees the touch; otherwise the check below would not be testing the
    // finger.
    ASSERT_EQ(system->InputSystem()->noOFTouches(), 1);
    StepSeconds(10);
    EXPECT_EQ(Dialogs(), 0);
    engine::Input::InjectPointerUp(0, {640, 360});
    // The screen opens before the next step, so there is no quiet frame between the finger leaving
    // and the screen opening.
    game.screenOpen = true;
    StepSeconds(5);
    EXPECT_EQ(Dialogs(), 0);
    game.screenOpen = false;
    // The quiet wait starts only now, whatever time went by before: nothing after 1.4 s, the
    // dialog by 1.6 s.
    StepSeconds(1.4f);
    EXPECT_EQ(Dialogs(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(Dialogs(), 1);
}

TEST_F(RateUsTest, TwoGameScenesInARowCountOnAndShowOneDialogThatAPauseCannotStack) {
    MakeRoom();
    prompt->tryShowDialog();
    StepSeconds(100, 0.25f);
    prompt->tryShowDialog(); // the next scene's load
    // 100 + 80 reaches 180 s only if the second call did not restart the count, and a second timer
    // running beside the first could open a second dialog.
    StepSeconds(80 + 1.6f, 0.25f);
    EXPECT_EQ(Dialogs(), 1);
    prompt->tryShowDialog();
    StepSeconds(2);
    EXPECT_EQ(Dialogs(), 1);
    // A pause clears the flag while the dialog is still up; the next load does not start another.
    game.isRateUsDialogPopped = false;
    prompt->tryShowDialog();
    StepSeconds(2);
    EXPECT_EQ(Dialogs(), 1);
}

TEST_F(RateUsTest, NoPromptWhenRatedPoppedOrTheLaunchCountIsSpent) {
    struct Case {
        const char* what;
        bool rated, popped;
        int count;
    };
    for (const Case& c : {Case{"rated", true, false, 3}, Case{"popped", false, true, 3}, Case{"count 0", false, false, 0}}) {
        // All three conditions are written for every case, so none carries over from the case
        // before.
        LovingTheGame::SetIsRated(c.rated);
        game.isRateUsDialogPopped = c.popped;
        game.count = c.count;
        // The time is already full, which leaves the tested condition as the only thing that can
        // hold the prompt back.
        prompt->time = 180;
        prompt->tryShowDialog();
        EXPECT_FALSE(prompt->tryShowDialogCoroutine) << c.what;
    }
}

// Four or five stars lead through the parental gate to the store and store the rating. One or two
// open the feedback form and spend the launch count, three only spend it, and submitting without a
// star just closes the dialog. Except in that last case the prompt is gone afterwards.
TEST_F(RateUsTest, TheStarsDecideTheAnswer) {
    struct Case {
        int stars;
        bool feedbackForm, storePage, rated, countSpent, promptGone;
    };
    for (const Case& c : {Case{5, false, true, true, false, true}, Case{4, false, true, true, false, true},
                          Case{2, true, false, false, true, true}, Case{1, true, false, false, true, true},
                          Case{3, false, false, false, true, true}, Case{0, false, false, false, false, false}}) {
        SCOPED_TRACE(c.stars);
        // The test framework has already run SetUp for the first case and will run TearDown after
        // the last. The case with 5 must therefore stay first and appear only once.
        if (c.stars != 5) { // each case on a fresh run
            TearDown();
            SetUp();
        }
        engine::Device::Settings().hosts.store = "https://store.example.org";
        RateUs* dialog = ShowDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title->text, "Enjoying " + engine::Device::Facts().productName + "?");
        // Star takes an index from zero, so four stars are Star(3).
        if (c.stars > 0) dialog->Star(c.stars - 1);
        dialog->Submit();
        Step();
        auto gates = engine::World::FindObjectsOfType<ParentalGateAge>();
        EXPECT_EQ(gates.size(), c.storePage ? 1u : 0u);
        if (!gates.empty()) {
            EXPECT_EQ(CallsOf("openUrl", "open"), 0); // nothing before the gate passes
            // Types 1980 as the year of birth. The gate's pass is what lets the dialog open the
            // store.
            for (int d : {1, 9, 8, 0}) gates[0]->ButtonPressed(d);
            StepSeconds(2);
        }
        Step();
        EXPECT_EQ(Dialogs(), 0);
        EXPECT_EQ(CallsOf("openUrl", "open"), c.storePage ? 1 : 0);
        EXPECT_EQ(engine::World::FindObjectsOfType<OvraPlugin::UI::Feedback>().size(), c.feedbackForm ? 1u : 0u);
        // The default of 0 makes a missing key count as not rated.
        EXPECT_EQ(engine::Preferences::GetInt("RATE_THE_APP", 0), c.rated ? 1 : 0);
        EXPECT_EQ(game.count, c.countSpent ? 0 : 3);
        EXPECT_EQ(!prompt, c.promptGone);
    }
}

TEST_F(RateUsTest, AClosedGateClosesTheDialogWithoutAnAnswer) {
    RateUs* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    // Index 4 is the fifth star, an answer that needs the gate. Closing the gate must leave no
    // trace of it.
    dialog->Star(4);
    dialog->Submit();
    Step();
    auto gates = engine::World::FindObjectsOfType<ParentalGateAge>();
    ASSERT_EQ(gates.size(), 1u);
    gates[0]->Exit();
    Step(2);
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_EQ(CallsOf("openUrl", "open"), 0);
    // Asks for the key itself, so even a stored 0 would fail.
    EXPECT_FALSE(engine::Preferences::HasKey("RATE_THE_APP"));
    EXPECT_EQ(game.count, 3);
    EXPECT_TRUE(prompt);
}

TEST_F(RateUsTest, TheThirdStarThenTheFirstLeavesOneRatedStarAndTheButtonsEnabled) {
    RateUs* dialog = ShowDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->stars.size(), 5u);
    // The template's pictures are made by the build; any two distinct sprites show the swap.
    auto texture = std::make_shared<engine::Texture>(4, 4);
    dialog->hollowStar = engine::Sprite::Create(texture, {0, 0, 4, 4});
    dialog->ratedStar = engine::Sprite::Create(texture, {0, 0, 4, 4});
    // Both buttons stay disabled until a star is given.
    EXPECT_FALSE(dialog->submit->interactable);
    EXPECT_FALSE(dialog->later->interactable);
    engine::SceneObject* root = dialog->GetSceneObject();
    Tap(At(root, "Panel/Star3"));
    EXPECT_EQ(dialog->starsGiven, 3);
    Tap(At(root, "Panel/Star1"));
    // A lower star replaces the higher one instead of adding to it, so the second and third stars
    // must turn hollow again.
    EXPECT_EQ(dialog->starsGiven, 1);
    for (size_t i = 0; i < dialog->stars.size(); ++i)
        EXPECT_EQ(dialog->stars[i]->sprite, i == 0 ? dialog->ratedStar : dialog->hollowStar) << i;
    EXPECT_TRUE(dialog->submit->interactable);
    EXPECT_TRUE(dialog->later->interactable);
    EXPECT_EQ(dialog->submitText->color, dialog->enabledColor);
    // Out of range: ignored.
    dialog->Star(5);
    EXPECT_EQ(dialog->starsGiven, 1);
    // The later button closes without an answer; the prompt stays, popped for the run.
    Tap(At(root, "Panel/Later"));
    Step();
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_TRUE(prompt);
    EXPECT_TRUE(game.isRateUsDialogPopped);
    EXPECT_EQ(game.count, 3);
}

TEST_F(RateUsTest, TheTwoButtonDialogGrowsInAndAnswersWithItsEvent) {
    struct Case {
        const char* button;
        bool answer;
        const char* feedback;
    };
    for (const Case& c : {Case{"Panel/RateNow", true, "Rate Now"}, Case{"Panel/Later", false, "Later"}}) {
        std::vector<bool> answers;
        RateUsDialog* dialog = UI().ShowRateUsDialog([&](bool a) { answers.push_back(a); });
        ASSERT_NE(dialog, nullptr);
        Step();
        // The dialog opens small: after one step its scale is still below 0.9, and sixty steps
        // later it has settled at exactly 1.
        EXPECT_LT(dialog->rateUsDialog->GetTransform()->LocalScale().x, 0.9f);
        Step(60);
        EXPECT_FLOAT_EQ(dialog->rateUsDialog->GetTransform()->LocalScale().x, 1);
        Tap(At(dialog->GetSceneObject(), c.button));
        Step();
        EXPECT_EQ(answers, std::vector<bool>{c.answer}) << c.button;
        // The closed dialog must be gone before the next case opens its own.
        EXPECT_TRUE(engine::World::FindObjectsOfType<RateUsDialog>().empty());
        const auto& events = engine::AnalyticsService::Events();
        ASSERT_FALSE(events.empty());
        // The event log is not cleared between the cases, so the newest entry is the one that
        // belongs to this tap.
        EXPECT_EQ(events.back().name, "Rate_Us");
        EXPECT_EQ(std::get<std::string>(events.back().parameters.at(0).value), c.feedback);
    }
    // The ends of the curve: a third argument of 0 gives the first value and 1 gives the second,
    // with no overshoot left over.
    EXPECT_FLOAT_EQ(RateUsDialog::EaseOutElastic(0.5f, 1, 0), 0.5f);
    EXPECT_FLOAT_EQ(RateUsDialog::EaseOutElastic(0.5f, 1, 1), 1);
}

} // namespace
