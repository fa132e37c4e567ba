#pragma once
// What the monster-house world fills: its table, which in create mode a furniture wrapper keeps, and
// what lies below it, registered.
#include "core/interaction/IEntity.h" // the table is an entity itself

namespace MonsterHouse {
class IETable : public IEntity {
    ENGINE_COMPONENT(IETable, IEntity)
};
} // namespace MonsterHouse
