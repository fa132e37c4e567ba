/*
 * Moves the toy that IODrone::OnPointerDown put into droneTransform and droneFly. Init derives the
 * limits; each IUpdate then reads the buttons, steps and limits the position, and mirrors or turns
 * the toy by its isPointing and isMoving flags. Sideways flight also passes the new position to
 * ScrollAlong.
 */
#include "objects/drone/IOFly.h"

#include "objects/drone/IODrone.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Time.h"
#include "engine/scene/Messages.h"

#include <algorithm>

ENGINE_REGISTER(IOFly, ENGINE_FIELD(canvas) ENGINE_FIELD(buttonUp) ENGINE_FIELD(buttonDown) ENGINE_FIELD(buttonLeft)
                           ENGINE_FIELD(buttonRight))
ENGINE_MESSAGES(IOFly, ENGINE_MESSAGE(StopFlying))

void IOFly::Init() {
    InteractiveSystem* system = GetISystem();
    boxCollider = system ? system->GetSceneObject()->GetComponent<engine::BoxCollider2D>() : nullptr;
    if (!boxCollider) {
        engine::Log::Warning(GetSceneObject()->Name() + ": no scene box, the toy flies nowhere");
        return;
    }
    const engine::Bounds b = boxCollider->GetBounds();
    // A box from x -20 to 20 and y -6 to 6 gives limits of -15 to 15 and -4 to 4.
    leftLimit = b.min().x + 5;
    rightLimit = b.max().x - 5;
    bottomLimit = b.min().y + 2;
    topLimit = b.max().y - 2;
}

bool IOFly::Held(const engine::Ref<JoystickButtonEvent>& button) {
    const JoystickButtonEvent* b = button.Get();
    return b && b->Ispressed();
}

void IOFly::ScrollAlong(engine::Vector3 position, bool onlyInsideView) {
    InteractiveSystem* system = GetISystem();
    if (!system || !system->Camera() || !system->scrollingListner) return;
    // The offset from the middle of the view: 0.7 across gives 0.2, so the scroller gets a
    // positive step. The sign follows the toy's side of the view, not the button held.
    const float v = system->Camera()->WorldToViewportPoint(position).x - 0.5f;
    // This range reaches half a view beyond either edge, from -0.5 to 1.5 across.
    if (onlyInsideView && !(v > -1 && v < 1)) return;
    const float step = SPEED * engine::Time::DeltaTime();
    system->scrollingListner->HorizontalScrollIncrement(v >= 0 ? step : -step);
}

void IOFly::IUpdate() {
    IObject::IUpdate();
    engine::Transform* t = droneTransform.Get();
    IODrone* drone = droneFly.Get();
    if (!t || !drone) return;
    const float dt = engine::Time::DeltaTime();
    // Sideways the step is capped at one unit a frame; up and down it is not.
    const float side = std::clamp(dt * SPEED, 0.0f, 1.0f);
    // Each call flips the sign of x, so callers first check isRightPointing; a second call for the
    // same direction would turn the toy back.
    auto mirror = [&] {
        const engine::Vector3 s = t->LocalScale();
        t->SetLocalScale({-s.x, 1, 1});
    };
    // The angles take the toy as pointing up at rest: -90 is right, 90 left, 180 down.
    auto turn = [&](float degrees) {
        if (drone->isMoving) t->SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees));
    };
    // The four tests are independent, so two held arrows fly a diagonal. The later turn wins:
    // right with up leaves the toy at 0 degrees.
    if (Held(buttonRight)) {
        if (drone->isPointing && !drone->isRightPointing) {
            drone->isRightPointing = true;
            mirror();
        }
        turn(-90);
        engine::Vector3 p = t->Position() + engine::Vector3{1, 0, 0} * side;
        p.x = std::min(p.x, rightLimit);
        t->SetPosition(p);
        ScrollAlong(p, false);
    }
    if (Held(buttonLeft)) {
        if (drone->isPointing && drone->isRightPointing) {
            drone->isRightPointing = false;
            mirror();
        }
        turn(90);
        engine::Vector3 p = t->Position() - engine::Vector3{1, 0, 0} * side;
        p.x = std::max(p.x, leftLimit);
        t->SetPosition(p);
        ScrollAlong(p, true);
    }
    if (Held(buttonUp)) {
        // Read again, so that a sideways step made above in the same frame is kept.
        engine::Vector3 p = t->Position();
        p.y = std::min(p.y + SPEED * dt, topLimit);
        turn(0);
        t->SetPosition(p);
    }
    if (Held(buttonDown)) {
        engine::Vector3 p = t->Position();
        p.y = std::max(p.y - SPEED * dt, bottomLimit);
        turn(180);
        t->SetPosition(p);
    }
}

// The routine runs on the controller; without a flown toy nothing happens.
void IOFly::StopFlying() {
    if (IODrone* drone = droneFly.Get()) StartRoutine(drone->OnStop());
}
