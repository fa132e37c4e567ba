#pragma once
// The scene builder performs every change of scene, one load routine at a time: the loading screen
// comes in, the old scene saves itself, the new one loads beside it and the old one goes, the menu
// music follows the scene's type, the configuration goes to the new scene's interactive system, game
// scenes keep the loading screen up for a minimum time, the loading screen goes and unused assets are
// freed; in December snow falls. It lives for the run on the object that carries the asset loader.
//
//   SceneBuilder::Instance()->LoadScene("Room", {{"playMode", true}, {"sceneId", "Room"}});
#include "shell/flow/SceneDelegate.h"

#include "core/ports/CharacterDrawer.h"

#include "engine/anim/Animator.h"
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/content/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"

#include <memory>
#include <string>
#include <vector>

class InteractiveSystem;

// The loading screen's behaviour: enter and exit animations, whose ends its animation events report.
class SceneTransition : public engine::Behaviour {
    ENGINE_COMPONENT(SceneTransition, engine::Behaviour)
public:
    void Awake() override;
    // Timed routines: fire "EnterLoop" or "ExitLoop" and wait for the animation's end event.
    engine::Routine OnEnter();
    engine::Routine OnExit();
    // Called by the animation events at the ends of the two animations.
    void OnEnterFinish() { enterFinished = true; }
    void OnExitFinish() { exitFinished = true; }

    engine::Ref<engine::Animator> animator;
    bool enterFinished = false;
    bool exitFinished = false;
};


class SceneBuilder : public engine::Behaviour {
    ENGINE_COMPONENT(SceneBuilder, engine::Behaviour)
public:
    static constexpr int kMinimumLoadingSeconds = 5;

    void Awake() override;
    void OnDestroy() override;

    static SceneBuilder* Instance() { return instance.Get(); }
    // True from the start of a load routine to its very end (the loading screen gone, assets freed).
    bool IsSceneLoading() const { return loadingCoroutine.IsRunning(); }
    // Starts the load routine; false (nothing started) while one runs or when the build cannot load
    // the scene (logged, the game stays in its scene).
    bool LoadScene(const std::string& sceneName, engine::Json configData);
    engine::Routine LoadSceneCoroutine(std::string sceneId, engine::Json configData);
    // True when the build list or a retrieved pack names that scene.
    static bool CanLoadScene(const std::string& sceneName);
    // Starts the asset loader on the builder's object.
    void Init();
    void setID(const std::string& id) { sceneDelegate.sceneId = id; }
    InteractiveSystem* GetInteractiveSystem() const { return sceneDelegate.GetInteractiveSystem(); }
    // The current scene's snowfall: one emitter every 20 units over the scene's collider.
    void PlayAndStopSnowFall();
    // Pauses or resumes the snowfall; the button shows half transparent while paused.
    void OnClick_snowfall();
    // The first T on a root object of the scene itself (not its children); none when none has one.
    template <typename T> static T* FetchObjectFromScene(engine::Scene* scene);
    // A loading screen from LoadingScreenPrefab at the origin, kept across loads; none without one.
    SceneTransition* MakeLoadingScreen();
    // Leaving the game: lets a running load end, then the current scene's unload (its save) runs to its
    // end, stepping at most maxFrames frames of dt each.
    void EndPlay(float dt, int maxFrames = 100000);

    // The current scene's character palette, kept in the core's slot.
    static engine::Ref<CharacterDrawer>& characterPalette() { return SceneBuilderSlot::characterPalette; }

    SceneDelegate sceneDelegate;
    engine::RoutineHandle loadingCoroutine;
    engine::Json currentConfigData; // null while a load runs and before the first
    std::shared_ptr<engine::Prefab> snowFall;
    engine::Ref<engine::SceneObject> fakeLoadingPanel;
    engine::Ref<engine::Camera> cam;
    bool play = true;
    engine::Ref<engine::Collider2D> m_Collider;
    engine::Ref<engine::SceneObject> snowfalling;
    engine::Ref<engine::UiButton> snow_button;
    int currentMonth = 0;
    engine::Ref<SceneTransition> currGO;
    std::shared_ptr<engine::Prefab> LoadingScreenPrefab;
    engine::DateTime sceneStartTime;

private:
    void SetSnowButtonColour(float alpha);

    static inline engine::Ref<SceneBuilder> instance;
};

template <typename T> T* SceneBuilder::FetchObjectFromScene(engine::Scene* scene) {
    if (!scene || !scene->IsLoaded()) return nullptr;
    for (engine::SceneObject* root : scene->RootObjects())
        if (T* found = root->GetComponent<T>()) return found;
    return nullptr;
}
