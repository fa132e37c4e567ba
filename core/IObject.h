#pragma once
// An entity the child can pick up and move. So far it carries what the scene's registries rely on:
// its touch collider, which keys it, the farthest-first order and the release hook. The pointer
// protocol, drag, hover, motions and the drop resolution come with the movable-object work.
#include "core/IEntity.h"

class IObject : public IEntity {
    ENGINE_COMPONENT(IObject, IEntity)
public:
    // Joins the system's object and touch-collider registries.
    void OnRegistered() override;
    // Leaves both registries.
    void OnUnRegistered() override;

    // 1 when other lies farther from the camera (greater world z), -1 when nearer, else 0,
    // so that sorting puts the farthest first.
    virtual int CompareTo(const IObject* other) const;
    // The touch collider's instance id: the key in the object and touch-collider registries
    // (EMPTY without one).
    virtual int GetTouchableInstanceID() const;
    // The drop resolution; called directly it settles the object where it stands.
    virtual void OnReleased() {}

    // The collider hit-tested for touches.
    engine::Collider2D* TouchCollider() const { return touchCollider.Get(); }
    void SetTouchCollider(engine::Collider2D* collider) { touchCollider = collider; }

protected:
    engine::Ref<engine::Collider2D> touchCollider;
};
