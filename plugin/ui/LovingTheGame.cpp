/*
 * Counts play time across game scenes and asks for a rating once enough has gathered.
 * tryShowDialog starts the TryShowDialog routine, which adds each frame's time to the time field;
 * StopTimer ends the routine but keeps the field, so the next start goes on from there. The
 * dialog's answer reaches OnAnswer, which stores it and destroys the prompt.
 */
#include "plugin/ui/LovingTheGame.h"

#include "plugin/entry/PluginManager.h"
#include "plugin/ui/RateUs.h"

#include "core/ports/IGameManager.h"
#include "core/interaction/IInputSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace OvraPlugin::UI::RateUs {

// A preference that was never written reads as 0, so not rated.
bool LovingTheGame::IsRated() { return engine::Preferences::GetInt(RATE_THE_APP, 0) == 1; }

void LovingTheGame::SetIsRated(bool value) {
    engine::Preferences::SetInt(RATE_THE_APP, value ? 1 : 0);
    engine::Preferences::Save();
}

void LovingTheGame::Awake() {
    initializedListener = ::InteractiveSystem::Initialized.AddListener(
        [this](::InteractiveSystem* system) { interactiveSystem = system; });
}

// The event is static and its listener holds a bare this, so it must be removed before the object
// goes.
void LovingTheGame::OnDestroy() { ::InteractiveSystem::Initialized.RemoveListener(initializedListener); }

void LovingTheGame::tryShowDialog() {
    IGameManager* manager = IGameManager::Instance();
    if (IsRated() || !manager || manager->isRateUsDialogPopped || manager->LaunchCount() <= 0) return;
    // A pause clears the popped flag while the dialog may still be up; a second one is never stacked on it.
    if (!engine::World::FindObjectsOfType<RateUs>().empty()) return;
    // Only one routine may count: two running together would add every frame's time twice.
    if (tryShowDialogCoroutine) StopRoutine(tryShowDialogCoroutine);
    tryShowDialogCoroutine = StartRoutine(TryShowDialog(), "TryShowDialog");
}

void LovingTheGame::StopTimer() {
    if (!tryShowDialogCoroutine) return;
    StopRoutine(tryShowDialogCoroutine);
    tryShowDialogCoroutine = {};
    // With the default 180 s, at least 30 s remain after a stop: 170 becomes 150, while 40 stays
    // 40. The dialog thus never comes up right after the next scene starts.
    time = std::clamp(time, 0.0f, 150.0f);
}

// A missing system or input counts as not quiet, so the routine keeps waiting; a missing game
// manager counts as no open screen.
bool LovingTheGame::QuietMoment() const {
    ::InteractiveSystem* system = interactiveSystem.Get();
    if (!system || !system->InputSystem() || system->InputSystem()->noOFTouches() != 0) return false;
    IGameManager* manager = IGameManager::Instance();
    return !(manager && manager->IsScreenOpen());
}

engine::Routine LovingTheGame::TryShowDialog() {
    while (time < timeToDisplay) {
        time += engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame();
    }
    while (!QuietMoment()) co_await engine::WaitForNextFrame();
    co_await engine::WaitForSeconds(1.5f);
    // Set before the plug-in is looked up, so tryShowDialog holds back while the flag stands even
    // if no dialog could be shown.
    if (IGameManager* manager = IGameManager::Instance()) manager->isRateUsDialogPopped = true;
    auto* plugin = Core::PluginManager::Instance();
    if (!plugin || !plugin->UI) {
        engine::Log::Warning("LovingTheGame: no plug-in dialogs; the rate-us dialog is not shown");
        co_return;
    }
    // The answer may come after this prompt is destroyed; the reference is then empty and the
    // answer is dropped.
    engine::Ref<LovingTheGame> self = this;
    plugin->UI->ShowRateUsWithFeedback([self](bool status) {
        if (LovingTheGame* prompt = self.Get()) prompt->OnAnswer(status);
    });
}

void LovingTheGame::OnAnswer(bool status) {
    // A refusal sets the launch count to 0, and tryShowDialog does nothing until the count is
    // above 0 again.
    if (status) SetIsRated(true);
    else if (IGameManager* manager = IGameManager::Instance()) manager->SetLaunchCount(0);
    engine::World::DestroyImmediate(GetSceneObject());
}

} // namespace OvraPlugin::UI::RateUs

ENGINE_REGISTER_NAMED(OvraPlugin::UI::RateUs::LovingTheGame, "OvraPlugin::UI::RateUs::LovingTheGame",
                      OvraPlugin_UI_RateUs_LovingTheGame, ENGINE_FIELD(time) ENGINE_FIELD(timeToDisplay))
