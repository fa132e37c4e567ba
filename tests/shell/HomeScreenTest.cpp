// The demo home scene as the game loads it: the winter decoration by the clock, the settings panel's
// commands, links behind the parental gate, the music switch and the play area.
#include "ShellFixture.h"

#include "shell/flow/GameManager_2.h"
#include "shell/flow/GameUpdateScreen.h"
#include "shell/screens/HomeScreenPlayBtn.h"
#include "shell/flow/SceneBuilder.h"
#include "shell/flow/ScreenManager.h"
#include "shell/flow/UIScreen.h"

#include "plugin/native/NativePluginManager.h"
#include "plugin/native/WebViewManager.h"
#include "plugin/ui/ConsentDialog.h"
#include "plugin/ui/ParentalGateAge.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Clock.h"
#include "engine/base/Preferences.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {
using engine::Json;
using OvraPlugin::UI::ConsentDialog;
using OvraPlugin::UI::ParentalGateAge;

// The managers, preferences, build list and device log used here are reached through static calls
// and outlive a test, so SetUp clears what it relies on and TearDown clears it again. Each test
// then gets the scene through Home, drives it by taps or direct calls, and lets frames pass before
// it checks.
class HomeScreenTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Two classes in different namespaces share this name, so each needs its own Forget call.
        OvraPlugin::UI::NativePluginManager::Forget();
        OvraPlugin::WebView::NativePluginManager::Forget();
        engine::SceneManager::Reset();
        engine::Preferences::DeleteAll();
        // This must follow DeleteAll, which would wipe it. The settings test expects exactly one
        // consent dialog after asking for it, so none may be open from the start.
        engine::Preferences::SetString(ConsentDialog::CONSENT_AGREEMENT, "2026-01-01 00:00:00");
        const std::filesystem::path content = std::filesystem::path(ISLES_BINARY_DIR) / "content";
        // The demo pack with one more plain scene standing in for the world selection.
        std::filesystem::create_directories(packsDir / "demo");
        // The target folder already exists, so the pack's contents merge straight into it. Working
        // on a copy means the extra scene file written next never reaches the built content.
        std::filesystem::copy(content / "packs" / "demo", packsDir / "demo", std::filesystem::copy_options::recursive);
        testsupport::WriteJson(packsDir / "demo", "scenes/world.json", Json{{"objects", Json::array({{{"name", "Worlds"}}})}});
        engine::ContentPacks::SetRoot(packsDir);
        engine::Resources::SetRoot(content / "resources");
        // If the list fails to load, SetUp ends here and the test body is skipped, yet TearDown
        // still runs, with loadedListener at 0.
        ASSERT_TRUE(engine::SceneManager::LoadBuildList(content / "build.json"));
        // This is a local copy; the edits below count only once SetBuildList hands it back.
        auto scenes = engine::SceneManager::BuildList();
        // Any entry already using the name goes first, so that "WorldSelection" can mean only the
        // plain scene added next.
        std::erase_if(scenes, [](const engine::BuildScene& b) { return b.name == "WorldSelection"; });
        // The size is taken after the erase: four remaining entries give 104. The cast is needed
        // because braces refuse to narrow a size_t to int.
        scenes.push_back({int(scenes.size()) + 100, "WorldSelection", "demo", "scenes/world.json"});
        engine::SceneManager::SetBuildList(scenes);
        // The listener captures this fixture, so it has to be removed before the fixture is
        // destroyed.
        loadedListener = engine::SceneManager::OnSceneLoaded([this](engine::Scene* s) { loaded.push_back(s->Name()); });
    }
    void TearDown() override {
        // Removing the listener comes first, so nothing in the resets below can still call into
        // this fixture.
        engine::SceneManager::RemoveSceneLoaded(loadedListener);
        engine::Engine::Reset();
        engine::SceneManager::Reset();
        engine::Preferences::DeleteAll();
        OvraPlugin::UI::NativePluginManager::Forget();
        OvraPlugin::WebView::NativePluginManager::Forget();
        ShellTest::TearDown();
    }

    // Loads the scene afresh on each call, so a pointer from an earlier call must not be kept. The
    // result is null when the scene holds no such object, which is why callers assert on it first.
    HomeScreenPlayBtn* Home() {
        engine::SceneManager::LoadScene("HomeScreen");
        Step(2);
        return engine::World::FindObjectOfType<HomeScreenPlayBtn>();
    }
    // A tap at a screenshot's pixel (origin top left).
    void Tap(float x, float yFromTop) {
        // Input counts y from the bottom: on a screen 720 pixels high, 60 from the top becomes
        // 660.
        engine::Vector2 at{x, engine::Screen::Height() - yFromTop};
        engine::Input::InjectPointerDown(0, at);
        engine::Input::InjectPointerUp(0, at);
        // Press and release share this single frame. Whatever takes longer, such as an animation,
        // needs further steps from the caller.
        Step();
    }
    // Reads the panel's own active flag, which says nothing about whether its parents are active.
    static bool PanelOpen(HomeScreenPlayBtn* home) {
        engine::SceneObject* panel = home->settingsButtons->GetTransform()->Find("Panel")->GetSceneObject();
        return panel->ActiveSelf();
    }
    static int Calls(const std::string& service, const std::string& call) {
        int n = 0;
        for (const auto& c : engine::Device::Calls()) n += c.service == service && c.call == call;
        return n;
    }
    // Lists every attempt to open an address since the log began, in order and with the device's
    // answer, so refused ones are included too.
    static std::vector<Json> Opened() {
        std::vector<Json> urls;
        for (const auto& c : engine::Device::Calls())
            if (c.service == "openUrl") urls.push_back(Json{{"url", c.args["url"]}, {"answer", c.answer}});
        return urls;
    }

    // Names in load order; a scene loaded twice appears twice, which lets a test count loads.
    std::vector<std::string> loaded;
    int loadedListener = 0;
};

TEST_F(HomeScreenTest, TheWinterDecorationShowsInDecemberAndJanuaryOnly) {
    struct Case {
        engine::DateTime date;
        bool shown;
    };
    // The dates sit on both sides of the season, which wraps over the year's end: December 31 at
    // 23:00 still shows snow, while November 30 and February 15 do not.
    for (const Case& c : {Case{{2027, 1, 15, 12, 0, 0}, true}, Case{{2027, 2, 15, 12, 0, 0}, false},
                          Case{{2026, 12, 31, 23, 0, 0}, true}, Case{{2026, 11, 30, 12, 0, 0}, false}}) {
        SCOPED_TRACE(c.date.ToString());
        engine::Clock::Set(c.date);
        // The scene is loaded after the clock is set, so each case sees its own date from the
        // first frame.
        HomeScreenPlayBtn* home = Home();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->snowFall->ActiveSelf(), c.shown);
    }
}

// One long run in which each part starts from the state the last one left, so the panel is
// reopened before every command that should close it.
TEST_F(HomeScreenTest, TheSettingsCommandsOpenCloseAskForConsentAndReset) {
    HomeScreenPlayBtn* home = Home();
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(PanelOpen(home));
    Tap(1180, 60); // the settings button sends "open settings"
    StepSeconds(0.3f);
    EXPECT_TRUE(PanelOpen(home));

    // Commands are whole texts: anything else changes nothing.
    for (const char* other : {"Open Settings", "close", "", "reset mopo "}) home->OnButtonClick(other);
    // Wrong capitals or a trailing space are enough to miss a command, so texts must not be
    // trimmed or folded to one case before they are compared.
    StepSeconds(0.3f);
    EXPECT_TRUE(PanelOpen(home));
    // Had "reset mopo " been accepted despite its last space, the update screen would be open
    // here.
    EXPECT_EQ(ScreenManager::instance->CurrentScreen(), nullptr);

    Tap(1095, 170); // "Close"
    StepSeconds(0.3f);
    EXPECT_FALSE(PanelOpen(home));

    home->OnButtonClick("open settings");
    StepSeconds(0.3f);
    home->OnButtonClick("update consent");
    StepSeconds(0.3f);
    EXPECT_EQ(engine::World::FindObjectsOfType<ConsentDialog>().size(), 1u) << "the consent dialog opens again";
    EXPECT_FALSE(PanelOpen(home)) << "and the panel closes";
    // The dialog is removed by hand so that the reset below starts without it.
    engine::World::Destroy(engine::World::FindObjectOfType<ConsentDialog>()->GetSceneObject());

    home->OnButtonClick("open settings");
    StepSeconds(0.3f);
    home->OnButtonClick("reset mopo");
    StepSeconds(0.3f);
    // The cast gives null both for no screen and for a screen of another class, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<GameUpdateScreen*>(ScreenManager::instance->CurrentScreen()), nullptr);
    EXPECT_FALSE(PanelOpen(home));

    // The feedback form and the daily reward open when the screen list has them; a build without them
    // closes the open screen and opens none.
    struct Opener {
        const char* screen;
        const char* className;
        // A pointer to member lets both openers share the same checks.
        void (HomeScreenPlayBtn::*open)();
    };
    for (const Opener& o : {Opener{"Feedback", "FeedbackForm", &HomeScreenPlayBtn::LoadFeedback},
                            Opener{"DailyReward", "DailyRewardScreen", &HomeScreenPlayBtn::LoadDailyRewardScreen}}) {
        SCOPED_TRACE(o.screen);
        const auto& listed = ScreenManager::instance->screens;
        // Looked up at run time, so the same test fits builds with and without these screens.
        const bool inBuild = std::any_of(listed.begin(), listed.end(), [&](const ScreenTuple& t) { return t.name == o.screen; });
        (home->*o.open)();
        UIScreen* current = ScreenManager::instance->CurrentScreen();
        if (inBuild) {
            ASSERT_NE(current, nullptr);
            EXPECT_EQ(current->GetType().name, o.className);
        } else {
            // On the first pass the update screen from the reset is still open, so null proves it
            // was closed as well as that nothing replaced it.
            EXPECT_EQ(current, nullptr);
        }
        // Clears the screen so the next opener does not inherit this one's.
        ScreenManager::SetScreen(nullptr);
        StepSeconds(1);
    }
}

TEST_F(HomeScreenTest, AScreenOfAnotherClassUnderTheNameOpensNothingAndLeavesNoCopy) {
    HomeScreenPlayBtn* home = Home();
    ASSERT_NE(home, nullptr);
    // Both names now lead to the update screen's resource, so the lookup by name succeeds and only
    // the class is wrong.
    ScreenManager::instance->screens = {{"DailyReward", "demo-screen-game-update"}, {"Feedback", "demo-screen-game-update"}};
    home->LoadDailyRewardScreen();
    home->LoadFeedback();
    // A frame passes before the count, so a copy merely queued for destruction is not mistaken for
    // one left behind.
    Step();
    EXPECT_EQ(ScreenManager::instance->CurrentScreen(), nullptr);
    // An empty current screen is not enough: a rejected copy could still be standing in the scene.
    EXPECT_TRUE(engine::World::FindObjectsOfType<GameUpdateScreen>().empty());
}

TEST_F(HomeScreenTest, ALinkOpensOnlyOnceTheParentalGateIsPassed) {
    HomeScreenPlayBtn* home = Home();
    ASSERT_NE(home, nullptr);
    Tap(1180, 60);
    StepSeconds(0.3f);
    Tap(1095, 470); // "Our Website"
    auto gates = engine::World::FindObjectsOfType<ParentalGateAge>();
    ASSERT_EQ(gates.size(), 1u);
    gates[0]->Exit();
    StepSeconds(1);
    EXPECT_TRUE(Opened().empty()) << "a closed gate opens nothing";

    // Whatever follows "http", it is a link behind the gate; the opener then judges the address.
    for (const char* link : {"https://example.org/isles", "httpanything"}) {
        home->OnButtonClick(link);
        StepSeconds(0.2f);
        // On the first pass the log is empty; on the second its last entry is the first link, so
        // only this link arriving early would fail the check.
        EXPECT_TRUE(Opened().empty() || Opened().back()["url"] != link) << link << " waits for the gate";
        // Fetched again because the earlier pointers belong to gates already closed. A count of
        // one also shows that those are gone.
        gates = engine::World::FindObjectsOfType<ParentalGateAge>();
        ASSERT_EQ(gates.size(), 1u) << link;
        // The digits go in one by one, as 1980, an answer the gate accepts.
        for (int digit : {1, 9, 8, 0}) gates[0]->ButtonPressed(digit);
        StepSeconds(2);
    }
    // Comparing the whole list proves each link was sent once and in order, and that the website
    // link from the closed gate never followed later.
    EXPECT_EQ(Opened(), (std::vector<Json>{{{"url", "https://example.org/isles"}, {"answer", "recorded"}},
                                          {{"url", "httpanything"}, {"answer", "refused"}}}));
}

TEST_F(HomeScreenTest, TheMusicSwitchStoresAndSavesTheVolumeAndShowsItsFace) {
    HomeScreenPlayBtn* home = Home();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->musicOn->ActiveSelf());
    EXPECT_FALSE(home->musicOff->ActiveSelf());
    Tap(900, 60); // "Music On"
    EXPECT_EQ(engine::AudioSystem::ListenerVolume(), 0);
    EXPECT_FALSE(home->musicOn->ActiveSelf());
    EXPECT_TRUE(home->musicOff->ActiveSelf());
    // The rooms' sound switch is the same setting and shows the same face.
    GameManager_2* manager = GameManager_2::instance;
    // Stops the test before the null pointers would be used below.
    ASSERT_TRUE(manager && manager->GlobalVolumeButtonON && manager->GlobalVolumeButtonOFF);
    EXPECT_FALSE(manager->GlobalVolumeButtonON->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(manager->GlobalVolumeButtonOFF->GetSceneObject()->ActiveSelf());
    engine::Preferences::Reload(); // what a kill right now would leave
    // The default is the opposite of the expected value, so a key that was never saved fails the
    // check; the second read below does the same with 0.
    EXPECT_EQ(engine::Preferences::GetInt(GameManager_2::GLOBAL_VOLUME_KEY, 1), 0);
    Tap(900, 60); // "Music Off"
    EXPECT_EQ(engine::AudioSystem::ListenerVolume(), 1);
    EXPECT_TRUE(home->musicOn->ActiveSelf());
    EXPECT_TRUE(manager->GlobalVolumeButtonON->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(manager->GlobalVolumeButtonOFF->GetSceneObject()->ActiveSelf());
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt(GameManager_2::GLOBAL_VOLUME_KEY, 0), 1);
}

TEST_F(HomeScreenTest, PlayLeavesForTheWorldSelectionAndASecondPressIsDropped) {
    HomeScreenPlayBtn* home = Home();
    ASSERT_NE(home, nullptr);
    // A scene the build lacks is refused before anything leaves the screen.
    home->sceneName = "Nowhere";
    Tap(640, 380);
    // Two seconds is longer than the 1.3 seconds after which the real load is running below, so a
    // merely delayed start would show up too.
    StepSeconds(2);
    EXPECT_TRUE(home->musicOn->ActiveSelf());
    EXPECT_TRUE(home->settingsButtons->ActiveSelf());
    EXPECT_FALSE(SceneBuilder::Instance()->IsSceneLoading());
    EXPECT_EQ(GameManager_2::instance->HistoryCount(), 1);

    // The same object is used again: a refused press must leave the button ready for the next one.
    home->sceneName = "WorldSelection";
    Tap(640, 380); // the play button
    EXPECT_FALSE(home->musicOn->ActiveSelf());
    EXPECT_FALSE(home->settingsButtons->ActiveSelf());
    EXPECT_TRUE(home->TransitionScreen->GetCurrentStateInfo(0).IsName("Out"));
    StepSeconds(0.3f);
    home->StartGame(); // a second press while the leave animation runs
    StepSeconds(1);
    ASSERT_TRUE(SceneBuilder::Instance()->IsSceneLoading()) << "the first press's load runs";
    // The limit of 600 frames turns a load that never ends into a failed check instead of a hang.
    for (int i = 0; i < 600 && SceneBuilder::Instance()->IsSceneLoading(); ++i) Step();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "WorldSelection");
    // A second press that was accepted would load the scene again and make this 2.
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "WorldSelection"), 1);
    EXPECT_EQ(GameManager_2::instance->historyS.sceneNames, (std::vector<std::string>{"HomeScreen", "WorldSelection"}));
}

} // namespace
