#pragma once
// A toilet: a seat with the chair's kind that flushes at every departure and flushes away a tissue
// dropped into it. What falls onto it from above settles at its foot, in front of it. Unlike a chair
// it adds nothing to the movable object's record: what sits on it is not saved.
#include "core/interaction/IObject.h"

#include "engine/anim/Animator.h"

#include <string>

class IOToilet : public IObject {
    ENGINE_COMPONENT(IOToilet, IObject)
public:
    // Kind CHAIR, filter {GROUND, WALL, BOUNDARIES, GAP}, the own animator, the flush key resolved.
    void Init() override;
    // Refuses when taken; a reserved toilet takes only characters and tissues. A tissue is thrown
    // away with a flush and the toilet stays free; anything else sits down as on a chair.
    bool OnHandleInteractee(IObject* interactee) override;
    // A thing whose bottom is not below the toilet's drops to the toilet's bottom, one unit in front.
    bool OnObstructInteractee(IObject* interactee) override;
    // Every departure flushes: the flush sound, "idle" and "PlayFlush".
    void OnChildRemoved(IEntity* child) override;
    // A static toilet cannot be picked up.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    // Notices a sitter destroyed on the seat and flushes as at a departure.
    void IUpdate() override;

    bool ISChild() const { return child.Get() != nullptr; }
    IObject* Child() const { return child.Get(); }

    bool characterOnly = false;
    engine::Vector3 restPoint;
    engine::Ref<IObject> child;
    engine::Ref<engine::Animator> animator;  // seat triggers
    engine::Ref<engine::Animator> animator1; // the flush animation
    std::string sound2 = "toilet flush";     // the default flush key
    std::string flushSound;

private:
    bool sitting = false;
};
