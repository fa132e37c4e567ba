#pragma once
// Small props that each change one thing of their base: a butterfly that stays where it is let go,
// salt and pepper that shake while carried, a soap bottle that merges, heavy shopping no hand can
// hold, a lake tap and a text object with nothing of their own.
#include "core/interaction/IOSimple.h"
#include "objects/taps/IOSimpleTap.h"

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"

class IOButterfly : public IOSimple {
    ENGINE_COMPONENT(IOButterfly, IOSimple)
public:
    // The plain set-up, its depth kept, kind BUTTERFLY and an empty filter: it is offered to nobody.
    void Init() override;
    // Only its depth comes back: it stays in the air where it was let go.
    void OnReleased() override;

    float origZ = 0;
};

class IOSaltPepper : public IOSimple {
    ENGINE_COMPONENT(IOSaltPepper, IOSimple)
public:
    // The plain set-up; the shaker's own animator.
    void Init() override;
    // Shakes ("anim1") while its finger drags it.
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    // Rests ("anim0"), then the drop resolution.
    void OnReleased() override;

    engine::Ref<engine::Animator> animator;
};

class IOSoapBottle : public IOSimpleTap {
    ENGINE_COMPONENT(IOSoapBottle, IOSimpleTap)
public:
    // The tap object's set-up, then the merge ingredient SOAP.
    void Init() override;
};

class IOHeavyShoppingObjects : public IOSimple {
    ENGINE_COMPONENT(IOHeavyShoppingObjects, IOSimple)
public:
    // The plain set-up without CHARACTER_HAND: too heavy for a hand.
    void Init() override;
};

class LakeTap : public IOSimple {
    ENGINE_COMPONENT(LakeTap, IOSimple)
public:
    engine::Ref<engine::ParticleSystem> waterTap; // set in content; nothing runs it
};

class TapText : public IObject {
    ENGINE_COMPONENT(TapText, IObject)
public:
    // Nothing: its kind id and filter are what its template carries.
    void Init() override {}
};
