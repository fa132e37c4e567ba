/*
 * Registers the drawer's component type with its visibility state as the reflected field.
 */
#include "core/ports/SceneCreatorPalette.h"

ENGINE_REGISTER(SceneCreatorPalette, ENGINE_FIELD(IsShowing))
