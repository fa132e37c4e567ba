#pragma once
// The scene's flight controller: while one of its four arrow buttons is held it flies the toy touched
// last at 7 units a second inside the scene's box, turning or mirroring it to face the way it flies,
// and pushes the camera scroller along when it flies sideways. Its stop button lands the toy.
#include "core/interaction/IObject.h"
#include "objects/drone/JoystickButtonEvent.h"

#include "engine/ui/Canvas.h"

class IODrone;

class IOFly : public IObject {
    ENGINE_COMPONENT(IOFly, IObject)
public:
    // Units a second the toy flies and the scroller's target moves.
    static constexpr float SPEED = 7;

    // The flying area from the interactive system's box: 5 units in from the sides, 2 from top and bottom.
    void Init() override;
    // The movable object's update, then the four arrows in the order right, left, up, down.
    void IUpdate() override;
    // The stop button: lands the flown toy (its OnStop, run as a routine of the controller).
    void StopFlying();

    engine::Ref<engine::Transform> droneTransform;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<JoystickButtonEvent> buttonUp;
    engine::Ref<JoystickButtonEvent> buttonDown;
    engine::Ref<JoystickButtonEvent> buttonLeft;
    engine::Ref<JoystickButtonEvent> buttonRight;
    float leftLimit = 0, rightLimit = 0, topLimit = 0, bottomLimit = 0;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Ref<IODrone> droneFly;

private:
    static bool Held(const engine::Ref<JoystickButtonEvent>& button);
    // The scroller's step for a sideways flight: +7 x frame time when the toy is right of the view's
    // middle, else -7 x frame time.
    void ScrollAlong(engine::Vector3 position, bool onlyInsideView);
};
