#pragma once
// The monster house's tap door. For now it is the tap-state object as it stands (currentState, 0
// closed and 1 open for a two-state door, and the inherited UpdateState); the monster house's pack
// gives it its own look. The secret places hold one as the door they open.
#include "objects/taps/IOSimpleTap.h"

namespace MonsterHouse {

class IOAnimatedDoor : public IOSimpleTap {
    ENGINE_COMPONENT(IOAnimatedDoor, IOSimpleTap)
};

} // namespace MonsterHouse
