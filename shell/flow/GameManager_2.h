#pragma once
// The game manager: lives for the whole run from the home scene on, keeps the scene stack, hands every
// change of scene to the scene builder, answers the back key and the back button, and owns the global
// sound switch. The kind of scene being loaded is stored by member name in scene configurations.
//
//   GameManager_2::LoadScene("SelectionScreen", engine::Json::object()); // pushed, then loaded
//   GameManager_2::instance->OnBack();                                  // screen, scene, then stack
#include "shell/data/GameSceneDataScriptable.h"
#include "shell/flow/SceneStack.h"

#include "core/ports/IGameManager.h"

#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"

#include <memory>
#include <string>

class ScreenManager;
namespace OvraPlugin::Core {
class PluginManager;
}

class GameManager_2 : public engine::Behaviour, public IGameManager {
    ENGINE_COMPONENT(GameManager_2, engine::Behaviour)
public:
    enum class SceneType {
        NONE = 0,
        GAME_SCENE = 1,      // a playable scene with objects and characters
        SCENE_SELECTION = 2, // a world's level-select scene
    };

    static inline const std::string GLOBAL_VOLUME_KEY = "Global_volume";
    static inline const std::string COUNT = "COUNT";

    ~GameManager_2() override;
    // The creation steps: frame rate, the plug-in, the launch count, consent, the stack, the switch.
    void Awake() override;
    void OnDestroy() override;
    // The settings labels, then the reset screen when a reset is due.
    void Start() override;
    // The back key, the sound switch's and the back button's visibility, the screen manager.
    void Update() override;

    // The live manager; without one, a bare manager on a new object "GameManager".
    static GameManager_2* Instance();
    int HistoryCount() const { return historyS.Count(); }
    GameSceneDataScriptable* GameSceneData() const { return gameSceneData.get(); }
    ::ScreenManager* ScreenManager() const { return screenManager.get(); }
    // The preference "Global_volume" (1 on, 0 off); writing stores it and places the switch.
    int GlobalVolume() const;
    void SetGlobalVolume(int value);
    // The launch counter, the preference "COUNT" (5 before the first launch); writing saves at once.
    static int Count();
    static void SetCount(int value);
    int LaunchCount() const override { return Count(); }
    void SetLaunchCount(int value) override { SetCount(value); }
    bool IsScreenOpen() const override;
    engine::Behaviour* RoutineHost() override { return this; }

    // The one way to change scene with history: pushed unless the name is on top, then loaded. Dropped
    // while a scene loads; a scene the build cannot load is refused with a log line before any push.
    static void LoadScene(const std::string& sceneName, engine::Json configData = nullptr);
    // The catalogue's next or previous game scene in play mode, without a scene type and without touching
    // the stack.
    static void LoadNextGameScene();
    static void LoadPreviousGameScene();
    // The open screen, then the scene's objects, then the scene below on the stack; on the home scene
    // with one entry the exit dialog. During a load it does nothing.
    void OnBack() override;
    // The stack becomes [home, levelSelectScene].
    void ChangeStack(const std::string& levelSelectScene);
    // These act on the live manager.
    void ShowBackButton(bool show) override;
    void ShowGlobalVolumeButton(bool show);
    void UpdateSoundPackPosition();
    void ToggleGlobalVolume();
    void ToggleSoundButton();
    void UpdateConsent();
    // Asks whether to leave the game; the first button quits.
    void ShowExitDialog();
    // Timed routine: the loading screen stays up until the asset loader is ready.
    engine::Routine WaitForAssetLoader();
    // Ends the run; the app's end lets the current scene save first.
    static void Quit();

    engine::Ref<engine::UiButton> backButton;
    engine::Ref<engine::UiButton> GlobalVolumeButtonON;
    engine::Ref<engine::UiButton> GlobalVolumeButtonOFF;
    SceneStack historyS;
    std::shared_ptr<GameSceneDataScriptable> gameSceneData;
    static inline GameManager_2* instance = nullptr;
    engine::Ref<engine::SceneObject> SoundPack;
    engine::Ref<engine::RectTransform> layoutRect;
    engine::Ref<engine::RectTransform> updatedLayoutRect;
    engine::Ref<engine::RectTransform> initialLayoutRect;
    engine::Vector2 initialAnchoredPos{0, 0};
    std::shared_ptr<::ScreenManager> screenManager;
    OvraPlugin::Core::PluginManager* pluginManager = nullptr;
    engine::Ref<engine::UiText> resetMopoText;
    engine::Ref<engine::UiText> privacyPolicyText;
    ::GameSceneData currentSceneData;

protected:
    // The core's scene loads go the one way above.
    void LoadSceneFromCore(const std::string& sceneName, engine::Json configuration) override {
        LoadScene(sceneName, std::move(configuration));
    }

private:
    void ShowBackButton_(bool show);
    void ShowGlobalVolumeButton_(bool show);
    static bool SceneLoading();

    // The plug-in this manager started when none ran before it.
    std::unique_ptr<OvraPlugin::Core::PluginManager> ownedPlugin;
    int backListener = 0;
    int leavingListener = 0, openedListener = 0;
    bool backPressed = false;
};
ENGINE_ENUM_NAMES(GameManager_2::SceneType, {GameManager_2::SceneType::NONE, "NONE"},
                  {GameManager_2::SceneType::GAME_SCENE, "GAME_SCENE"},
                  {GameManager_2::SceneType::SCENE_SELECTION, "SCENE_SELECTION"})

// A button target that opens the selection scene.
class GM_Delegate : public engine::Behaviour {
    ENGINE_COMPONENT(GM_Delegate, engine::Behaviour)
public:
    void Play();
};

// A component without behaviour.
class DebugBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(DebugBehaviour, engine::Behaviour)
};
