/*
 * Adjusts small props by running the base set-up first and then overriding the kind, filter or
 * merge id it leaves, or by wrapping drag and release with an animation.
 */
#include "objects/props/SmallProps.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IOButterfly)
ENGINE_REGISTER(IOSaltPepper, ENGINE_FIELD(animator))
ENGINE_REGISTER(IOSoapBottle)
ENGINE_REGISTER(IOHeavyShoppingObjects)
ENGINE_REGISTER(LakeTap, ENGINE_FIELD(waterTap))
ENGINE_REGISTER(TapText)

void IOButterfly::Init() {
    IOSimple::Init();
    origZ = GetTransform()->Position().z;
    id = ID::BUTTERFLY;
    onReleaseFilter.Reset();
}

void IOButterfly::OnReleased() {
    // The base release is not called, so x and y stay as dropped and only z returns to the depth
    // read in Init.
    engine::Vector3 p = Position();
    SetPosition({p.x, p.y, origZ});
}

void IOSaltPepper::Init() {
    IOSimple::Init();
    // An animator set in content wins; the object's own is only the fallback.
    if (!animator) animator = GetSceneObject()->GetComponent<engine::Animator>();
}

IObject* IOSaltPepper::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    if (engine::Animator* a = animator.Get(); a && pointerId == DraggingPointerId()) a->Play("anim1");
    return IOSimple::OnPointerDrag(worldPoint, pointerId);
}

void IOSaltPepper::OnReleased() {
    if (engine::Animator* a = animator.Get()) a->Play("anim0");
    IOSimple::OnReleased();
}

void IOSoapBottle::Init() {
    IOSimpleTap::Init();
    MergeId = ID::MergeID::SOAP;
}

void IOHeavyShoppingObjects::Init() {
    IOSimple::Init();
    onReleaseFilter.RemoveInteractors({ID::CHARACTER_HAND});
}
