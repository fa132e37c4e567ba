/*
 * Registers the palette object and the character derived from it, both without fields.
 */
#include "core/ports/PaletteObject.h"

ENGINE_REGISTER(PaletteObject)
ENGINE_REGISTER(CharacterBehaviour)
