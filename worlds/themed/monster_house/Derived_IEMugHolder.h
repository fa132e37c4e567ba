#pragma once
// The ice-cream machine's slot: one glass or one ice cream. Its record names it and its world place
// and holds the glass in it (an ice cream in it is not kept), which comes back into the slot.
#include "objects/liquids/IEMugHolder.h"

#include "core/interaction/IObject.h"

namespace MonsterHouse {

class Derived_IEMugHolder : public IEMugHolder {
    ENGINE_COMPONENT(Derived_IEMugHolder, IEMugHolder)
public:
    // When free, takes a glass or an ice cream: parented, moved (locally) to holdPoint minus its rest
    // offset.
    bool OnHandleInteractee(IObject* interactee) override;
    // {"name", "pos" [x, y, z], "rot" [x, y, z, w]} in world space, and "IOGlass" with the glass's
    // record when one is in the slot.
    engine::Json ToJSON(engine::Json node) override;
    // Rebuilds the glass of "IOGlass" into the slot; the other keys are not read.
    void FromJSON(const engine::Json& node) override;
    // True while a direct child carries a movable object, which is kept in iObj.
    bool IsOccupied() const override;

    // What the last occupancy test found.
    mutable engine::Ref<IObject> iObj;
};

} // namespace MonsterHouse
