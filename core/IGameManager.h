#pragma once
// What the core changes in the game manager: the rate-us flag, cleared when the app is paused so the
// prompt may show again. The shell's game manager derives from this and sets the instance while it lives.
class IGameManager {
public:
    virtual ~IGameManager() = default;

    // The manager of the run, or none before the shell has one (tests, bare scenes).
    static IGameManager* Instance() { return instance; }
    // The shell sets itself at start and none before it goes away.
    static void SetInstance(IGameManager* manager) { instance = manager; }

    // True once the rate-us prompt has shown its dialog since the last pause.
    bool isRateUsDialogPopped = false;

private:
    static inline IGameManager* instance = nullptr;
};
