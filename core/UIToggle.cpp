/*
 * Registers UIToggle, an abstract component, with the engine's reflection.
 */
#include "core/UIToggle.h"

ENGINE_REGISTER(UIToggle)
