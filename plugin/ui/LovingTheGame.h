#pragma once
// The timed rate-us prompt, on its own object kept across scene loads. Made by the plug-in manager's
// start when the app's version is not 1. The scene builder offers it after each game scene's load
// (tryShowDialog) and stops it before any other scene (StopTimer); after three minutes of game-scene
// play in one run, at a quiet moment, it shows the star dialog. Answering it removes the prompt.
#include "core/interaction/InteractiveSystem.h"

#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"

namespace OvraPlugin::UI::RateUs {

class LovingTheGame : public engine::Behaviour {
    ENGINE_COMPONENT(LovingTheGame, engine::Behaviour)
public:
    static constexpr const char* RATE_THE_APP = "RATE_THE_APP";

    // The current game scene's system, set when that system initialises.
    engine::Ref<::InteractiveSystem> interactiveSystem;
    float time = 0;
    float timeToDisplay = 180;
    engine::RoutineHandle tryShowDialogCoroutine;

    // Whether the child rated the app (the preference is 1); writing saves the preferences.
    static bool IsRated();
    static void SetIsRated(bool value);

    void Awake() override;
    void OnDestroy() override;

    // Starts (or restarts) the timer unless rated, popped in this run, the launch count is not above 0,
    // or a rate-us dialog is open already. The counted time carries on.
    void tryShowDialog();
    // Stops the timer and caps the counted time at 150 s.
    void StopTimer();
    // The dialog's answer: true rated, false declined. Either removes the prompt's object at once.
    void OnAnswer(bool status);

private:
    engine::Routine TryShowDialog();
    bool QuietMoment() const;
    int initializedListener = 0;
};

} // namespace OvraPlugin::UI::RateUs
