#pragma once
// A fixed one-glass slot, as in a juice machine: it takes one glass at its holding point (minus the
// glass's rest offset) and fills what it holds from a liquid source.
#include "core/interaction/IEntity.h"

#include "engine/base/Math.h"

class IOGlass;
class ILiquidFiller;

class IEMugHolder : public IEntity {
    ENGINE_COMPONENT(IEMugHolder, IEntity)
public:
    // Kind MUG_HOLDER.
    void Init() override;
    // Takes a glass when free: parented and moved (locally) to holdPoint minus its rest offset.
    bool OnHandleInteractee(IObject* interactee) override;
    // A glass taken out leaves nothing to undo.
    void OnChildRemoved(IEntity* child) override {}
    // True while a direct child carries a movable object.
    virtual bool IsOccupied() const;
    // The holder's main collider and the touch colliders of the glasses in it.
    void EnableColliders(bool status);
    // Raises and colours every glass in the holder. The source is found on juice or its parents, or,
    // without juice, in the movable object that encloses the holder (the machine), that object included.
    void FillGlass(engine::Transform* juice = nullptr);

    // The glasses directly in the holder.
    std::vector<IOGlass*> Glasses() const;

    engine::Vector3 holdPoint;
};
