/*
 * Sets a baby up in place of the character's Init, without calling it, and after scene placement
 * sends a standing baby through the normal release.
 */
#include "characters/entity/BabyCharacterBehaviour.h"

#include "characters/entity/CharacterState.h"

#include "core/util/TransformExtension.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(BabyCharacterBehaviour)

void BabyCharacterBehaviour::Init() {
    id = ID::BABY_CHARACTER;
    if (!animator)
        if (engine::Transform* rig = TransformExtension::FindChildIncludingInactive(GetTransform(), "Rig"))
            animator = rig->GetSceneObject()->GetComponent<engine::Animator>();
    sortingGroup = GetSceneObject()->GetComponent<engine::SortingGroup>();
    // With no parts the inherited loops over them do nothing; records that FromJSON kept for parts
    // are dropped too.
    parts.clear();
    partsData = nullptr;
    onReleaseFilter.AddInteractors({ID::CHARACTER_PALETTE, ID::WALL, ID::GROUND, ID::CHAIR, ID::BED, ID::TRAMPOLINE,
                                    ID::SLIDE, ID::BOUNDARIES, ID::CHARACTER_SCAN_MACHINE, ID::COUNTER_SURFACE,
                                    ID::CHARACTER_HAND, ID::GAP});
    StartStates();
    RandomiseIdlePhase();
}

void BabyCharacterBehaviour::PlaceInsideScene(const engine::Json& node) {
    CharacterBehaviour::PlaceInsideScene(node);
    if (CurrentStateName() != CharacterState::STAND) return;
    LateExec([this] {
        // Asked when the delayed call runs, as the baby may have gone into the palette by then.
        if (!inPalette) OnReleased();
    });
}
