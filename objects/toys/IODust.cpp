/*
 * Registers the dust marker, with no template fields to fill.
 */
#include "objects/toys/IODust.h"

ENGINE_REGISTER(IODust)
