#pragma once
// What the core asks of the game manager: the rate-us flag, cleared when the app is paused so the
// prompt may show again, the back button, shown once a room has been restored, going back a scene and
// loading one. The shell's game manager derives from this and sets the instance while it lives.
#include "engine/base/Json.h"

#include <string>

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
    // Loads a scene with its configuration the way every change of scene goes (history, then the
    // scene builder).
    void LoadScene(const std::string& sceneName, engine::Json configuration) {
        LoadSceneFromCore(sceneName, std::move(configuration));
    }

    // True once the rate-us prompt has shown its dialog since the last pause.
    bool isRateUsDialogPopped = false;

protected:
    // What LoadScene does; a manager that loads nothing says so in the log.
    virtual void LoadSceneFromCore(const std::string& sceneName, engine::Json configuration);

private:
    static inline IGameManager* instance = nullptr;
};
