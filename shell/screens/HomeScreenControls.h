#pragma once
// What a screen opened over the home scene needs of the home screen's controller: its world title,
// play button and daily-reward button, to hide them while the screen is open. The controller
// implements it beside being a component, so screens find it by type in the scene.
namespace engine {
class SceneObject;
}

class HomeScreenControls {
public:
    virtual ~HomeScreenControls() = default;
    // Each may be none when the home scene lacks it.
    virtual engine::SceneObject* WorldTextObject() const = 0;
    virtual engine::SceneObject* PlayButtonObject() const = 0;
    virtual engine::SceneObject* RewardButtonObject() const = 0;
};
