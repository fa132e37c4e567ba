/*
 * Registers the page and the drawer; camOffsetY and database stay out of the registered fields.
 */
#include "core/ports/CharacterDrawer.h"

ENGINE_REGISTER(PalettePage)
ENGINE_REGISTER(CharacterDrawer, ENGINE_FIELD(IsShowing) ENGINE_FIELD(animationSelector) ENGINE_FIELD(content))
