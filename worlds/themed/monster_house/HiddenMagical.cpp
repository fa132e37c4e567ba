/*
 * Ties a butterfly's visibility to the state of an animated door. Set-up, tap and restore each run
 * the door's own step first or around it, and the tap and the restore then bring the butterfly
 * into line with currentState.
 */
#include "worlds/themed/monster_house/HiddenMagical.h"

#include "engine/scene/SceneObject.h"

namespace Core::Systems::Hidden {

ENGINE_REGISTER_NAMED(HiddenMagical, "Core::Systems::Hidden::HiddenMagical", Core_Systems_Hidden_HiddenMagical,
                      ENGINE_FIELD(butterfly))

void HiddenMagical::Init() {
    if (engine::SceneObject* b = butterfly.Get()) b->SetActive(false);
    IOAnimatedDoor::Init();
    anim = butterfly ? butterfly->GetComponent<engine::Animator>() : nullptr;
}

bool HiddenMagical::OnTap(engine::Vector2 worldPos, int pointerId) {
    // Runs first because ShowButterfly reads the state that the door has after the tap.
    IOAnimatedDoor::OnTap(worldPos, pointerId);
    ShowButterfly();
    return true;
}

void HiddenMagical::FromJSON(const engine::Json& node) {
    IOAnimatedDoor::FromJSON(node);
    ShowButterfly();
}

void HiddenMagical::ShowButterfly() {
    engine::SceneObject* b = butterfly.Get();
    if (!b) return;
    // Only 0 and 1 decide; with any other state the butterfly stays as it was. It is made active
    // before its animation is started.
    if (currentState == 1) {
        b->SetActive(true);
        if (engine::Animator* a = anim.Get()) a->Play("anim1");
    } else if (currentState == 0) {
        b->SetActive(false);
    }
}

} // namespace Core::Systems::Hidden
