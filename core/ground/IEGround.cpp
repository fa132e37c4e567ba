/*
 * Maps an object's height on the floor to a z value. Init prepares the collider and `startZ`, on
 * which both handlers rely; one sets the depth at once, the other moves the object to a hit point.
 */
#include "core/ground/IEGround.h"

#include "core/ground/IEMainGround.h"

#include "engine/base/Easing.h"
#include "engine/base/Time.h"

ENGINE_REGISTER(IEGround, ENGINE_FIELD(width) ENGINE_FIELD(height) ENGINE_FIELD(depth))

void IEGround::Init() {
    id = ID::GROUND;
    // Must come before SetSize below, which replaces the collider size measured here.
    if (depth <= 0) depth = Top() - Bottom();
    startZ = GetTransform()->Position().z - depth;
    if (engine::BoxCollider2D* box = MainCollider()) {
        box->SetSize({width, height});
        box->SetOffset({0, 0});
    }
}

// With startZ 6, depth 4 and height 8, a bottom 2 above the ground's bottom gives 6 + 4 * 2 / 8 =
// 7. Nothing is clamped, and height must not be zero.
float IEGround::GetZOrder(float bottom) const { return startZ + depth * (bottom - Bottom()) / height; }

bool IEGround::OnHandleInteractee(IObject* interactee) {
    if (!interactee) return false;
    float b = interactee->Bottom();
    if (b < Bottom() && !dynamic_cast<const IEMainGround*>(this)) return false;
    engine::Vector3 p = interactee->Position();
    interactee->SetPosition({p.x, p.y, GetZOrder(b)});
    return true;
}

bool IEGround::OnHandleInteracteeFromTop(IObject* interactee, engine::Vector3 raycastPoint) {
    if (!interactee) return false;
    engine::Vector3 target = interactee->PositionAfterSettingBottom(raycastPoint.y);
    // The depth of where the object will stand, not of where it is now.
    float z = startZ + depth * (target.y - Bottom()) / height;
    engine::EasingFunction curve =
        interactee->Bottom() < Bottom() ? engine::Easing::Linear : engine::Easing::EaseOutBounce;
    interactee->MoveTo({target.x, target.y, z}, LerpFunction::GetLerpFunction(curve, engine::Time::DeltaTime()), false);
    return true;
}
