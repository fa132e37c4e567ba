/*
 * Changes scenes in one long routine, which LoadScene starts only when none is running. The
 * routine raises Leaving, Loaded and Opened in that order, and passes the configuration to
 * sceneDelegate only once the new scene's interactive system has been looked up. SceneTransition
 * supplies the loading screen's two waits, which end through flags set by animation events. One
 * builder stays registered as the instance and is kept across scene changes; EndPlay uses the same
 * unload step when the game is left.
 */
#include "shell/flow/SceneBuilder.h"

#include "shell/assets/AssetLoader.h"
#include "shell/flow/SceneEvents.h"

#include "plugin/entry/PluginManager.h"

#include "core/ports/SceneConfig.h"
#include "core/util/Analytics.h"
#include "core/interaction/InteractiveSystem.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Messages.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"

#include <cmath>

ENGINE_REGISTER(SceneTransition, ENGINE_FIELD(animator))
ENGINE_REGISTER(SceneBuilder, ENGINE_FIELD(sceneDelegate) ENGINE_FIELD(snowFall) ENGINE_FIELD(fakeLoadingPanel)
                                  ENGINE_FIELD(snow_button) ENGINE_FIELD(LoadingScreenPrefab))
ENGINE_MESSAGES(SceneTransition, ENGINE_MESSAGE(OnEnterFinish) ENGINE_MESSAGE(OnExitFinish))
ENGINE_MESSAGES(SceneBuilder, ENGINE_MESSAGE(OnClick_snowfall))

namespace {
// The plug-in's rate-us prompt, none once answered or when the plug-in made none.
OvraPlugin::UI::RateUs::LovingTheGame* RateUsPrompt() {
    auto* plugin = OvraPlugin::Core::PluginManager::Instance();
    return plugin ? plugin->LovingTheGame.Get() : nullptr;
}

bool IsGameScene(const engine::Json& config) {
    return SceneConfig::Read(config).IsGameScene();
}
} // namespace

// ---- SceneTransition ----

void SceneTransition::Awake() {
    if (!animator) animator = GetSceneObject()->GetComponent<engine::Animator>();
}

engine::Routine SceneTransition::OnEnter() {
    // Cleared before the trigger fires, so an end event from an earlier run cannot end this wait.
    // Without an animator no event would come, so the flag is set by hand.
    enterFinished = false;
    if (!animator) {
        engine::Log::Warning("SceneTransition: the loading screen has no animator; it enters at once");
        enterFinished = true;
    } else {
        animator->SetTrigger("EnterLoop");
    }
    co_await engine::WaitUntil([this] { return enterFinished; });
}

engine::Routine SceneTransition::OnExit() {
    exitFinished = false;
    if (!animator) exitFinished = true;
    else animator->SetTrigger("ExitLoop");
    co_await engine::WaitUntil([this] { return exitFinished; });
}

// ---- SceneBuilder ----

void SceneBuilder::Awake() {
    sceneDelegate.iSystem = engine::World::FindObjectOfType<InteractiveSystem>();
    // A second builder passes its scene id to the surviving one before its own object is
    // destroyed. The early return keeps it from taking over the instance or starting another asset
    // loader.
    if (SceneBuilder* existing = instance.Get(); existing && existing != this) {
        existing->sceneDelegate.sceneId = sceneDelegate.sceneId;
        engine::World::Destroy(GetSceneObject());
        return;
    }
    instance = this;
    Init();
    if (snow_button) snow_button->GetSceneObject()->SetActive(false);
    engine::World::DontDestroyOnLoad(GetSceneObject());
}

void SceneBuilder::OnDestroy() {
    // A destroyed duplicate must not clear the survivor's registration.
    if (instance.Get() == this) instance = nullptr;
}

void SceneBuilder::Init() {
    if (auto* loader = GetSceneObject()->GetComponent<AssetLoader>()) loader->Init();
}

bool SceneBuilder::CanLoadScene(const std::string& sceneName) { return engine::SceneManager::CanLoadScene(sceneName); }

bool SceneBuilder::LoadScene(const std::string& sceneName, engine::Json configData) {
    if (IsSceneLoading()) return false;
    // The routine could not load it and would hang behind its loading screen.
    if (!CanLoadScene(sceneName)) {
        engine::Log::Error("SceneBuilder: the build has no scene \"" + sceneName + "\"; the game stays where it is");
        return false;
    }
    loadingCoroutine = StartRoutine(LoadSceneCoroutine(sceneName, std::move(configData)), "LoadSceneCoroutine");
    return true;
}

SceneTransition* SceneBuilder::MakeLoadingScreen() {
    engine::SceneObject* root = LoadingScreenPrefab ? LoadingScreenPrefab->Root() : nullptr;
    if (!root) {
        engine::Log::Warning("SceneBuilder: no loading screen template; scenes change without one");
        return nullptr;
    }
    engine::SceneObject* copy = engine::World::Instantiate(root, engine::Vector3{0, 0, 0}, engine::Quaternion::Identity());
    if (!copy) return nullptr;
    engine::World::DontDestroyOnLoad(copy);
    auto* transition = copy->GetComponent<SceneTransition>();
    // A template without the behaviour still gets one, so the load routine can wait on any loading
    // screen in the same way.
    if (!transition) transition = copy->AddComponent<SceneTransition>();
    return transition;
}

// Both arguments are taken by value because the routine goes on long after LoadScene has returned.
engine::Routine SceneBuilder::LoadSceneCoroutine(std::string sceneId, engine::Json configData) {
    if (snow_button) snow_button->GetSceneObject()->SetActive(false);
    currentMonth = engine::Clock::Now().month;
    const int minimumSeconds = kMinimumLoadingSeconds;
    currentConfigData = nullptr;
    const bool gameScene = IsGameScene(configData);
    // The rate-us timer runs only while game scenes are played.
    if (!gameScene)
        if (auto* prompt = RateUsPrompt()) prompt->StopTimer();
    // No advert is shown here; "showInterstitial" is left as it is.

    currGO = MakeLoadingScreen();
    // Waited for before the old scene is touched, so the loading screen already covers the change.
    if (currGO) co_await currGO->OnEnter();
    if (fakeLoadingPanel) fakeLoadingPanel->SetActive(false);
    // Taken after the enter animation, so the reported load time leaves that animation out.
    sceneStartTime = engine::Clock::Now();

    engine::Scene* leaving = engine::SceneManager::GetActiveScene();
    const int oldHandle = leaving ? leaving->Handle() : 0; // found again after the waits, never kept
    // The unload step finishes while the old scene is still loaded, and only then do listeners
    // hear that it is being left.
    co_await sceneDelegate.OnSceneUnload();
    SceneEvents::Leaving.Invoke();

    // Additive loading keeps the old scene until the new one is in. Both exist for a while,
    // possibly under one name, so the old one is picked out by its handle below.
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(sceneId, engine::LoadSceneMode::Additive);
    const engine::DateTime loadStart = engine::Clock::Now();
    if (load) co_await load;
    else engine::Log::Error("SceneBuilder: scene \"" + sceneId + "\" could not be loaded");

    // Also when the old scene has the same name: the new copy is then the only one left to find.
    engine::Scene* oldScene = nullptr;
    // A handle of 0 means no scene was active at the start, so nothing is unloaded.
    for (engine::Scene* scene : engine::World::Scenes())
        if (scene->Handle() == oldHandle && oldHandle != 0) oldScene = scene;
    if (oldScene && oldScene->IsLoaded())
        if (auto unload = engine::SceneManager::UnloadSceneAsync(oldScene)) co_await unload;

    SceneEvents::Loaded.Invoke(gameScene);
    engine::Scene* newScene = engine::SceneManager::GetSceneByName(sceneId);
    if (newScene) engine::SceneManager::SetActiveScene(newScene);
    sceneDelegate.iSystem = FetchObjectFromScene<InteractiveSystem>(newScene);
    // A room restored before its packs are catalogued would lose the objects it cannot find.
    if (gameScene)
        co_await engine::WaitUntil([] { return !AssetLoader::instance || AssetLoader::instance->IsReady; });
    co_await sceneDelegate.OnSceneLoaded(configData);

    if (gameScene) {
        // Whole seconds since the load began, rounded down, including the waits for the asset
        // loader and the delegate. After 3.7 s elapsed is 3, so 5 - 3 = 2 more seconds are waited;
        // from 5 s on there is no wait.
        const auto elapsed = static_cast<int>(
            std::floor(engine::Clock::Now().ToUnixSecondsExact() - loadStart.ToUnixSecondsExact()));
        if (elapsed < minimumSeconds) co_await engine::WaitForSeconds(static_cast<float>(minimumSeconds - elapsed));
    }

    // The routine counts as loading to its end, so no second load shares its loading screen.
    Analytics::Builder("Scene_Opened")
        .Add("Time_to_load_in_secs", engine::Clock::Now().ToUnixSecondsExact() - sceneStartTime.ToUnixSecondsExact())
        .Send();
    if (currGO) co_await currGO->OnExit();
    if (currGO) engine::World::Destroy(currGO->GetSceneObject());
    currGO = nullptr;

    // Runs after the old scene has been unloaded, so that assets used only there can be released.
    if (auto release = engine::Resources::UnloadUnusedAssets()) co_await release;
    engine::ContentPacks::UnloadUnusedAssets();

    // Falls back to the first camera when none is the main one, and gives the chosen camera an
    // audio listener if it lacks one.
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        auto cameras = engine::Camera::AllCameras();
        if (!cameras.empty()) camera = cameras.front();
    }
    if (camera && !camera->GetSceneObject()->GetComponent<engine::AudioListener>())
        camera->GetSceneObject()->AddComponent<engine::AudioListener>();

    if (currentMonth == 12) {
        PlayAndStopSnowFall();
        SetSnowButtonColour(1);
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        // PlayAndStopSnowFall hides the button when there is no interactive system; this shows it
        // again in every scene but "HomeScreen".
        if (snow_button && !(active && active->Name() == "HomeScreen")) snow_button->GetSceneObject()->SetActive(true);
    }
    play = true;
    // A null configuration is stored as an empty object, since null here means that a load is
    // running or none has finished.
    currentConfigData = configData.is_null() ? engine::Json::object() : configData;
    // The routine still counts as running here, so a listener that calls LoadScene at once gets
    // false.
    SceneEvents::Opened.Invoke();
    if (gameScene)
        if (auto* prompt = RateUsPrompt()) prompt->tryShowDialog();
}

void SceneBuilder::PlayAndStopSnowFall() {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (InteractiveSystem* system = sceneDelegate.iSystem.Get()) {
        m_Collider = system->GetSceneObject()->GetComponent<engine::Collider2D>();
        // Made in the active scene, so the emitters under it go when that scene is unloaded.
        engine::SceneObject* parent = engine::SceneObject::Create("snowfalling", active);
        cam = system->Camera();
        if (m_Collider && snowFall && snowFall->Root()) {
            const engine::Bounds bounds = m_Collider->GetBounds();
            const float left = bounds.min().x, top = bounds.max().y;
            // The loop includes n, so it makes n + 1 emitters. A width of 50 gives 2.5, rounded to
            // 2, and emitters at left + 10, + 30 and + 50; a width of 70 gives 3.5, rounded to 4,
            // and five emitters.
            const int n = static_cast<int>(std::nearbyint(bounds.size().x / 20.0f)); // halves to even
            const float z = (cam ? cam->GetTransform()->Position().z : 0) + 10;
            for (int i = 0; i <= n; ++i)
                engine::World::Instantiate(snowFall->Root(), engine::Vector3{left + 10 + 20.0f * i, top, z},
                                           engine::Quaternion::Euler(180, 0, 0), parent->GetTransform());
        }
        if (snow_button) snow_button->GetSceneObject()->SetActive(true);
    } else {
        if (snow_button) snow_button->GetSceneObject()->SetActive(false);
        cam = engine::Camera::Main();
    }
    snowfalling = engine::World::Find("snowfalling");
}

void SceneBuilder::OnClick_snowfall() {
    if (play) {
        // Without a snowfall the click changes nothing, so play and the button's colour stay in
        // step.
        if (!snowfalling) return;
        snowfalling->SetActive(false);
        play = false;
        SetSnowButtonColour(0.5f);
    } else {
        if (snowfalling) snowfalling->SetActive(true);
        play = true;
        SetSnowButtonColour(1);
    }
}

void SceneBuilder::SetSnowButtonColour(float alpha) {
    if (!snow_button) return;
    if (auto* image = snow_button->GetSceneObject()->GetComponent<engine::UiImage>())
        image->color = engine::Color{1, 1, 1, alpha};
}

void SceneBuilder::EndPlay(float dt, int maxFrames) {
    // Steps the engine itself, because the routines' waits end only as frames pass. With dt 0.02
    // and the default limit, each of the two loops covers at most 2000 s of game time.
    for (int i = 0; i < maxFrames && IsSceneLoading(); ++i) engine::Engine::Step(dt);
    if (IsSceneLoading()) {
        engine::Log::Error("SceneBuilder: the scene is still loading; the room is not saved");
        return;
    }
    // Started only after the load has ended, so this unload never overlaps the one inside the load
    // routine.
    engine::RoutineHandle unload = StartRoutine(sceneDelegate.OnSceneUnload(), "OnSceneUnload");
    for (int i = 0; i < maxFrames && unload.IsRunning(); ++i) engine::Engine::Step(dt);
    if (unload.IsRunning()) engine::Log::Warning("SceneBuilder: the scene's unload did not finish");
}
