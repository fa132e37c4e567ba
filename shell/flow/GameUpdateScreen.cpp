/*
 * Runs the confirm-and-erase dialog. Confirming hides the question and starts a routine that shows
 * the animation, erases the storage, records the time and then waits on animationFinished, which
 * the animation's end event sets. Cancelling only calls OnBack and never reaches that routine.
 */
#include "shell/flow/GameUpdateScreen.h"

#include "shell/flow/ScreenManager.h"
#include "shell/flow/ShellTexts.h"
#include "shell/storage/StorageManager.h"

#include "core/util/DateTimeExtension.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"

#include <string>

ENGINE_REGISTER(GameUpdateScreen, ENGINE_FIELD(popup) ENGINE_FIELD(resetAnim) ENGINE_FIELD(resetTitleText)
                                      ENGINE_FIELD(resetDescText))
ENGINE_MESSAGES(GameUpdateScreen, ENGINE_MESSAGE(ResetGame) ENGINE_MESSAGE(Dismiss) ENGINE_MESSAGE(AE_AnimationEnd))

void GameUpdateScreen::Init() {
    if (engine::UiText* desc = resetDescText.Get())
        desc->text = ShellTexts::GetText("delete_data", "This will delete all your saved scenes data");
    if (engine::UiText* title = resetTitleText.Get()) title->text = ShellTexts::GetText("reset_game", "Reset Game") + "?";
}

void GameUpdateScreen::OnEnter(UIScreen*) {
    if (engine::SceneObject* anim = resetAnim.Get()) anim->SetActive(false);
}

void GameUpdateScreen::ResetGame() {
    if (engine::SceneObject* question = popup.Get()) question->SetActive(false);
    StartRoutine(ResetRoutine(), "ResetRoutine");
}

void GameUpdateScreen::Dismiss() { OnBack(); }

void GameUpdateScreen::AE_AnimationEnd() {
    engine::Log::Info("AE_AnimationEnd");
    animationFinished = true;
}

engine::Routine GameUpdateScreen::ResetRoutine() {
    // Cleared before the animation is shown, so an end event from an earlier reset cannot end this
    // wait.
    animationFinished = false;
    engine::SceneObject* anim = resetAnim.Get();
    if (anim) anim->SetActive(true);
    // The erase and the note of its time come before the routine's first wait, so the dialog
    // cannot close with either still to do. They also happen when there is no animation.
    StorageManager::EraseEverything();
    engine::Preferences::SetString(LAST_ERASED_TIME, std::to_string(DateTimeExtension::ToUnixTime(engine::Clock::Now())));
    // Without its animation nothing would end the wait; the dialog then closes at once.
    if (anim) co_await engine::Wait::Until([this] { return animationFinished; });
    else engine::Log::Warning("GameUpdateScreen: no reset animation; the dialog closes at once");
    ScreenManager::SetScreen(nullptr);
}
