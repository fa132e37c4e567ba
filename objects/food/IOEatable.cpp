/*
 * Gives food its kind and the targets it can be released on.
 */
#include "objects/food/IOEatable.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IOEatable)
ENGINE_REGISTER(Banana)
ENGINE_REGISTER(PineApple)
ENGINE_REGISTER(Apple)

namespace {
constexpr int kEatableFilter[] = {ID::CHARACTER_MOUTH, ID::SIMPLE_PLATE, ID::FOUR_LEGGED_MOUTH};
constexpr int kPineAppleFilter[] = {ID::APPLE};
} // namespace

void IOEatable::Init() {
    // Runs first, so that the kind set below is the one that stays.
    IOSimple::Init();
    id = ID::EATABLE;
    onReleaseFilter.AddInteractors(kEatableFilter);
}

bool IOEatable::OnHoverEnter(IEntity* interactor) {
    // The mouth test is reached only when the base says no, and a null interactor then gives
    // false.
    return IObject::OnHoverEnter(interactor) || (interactor && interactor->id == ID::CHARACTER_MOUTH);
}

void IOEatable::OnConsume() { GetSceneObject()->SetActive(false); }

void PineApple::Init() {
    id = ID::PINEAPPLE;
    onReleaseFilter.AddInteractors(kPineAppleFilter);
}
