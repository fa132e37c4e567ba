/*
 * Registers the arrow button with the engine, listing no fields.
 */
#include "objects/drone/JoystickButtonEvent.h"

ENGINE_REGISTER(JoystickButtonEvent)
