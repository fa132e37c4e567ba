/*
 * Registers the IODust component with the engine, listing no fields.
 */
#include "objects/IODust.h"

ENGINE_REGISTER(IODust)
