/*
 * Steers scene changes through one surviving manager and a stack of scene names with their
 * configurations. LoadScene checks that a load can go ahead, records the scene on the stack and
 * passes it to SceneBuilder. OnBack pops an entry and goes through LoadScene again, while
 * LoadNeighbour calls the builder directly and leaves the stack alone. Awake has to set instance
 * first, and a second manager removes itself there. The Leaving and Opened events switch the
 * buttons around a load, and Update sets their visibility again from the scene name, the stack
 * depth and the open screen.
 */
#include "shell/flow/GameManager_2.h"

#include "shell/assets/AssetLoader.h"
#include "shell/flow/GameUpdateScreen.h"
#include "shell/flow/SceneBuilder.h"
#include "shell/flow/SceneEvents.h"
#include "core/ports/SceneConfig.h"
#include "shell/flow/ScreenManager.h"
#include "shell/flow/ShellDialogs.h"
#include "shell/flow/ShellTexts.h"
#include "shell/data/ZD_JSONHelper.h"

#include "core/interaction/InteractiveSystem.h"

#include "plugin/entry/PluginManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

ENGINE_REGISTER(GameManager_2, ENGINE_FIELD(backButton) ENGINE_FIELD(GlobalVolumeButtonON)
                    ENGINE_FIELD(GlobalVolumeButtonOFF) ENGINE_FIELD(gameSceneData) ENGINE_FIELD(SoundPack)
                        ENGINE_FIELD(updatedLayoutRect) ENGINE_FIELD(initialLayoutRect) ENGINE_FIELD(screenManager)
                            ENGINE_FIELD(resetMopoText) ENGINE_FIELD(privacyPolicyText))
ENGINE_MESSAGES(GameManager_2, ENGINE_MESSAGE(OnBack) ENGINE_MESSAGE(ToggleGlobalVolume) ENGINE_MESSAGE(ToggleSoundButton)
                                   ENGINE_MESSAGE(UpdateConsent))
ENGINE_REGISTER(GM_Delegate)
ENGINE_MESSAGES(GM_Delegate, ENGINE_MESSAGE(Play))
ENGINE_REGISTER(DebugBehaviour)

namespace {
// On this scene the sound switch stays hidden and a back with one stack entry asks whether to
// quit. ChangeStack also uses the name as the bottom entry when there is no catalogue.
const char* kHomeScreen = "HomeScreen";
} // namespace

// Defined here because the header only forward-declares PluginManager, and destroying ownedPlugin
// needs the complete type.
GameManager_2::~GameManager_2() = default;

void GameManager_2::Awake() {
    engine::Time::SetTargetFrameRate(60);
    // A device's screen sleep time-out (60 s) has no meaning on the desktop.
    if (instance) {
        // A duplicate takes its whole object with it. Returning before the listeners are added
        // leaves its listener ids at 0.
        if (instance != this) engine::World::Destroy(GetSceneObject());
        return;
    }
    instance = this;
    IGameManager::SetInstance(this);
    // The buttons go while a change of scene runs; the sound switch comes back in its place after it.
    leavingListener = SceneEvents::Leaving.AddListener([this] {
        ShowBackButton(false);
        ShowGlobalVolumeButton(false);
    });
    openedListener = SceneEvents::Opened.AddListener([this] {
        UpdateSoundPackPosition();
        ShowGlobalVolumeButton(true);
    });
    engine::World::DontDestroyOnLoad(GetSceneObject());

    // A plug-in that already runs is only borrowed and ownedPlugin stays empty; one made below is
    // owned and ends with this manager.
    pluginManager = OvraPlugin::Core::PluginManager::Instance();
    if (!pluginManager) {
        ownedPlugin = std::make_unique<OvraPlugin::Core::PluginManager>();
        ownedPlugin->adManager = std::make_shared<OvraPlugin::Modules::Ads::AdManager>();
        ownedPlugin->analyticsManager = std::make_shared<OvraPlugin::Modules::Analytics::AnalyticsManager>();
        auto* resources = GetSceneObject()->GetComponent<OvraPlugin::PluginResources>();
        if (!resources) resources = GetSceneObject()->GetComponentInChildren<OvraPlugin::PluginResources>(true);
        if (!resources) {
            engine::Log::Warning("GameManager: no PluginResources beside the manager; the plug-in starts without a table");
            resources = GetSceneObject()->AddComponent<OvraPlugin::PluginResources>();
        }
        ownedPlugin->Init(this, resources);
        pluginManager = ownedPlugin.get();
    }

    // The count comes from the preference file: at the int limit it stays there.
    SetCount(engine::Mathf::AddSaturated(Count(), 1));
    if (!ShellDialogs::IsConsentAgreed()) ShellDialogs::ShowConsentDialog();

    historyS = SceneStack();
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // The scene the manager wakes in becomes the bottom entry, so the stack has one entry from
    // here on. Its configuration is null; OnBack turns it into an object when it returns to it.
    historyS.Push(active ? active->Name() : std::string(), nullptr);

    if (engine::SceneObject* pack = SoundPack.Get()) {
        layoutRect = pack->GetComponent<engine::RectTransform>();
        // Remembered before anything moves the switch, because UpdateSoundPackPosition puts it
        // back here when the stack has fewer than two entries.
        if (layoutRect) initialAnchoredPos = layoutRect->anchoredPosition;
    }
    engine::Log::Info("instance.historyS.Count: " + std::to_string(historyS.Count()));
    ShowBackButton(historyS.Count() > 1);
    currentSceneData = ::GameSceneData{};
    engine::AudioSystem::SetListenerVolume(static_cast<float>(GlobalVolume()));
    ToggleSoundButton();
    if (screenManager) {
        if (auto* canvas = GetSceneObject()->GetComponentInChildren<engine::Canvas>(true)) screenManager->Init(canvas);
        else engine::Log::Warning("GameManager: no UI canvas under the manager; the screens are not started");
    }
    // The callback only raises a flag and Update acts on it, so several presses between two
    // updates count as one back.
    backListener = engine::Input::OnBack().Add([this] { backPressed = true; });
}

void GameManager_2::OnDestroy() {
    if (backListener) engine::Input::OnBack().Remove(backListener);
    backListener = 0;
    // The live manager alone may clear the shared pointers and the scene listeners; the end of a
    // duplicate must leave them as they are.
    if (instance != this) return;
    SceneEvents::Leaving.RemoveListener(leavingListener);
    SceneEvents::Opened.RemoveListener(openedListener);
    instance = nullptr;
    if (IGameManager::Instance() == this) IGameManager::SetInstance(nullptr);
}

void GameManager_2::Start() {
    if (instance != this) return;
    if (resetMopoText) resetMopoText->text = ShellTexts::GetText("reset_game", "Reset Game");
    if (privacyPolicyText) privacyPolicyText->text = ShellTexts::GetText("update_consent", "Update Consent");
    if (GameUpdateScreen::IsReadyToReset()) ScreenManager::SetScreen(ScreenManager::LoadScreen("GameUpdate"));
}

void GameManager_2::Update() {
    if (instance != this) return;
    const bool loading = SceneLoading();
    if (backPressed) {
        // Cleared even while a scene loads, so a press during a load is discarded and does not
        // fire once the load ends.
        backPressed = false;
        if (!loading) OnBack();
    }
    // Read after OnBack, so a screen which that call has just closed no longer counts as open.
    const bool screenOpen = screenManager && screenManager->CurrentScreen();
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    const std::string name = active ? active->Name() : std::string();
    // These three scenes never show the switch, which also overrules the Opened listener.
    // AirportSceneSelect is left as it was, and any other scene shows it while no screen is open.
    if (name == "IntroVideo" || name == "SplashScreenWithVideo" || name == kHomeScreen) ShowGlobalVolumeButton(false);
    else if (name != "AirportSceneSelect") ShowGlobalVolumeButton(!screenOpen);
    if (screenManager) screenManager->UIUpdate();
    // Asked again instead of reusing loading, because OnBack above may have started a load in this
    // very update.
    if (SceneLoading()) ShowBackButton(false);
    else ShowBackButton(historyS.Count() >= 2 || screenOpen);
}

GameManager_2* GameManager_2::Instance() {
    if (instance) return instance;
    engine::SceneObject* object = engine::SceneObject::Create("GameManager");
    object->AddComponent<GameManager_2>();
    // The new component's Awake sets instance, which is what this returns. A manager made this way
    // has no buttons, screens or catalogue, hence the null checks throughout.
    return instance;
}

int GameManager_2::GlobalVolume() const { return engine::Preferences::GetInt(GLOBAL_VOLUME_KEY, 1); }

// Neither saves the preferences nor changes the audible volume; ToggleGlobalVolume adds both
// steps.
void GameManager_2::SetGlobalVolume(int value) {
    engine::Preferences::SetInt(GLOBAL_VOLUME_KEY, value);
    UpdateSoundPackPosition();
}

bool GameManager_2::IsScreenOpen() const { return screenManager && screenManager->CurrentScreen(); }

// With nothing stored this reads 5, so the first Awake stores 6.
int GameManager_2::Count() { return engine::Preferences::GetInt(COUNT, 5); }

void GameManager_2::SetCount(int value) {
    engine::Preferences::SetInt(COUNT, value);
    engine::Preferences::Save();
}

bool GameManager_2::SceneLoading() {
    SceneBuilder* builder = SceneBuilder::Instance();
    return builder && builder->IsSceneLoading();
}

void GameManager_2::LoadScene(const std::string& sceneName, engine::Json configData) {
    GameManager_2* manager = instance;
    SceneBuilder* builder = SceneBuilder::Instance();
    if (!manager || !builder) {
        engine::Log::Warning("GameManager: no game manager or scene builder; \"" + sceneName + "\" is not loaded");
        return;
    }
    // The refusals come before any change, so a dropped request leaves the stack and
    // currentSceneData as they were.
    if (builder->IsSceneLoading()) return;
    if (!SceneBuilder::CanLoadScene(sceneName)) {
        engine::Log::Error("GameManager: the build has no scene \"" + sceneName + "\"; the game stays where it is");
        return;
    }
    if (!configData.is_null()) {
        const engine::Json& id = engine::json::Get(configData, SceneConfig::kSceneId);
        if (!id.is_null()) {
            // An id that is not a string is kept as its JSON text, 7 as "7". A configuration
            // without an id leaves currentSceneData alone, so next and previous still walk from
            // the last scene that had one.
            manager->currentSceneData.sceneID = id.is_string() ? id.get<std::string>() : id.dump();
            manager->currentSceneData.sceneName = sceneName;
        }
    } else {
        configData = engine::Json::object();
    }
    // With [Home, Levels, Room], loading Room again keeps three entries and Room's first
    // configuration. OnBack relies on this: it pops first, and the scene it returns to is then
    // already on top.
    if (manager->historyS.Count() == 0 || manager->historyS.sceneNames.back() != sceneName)
        manager->historyS.Push(sceneName, configData);
    engine::Log::Info("configData.GetNextSceneType() :: " +
                      std::string(engine::json::EnumName(ZD_JSONHelper::GetNextSceneType(configData))));
    builder->LoadScene(sceneName, configData);
}

namespace {
void LoadNeighbour(bool next) {
    GameManager_2* manager = GameManager_2::instance;
    SceneBuilder* builder = SceneBuilder::Instance();
    if (!manager || !builder || !manager->gameSceneData) {
        engine::Log::Warning("GameManager: no catalogue to walk for the next or previous scene");
        return;
    }
    // An empty id or name becomes a missing text, which matches no record: before any game scene
    // was entered, next gives the first record and previous the last.
    auto optional = [](const std::string& s) { return s.empty() ? std::nullopt : std::optional<std::string>(s); };
    const ::GameSceneData& current = manager->currentSceneData;
    std::optional<::GameSceneData> record =
        next ? manager->gameSceneData->GetNextGameSceneData(optional(current.sceneID), optional(current.sceneName))
             : manager->gameSceneData->GetPreviousGameSceneData(optional(current.sceneID), optional(current.sceneName));
    if (!record) return;
    engine::Json config = engine::Json::object();
    config[SceneConfig::kCreateMode] = false;
    config[SceneConfig::kSceneId] = record->sceneID;
    // Without a mode the room would neither place its characters nor save what the child did in it.
    config[SceneConfig::kPlayMode] = true;
    // Moved on to the new record so that the following call steps from there. The record is a
    // copy, so writing here cannot disturb it.
    manager->currentSceneData.sceneID = record->sceneID;
    manager->currentSceneData.sceneName = record->sceneName;
    // As nothing is pushed, with [Home, Levels, Room] a step from Room to Cave leaves Room on top,
    // and a back from Cave loads Levels.
    builder->LoadScene(record->sceneName, config);
}
} // namespace

void GameManager_2::LoadNextGameScene() { LoadNeighbour(true); }
void GameManager_2::LoadPreviousGameScene() { LoadNeighbour(false); }

void GameManager_2::OnBack() {
    if (SceneLoading()) return; // a back during a load would lose the entry it pops
    if (ScreenManager::OnBack()) return;
    if (auto* system = engine::World::FindObjectOfType<InteractiveSystem>(); system && system->OnBackButton()) return;
    if (historyS.Count() > 1) {
        // The scene below the top: Levels for [Home, Levels, Room]. It is checked before the pop,
        // so a scene that cannot be loaded leaves the stack whole.
        const std::string below = historyS.sceneNames[historyS.sceneNames.size() - 2];
        if (!SceneBuilder::CanLoadScene(below)) {
            engine::Log::Error("GameManager: the build has no scene \"" + below + "\" to go back to");
            return;
        }
        historyS.Pop();
        engine::Json& config = historyS.TopConfig();
        if (!config.is_object()) config = engine::Json::object();
        // config refers to the stack's own entry, so the flag stays in that entry as well as going
        // out with this load.
        config[SceneConfig::kShowInterstitial] = false;
        LoadScene(historyS.Peek().first, config);
    } else {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        if (active && active->Name() == kHomeScreen) ShowExitDialog();
    }
    layoutRect = historyS.Count() > 1 ? updatedLayoutRect : initialLayoutRect;
}

// Only rewrites the history and loads nothing. With two entries a back leads from the level-select
// scene to the home scene, and a room loaded afterwards becomes the third entry.
void GameManager_2::ChangeStack(const std::string& levelSelectScene) {
    historyS = SceneStack();
    historyS.Push(gameSceneData ? gameSceneData->homeSceneName : std::string(kHomeScreen), nullptr);
    historyS.Push(levelSelectScene, nullptr);
}

void GameManager_2::ShowBackButton(bool show) {
    if (instance) instance->ShowBackButton_(show);
}

void GameManager_2::ShowBackButton_(bool show) {
    if (backButton) backButton->GetSceneObject()->SetActive(show);
}

void GameManager_2::ShowGlobalVolumeButton(bool show) {
    if (instance) instance->ShowGlobalVolumeButton_(show);
}

void GameManager_2::ShowGlobalVolumeButton_(bool show) {
    // Hides or shows the pack as a whole; which of the ON and OFF buttons is active inside it is
    // ToggleSoundButton's choice.
    if (SoundPack) SoundPack->SetActive(show);
}

void GameManager_2::UpdateSoundPackPosition() {
    if (!layoutRect) return;
    layoutRect->anchorMin = {1, 1};
    layoutRect->anchorMax = {1, 1};
    // With one entry the switch takes the place remembered in Awake; from two entries on, when
    // Update also shows the back button, it moves to the fixed offset.
    layoutRect->anchoredPosition = historyS.Count() < 2 ? initialAnchoredPos : engine::Vector2{-102, -92};
}

void GameManager_2::ToggleGlobalVolume() {
    // Any stored value other than 0 counts as on, so a 3 turns to 0 and the next toggle gives 1.
    const int value = GlobalVolume() == 0 ? 1 : 0;
    SetGlobalVolume(value);
    engine::AudioSystem::SetListenerVolume(static_cast<float>(value));
    engine::Preferences::Save();
}

void GameManager_2::ToggleSoundButton() {
    // Reads the stored preference, so it has to run after ToggleGlobalVolume for the buttons to
    // show the new state.
    const bool on = GlobalVolume() != 0;
    if (GlobalVolumeButtonON) GlobalVolumeButtonON->GetSceneObject()->SetActive(on);
    if (GlobalVolumeButtonOFF) GlobalVolumeButtonOFF->GetSceneObject()->SetActive(!on);
}

void GameManager_2::UpdateConsent() { ShellDialogs::ShowConsentDialog(); }

void GameManager_2::ShowExitDialog() {
    ShellDialogs::ShowDialog("Mopo", ShellTexts::GetText("exit_message", "Do you want to exit?"),
                             {ShellTexts::GetText("yes", "Yes"), ShellTexts::GetText("no", "No")}, [](int index) {
                                 // The index follows the order of the button texts: 0 is "Yes",
                                 // and any other answer leaves the game running.
                                 if (index == 0) Quit();
                             });
}

void GameManager_2::Quit() {
    engine::Log::Info("GameManager: leaving the game");
    engine::Engine::RequestQuit();
}

engine::Routine GameManager_2::WaitForAssetLoader() {
    SceneBuilder* builder = SceneBuilder::Instance();
    if (!builder) co_return;
    if (builder->fakeLoadingPanel) builder->fakeLoadingPanel->SetActive(true);
    engine::Ref<SceneTransition> screen = builder->MakeLoadingScreen();
    // The routine may be suspended for many frames, so screen is a Ref that is tested again before
    // each later use.
    if (screen) co_await screen->OnEnter();
    engine::Log::Info("Loading started**********");
    // Also waits while there is no asset loader yet, not just while it is unready.
    co_await engine::WaitUntil([] { return AssetLoader::instance && AssetLoader::instance->IsReady; });
    // Asked while the loading screen is still up, before its exit starts.
    if (!ShellDialogs::IsConsentAgreed()) ShellDialogs::ShowConsentDialog();
    if (screen) co_await screen->OnExit();
    if (screen) engine::World::Destroy(screen->GetSceneObject());
    engine::Log::Info("Loading exited**********");
    // The builder is looked up anew because the pointer from the start may no longer hold after
    // the waits.
    if (SceneBuilder* b = SceneBuilder::Instance(); b && b->fakeLoadingPanel) b->fakeLoadingPanel->SetActive(false);
}

// The null configuration becomes an empty object in LoadScene, so currentSceneData keeps the last
// game scene.
void GM_Delegate::Play() { GameManager_2::LoadScene("SelectionScreen", nullptr); }
