#pragma once
// The monster house's ladle stand: a fixed rack with slots, each holding one ladle or spatula, filled
// in slot order. A tool hung on it goes to its slot's point (less its grip) and back to its resting
// turn; a full stand refuses more. Its record holds the ladles hanging on it, which are hung again
// into free slots; spatulas are not written.
#include "worlds/themed/monster_house/HoldableLadle.h"

#include "core/interaction/IEntity.h"

#include <vector>

namespace MonsterHouse {

class IELadleStand : public IEntity {
    ENGINE_COMPONENT(IELadleStand, IEntity)
public:
    // Kind LADLE_STAND; one empty entry of ladles per slot point.
    void Init() override;
    // Takes a ladle or a spatula into the first free slot (one hanging here already into its own):
    // parented, moved (locally) to the slot's point less its grip, its resting turn; true. Full, or
    // anything else: false.
    bool OnHandleInteractee(IObject* interactee) override;
    // The slot that held the child is free again.
    void OnChildRemoved(IEntity* child) override;
    // Logs "<name> ToJSON()"; into node (or a new object): "name" and "children", the records of the
    // ladles directly under the stand.
    engine::Json ToJSON(engine::Json node) override;
    // Rebuilds each record of "children" and hangs it in the next free slot; a missing template is skipped.
    void FromJSON(const engine::Json& node) override;

    // True when a slot is free; the first free one is left in slot.
    bool IsSlotAvailable();

    std::vector<engine::Vector3> slots; // slot points, stand-local
    std::vector<engine::Ref<IEntity>> ladles; // what hangs in each slot (a HoldableLadle), or empty
    int slot = 0;
};

} // namespace MonsterHouse
