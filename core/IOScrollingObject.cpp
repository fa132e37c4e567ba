/*
 * Registers IOScrollingObject with reflection, listing camPosition as its field.
 */
#include "core/IOScrollingObject.h"

ENGINE_REGISTER(IOScrollingObject, ENGINE_FIELD(camPosition))
