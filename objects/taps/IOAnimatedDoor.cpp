/*
 * Registers the namespaced door with the engine; its behaviour is all inherited.
 */
#include "objects/taps/IOAnimatedDoor.h"

ENGINE_REGISTER_NAMED(MonsterHouse::IOAnimatedDoor, "MonsterHouse::IOAnimatedDoor", MonsterHouse_IOAnimatedDoor)
