/*
 * Registers the palette's page without fields and the palette with three.
 */
#include "core/ports/CharacterPalette.h"

ENGINE_REGISTER(BatchPaletteContent)
ENGINE_REGISTER(CharacterPalette, ENGINE_FIELD(IsShowing) ENGINE_FIELD(animationSelector) ENGINE_FIELD(content))
