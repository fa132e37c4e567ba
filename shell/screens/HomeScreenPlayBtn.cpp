/*
 * Runs the home screen's buttons and hands the longer work to the game manager, the screen manager
 * and the plug-in. Start sets up the decoration, the strip and the sound faces; after that
 * everything is driven by clicks and button messages. StartGame checks the target scene, starts
 * the leave animations and leaves the actual load to the SelectionScreen routine. The sound choice
 * is kept in the preference store, so the faces are redrawn from there after each switch. Objects
 * unset in the template are skipped.
 */
#include "shell/screens/HomeScreenPlayBtn.h"

#include "shell/flow/GameManager_2.h"
#include "shell/flow/GameUpdateScreen.h"
#include "shell/flow/SceneBuilder.h"
#include "shell/flow/ScreenManager.h"
#include "shell/flow/UIScreen.h"

#include "plugin/entry/PluginManager.h"
#include "plugin/moreapps/MoreAppsThumb.h"
#include "plugin/ui/UIManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/scene/Messages.h"
#include "engine/scene/World.h"
#include "engine/services/UrlOpener.h"

ENGINE_REGISTER(HomeScreenPlayBtn,
                ENGINE_FIELD(sceneName) ENGINE_FIELD(playButton) ENGINE_FIELD(rewardButton) ENGINE_FIELD(worldText)
                    ENGINE_FIELD(settingsButtons) ENGINE_FIELD(musicOn) ENGINE_FIELD(musicOff) ENGINE_FIELD(moreApps)
                        ENGINE_FIELD(snowFall) ENGINE_FIELD(moreAppsContent) ENGINE_FIELD(moreAppsCanvas_scroll)
                            ENGINE_FIELD(TransitionScreen))
ENGINE_MESSAGES(HomeScreenPlayBtn,
                ENGINE_MESSAGE(StartGame) ENGINE_MESSAGE(LoadDailyRewardScreen) ENGINE_MESSAGE(LoadFeedback)
                    ENGINE_MESSAGE(ToggleSound) ENGINE_MESSAGE(UpdateSoundButtons) ENGINE_MESSAGE(OnButtonClick)
                        ENGINE_MESSAGE(OpenSettings) ENGINE_MESSAGE(CloseSettings) ENGINE_MESSAGE(ResetMopoWorld))

namespace {
void Show(engine::SceneObject* object, bool show) {
    if (object) object->SetActive(show);
}

engine::Animator* AnimatorOf(engine::SceneObject* object) {
    return object ? object->GetComponent<engine::Animator>() : nullptr;
}

// Loads a screen and makes it current when it is of the class named (the screen classes live in their
// own parts of the shell); anything else leaves no screen current and drops the stray copy.
void OpenScreen(const std::string& name, const std::string& className) {
    UIScreen* screen = ScreenManager::LoadScreen(name);
    // The class is looked up by its registered name, which spares this code the screen's header. A
    // name the registry does not know makes the loaded screen count as a wrong one.
    const engine::TypeInfo* wanted = engine::TypeRegistry::Find(className);
    if (screen && !(wanted && screen->GetType().IsA(*wanted))) {
        engine::Log::Error("HomeScreen: the screen \"" + name + "\" is not a " + className);
        engine::World::Destroy(screen->GetSceneObject());
        screen = nullptr;
    } else if (!screen) {
        engine::Log::Error("HomeScreen: the screen \"" + name + "\" could not be loaded");
    }
    ScreenManager::SetScreen(screen);
}
} // namespace

void HomeScreenPlayBtn::Start() {
    const int month = engine::Clock::Now().month;
    // Both outcomes are set explicitly: month 12 or 1 shows the snow, month 2 hides it even if the
    // template left it active.
    Show(snowFall, month == 12 || month == 1);
    InitMoreApps();
    settingAnim = AnimatorOf(settingsButtons);
    Show(settingsButtons, true);
    moreApps_scroll_animator = AnimatorOf(moreAppsCanvas_scroll);
    UpdateSoundButtons();
}

void HomeScreenPlayBtn::OnPointerClick(engine::PointerEventData&) { StartGame(); }

void HomeScreenPlayBtn::StartGame() {
    // Leaving for a scene the build lacks would strand the child on an emptied home screen.
    if (!SceneBuilder::CanLoadScene(sceneName)) {
        engine::Log::Error("HomeScreen: the build has no scene \"" + sceneName + "\"; the home screen stays");
        return;
    }
    Show(musicOff, false);
    Show(musicOn, false);
    Show(settingsButtons, false);
    // Both animators get the state name "Out", but SelectionScreen waits on this one alone.
    if (TransitionScreen) TransitionScreen->Play("Out");
    if (moreApps_scroll_animator) moreApps_scroll_animator->Play("Out");
    StartRoutine(SelectionScreen());
}

engine::Routine HomeScreenPlayBtn::SelectionScreen() {
    // The polling below stops as soon as the state is not "Out", so this second also gives the
    // animator time to enter it; checked too early, the old state could end the wait at once.
    co_await engine::WaitForSeconds(1);
    while (TransitionScreen) {
        engine::AnimatorStateInfo state = TransitionScreen->GetCurrentStateInfo(0);
        // A normalized time of 1 is one full play. A clip of 1.5 seconds at normal speed stands
        // near 0.67 after the first second, so the loop runs about half a second more. A switch to
        // another state ends the wait too, which keeps the load from hanging.
        if (!state.IsName("Out") || state.normalizedTime >= 1) break;
        engine::Log::Info("HomeScreen: leaving, " + std::to_string(state.normalizedTime));
        co_await engine::WaitForNextFrame();
    }
    GameManager_2::LoadScene(sceneName, nullptr);
}

void HomeScreenPlayBtn::LoadDailyRewardScreen() { OpenScreen("DailyReward", "DailyRewardScreen"); }

void HomeScreenPlayBtn::LoadFeedback() { OpenScreen("Feedback", "FeedbackForm"); }

void HomeScreenPlayBtn::ToggleSound() {
    GameManager_2* manager = GameManager_2::instance;
    if (!manager) {
        engine::Log::Error("HomeScreen: no game manager to switch the sound");
        return;
    }
    // One setting for the whole game: the manager's switch flips and saves it, and its faces in the
    // rooms show the same choice as the home screen's.
    manager->ToggleGlobalVolume();
    manager->ToggleSoundButton();
    // This must follow the manager's switch, because it reads the saved setting back instead of
    // being told the new value.
    UpdateSoundButtons();
}

void HomeScreenPlayBtn::UpdateSoundButtons() {
    // With nothing saved the default of 1 leaves the sound on. The number serves as the listener's
    // volume as well, so 0 mutes and shows the off face.
    const int volume = engine::Preferences::GetInt(GameManager_2::GLOBAL_VOLUME_KEY, 1);
    engine::AudioSystem::SetListenerVolume(static_cast<float>(volume));
    Show(musicOn, volume != 0);
    Show(musicOff, volume == 0);
}

// Commands must match exactly, except that the prefix "http" also covers "https" links. Other text
// is ignored without a log line.
void HomeScreenPlayBtn::OnButtonClick(const std::string& command) {
    if (command == "open settings") {
        OpenSettings();
    } else if (command == "close settings") {
        CloseSettings();
    } else if (command == "update consent") {
        if (GameManager_2* manager = GameManager_2::instance) manager->UpdateConsent();
        else engine::Log::Error("HomeScreen: no game manager to ask for consent");
        CloseSettings();
    } else if (command == "reset mopo") {
        ResetMopoWorld();
    } else if (command.starts_with("http")) {
        auto* plugin = OvraPlugin::Core::PluginManager::Instance();
        if (!plugin || !plugin->UI) {
            engine::Log::Error("HomeScreen: no plug-in for the parental gate; the link stays closed");
            return;
        }
        // The link is captured by value, since the answer may come after this call's string
        // reference has ended. It opens only when the gate reports a pass.
        plugin->UI->ShowParentalDialog([command](bool passed) {
            if (passed) engine::UrlOpener::Open(command);
        });
    }
}

void HomeScreenPlayBtn::OpenSettings() {
    // The animator is fetched again on each opening, and CloseSettings then uses the one stored
    // here or in Start.
    settingAnim = AnimatorOf(settingsButtons);
    if (settingAnim) settingAnim->Play("SettingButtonOnAnim");
}

void HomeScreenPlayBtn::CloseSettings() {
    if (settingAnim) settingAnim->Play("SettingButtonOffAnim");
}

void HomeScreenPlayBtn::ResetMopoWorld() {
    UIScreen* screen = ScreenManager::LoadScreen("GameUpdate");
    // The panel closes whether or not the dialog loaded; on a failure below, no screen is left
    // current.
    CloseSettings();
    if (screen && !dynamic_cast<GameUpdateScreen*>(screen)) {
        engine::Log::Error("HomeScreen: the screen \"GameUpdate\" is not the reset dialog");
        engine::World::Destroy(screen->GetSceneObject());
        screen = nullptr;
    } else if (!screen) {
        engine::Log::Error("HomeScreen: the screen \"GameUpdate\" could not be loaded");
    }
    ScreenManager::SetScreen(screen);
}

void HomeScreenPlayBtn::InitMoreApps() {
    // The canvas only decides whether there is a strip at all; the plug-in is given the content
    // and scroll objects instead.
    if (!moreApps) return;
    auto* plugin = OvraPlugin::Core::PluginManager::Instance();
    if (!plugin || !plugin->MoreAppsThumb) {
        engine::Log::Warning("HomeScreen: no plug-in; the cross-promotion strip is not shown");
        return;
    }
    plugin->MoreAppsThumb->DisplayMoreAppsThumb_Scroll(moreAppsContent, moreAppsCanvas_scroll, kHomeBuildIndex);
}
