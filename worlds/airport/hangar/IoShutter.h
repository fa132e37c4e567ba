#pragma once
// The hangar's roll-up shutter, which brings the airplanes. A tap with the hangar empty opens it: a new
// airplane group (a furniture wrapper around the airplane) is made outside at `starts`, waits, rolls to
// `ends` and the shutter closes behind it. A tap with an airplane inside opens it and flies the
// airplane out to `mainExit`; the group goes and the next airplane comes the same way. Taps wait while
// an arrival or departure runs. Off the camera's view the shutter answers touches with a shape of its
// own. Its record keeps whether it is open.
#include "worlds/airport/hangar/IOAirplane.h"

#include "core/interaction/IOWrapper.h"
#include "core/interaction/IObject.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <optional>

class IoShutter : public IObject {
    ENGINE_COMPONENT(IoShutter, IObject)
public:
    // Seconds a new group waits outside, and the closed shutter stays busy after an arrival.
    static constexpr float ARRIVAL_WAIT = 5;
    static constexpr float SETTLE_WAIT = 4;
    // Seconds between two restarts of a roll.
    static constexpr float ROLL_PACE = 0.05f;
    // The arrived airplane's depth inside its group.
    static constexpr float PARKED_Z = -5;

    // Kind SHUTTER; the in-view shape copied from the touch collider; the animator; then the routine
    // that finds a restored airplane.
    void Init() override;
    // The movable object's record and "state" ("0" closed, "1" open).
    engine::Json ToJSON(engine::Json node) override;
    // "state" (when present) becomes the state and the animator plays "anim<state>".
    void FromJSON(const engine::Json& node) override;
    // The touch collider takes the in-view shape while the shutter is inside the camera's view, the
    // off-view shape otherwise; then the drag follow.
    void IUpdate() override;
    // Ignored while an arrival or departure runs; else the shutter opens or closes, and opening brings
    // an airplane or flies the one inside away. Always true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

    // Makes the inactive child "Main Touch Collider" at the world origin with the touch collider's shape.
    void initMainTouchCollider();
    // Timed routine: waits while a scene loads, then takes the first active airplane below the scene's
    // system (a restored one) and its group.
    engine::Routine IsAeroplane();
    // Timed routine, the arrival: the group from `airport` at `starts`, registered with everything on
    // the airplane; ARRIVAL_WAIT; the roll to `ends`; the airplane at PARKED_Z in its group and the
    // shutter closed; SETTLE_WAIT; taps free.
    engine::Routine Airport();
    // Timed routine, the departure: the airplane's right bound becomes `mainExit` and it flies there;
    // whatever character rides it is let go at the scene's root; the group goes; the next arrival.
    engine::Routine FlyAirplane();

    // True while an arrival or departure keeps taps away.
    bool IsBusy() const { return instantiating.has_value(); }

    std::shared_ptr<engine::Prefab> airport;
    engine::Ref<engine::Transform> starts;
    engine::Ref<engine::Transform> ends;
    engine::Ref<engine::Transform> mainExit;
    engine::Ref<engine::Collider2D> secondCollid;
    engine::Ref<engine::BoxCollider2D> firstCollid;
    engine::Ref<engine::Animator> animator;
    int state = 0; // 0 closed, 1 open
    engine::Ref<IOAirplane> instance;
    engine::Ref<IOWrapper> planeParent;
    // Set from a tap that starts an arrival or departure until that arrival's end (a departure's
    // own arrival included), so a finished departure keeps taps away until its airplane is in.
    std::optional<engine::RoutineHandle> instantiating;

private:
    void PlayState();
    InteractiveSystem* System();
    // Every character, pet or creature below the group goes to the scene's root and is dropped there.
    static void LetRidersOff(engine::SceneObject* group);
};
