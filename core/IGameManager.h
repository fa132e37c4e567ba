#pragma once
// What the core asks of the game manager: the rate-us flag, cleared when the app is paused so the
// prompt may show again, the back button, shown once a room has been restored, and going back a
// scene. The shell's game manager derives from this and sets the instance while it lives.
class IGameManager {
public:
    virtual ~IGameManager() = default;

    // The manager of the run, or none before the shell has one (tests, bare scenes).
    static IGameManager* Instance() { return instance; }
    // The shell sets itself at start and none before it goes away.
    static void SetInstance(IGameManager* manager) { instance = manager; }

    // Shows or hides the on-screen back button.
    virtual void ShowBackButton(bool show) = 0;
    // Goes back from the current scene, as the back key does when no scene takes it.
    virtual void OnBack() = 0;

    // True once the rate-us prompt has shown its dialog since the last pause.
    bool isRateUsDialogPopped = false;

private:
    static inline IGameManager* instance = nullptr;
};
