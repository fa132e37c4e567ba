#pragma once
// Offers once per launch, after a change of the save format, to erase the saved data: a fresh
// installation is marked current without asking; one with data from before "v17" is asked at every
// launch until its data is erased.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"

#include <string>

class GameUpdater : public engine::Behaviour {
    ENGINE_COMPONENT(GameUpdater, engine::Behaviour)
public:
    // Marks a fresh installation, then shows the panel for data of an older format.
    void Start() override;
    // The panel's reset button: erases every saved file and marks the data current.
    void ResetData();
    // The panel's close button: asked again at the next launch.
    void CloseResetPanel();

    float currentVersion = 0;
    float newAvailableVersion = 0;
    std::string resetKey = "reset_key";
    std::string resetValue = "v17";
    std::string resetInfo;
    std::string versionKey = "Version";
    engine::Ref<engine::SceneObject> resetPanel;
    engine::Ref<engine::SceneObject> resetAnim;
    bool flag = true;

private:
    engine::Routine HideResetAnim();
};
