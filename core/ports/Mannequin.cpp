/*
 * Registers the preview figure's component type, which has no fields to list.
 */
#include "core/ports/Mannequin.h"

ENGINE_REGISTER(Mannequin)
