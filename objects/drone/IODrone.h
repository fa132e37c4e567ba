#pragma once
// A flying toy. Touching it makes it the one the scene's flight controller flies: it comes to the
// front, plays its flying animation "anim1" and the arrow buttons appear. The stop button lands it:
// "anim0", released 0.2 s later onto what lies below, static again a frame after. Its template is
// static, so it is touched but never dragged. The record keeps "state" (0 resting, 1 flying) as a number.
#include "core/interaction/IObject.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"

class IOFly;

class IODrone : public IObject {
    ENGINE_COMPONENT(IODrone, IObject)
public:
    // Depth of the toy while it is flown.
    static constexpr float FLYING_Z = -40;
    // Seconds between the stop and the release.
    static constexpr float LANDING_WAIT = 0.2f;

    // Kind SIMPLE and its filter; the animator, the scene's controller and its canvas, hidden.
    void Init() override;
    // The base record (or a new one) with "state" as a number.
    engine::Json ToJSON(engine::Json node) override;
    // "state" (0 when missing) shown as "anim" + state; once the scene has loaded, Init again.
    void FromJSON(const engine::Json& node) override;
    // Takes the controller and shows the arrows, then takes the pointer as a static object does.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;

    // Landing (timed routine).
    engine::Routine OnStop();
    // Waits while the scene builder loads, then runs Init again (timed routine).
    engine::Routine Initializing();

    engine::Ref<IOFly> fly;
    int state = 0;
    engine::Ref<engine::Canvas> canvas;
    bool isPointing = false;
    bool isMoving = false;
    bool isRightPointing = false;
    engine::Ref<engine::Animator> flyingAnim;

private:
    void PlayState();
    bool loggedNoController = false; // a toy without a controller says so once
};
