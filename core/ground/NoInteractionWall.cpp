/*
 * Registers the component; its behaviour is defined inline in the class.
 */
#include "core/ground/NoInteractionWall.h"

ENGINE_REGISTER(NoInteractionWall)
