/*
 * Finds the animation selector among its children once a scene has loaded, unless one is set
 * already, and completes without waiting.
 */
#include "characters/palette/StandInPalette.h"

#include "core/interaction/ID.h"

ENGINE_REGISTER(StandInCharacterPalette)

void StandInCharacterPalette::Init() { id = ID::CHARACTER_PALETTE; }

engine::Routine StandInCharacterPalette::OnSceneLoaded(InteractiveSystem* iSystem, engine::Json configData) {
    if (!animationSelector) animationSelector = GetComponentInChildren<AnimationPicker>(true);
    co_return;
}
