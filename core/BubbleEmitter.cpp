/*
 * Registers BubbleEmitter, an abstract component, with the engine's reflection.
 */
#include "core/BubbleEmitter.h"

ENGINE_REGISTER(BubbleEmitter)
