#pragma once
// Seats: a chair or stool holds one thing at its holding point, so that the thing's rest point lands
// there, and tells its animator it is occupied. A seat reserved for characters takes nothing else.
// The small table is a seat for one object, the vibrating chair shakes with a looping sound while it
// is taken, the space toilet takes anything and flushes at every departure. A seat's record holds
// only what sits on it, under "child", and no base keys: seats come back with the scene or inside a
// furniture wrapper.
#include "core/sound/AudioObject.h"
#include "core/interaction/ChildRecords.h"
#include "core/interaction/IObject.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"

class IOChair : public IObject {
    ENGINE_COMPONENT(IOChair, IObject)
public:
    // Kind CHAIR, filter {GROUND, WALL, BOUNDARIES, GAP}, the own animator.
    void Init() override;
    // Sits the interactee down at restPoint (minus its RestPoint offset), "chair occupied"; refuses
    // when taken, when reserved for characters and it is none, or when the seat stands on it.
    bool OnHandleInteractee(IObject* interactee) override;
    // A seat never obstructs.
    bool OnObstructInteractee(IObject* interactee) override { return false; }
    // The sitter got up: the seat is free, the sitter's rotation and scale are reset; "idle".
    void OnChildRemoved(IEntity* child) override;
    // {"child": the sitter's record}; node unchanged when empty or a palette object (a character, a pet) sits.
    engine::Json ToJSON(engine::Json node) override;
    // Rebuilds "child" and sits it down; a missing template is logged and the seat stays free.
    // Before the seat is registered the record waits, and is read when it is.
    void FromJSON(const engine::Json& node) override;
    // The movable object's registration, then the record that waited for it.
    void OnRegistered() override;
    // A static seat cannot be picked up.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    // Notices a sitter destroyed on the seat and frees the seat as if it had got up.
    void IUpdate() override;

    // True while anything sits on the seat.
    bool ISChild() const { return child.Get() != nullptr; }
    IObject* Child() const { return child.Get(); }

    bool characterOnly = false;
    engine::Vector3 restPoint; // holding point, seat-local; z the sitter's local depth
    engine::Ref<IObject> child;
    engine::Ref<engine::Animator> animator;

protected:
    // Steps 3 to 5 of a sitting: parent to the seat and move to the holding point.
    void Seat(IObject* interactee);
    bool sitting = false; // the last frame had a sitter
    // A record handed over before registration.
    ChildRecords::Waiting waiting;
};

// A seat for one object; getting up resets nothing and fires nothing.
class IOSmallTable : public IOChair {
    ENGINE_COMPONENT(IOSmallTable, IOChair)
public:
    // The chair's, and GROUNDSURFACE and GAP in the filter.
    void Init() override;
    void OnChildRemoved(IEntity* child) override;
    // The movable object's selection, then the main collider back on.
    void OnSelected() override;
};

// A chair that plays "anim1" and loops its vibration sound while taken, "anim0" and silence after.
class IOAnimatedChair : public IOChair {
    ENGINE_COMPONENT(IOAnimatedChair, IOChair)
public:
    // The chair's; the own animator as anim; a new audio source of its own.
    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    void OnChildRemoved(IEntity* child) override;

    engine::Ref<engine::Animator> anim;
    AudioObject VibrationSound;
    engine::Ref<engine::AudioSource> audioS;
};

// Takes anything, any number of things, and keeps no record of them; "flush" at every departure.
class SpaceToilet : public IOChair {
    ENGINE_COMPONENT(SpaceToilet, IOChair)
public:
    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    void OnChildRemoved(IEntity* child) override;

    engine::Ref<engine::Animator> _animator;
};

namespace Seats {
// True when candidate is entity itself or one of its ancestors: holding it would make a loop.
bool IsSelfOrAncestor(const IEntity* entity, const IObject* candidate);
// The holding point minus the thing's RestPoint offset (when it has one), at the point's depth.
engine::Vector3 HoldingTarget(engine::Vector3 point, const IObject* thing);
} // namespace Seats
