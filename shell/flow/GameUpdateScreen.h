#pragma once
// The reset dialog: asks whether to erase the saved game; on confirm erases every file directly in the
// writable storage (sub-folders such as the custom rooms stay), notes the time of the erase and closes
// once the reset animation's end event arrives. Confirm, cancel and the end event reach it by name.
#include "shell/flow/UIScreen.h"

#include "engine/base/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UiText.h"

class GameUpdateScreen : public UIScreen {
    ENGINE_COMPONENT(GameUpdateScreen, UIScreen)
public:
    static constexpr const char* LAST_ERASED_TIME = "LAST_ERASED_TIME";

    // Whether the game should open the dialog on its own at start: never.
    static bool IsReadyToReset() { return false; }

    // The title and description in the current language.
    void Init() override;
    void UIUpdate() override {}
    // Hides the reset animation.
    void OnEnter(UIScreen* prev) override;

    // The confirm button: hides the question and runs ResetRoutine.
    void ResetGame();
    // The cancel button: closes the dialog as the back key does.
    void Dismiss();
    // The reset animation's end event.
    void AE_AnimationEnd();

    engine::Ref<engine::SceneObject> popup;     // the question with its buttons
    engine::Ref<engine::SceneObject> resetAnim; // shown while the data is erased
    engine::Ref<engine::UiText> resetTitleText;
    engine::Ref<engine::UiText> resetDescText;
    bool animationFinished = false;

private:
    engine::Routine ResetRoutine();
};
