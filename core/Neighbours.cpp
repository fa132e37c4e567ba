/*
 * Registers the neighbour types with reflection. The nested MonsterHouse::IETable uses the named
 * form, which takes an identifier without colons beside the qualified name.
 */
#include "core/Neighbours.h"

ENGINE_REGISTER(PaletteObject)
ENGINE_REGISTER(CharacterBehaviour)
ENGINE_REGISTER(Mannequin)
ENGINE_REGISTER(AnimationSelector)
ENGINE_REGISTER(BatchPaletteContent)
ENGINE_REGISTER(CharacterPalette, ENGINE_FIELD(IsShowing) ENGINE_FIELD(animationSelector) ENGINE_FIELD(content))
ENGINE_REGISTER(SceneCreatorPalette, ENGINE_FIELD(IsShowing))
ENGINE_REGISTER_NAMED(MonsterHouse::IETable, "MonsterHouse::IETable", MonsterHouse_IETable)
