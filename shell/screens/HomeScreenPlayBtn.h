#pragma once
// The home screen's controller, on its play area: a click leaves for the world selection behind the
// leave animation. It also starts the cross-promotion strip, shows the winter decoration in December and
// January, runs the home screen's own music switch, opens the daily-reward and feedback screens and
// answers the settings panel's commands (buttons send "OnButtonClick" with their command text).
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEvents.h"
#include "engine/ui/UiText.h"
#include "shell/screens/HomeScreenControls.h"

#include <string>

class HomeScreenPlayBtn : public engine::Behaviour, public engine::IPointerClickHandler, public HomeScreenControls {
    ENGINE_COMPONENT(HomeScreenPlayBtn, engine::Behaviour)
public:
    // The scene the strip is shown for: the home scene's build index.
    static constexpr int kHomeBuildIndex = 2;

    // The decoration by the clock's month, the strip, the settings panel, the music switch's faces.
    void Start() override;
    void OnPointerClick(engine::PointerEventData& data) override;

    // Hides the switches and the panel, plays the leave animations, then SelectionScreen; a scene the
    // build cannot load is refused with a log line and the home screen stays as it is.
    void StartGame();
    // Timed routine: a second, then until the leave animation is through, then the game manager's load.
    engine::Routine SelectionScreen();
    void LoadDailyRewardScreen();
    void LoadFeedback();
    // Flips the game manager's sound switch (saved at once) and shows the matching face.
    void ToggleSound();
    void UpdateSoundButtons();
    // "open settings", "close settings", "update consent", "reset mopo" or a link starting "http".
    void OnButtonClick(const std::string& command);
    void OpenSettings();
    void CloseSettings();
    void ResetMopoWorld();
    void InitMoreApps();

    // What the daily-reward screen hides while it is open.
    engine::SceneObject* WorldTextObject() const override { return worldText ? worldText->GetSceneObject() : nullptr; }
    engine::SceneObject* PlayButtonObject() const override { return playButton ? playButton->GetSceneObject() : nullptr; }
    engine::SceneObject* RewardButtonObject() const override {
        return rewardButton ? rewardButton->GetSceneObject() : nullptr;
    }

    std::string sceneName;
    engine::Ref<engine::UiButton> playButton;
    engine::Ref<engine::UiButton> rewardButton;
    engine::Ref<engine::UiText> worldText;
    engine::Ref<engine::SceneObject> settingsButtons;
    engine::Ref<engine::SceneObject> musicOn;
    engine::Ref<engine::SceneObject> musicOff;
    engine::Ref<engine::Canvas> moreApps;
    engine::Ref<engine::Animator> settingAnim;
    engine::Ref<engine::SceneObject> snowFall;
    engine::Ref<engine::SceneObject> moreAppsContent;
    engine::Ref<engine::SceneObject> moreAppsCanvas_scroll;
    engine::Ref<engine::Animator> TransitionScreen;
    engine::Ref<engine::Animator> moreApps_scroll_animator;
};
