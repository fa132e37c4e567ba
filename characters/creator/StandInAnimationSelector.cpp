/*
 * Registers the picker, whose overrides do nothing, with the engine.
 */
#include "characters/creator/StandInAnimationSelector.h"

ENGINE_REGISTER(StandInAnimationSelector)
