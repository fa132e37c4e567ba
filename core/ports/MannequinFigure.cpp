/*
 * Registers the preview figure's base component, with no fields of its own.
 */
#include "core/ports/MannequinFigure.h"

ENGINE_REGISTER(MannequinFigure)
