/*
 * Registers NoInteractionWall with reflection; it lists no fields.
 */
#include "core/NoInteractionWall.h"

ENGINE_REGISTER(NoInteractionWall)
