/*
 * Registers HoldPoint with its grip as a field; HoldableLadle is a plain interface and needs no
 * registration.
 */
#include "worlds/themed/monster_house/HoldableLadle.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(HoldPoint, "MonsterHouse::HoldPoint", MonsterHouse_HoldPoint, ENGINE_FIELD(holdPoint))

} // namespace MonsterHouse
