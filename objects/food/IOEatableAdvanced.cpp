/*
 * Turns one food into another: cutting, cooking and combining all start InstantiateObject, which
 * hides the food, places a product made from a template and, in a late callback, destroys the used
 * food or sends it away through ChangePosition. The spawnable flag picks between those two ends.
 * respawning is set for the whole of ChangePosition, and TryDestroyEatable, the late callback and
 * ToJSON read it, so a food already away is not sent away again and is saved at its start. IsMatch
 * leaves its result in index, which OnHandleInteractee reads straight afterwards.
 */
#include "objects/food/IOEatableAdvanced.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(IOEatableAdvanced,
                ENGINE_FIELD(cuttedPrefab) ENGINE_FIELD(preparedEatablePrefab) ENGINE_FIELD(processedEatable)
                    ENGINE_FIELD(juiceColor) ENGINE_FIELD(eatableColor) ENGINE_FIELD(spawnable) ENGINE_FIELD(cutable)
                        ENGINE_FIELD(prepared) ENGINE_FIELD(cutted) ENGINE_FIELD(deltaPosForChangePosition))

namespace {
constexpr int kKitchenFilter[] = {ID::CHOPPING_PAD, ID::JUICER, ID::OVEN, ID::EATABLE, ID::SIMPLE_PLATE};

// Two fields name the same template when they hold the same asset, or templates of the same guid (a
// template loaded twice).
bool SameTemplate(const std::shared_ptr<engine::Prefab>& a, const std::shared_ptr<engine::Prefab>& b) {
    // Two unset fields are not the same template, so an empty entry in one food's list cannot
    // match an empty entry in another's.
    if (!a || !b) return false;
    if (a == b) return true;
    IEntity* ea = a->GetComponent<IEntity>();
    IEntity* eb = b->GetComponent<IEntity>();
    // Templates without a guid match by pointer only; otherwise two unrelated ones with empty
    // guids would count as equal.
    return ea && eb && !ea->PrefabGuid().empty() && ea->PrefabGuid() == eb->PrefabGuid();
}
} // namespace

void IOEatableAdvanced::Init() {
    IOEatable::Init();
    onReleaseFilter.AddInteractors(kKitchenFilter);
    // Emptied first, so that running the set-up again does not list the renderers twice.
    spriteRenderers.clear();
    for (engine::SpriteRenderer* r : GetComponentsInChildren<engine::SpriteRenderer>(true)) spriteRenderers.emplace_back(r);
    const bool juiceSet = !IsDefaultColor(juiceColor);
    const bool colourSet = !IsDefaultColor(eatableColor);
    // A juice colour alone also serves as the food colour and admits the food to the pot: juice
    // (1, 0, 0, 1) with an all-zero eatableColor gives eatableColor (1, 0, 0, 1) and both flags
    // true. With both colours set, only juiceable is switched on here; with neither, both flags
    // keep their values.
    if (juiceSet) {
        juiceable = true;
        if (!colourSet) {
            eatableColor = juiceColor;
            interactableWithPot = true;
        }
    } else if (colourSet) {
        interactableWithPot = true;
    }
    eatableId = engine::Behaviour::GetInstanceID();
}

bool IOEatableAdvanced::IsDefaultColor(engine::Color color) {
    // Alpha counts too: opaque black (0, 0, 0, 1) is a colour that was set, and only four exact
    // zeros mean unset.
    return color.r == 0 && color.g == 0 && color.b == 0 && color.a == 0;
}

bool IOEatableAdvanced::IsMatch(IOEatableAdvanced* interactee) {
    if (!interactee) return false;
    // The other food's list is the outer loop, so its order decides when several products are
    // shared. With theirs {A, B} and mine {B, A}, A is found first and index ends at 1, its place
    // in this food's list.
    for (const auto& theirs : interactee->processedEatable) {
        index = 0;
        for (const auto& mine : processedEatable) {
            if (SameTemplate(theirs, mine)) return true;
            ++index;
        }
    }
    // 0 is also a valid position, so index means something only after a true result.
    index = 0;
    return false;
}

bool IOEatableAdvanced::OnHandleInteractee(IObject* interactee) {
    if (!interactee || interactee->id != ID::EATABLE) return false;
    auto* food = dynamic_cast<IOEatableAdvanced*>(interactee);
    // Besides itself, a food refuses one with an equal eatableId; Init gives each food its
    // instance id for this.
    if (!food || food == this || food->eatableId == eatableId) return false;
    if (!IsMatch(food)) return false;
    // A fixed food used up here goes back to its start like any other used-up fixed food, rather than
    // hanging where it was let go.
    food->TryDestroyEatable();
    // The true result of IsMatch guarantees that index lies inside processedEatable. This food is
    // the one replaced, so the product appears where it lies and not where the dropped one came
    // from.
    StartRoutine(InstantiateObject(processedEatable[static_cast<size_t>(index)], 0));
    return true;
}

bool IOEatableAdvanced::OnDump() {
    TryDestroyEatable();
    return true;
}

engine::Json IOEatableAdvanced::ToJSON(engine::Json node) {
    node = IOEatable::ToJSON(std::move(node));
    // ChangePosition has moved the food off by the delta, and a record with that place would
    // restore it out of reach. Coordinates are replaced only where the base class wrote them.
    if (respawning && node.is_object() && node.contains("pos_x")) {
        engine::Vector3 start = StartPosition();
        node["pos_x"] = engine::NumberText::FormatFloat(start.x);
        node["pos_y"] = engine::NumberText::FormatFloat(start.y);
        node["pos_z"] = engine::NumberText::FormatFloat(start.z);
    }
    return node;
}

void IOEatableAdvanced::ProcessCutting() {
    // Cleared before the replacement starts, because the product comes a frame later at the
    // earliest and the knife tests this flag until then.
    cutable = false;
    if (cuttedPrefab) StartRoutine(InstantiateObject(cuttedPrefab, 0));
}

void IOEatableAdvanced::PrepareEatable(float sec) {
    if (preparedEatablePrefab) StartRoutine(InstantiateObject(preparedEatablePrefab, sec));
    else StartRoutine(RespawnSameObject(sec));
}

engine::Routine IOEatableAdvanced::ActiveEatable(float sec) {
    // Run by the pad: the food may be gone when the wait ends.
    engine::Ref<IOEatableAdvanced> self(this);
    if (engine::BoxCollider2D* main = MainCollider()) main->SetEnabled(false);
    co_await engine::WaitForSeconds(sec);
    // After the wait, members are reached through the handle only, since this may point to a
    // destroyed food.
    IOEatableAdvanced* food = self.Get();
    if (!food) co_return;
    if (engine::BoxCollider2D* main = food->MainCollider()) main->SetEnabled(true);
    // Without a further cut form the food gets its collider back but stays uncuttable, which ends
    // a chain of cuts.
    if (food->cuttedPrefab) food->cutable = true;
}

void IOEatableAdvanced::TryDestroyEatable() {
    if (spawnable) DestroySceneObject();
    else if (!respawning) StartRoutine(ChangePosition());
}

void IOEatableAdvanced::enableRenderers() {
    for (auto& r : spriteRenderers)
        if (r) r->SetEnabled(true);
}

void IOEatableAdvanced::disableRenderers() {
    for (auto& r : spriteRenderers)
        if (r) r->SetEnabled(false);
}

void IOEatableAdvanced::SetShown(bool shown) {
    if (shown) enableRenderers();
    else disableRenderers();
    if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(shown);
}

// The template is taken by value, so the routine keeps it alive across the wait even if the field
// it came from changes.
engine::Routine IOEatableAdvanced::InstantiateObject(std::shared_ptr<engine::Prefab> prefab, float delay) {
    SetShown(false);
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    else co_await engine::WaitForNextFrame();

    IOEatableAdvanced* original = prefab ? prefab->GetComponent<IOEatableAdvanced>() : nullptr;
    // A food that has no system yet looks for one among its parents, as the product must be made
    // under a system's transform.
    InteractiveSystem* system = GetISystem() ? GetISystem() : GetComponentInParent<InteractiveSystem>(true);
    if (!original || !system) {
        engine::LogLine(engine::LogLevel::Warning) << "InstantiateObject: " << GetSceneObject()->Name()
                                                   << (original ? " has no interactive system" : ": the template is no advanced food");
        // On failure the food is shown again and kept, so it is not lost without a product.
        SetShown(true);
        co_return;
    }
    IOEatableAdvanced* product = engine::World::Instantiate(original, system->GetTransform());
    if (!product) {
        SetShown(true);
        co_return;
    }
    product->GetSceneObject()->SetName(original->GetSceneObject()->Name());
    // Marked before the product is given to a holder, because the chopping pad reads Cutted when a
    // child is attached to decide on the delay. A template used for both forms counts as prepared.
    if (SameTemplate(prefab, preparedEatablePrefab)) product->prepared = true;
    else if (SameTemplate(prefab, cuttedPrefab)) product->cutted = true;

    engine::Transform* own = GetTransform();
    if (IEntity* holder = Parent()) {
        // A cut product goes under the very transform that held the food (a container's slot).
        engine::Transform* under = product->cutted && own->Parent() ? own->Parent() : holder->GetTransform();
        product->GetTransform()->SetParent(under, false);
        product->SetLocalPosition(own->LocalPosition());
        product->SetParent(holder, under);
    } else {
        product->SetPosition(own->Position());
    }
    // Made here, so it belongs here: a fixed product used up comes back to this place, not to where it was made.
    product->SetStartPosition(product->Position());

    // The callback runs later, when the food may already be gone; the handle then reads empty and
    // only the product's registration is left to do.
    engine::Ref<IOEatableAdvanced> used(this);
    product->LateExec([product, used] {
        product->SetISystem();
        if (IOEatableAdvanced* food = used.Get()) {
            if (food->spawnable) food->DestroySceneObject();
            else if (!food->respawning) food->StartRoutine(food->ChangePosition());
        }
    });
}

engine::Routine IOEatableAdvanced::ChangePosition() {
    // Set before the first wait, so that any other call made during the absence already sees it.
    respawning = true;
    SetShown(true);
    // With the default delta (0, 100, 0), a food used up at (2, 3, 0) waits at (2, -97, 0). It was
    // made visible just before, so it needs no further showing on its return.
    SetPosition(Position() - deltaPosForChangePosition);
    SetParent(nullptr, nullptr);
    co_await engine::WaitForSeconds(RESPAWN_WAIT);
    SetPosition(StartPosition());
    // A cut or leaving the pad has cleared the flag, so a food with a cut form gets it back here.
    if (cuttedPrefab) cutable = true;
    respawning = false;
    // Comes last, so the release finds the food at its start and no longer marked as away.
    OnReleased();
}

engine::Routine IOEatableAdvanced::RespawnSameObject(float sec) {
    SetShown(false);
    co_await engine::WaitForSeconds(sec);
    SetShown(true);
}
