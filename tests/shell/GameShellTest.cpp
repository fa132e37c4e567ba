// The game manager, its scene stack and the scene builder on small content scenes, with a set clock.
#include "ShellFixture.h"

#include "shell/flow/BackGroundSoundPlayer.h"
#include "shell/flow/GameManager_2.h"
#include "shell/flow/GameUpdater.h"
#include "shell/flow/IAudioSystem.h"
#include "shell/flow/SceneBuilder.h"

#include "core/interaction/IInputSystem.h"
#include "core/interaction/InteractiveSystem.h"

#include "plugin/ads/AdManager.h"
#include "plugin/entry/PluginManager.h"
#include "plugin/ui/LovingTheGame.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Preferences.h"
#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Device.h"
#include "engine/services/NativeDialogs.h"
#include "engine/ui/UiImage.h"
#include "engine/scene/Messages.h"
#include "shell/storage/StorageManager.h"

#include <filesystem>
#include <limits>
#include <variant>

#include <algorithm>
#include <string>
#include <vector>

namespace gstest {

// The shared record of what the probe systems did, in order. It is a global because the systems
// are built from scene JSON and vanish with their scene, while the tests compare the list
// afterwards. SetUp empties it for each test.
std::vector<std::string> events;

// An interactive system whose scene routines record what happened and take loadSeconds to load.
class ProbeSystem : public InteractiveSystem {
    ENGINE_COMPONENT(ProbeSystem, InteractiveSystem)
public:
    // Writes one line on arrival and another once the load time has passed, for example "loaded
    // Room alone active" and then "restored Room". The configuration is taken by value, so the
    // coroutine keeps its own copy across the wait.
    engine::Routine OnSceneLoaded(engine::Json configData) override {
        const std::string scene = GetSceneObject()->GetScene()->Name();
        // Scenes are told apart by name, so a second copy of the same scene still counts as alone.
        // The reload test counts the loaded scenes instead.
        bool oldGone = true;
        for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
            if (engine::SceneManager::GetSceneAt(i)->Name() != scene) oldGone = false;
        events.push_back("loaded " + scene + (oldGone ? " alone" : " beside another") +
                         (engine::SceneManager::GetActiveScene() == GetSceneObject()->GetScene() ? " active" : ""));
        // Stored before the wait, so a test can read it while the scene is still restoring.
        config = configData;
        // With zero seconds there is no suspension at all, and "restored" follows "loaded"
        // directly.
        if (loadSeconds > 0) co_await engine::WaitForSeconds(loadSeconds);
        events.push_back("restored " + scene);
    }
    engine::Routine OnSceneUnload() override {
        events.push_back("saved " + GetSceneObject()->GetScene()->Name());
        // Nothing is awaited here, so this co_return is what makes the function a coroutine that
        // yields a Routine.
        co_return;
    }
    void Awake() override {
        InteractiveSystem::Awake();
        events.push_back("awake " + GetSceneObject()->GetScene()->Name());
    }
    // Filled from the scene file's "loadSeconds" field by way of the registration below.
    float loadSeconds = 0;
    engine::Json config;
};

} // namespace gstest

// The quoted name is the component type RoomScene writes into its JSON, and the listed field is
// what scene data can set. A new setting for the probe has to be added here as well as in the
// class.
ENGINE_REGISTER_NAMED(gstest::ProbeSystem, "gstest::ProbeSystem", gstest_ProbeSystem, ENGINE_FIELD(loadSeconds))

namespace {
using engine::Json;
using gstest::events;
using gstest::ProbeSystem;

// Builds a game scene: a probe system with a camera below it and a box collider 10 units high. The
// collider's width is the room's width, from which the snowfall test expects its number of
// emitters.
Json RoomScene(float width, float loadSeconds) {
    Json camera = {{"name", "Camera"},
                   {"transform", {{"position", {0, 0, -10}}}},
                   {"components", Json::array({{{"type", "Camera"}, {"fields", {{"orthographicSize", 5}}}}})}};
    Json system = {{"name", "System"},
                   {"components", Json::array({{{"type", "gstest::ProbeSystem"}, {"fields", {{"loadSeconds", loadSeconds}}}},
                                               {{"type", "BoxCollider2D"}, {"fields", {{"size", {width, 10}}}}}})},
                   {"children", Json::array({camera})}};
    return {{"objects", Json::array({system})}};
}

// One bare object and no interactive system, so such a scene adds nothing to events and System()
// finds nothing in it.
Json PlainScene(const std::string& thing) { return {{"objects", Json::array({{{"name", thing}}})}}; }

// Drives the real manager and scene builder through five tiny scenes written to a temporary pack.
// Most tests call StartHome, request a load, let Settle run it to its end, and then look at the
// active scene, the history stack and events.
class GameShellTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        events.clear();
        // Scenes, preferences and analytics are emptied because the tests read them as absolute
        // values, such as the launch count of a first launch or the number of load events.
        engine::SceneManager::Reset();
        engine::Preferences::DeleteAll();
        engine::AnalyticsService::Clear();
        auto pack = testsupport::WritePack(packsDir, "demo");
        testsupport::WriteJson(pack, "scenes/home.json", PlainScene("HomeThing"));
        testsupport::WriteJson(pack, "scenes/select.json", PlainScene("SelectThing"));
        // The three rooms differ in load time: none, 2.5 s and 7 s. The last two lie on either
        // side of the five-second minimum for the loading screen.
        testsupport::WriteJson(pack, "scenes/room.json", RoomScene(100, 0));
        testsupport::WriteJson(pack, "scenes/slow.json", RoomScene(50, 2.5f));
        testsupport::WriteJson(pack, "scenes/slower.json", RoomScene(50, 7));
        // Scenes are requested by the name given here, not by file. "HomeScreen" is also the name
        // the manager's stack opens with.
        engine::SceneManager::SetBuildList({{0, "HomeScreen", "demo", "scenes/home.json"},
                                            {1, "Select", "demo", "scenes/select.json"},
                                            {2, "Room", "demo", "scenes/room.json"},
                                            {3, "Slow", "demo", "scenes/slow.json"},
                                            {4, "Slower", "demo", "scenes/slower.json"}});
        // The loading screen: a template whose transition has no animator, so it comes and goes at once.
        loadingScreen = engine::SceneObject::CreateTemplate("LoadingScreen");
        loadingScreen->AddComponent<SceneTransition>();
        snow = engine::SceneObject::CreateTemplate("Snow");
    }
    void TearDown() override {
        // The engine is reset first, then the scene list and the stored preferences, and the base
        // fixture's own tear-down comes last.
        engine::Engine::Reset();
        engine::SceneManager::Reset();
        engine::Preferences::DeleteAll();
        ShellTest::TearDown();
    }

    // The home scene with the shell's object: loader, builder (its loading screen and snowfall), manager
    // with the sound switch and back button, and optionally the menu music.
    void StartHome(bool withMusic = false) {
        // The home scene is loaded before the manager exists, so the manager finds it active and
        // can open its history with it.
        engine::SceneManager::LoadScene("HomeScreen");
        if (withMusic) {
            engine::SceneObject* musicObject = engine::SceneObject::Create("Music");
            musicObject->AddComponent<engine::AudioSource>();
            music = musicObject->AddComponent<IAudioSystem>();
            engine::World::DontDestroyOnLoad(musicObject); // kept with the shell, as in the home scene
        }
        // The parts are put together on a template, so the builder already has its loading screen
        // and snowfall when the live copy is made.
        engine::SceneObject* shell = engine::SceneObject::CreateTemplate("Shell");
        shell->AddComponent<AssetLoader>();
        auto* builderTemplate = shell->AddComponent<SceneBuilder>();
        builderTemplate->LoadingScreenPrefab = std::make_shared<engine::Prefab>(loadingScreen);
        builderTemplate->snowFall = std::make_shared<engine::Prefab>(snow);
        engine::SceneObject* copy = engine::World::Instantiate(shell);
        // From here on the tests must talk to the copy's builder; the template's own component
        // only served as the pattern.
        builder = copy->GetComponent<SceneBuilder>();
        engine::SceneObject* buttonObject = Make("SnowButton");
        buttonObject->AddComponent<engine::UiImage>();
        builder->snow_button = buttonObject->AddComponent<engine::UiButton>();
        // The builder keeps using this button in later scenes, so the button must outlive the home
        // scene it was made in.
        engine::World::DontDestroyOnLoad(buttonObject);

        // Created after the shell, so the loader and the builder already exist when the manager
        // wakes.
        engine::SceneObject* managerObject = engine::SceneObject::CreateTemplate("GameManager");
        managerObject->AddComponent<GameManager_2>();
        manager = engine::World::Instantiate(managerObject)->GetComponent<GameManager_2>();
        Step(2);
    }

    // Runs frames until the builder's routine has ended (at most a minute); answers the seconds taken.
    float Settle() {
        // Counts only the frames stepped here, so the answer is 0 when no load is running. If the
        // frames run out, the expectation below fails and the time so far is still returned.
        float seconds = 0;
        for (int i = 0; i < 3600 && builder->IsSceneLoading(); ++i) {
            Step();
            seconds += kDt;
        }
        EXPECT_FALSE(builder->IsSceneLoading());
        return seconds;
    }
    std::string Active() const { return engine::SceneManager::GetActiveScene()->Name(); }
    // Null in the plain scenes, which have no interactive system.
    ProbeSystem* System() const { return engine::World::FindObjectOfType<ProbeSystem>(); }

    engine::SceneObject* loadingScreen = nullptr;
    engine::SceneObject* snow = nullptr;
    SceneBuilder* builder = nullptr;
    GameManager_2* manager = nullptr;
    // Stays null unless StartHome is called with music.
    IAudioSystem* music = nullptr;
};

// The GAME_SCENE type is what makes the loading screen's five-second minimum apply. Loads with
// another type, or with none, end promptly.
Json GameConfig(const std::string& id) { return {{"playMode", true}, {"sceneId", id}, {"nextSceneType", "GAME_SCENE"}}; }

TEST_F(GameShellTest, CreationCountsTheLaunchAndOpensTheStackWithTheHomeScene) {
    StartHome();
    EXPECT_EQ(engine::Preferences::GetInt("COUNT"), 6); // a first launch
    EXPECT_EQ(manager->HistoryCount(), 1);
    EXPECT_EQ(manager->historyS.Peek().first, "HomeScreen");
    EXPECT_EQ(GameManager_2::Instance(), manager);
    EXPECT_EQ(IGameManager::Instance(), manager);
    // A second manager, as in a later copy of the home scene, removes itself.
    engine::SceneObject* second = Make("Second");
    second->AddComponent<GameManager_2>();
    // After one frame the second manager has taken its whole object with it, and neither the
    // static instance nor the launch count has changed.
    Step();
    EXPECT_EQ(GameManager_2::instance, manager);
    EXPECT_EQ(engine::World::Find("Second"), nullptr);
    EXPECT_EQ(engine::Preferences::GetInt("COUNT"), 6);
}

TEST_F(GameShellTest, ALaunchCountAtTheIntLimitStaysThere) {
    // The preference file is outside input; counting past the limit would wrap to a negative count.
    engine::Preferences::SetInt("COUNT", std::numeric_limits<int>::max());
    StartHome();
    EXPECT_EQ(engine::Preferences::GetInt("COUNT"), std::numeric_limits<int>::max());
    EXPECT_EQ(manager->LaunchCount(), std::numeric_limits<int>::max());
}

TEST_F(GameShellTest, SoundSwitchFollowsTheStoredVolume) {
    // Stored before the manager is made, because the manager picks the volume up as it is created.
    engine::Preferences::SetInt("Global_volume", 0);
    engine::SceneManager::LoadScene("HomeScreen");
    engine::SceneObject* on = Make("On");
    engine::SceneObject* off = Make("Off");
    engine::SceneObject* object = engine::SceneObject::CreateTemplate("GameManager");
    auto* t = object->AddComponent<GameManager_2>();
    // The template refers to live buttons outside its own hierarchy, so the instantiated manager
    // switches these same two objects.
    t->GlobalVolumeButtonON = on->AddComponent<engine::UiButton>();
    t->GlobalVolumeButtonOFF = off->AddComponent<engine::UiButton>();
    manager = engine::World::Instantiate(object)->GetComponent<GameManager_2>();
    // No frame has run since Instantiate, so the stored 0 must have been applied while the copy
    // was being made.
    EXPECT_EQ(engine::AudioSystem::ListenerVolume(), 0);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    manager->ToggleGlobalVolume();
    EXPECT_EQ(manager->GlobalVolume(), 1);
    EXPECT_EQ(engine::AudioSystem::ListenerVolume(), 1);
    EXPECT_TRUE(off->ActiveSelf()); // the toggle leaves the faces to ToggleSoundButton
    // Volume and button faces change in two separate calls, so both are needed to bring the switch
    // in line with the sound.
    manager->ToggleSoundButton();
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
}

TEST_F(GameShellTest, LoadOrderSavesTheOldSceneFirstAndHandsOverTheConfiguration) {
    StartHome();
    GameManager_2::LoadScene("Room", GameConfig("Room"));
    Settle();
    GameManager_2::LoadScene("Select", {{"nextSceneType", "SCENE_SELECTION"}});
    Settle();
    // Room is restored before it is ever saved, and it is saved as Select takes its place. "Alone"
    // shows that the home scene was already gone when Room's system was told of its load. Select
    // adds no line because it has no system.
    EXPECT_EQ(events, (std::vector<std::string>{"awake Room", "loaded Room alone active", "restored Room", "saved Room"}));
    EXPECT_EQ(Active(), "Select");
    // HomeScreen, Room and Select.
    EXPECT_EQ(manager->HistoryCount(), 3);

    events.clear();
    GameManager_2::LoadScene("Room", GameConfig("Room"));
    Settle();
    ASSERT_NE(System(), nullptr);
    // The configuration must arrive unchanged in the scene's system as well as in the builder's
    // own record of the current scene.
    EXPECT_EQ(System()->config, GameConfig("Room"));
    EXPECT_EQ(builder->currentConfigData, GameConfig("Room"));
    EXPECT_EQ(manager->currentSceneData.sceneID, "Room");
    EXPECT_EQ(builder->GetInteractiveSystem(), System());
    // The loading screen is gone and the load reported its time.
    EXPECT_EQ(engine::World::Find("LoadingScreen"), nullptr);
    // Room, Select and Room again make three loads, so the selection scene is reported just like
    // the game scenes.
    int opened = 0;
    for (const auto& e : engine::AnalyticsService::Events())
        if (e.name == "Scene_Opened" && !e.parameters.empty() && e.parameters[0].name == "Time_to_load_in_secs") ++opened;
    EXPECT_EQ(opened, 3);
}

TEST_F(GameShellTest, GameScenesKeepTheLoadingScreenUpForFiveWholeSeconds) {
    struct Case {
        const char* scene;
        Json config;
        float minSeconds, maxSeconds; // from the scene's restore to the routine's end
    };
    // The last two cases load the same 2.5 s scene without the GAME_SCENE type, so no minimum
    // applies and the routine must end within 0.2 s of the restore.
    const std::vector<Case> cases = {
        {"Slow", GameConfig("Slow"), 2.95f, 3.2f},   // 2.5 s rounds down to 2: 3 s more
        {"Slower", GameConfig("Slower"), 0, 0.2f},   // 7 s: no wait
        {"Slow", {{"nextSceneType", "SCENE_SELECTION"}}, 0, 0.2f},
        {"Slow", {{"sceneId", "Slow"}}, 0, 0.2f},
    };
    StartHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.config.dump());
        // Each case starts from the home scene, so no case is a reload of the room the previous
        // one left open.
        GameManager_2::LoadScene("HomeScreen", nullptr);
        Settle();
        // Emptied after the trip home; otherwise a "restored Slow" from an earlier case would end
        // the search below before the new load had begun.
        events.clear();
        ASSERT_TRUE(builder->LoadScene(c.scene, c.config));
        // Steps as far as the restore only, so that Settle then measures just the time the loading
        // screen is kept up afterwards.
        for (int i = 0; i < 3600 && std::find(events.begin(), events.end(), std::string("restored ") + c.scene) == events.end(); ++i)
            Step();
        float after = Settle();
        EXPECT_GE(after, c.minSeconds);
        EXPECT_LE(after, c.maxSeconds);
    }
}

TEST_F(GameShellTest, RequestsDuringALoadAndUnknownScenesAreRefused) {
    StartHome();
    GameManager_2::LoadScene("Room", GameConfig("Room"));
    EXPECT_TRUE(builder->IsSceneLoading());
    GameManager_2::LoadScene("Select", nullptr);
    // The builder answers false for a request during a load, whereas the manager's static call
    // drops it without an answer.
    EXPECT_FALSE(builder->LoadScene("Select", Json::object()));
    manager->OnBack(); // nothing during a load
    Settle();
    EXPECT_EQ(Active(), "Room");
    // HomeScreen and Room: neither the refused Select nor the back press left a trace on the
    // stack.
    EXPECT_EQ(manager->HistoryCount(), 2);

    GameManager_2::LoadScene("Nowhere", GameConfig("Nowhere"));
    // An unknown scene is refused while nothing is loading, too. It must not start a load, push an
    // entry or replace the current scene data, as the checks below show.
    EXPECT_FALSE(builder->LoadScene("Nowhere", Json::object()));
    EXPECT_FALSE(builder->IsSceneLoading());
    EXPECT_EQ(manager->HistoryCount(), 2);
    EXPECT_EQ(Active(), "Room");
    EXPECT_EQ(manager->currentSceneData.sceneID, "Room");
    // Still playable: the next load goes ahead.
    GameManager_2::LoadScene("Select", nullptr);
    Settle();
    EXPECT_EQ(Active(), "Select");
}

TEST_F(GameShellTest, BackWalksDownTheStackAndAsksToLeaveOnTheHomeScene) {
    StartHome();
    const Json selectConfig = {{"nextSceneType", "SCENE_SELECTION"}, {"worldName", "UnderwaterTown"}};
    GameManager_2::LoadScene("Select", selectConfig);
    Settle();
    GameManager_2::LoadScene("Select", {{"other", 1}}); // same name on top: nothing pushed
    Settle();
    // The second request was loaded, but the entry on the stack keeps the configuration it was
    // first pushed with.
    EXPECT_EQ(manager->historyS.Peek().second, selectConfig);
    GameManager_2::LoadScene("Room", GameConfig("Room"));
    Settle();
    // Next and previous leave the stack alone.
    manager->gameSceneData = GameSceneDataScriptable::FromJson(
        {{"homeSceneName", "HomeScreen"},
         {"gameScenesData", Json::array({{{"sceneID", "Room"}, {"sceneName", "Room"}}, {{"sceneID", "Slower"}, {"sceneName", "Slower"}}})}});
    // The two-entry catalogue set above makes Slower the room after Room. The active scene changes
    // while the stack still reads HomeScreen, Select, Room.
    GameManager_2::LoadNextGameScene();
    Settle();
    EXPECT_EQ(Active(), "Slower");
    EXPECT_EQ(manager->HistoryCount(), 3);
    // The manager puts this configuration together itself from the catalogue entry; the one Room
    // was loaded with is not carried over.
    EXPECT_EQ(builder->currentConfigData, (Json{{"createMode", false}, {"sceneId", "Slower"}, {"playMode", true}}));

    // Back removes the Room entry on top, although Slower is the scene on show, and so returns to
    // Select and not to Room.
    engine::Input::InjectBack();
    Step();
    Settle();
    EXPECT_EQ(Active(), "Select");
    EXPECT_EQ(manager->HistoryCount(), 2);
    // Going back reuses the entry's stored configuration with one key added, and the same result
    // is kept on the stack and handed to the builder.
    Json expected = selectConfig;
    expected["showInterstitial"] = false;
    EXPECT_EQ(manager->historyS.Peek().second, expected);
    EXPECT_EQ(builder->currentConfigData, expected);

    manager->OnBack();
    Settle();
    EXPECT_EQ(Active(), "HomeScreen");
    EXPECT_EQ(manager->HistoryCount(), 1);

    // "No" leaves the game running; "Yes" quits.
    engine::Device::Settings().alerts = {1, 0};
    // The alert answers set above are used up in order: this press gets 1, which is "No", and the
    // next gets 0, which is "Yes". The frames after each press let the answer take effect.
    manager->OnBack();
    Step(5);
    EXPECT_FALSE(engine::Engine::QuitRequested());
    manager->OnBack();
    Step(5);
    EXPECT_TRUE(engine::Engine::QuitRequested());
    // A quit alone would not show that the player was asked, so the recorded device calls are
    // searched for the question itself.
    bool asked = false;
    for (const auto& call : engine::Device::Calls())
        if (call.args.dump().find("Do you want to exit?") != std::string::npos) asked = true;
    EXPECT_TRUE(asked);

    // With only the home entry left, ChangeStack adds Select above it and loads nothing.
    manager->ChangeStack("Select");
    EXPECT_EQ(manager->historyS.sceneNames, (std::vector<std::string>{"HomeScreen", "Select"}));
}

TEST_F(GameShellTest, BackOutsideTheHomeSceneWithOneEntryDoesNothing) {
    StartHome();
    manager->ChangeStack("Select");
    manager->historyS.Pop();
    GameManager_2::LoadScene("Select", nullptr);
    Settle();
    // Replaces the whole stack, so its single entry is Select and not the home scene. This
    // separates "one entry left" from "on the home scene".
    manager->historyS = SceneStack();
    manager->historyS.Push("Select", nullptr);
    // "Yes" is ready as the answer, so if back did ask to leave, the quit request would give it
    // away.
    engine::Device::Settings().alerts = {0};
    manager->OnBack();
    Step(5);
    EXPECT_FALSE(engine::Engine::QuitRequested());
    EXPECT_EQ(Active(), "Select");
}

TEST_F(GameShellTest, DecemberSnowfallHasAnEmitterEveryTwentyUnits) {
    // The date is set before the shell starts, so every load in this test happens in December.
    engine::Clock::Set(engine::DateTime{2026, 12, 20, 10, 0, 0});
    StartHome();
    struct Case {
        const char* scene;
        int emitters;
    };
    // Room is 100 units wide and Slow is 50. One emitter per started or completed stretch of 20
    // units gives 100 / 20 + 1 = 6 and, rounded down, 50 / 20 + 1 = 3.
    for (Case c : {Case{"Room", 6}, Case{"Slow", 3}}) {
        GameManager_2::LoadScene(c.scene, GameConfig(c.scene));
        Settle();
        engine::SceneObject* parent = engine::World::Find("snowfalling");
        ASSERT_NE(parent, nullptr) << c.scene;
        ASSERT_EQ(parent->GetTransform()->ChildCount(), c.emitters) << c.scene;
        // Half the room's width to the left of the centre. Emitters begin 10 units in from there:
        // Room has them at -40, -20, 0, 20, 40 and 60, Slow at -15, 5 and 25.
        const float left = -(c.emitters == 6 ? 50.0f : 25.0f);
        for (int i = 0; i < c.emitters; ++i)
            EXPECT_NEAR(parent->GetTransform()->GetChild(i)->Position().x, left + 10 + 20 * i, 1e-4);
        EXPECT_TRUE(builder->snow_button->GetSceneObject()->ActiveSelf());
    }
    auto* image = builder->snow_button->GetSceneObject()->GetComponent<engine::UiImage>();
    // The first click hides the snow and fades the button to half, the second brings both back.
    builder->OnClick_snowfall();
    // Accepts both outcomes of the lookup: no object found under that name, or one that is found
    // but inactive.
    EXPECT_FALSE(engine::World::Find("snowfalling") && engine::World::Find("snowfalling")->ActiveSelf());
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    builder->OnClick_snowfall();
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_TRUE(builder->snowfalling->ActiveSelf());

    // The stack holds HomeScreen, Room and Slow, so it takes two steps back to get home, where the
    // snow button must be hidden.
    manager->OnBack();
    Settle();
    manager->OnBack();
    Settle();
    EXPECT_EQ(Active(), "HomeScreen");
    EXPECT_FALSE(builder->snow_button->GetSceneObject()->ActiveSelf());
}

TEST_F(GameShellTest, MenuMusicIsSilentInGameScenesAndDuringARewardedAdvert) {
    StartHome(true);
    engine::AudioSource* source = music->audioSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_LT(source->volume, 0.5f); // fading in
    StepSeconds(1.2f);
    EXPECT_FLOAT_EQ(source->volume, 1);
    GameManager_2::LoadScene("Room", GameConfig("Room"));
    Settle();
    EXPECT_FLOAT_EQ(source->volume, 0);
    // Turning the volume up by hand shows that the silence is enforced again on the next frame,
    // not set once on entering the room.
    source->SetVolume(1);
    Step();
    EXPECT_FLOAT_EQ(source->volume, 0); // every frame
    GameManager_2::LoadScene("Select", {{"nextSceneType", "SCENE_SELECTION"}});
    Settle();
    Step();
    EXPECT_FLOAT_EQ(source->volume, 1);

    // With isMain unset the source reacts within the event call itself, with no frame in between.
    // Skipping the advert and completing it both end the silence.
    OvraPlugin::Modules::Ads::AdManager::RewardedAdShowEvent.Invoke();
    EXPECT_FLOAT_EQ(source->volume, 0);
    OvraPlugin::Modules::Ads::AdManager::RewardedAdSkippedEvent.Invoke();
    EXPECT_FLOAT_EQ(source->volume, 1);
    // The main source also goes silent at once, but after the advert its volume returns only with
    // the next frame.
    music->isMain = true;
    OvraPlugin::Modules::Ads::AdManager::RewardedAdShowEvent.Invoke();
    OvraPlugin::Modules::Ads::AdManager::RewardedAdCompletedEvent.Invoke();
    EXPECT_FLOAT_EQ(source->volume, 0); // the main source waits for the builder
    Step();
    EXPECT_FLOAT_EQ(source->volume, 1);
}

TEST_F(GameShellTest, TheLibraryIsSilentForTwoSecondsThenFull) {
    engine::SceneObject* object = engine::SceneObject::CreateTemplate("Music");
    object->AddComponent<engine::AudioSource>();
    auto* t = object->AddComponent<IAudioSystem>();
    t->library = {IAudioClip{"pop", nullptr, 0.5f}};
    auto* audio = engine::World::Instantiate(object)->GetComponent<IAudioSystem>();
    EXPECT_FLOAT_EQ(audio->GetIAudioClip("pop")->volume, 0);
    // Names are matched with their case, and an unknown name gives null.
    EXPECT_EQ(audio->GetIAudioClip("Pop"), nullptr);
    // 1.9 s and then 0.2 s more put one check on each side of the two-second mark.
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(audio->GetIAudioClip("pop")->volume, 0);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(audio->GetIAudioClip("pop")->volume, 1); // also an entry set to 0.5
    audio->PlayOneShot("missing");                              // nothing
}

TEST_F(GameShellTest, BackgroundSoundSetsTheClipWithoutRestartingIt) {
    // Instance() makes the player from this resource, so the file has to be in place before the
    // first call. With playOnAwake off, the source is silent until something starts it.
    testsupport::WriteText(resourcesDir, "Prefabs/BackgroundSoundPlayer.json",
                           R"({"name": "BackgroundSoundPlayer", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}, {"type": "BackGroundSoundPlayer"}]})");
    BackGroundSoundPlayer* player = BackGroundSoundPlayer::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(BackGroundSoundPlayer::Instance(), player);
    // A tenth of a second of mono silence: 4410 samples at 44100 per second.
    auto clipA = engine::AudioClip::Create("a", std::vector<std::int16_t>(4410), 1, 44100);
    auto clipB = engine::AudioClip::Create("b", std::vector<std::int16_t>(4410), 1, 44100);
    player->setClip(clipA, 0.5f);
    engine::AudioSource* source = BackGroundSoundPlayer::audioSource.Get();
    EXPECT_EQ(source->clip, clipA);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    // Setting a clip on a stopped source must not start it.
    EXPECT_FALSE(source->IsPlaying());
    player->setClip(clipB, 1);
    EXPECT_EQ(source->clip, clipB);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(GameShellTest, TheResetPanelIsOfferedOnlyForDataOfAnOlderFormat) {
    struct Case {
        int files;                // saved files in the writable root
        const char* resetKey;     // the preference before the launch; null for none
        bool panelShown;
        const char* resetKeyAfter;
    };
    const Case cases[] = {
        {0, nullptr, false, "v17"},  // a fresh installation is marked current without asking
        {2, nullptr, true, ""},      // data from before the mark
        {2, "v16", true, "v16"},
        {2, "v17", false, "v17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        // Preferences and saved files are both cleared, because the outcome depends on the two
        // together.
        engine::Preferences::DeleteAll();
        std::filesystem::remove_all(dataDir / "Storage");
        for (int i = 0; i < c.files; ++i) Put(Writable("room" + std::to_string(i) + ".json"), "{}");
        if (c.resetKey) engine::Preferences::SetString("reset_key", c.resetKey);
        engine::SceneObject* panel = Make("Panel");
        panel->SetActive(false);
        auto* updater = Make("Updater")->AddComponent<GameUpdater>();
        // The panel is handed over before the first frame, since the updater makes its decision
        // during that frame.
        updater->resetPanel = panel;
        Step();
        EXPECT_EQ(panel->ActiveSelf(), c.panelShown);
        // In the second case the key was never stored and reads as an empty string: showing the
        // panel must not mark the data as current. Only ResetData does that.
        EXPECT_EQ(engine::Preferences::GetString("reset_key"), c.resetKeyAfter);
        if (c.panelShown) {
            updater->ResetData();
            EXPECT_FALSE(panel->ActiveSelf());
            EXPECT_EQ(engine::Preferences::GetString("reset_key"), "v17");
            EXPECT_TRUE(StorageManager::IsStorageEmpty());
        }
        // Removed at once, so the next case runs with its own updater and panel only.
        engine::World::DestroyImmediate(updater->GetSceneObject());
        engine::World::DestroyImmediate(panel);
    }
}

TEST_F(GameShellTest, TheLoadingScreenWaitsForItsAnimationsEndEvents) {
    auto* transition = Make("Loading")->AddComponent<SceneTransition>();
    // Unlike the fixture's loading screen, this one has an animator, and that is what makes both
    // routines wait for an end event.
    transition->animator = transition->GetSceneObject()->AddComponent<engine::Animator>();
    engine::RoutineHandle enter = transition->StartRoutine(transition->OnEnter(), "OnEnter");
    Step(10);
    EXPECT_TRUE(enter.IsRunning());
    // Sent by method name, the way an animation event arrives. A true result shows that the
    // component received it.
    EXPECT_TRUE(engine::SendMessage(transition->GetSceneObject(), "OnEnterFinish")); // the animation event
    Step();
    EXPECT_FALSE(enter.IsRunning());
    engine::RoutineHandle exit = transition->StartRoutine(transition->OnExit(), "OnExit");
    Step(10);
    EXPECT_TRUE(exit.IsRunning());
    transition->OnExitFinish();
    Step();
    EXPECT_FALSE(exit.IsRunning());
}

TEST_F(GameShellTest, AGameScenesRestoreWaitsForThePacksAndTheLoadReportsItsSeconds) {
    StartHome();
    // Cleared after StartHome, so the shell is already running when the packs count as not ready.
    AssetLoader::instance->IsReady = false; // packs still being fetched
    GameManager_2::LoadScene("Room", GameConfig("Room"));
    StepSeconds(2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "loaded Room alone active"), 0);
    // The configuration becomes visible only once the load has ended.
    EXPECT_TRUE(builder->currentConfigData.is_null()); // nothing while a load runs
    AssetLoader::instance->IsReady = true;
    Settle();
    EXPECT_EQ(std::count(events.begin(), events.end(), "loaded Room alone active"), 1);
    // Points into the service's own list, so no further event may be recorded while it is in use.
    const engine::AnalyticsService::Event* opened = nullptr;
    for (const auto& e : engine::AnalyticsService::Events())
        if (e.name == "Scene_Opened") opened = &e;
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->parameters.size(), 1u);
    // Gives null unless the parameter holds a double, so the type of the reported value is checked
    // along with its size.
    const double* seconds = std::get_if<double>(&opened->parameters[0].value);
    ASSERT_NE(seconds, nullptr);
    // The two seconds spent waiting for the packs count towards the minimum: 2 s have passed, 3 s
    // more are waited, and about 5 s are reported, not 7.
    EXPECT_NEAR(*seconds, 5.0, 0.2); // from the loading screen's entry to the minimum wait's end
}

TEST_F(GameShellTest, AnotherBackgroundClipLeavesAPlayingSourceAlone) {
    testsupport::WriteText(resourcesDir, "Prefabs/BackgroundSoundPlayer.json",
                           R"({"name": "BackgroundSoundPlayer", "components": [{"type": "AudioSource", "fields": {"playOnAwake": false}}, {"type": "BackGroundSoundPlayer"}]})");
    BackGroundSoundPlayer* player = BackGroundSoundPlayer::Instance();
    ASSERT_NE(player, nullptr);
    engine::AudioSource* source = BackGroundSoundPlayer::audioSource.Get();
    // One second of sound, so the source is still playing after the six frames below.
    auto clip = engine::AudioClip::Create("a", std::vector<std::int16_t>(44100), 1, 44100);
    source->clip = clip;
    source->Play();
    Step(6);
    // Forgets the start made by Play, so whatever the history shows later was caused by setClip.
    engine::AudioSystem::ClearHistory();
    player->setClip(clip, 0.3f); // the same clip: only the volume
    // The new clip takes the old one's place on the source, although nothing is started again.
    player->setClip(engine::AudioClip::Create("b", std::vector<std::int16_t>(44100), 1, 44100), 0.3f);
    EXPECT_TRUE(engine::AudioSystem::History().empty()) << "nothing was started again";
    EXPECT_FLOAT_EQ(source->volume, 0.3f);
    EXPECT_EQ(source->clip->Name(), "b");
}

TEST_F(GameShellTest, TheBackButtonAndSoundSwitchShowByScene) {
    engine::SceneManager::LoadScene("HomeScreen");
    // The loader, builder and manager share one object here, with the sound pack and back button
    // as its children, so Instantiate copies them all together.
    engine::SceneObject* shell = engine::SceneObject::CreateTemplate("Shell");
    shell->AddComponent<AssetLoader>();
    shell->AddComponent<SceneBuilder>()->LoadingScreenPrefab = std::make_shared<engine::Prefab>(loadingScreen);
    auto* t = shell->AddComponent<GameManager_2>();
    engine::SceneObject* soundPack = engine::SceneObject::CreateTemplate("SoundPack");
    soundPack->GetTransform()->SetParent(shell->GetTransform());
    soundPack->AddComponent<engine::RectTransform>()->anchoredPosition = {-70, -70};
    engine::SceneObject* back = engine::SceneObject::CreateTemplate("Back");
    back->GetTransform()->SetParent(shell->GetTransform());
    t->backButton = back->AddComponent<engine::UiButton>();
    t->SoundPack = soundPack;
    engine::SceneObject* copy = engine::World::Instantiate(shell);
    builder = copy->GetComponent<SceneBuilder>();
    manager = copy->GetComponent<GameManager_2>();
    // Read from the live manager, because the objects created above belong to the template and
    // never change.
    engine::SceneObject* pack = manager->SoundPack.Get();
    engine::SceneObject* button = manager->backButton->GetSceneObject();
    Step();
    EXPECT_FALSE(pack->ActiveSelf()) << "hidden on the home scene";
    EXPECT_FALSE(button->ActiveSelf()) << "one entry on the stack";

    GameManager_2::LoadScene("Room", GameConfig("Room"));
    // Three frames in, the load is still running.
    Step(3);
    EXPECT_FALSE(button->ActiveSelf()) << "hidden while a scene loads";
    Settle();
    Step();
    EXPECT_TRUE(pack->ActiveSelf());
    EXPECT_TRUE(button->ActiveSelf());
    auto* rect = pack->GetComponent<engine::RectTransform>();
    // The sound switch is anchored to the corner at (1, 1), so the negative offsets below measure
    // inwards from it. It moved from the template's (-70, -70) to make its place with the back
    // button showing.
    EXPECT_EQ(rect->anchorMin, (engine::Vector2{1, 1}));
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{-102, -92})) << "two scenes on the stack";
}

TEST_F(GameShellTest, ReloadingTheCurrentSceneLeavesOneCopyOfIt) {
    StartHome();
    GameManager_2::LoadScene("Room", GameConfig("Room"));
    Settle();
    GameManager_2::LoadScene("Room", GameConfig("Room")); // next and previous can wrap to the same room
    Settle();
    // Both copies have the same name, so only the count shows that the old one is gone.
    ASSERT_EQ(engine::SceneManager::SceneCount(), 1);
    EXPECT_EQ(Active(), "Room");
    // The builder must hold the system of the surviving copy, not the one that went with the old
    // scene.
    EXPECT_EQ(builder->GetInteractiveSystem(), System());
    // Room was already on top of the stack, so loading it again pushes nothing.
    EXPECT_EQ(manager->HistoryCount(), 2);
}

} // namespace

TEST_F(GameShellTest, TheRateUsTimerRunsFromAGameScenesLoadAndStopsBeforeAnyOtherScene) {
    engine::Device::Settings().appVersion = "2";
    StartHome();
    auto* plugin = OvraPlugin::Core::PluginManager::Instance();
    ASSERT_NE(plugin, nullptr);
    engine::Ref<OvraPlugin::UI::RateUs::LovingTheGame> prompt = plugin->LovingTheGame;
    ASSERT_TRUE(prompt);
    // On the home scene the prompt exists but its timer routine has not been started.
    EXPECT_FALSE(prompt->tryShowDialogCoroutine);
    GameManager_2::LoadScene("Room", GameConfig("Room"));
    Settle();
    EXPECT_TRUE(prompt->tryShowDialogCoroutine);
    prompt->time = 170;
    GameManager_2::LoadScene("Select", {{"nextSceneType", "SCENE_SELECTION"}});
    // One frame is enough: the timer must stop as the next load begins, not when the selection
    // scene has arrived. The time already counted goes from 170 back to 150.
    Step();
    EXPECT_FALSE(prompt->tryShowDialogCoroutine);
    EXPECT_FLOAT_EQ(prompt->time, 150);
    Settle();
    // Select is not a game scene, so the end of its load must not start the timer again.
    EXPECT_FALSE(prompt->tryShowDialogCoroutine);
}
