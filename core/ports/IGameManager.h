#pragma once
// What the core and the plug-in ask of the game manager: the rate-us flag, cleared when the app is
// paused so the prompt may show again, the back button, shown once a room has been restored, going
// back a scene and loading one, the launch count, whether a UI screen is open, and a behaviour to run
// routines on. The shell's game manager derives from this and sets the instance while it lives.
#include "engine/base/Json.h"

#include <string>

namespace engine {
class Behaviour;
}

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

    // The launch count ("COUNT"); the rate-us prompt is offered only while it is above 0.
    virtual int LaunchCount() const { return 0; }
    virtual void SetLaunchCount(int value) {}
    // Whether a UI screen of the screen manager is open now.
    virtual bool IsScreenOpen() const { return false; }
    // The behaviour that lives for the whole run, for routines that outlive scenes; none without one.
    virtual engine::Behaviour* RoutineHost() { return nullptr; }

    // True once the rate-us prompt has shown its dialog since the last pause.
    bool isRateUsDialogPopped = false;

protected:
    // What LoadScene does; a manager that loads nothing says so in the log.
    virtual void LoadSceneFromCore(const std::string& sceneName, engine::Json configuration);

private:
    static inline IGameManager* instance = nullptr;
};
