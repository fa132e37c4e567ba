/*
 * Cuts a food the knife hovers over: TryStartCut tests it and starts one timed routine, which
 * swaps the knife for its animation and then calls ProcessCutting. playingAnim lets one cut run at
 * a time and is cleared when the routine ends.
 */
#include "objects/kitchen/IOKnife.h"

#include "objects/food/IOEatableAdvanced.h"

#include "engine/anim/Animator.h"

ENGINE_REGISTER(IOKnife, ENGINE_FIELD(knife) ENGINE_FIELD(knifeAnim))

void IOKnife::Init() {
    IOSimple::Init();
    id = ID::KNIFE;
    onReleaseFilter.AddInteractors({ID::EATABLE});
}

void IOKnife::TryStartCut(IEntity* interactor) {
    if (playingAnim) return;
    auto* food = dynamic_cast<IOEatableAdvanced*>(interactor);
    if (!food || !food->Cutable()) return;
    // Set here as well as in the routine, so the guard holds from the moment the cut is accepted.
    playingAnim = true;
    StartRoutine(TryPlayAnimation(food));
}

bool IOKnife::OnHoverEnter(IEntity* interactor) {
    TryStartCut(interactor);
    // Any food counts as a valid hover, even one that cannot be cut now.
    return IObject::OnHoverEnter(interactor) || (interactor && interactor->id == ID::EATABLE);
}

bool IOKnife::OnHover(IEntity* interactor) {
    // Tried on every hover too, so a food that becomes cuttable under a resting knife is cut
    // without a new entry.
    TryStartCut(interactor);
    return IObject::OnHover(interactor);
}

engine::Routine IOKnife::TryPlayAnimation(IOEatableAdvanced* eatableInteractor) {
    engine::Ref<IOEatableAdvanced> food(eatableInteractor);
    playingAnim = true;
    // Off for the whole animation, so another knife cannot start on the same food.
    eatableInteractor->SetCutable(false);
    if (knife) knife->SetActive(false);
    // Stays 0 without an animation object or animator, and the cut then follows with no added
    // time.
    float length = 0;
    if (knifeAnim) {
        knifeAnim->SetActive(true);
        if (auto* animator = knifeAnim->GetComponent<engine::Animator>()) length = animator->GetCurrentClipLength(0);
    }
    co_await engine::WaitForSeconds(length);
    if (knifeAnim) knifeAnim->SetActive(false);
    if (knife) knife->SetActive(true);
    // Eaten or thrown away during the cut: the handle reads empty, or the food is away respawning.
    if (IOEatableAdvanced* cut = food.Get(); cut && !cut->IsRespawning()) cut->ProcessCutting();
    playingAnim = false;
}
