/*
 * Runs the door as a cycle through states, where index 0 is closed and any other index is open.
 * Taps, accepted drops and the end of the cooking wait all go through TryPlayAnimation, which
 * steps the door once and starts cooking if it has just closed on raw food. What lies inside is
 * read from the direct children each time, so objects must be parented to the oven before the door
 * is stepped. The child callbacks put cooked food on a plate and switch the touch box back on.
 */
#include "objects/kitchen/IOOven.h"

#include "objects/food/IOEatableAdvanced.h"
#include "objects/kitchen/IOPlateSimple.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(IOOven, ENGINE_FIELD(holdPoint) ENGINE_FIELD(states) ENGINE_FIELD(animObject) ENGINE_FIELD(stillObject)
                            ENGINE_FIELD(platePrefab) ENGINE_FIELD(currentState) ENGINE_FIELD(openColliderOffset)
                                ENGINE_FIELD(openColliderSize))

namespace {
// Null when the touch collider is missing or is not a box; callers then leave offset and size
// alone.
engine::BoxCollider2D* Box(const IObject& oven) { return dynamic_cast<engine::BoxCollider2D*>(oven.TouchCollider()); }
} // namespace

void IOOven::Init() {
    id = ID::OVEN;
    if (engine::BoxCollider2D* main = MainCollider()) main->SetEnabled(false);
    anim = animObject ? animObject->GetComponent<engine::Animator>() : nullptr;
    // The closed box is whatever the scene gives the touch collider, so it must be read before
    // SetAllActive first overwrites it with the open one.
    if (engine::BoxCollider2D* box = Box(*this)) {
        closeColliderOffset = box->offset;
        closeColliderSize = box->size;
    }
}

bool IOOven::OnTap(engine::Vector2, int) {
    TryPlayAnimation();
    return true;
}

bool IOOven::IsEatablePresent() const {
    for (engine::Transform* t : GetTransform()->Children())
        if (t->GetSceneObject()->GetComponent<IOEatableAdvanced>()) return true;
    return false;
}

// Cooked food is skipped, so closing the door on it does not cook it a second time.
IOEatableAdvanced* IOOven::RawFoodInside() const {
    for (engine::Transform* t : GetTransform()->Children())
        if (auto* food = t->GetSceneObject()->GetComponent<IOEatableAdvanced>(); food && !food->Prepared()) return food;
    return nullptr;
}

IOPlateSimple* IOOven::getPlate() const {
    for (engine::Transform* t : GetTransform()->Children())
        if (auto* plate = t->GetSceneObject()->GetComponent<IOPlateSimple>()) return plate;
    return nullptr;
}

void IOOven::SetTouchCollider(engine::Vector2 offset, engine::Vector2 size) {
    if (engine::BoxCollider2D* box = Box(*this)) {
        box->SetOffset(offset);
        box->SetSize(size);
    }
}

void IOOven::EnableTouchCollider(bool status) {
    if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(status);
}

void IOOven::SetAllActive(bool status) {
    // The open box is set for either status. When cooking starts the touch collider has just been
    // disabled, so its size does not matter until it is enabled again.
    SetTouchCollider(openColliderOffset, openColliderSize);
    if (engine::BoxCollider2D* main = MainCollider()) main->SetEnabled(status);
    if (stillObject) stillObject->SetActive(status);
    if (animObject) animObject->SetActive(!status);
}

void IOOven::TryPlayAnimation() {
    if (IOPlateSimple* plate = getPlate()) {
        const auto& onPlate = plate->Child();
        // created is true from the start of cooking until the door first opens on the cooked
        // plate. That one call passes and clears it; later calls return here while the plate stays
        // inside.
        if (!onPlate.empty() && onPlate.front() && onPlate.front()->Prepared()) {
            if (!created) return; // presenting the plate until it is taken out
            created = false;
        }
    }
    const int count = static_cast<int>(states.size());
    // With two states the index runs 0, 1, 0. With an empty list it only grows, so from 0 it never
    // comes back to 0 and the cooking part below is not reached.
    currentState = count > 0 ? (currentState + 1) % count : currentState + 1;
    for (int i = 0; i < count; ++i)
        if (states[static_cast<size_t>(i)]) states[static_cast<size_t>(i)]->SetActive(i == currentState);
    if (currentState != 0) {
        SetAllActive(true);
        // An open oven takes taps: with no plate a destroyed food never left it to switch the box back on.
        EnableTouchCollider(true);
        return;
    }
    SetTouchCollider(closeColliderOffset, closeColliderSize);
    if (engine::BoxCollider2D* main = MainCollider()) main->SetEnabled(false);
    // What lies in the oven now, not a food remembered from an earlier drop that may be gone.
    IOEatableAdvanced* food = RawFoodInside();
    if (!food) return;
    eatable = food;
    created = true;
    EnableTouchCollider(false);
    SetAllActive(false);
    // Without an animator sec stays 0, and both the food and the door get a zero time.
    float sec = 0;
    if (engine::Animator* animator = anim.Get()) {
        animator->Play("Fryingmachine");
        sec = animator->GetCurrentClipLength(0);
    }
    food->PrepareEatable(sec);
    StartRoutine(Wait(sec));
}

// If a tap has already opened the door on the cooked plate, created is false, and the call made
// here stops at the presenting test while that plate is still inside.
engine::Routine IOOven::Wait(float sec) {
    co_await engine::WaitForSeconds(sec);
    TryPlayAnimation();
}

bool IOOven::OnHandleInteractee(IObject* interactee) {
    // Both tests are needed: IsEatablePresent sees only direct children, so food on a plate inside
    // is caught by getPlate, which also blocks on an empty plate.
    if (!interactee || IsEatablePresent() || getPlate()) return false;
    if (auto* food = dynamic_cast<IOEatableAdvanced*>(interactee)) {
        if (food->Prepared()) return false;
        eatable = food;
        food->SetParent(this, nullptr);
        food->MoveTo(holdPoint, nullptr, true);
        // The food is already a child here, so RawFoodInside finds it when the step from open (1)
        // to closed (0) starts the cooking.
        TryPlayAnimation();
        return true;
    }
    if (interactee->id != ID::SIMPLE_PLATE) return false;
    auto* plate = dynamic_cast<IOPlateSimple*>(interactee);
    // Only the first food decides: a plate holding raw then cooked is taken, one holding cooked
    // then raw is refused.
    IOEatableAdvanced* first = plate && !plate->Child().empty() ? plate->Child().front().Get() : nullptr;
    if (!first || first->Prepared()) return false;
    eatable = first;
    // The food must leave the plate before the plate is destroyed, or it would go with it.
    first->SetParent(this, nullptr);
    plate->DestroySceneObject(); // with whatever else lies on it
    first->MoveTo(holdPoint, nullptr, true);
    TryPlayAnimation();
    return true;
}

void IOOven::OnChildAttached(IEntity* child) {
    if (!platePrefab) return;
    auto* food = dynamic_cast<IOEatableAdvanced*>(child);
    // Raw food being dropped in also arrives here and must not get a plate.
    if (!food || !food->Prepared()) return;
    IOPlateSimple* original = platePrefab->GetComponent<IOPlateSimple>();
    if (!original) {
        engine::Log::Warning("IOOven: the plate template of " + GetSceneObject()->Name() + " carries no plate");
        return;
    }
    IOPlateSimple* plate = engine::World::Instantiate(original, GetTransform());
    if (!plate) return;
    plate->GetSceneObject()->SetName(original->GetSceneObject()->Name());
    // Makes OnDump destroy this plate instead of regenerating it.
    plate->isSpawned = true;
    plate->SetParent(this, nullptr);
    plate->SetLocalPosition(holdPoint);
    if (InteractiveSystem* system = GetISystem()) plate->SetISystem(system);
    // Moves the food from the oven to the plate, so it stops being a direct child of the oven.
    plate->PlaceEatable(food);
}

void IOOven::OnChildRemoved(IEntity* child) {
    if (dynamic_cast<IOEatableAdvanced*>(child)) EnableTouchCollider(true);
    else if (dynamic_cast<IOPlateSimple*>(child)) created = false;
}
