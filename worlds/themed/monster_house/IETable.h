#pragma once
// The monster house's table: a wall-like front that keeps its table tops. Something let go low over
// it (its bottom below the table's middle plus tableHalf) settles on the table's bottom line in front
// of it; anything higher is left to the table tops and what lies behind. Its record holds the records
// of its table tops, which come back to them by their order. A furniture wrapper in create mode keeps
// it and everything below it registered (the core knows it by its registered name).
#include "core/ground/IEWall.h"

namespace MonsterHouse {

class IETable : public IEWall {
    ENGINE_COMPONENT(IETable, IEWall)
public:
    // With its bottom between the table's bottom and its y + tableHalf, the object moves (landing
    // motion) to rest on the table's bottom at the table's z - depth; true. Otherwise false.
    bool OnHandleInteractee(IObject* interactee) override;
    // A new object: "name" and "children", the records of the table tops below it in hierarchy order.
    engine::Json ToJSON(engine::Json node) override;
    // Record i of "children" to table top i (given the table's system first); extra records are ignored.
    void FromJSON(const engine::Json& node) override;

    float tableHalf = 0; // how far above the table's position a dropped object still lands on it
};

} // namespace MonsterHouse
