/*
 * Enters an object and its touch collider in the system's registries, takes them out again, and
 * supplies the object's key and depth order.
 */
#include "core/IObject.h"

#include "core/InteractiveSystem.h"

ENGINE_REGISTER(IObject)

void IObject::OnRegistered() {
    InteractiveSystem* system = GetISystem();
    if (!system) return;
    system->RegisterIObject(this);
    if (engine::Collider2D* touch = TouchCollider()) system->RegisterTouchCollider(touch, this);
}

void IObject::OnUnRegistered() {
    InteractiveSystem* system = GetISystem();
    if (!system) return;
    system->UnRegisterIObject(this);
    // Removal goes by the collider set now, so it must still be the one that was registered.
    if (engine::Collider2D* touch = TouchCollider()) system->UnRegisterTouchCollider(touch);
}

// An object at z 2 compared with one at z 5 gives 1, so the one at 5 sorts first.
int IObject::CompareTo(const IObject* other) const {
    float z = GetTransform()->Position().z;
    float otherZ = other->GetTransform()->Position().z;
    if (otherZ > z) return 1;
    if (otherZ < z) return -1;
    return 0;
}

int IObject::GetTouchableInstanceID() const {
    engine::Collider2D* touch = TouchCollider();
    return touch ? touch->GetInstanceID() : EMPTY;
}
