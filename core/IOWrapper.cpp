/*
 * Registers IOWrapper with reflection; it lists no fields of its own.
 */
#include "core/IOWrapper.h"

ENGINE_REGISTER(IOWrapper)
