/*
 * Takes objects onto a plate, keeps an ordered list of the advanced foods on it, and saves and
 * restores its contents. Drops and the oven both go through PlaceEatable, while restoring parents
 * objects directly at their saved positions. In each case the child list is kept up by the attach
 * and detach callbacks, not by the code that places the object.
 */
#include "objects/kitchen/IOPlateSimple.h"

#include "core/interaction/ChildRecords.h"

#include "objects/food/IOEatableAdvanced.h"

#include "core/interaction/InteractiveSystem.h"

#include <algorithm>

ENGINE_REGISTER(IOPlateSimple, ENGINE_FIELD(baseLine) ENGINE_FIELD(isSpawned) ENGINE_FIELD(isPlateStack) ENGINE_FIELD(multiples))

void IOPlateSimple::Init() {
    IOSimple::Init();
    id = ID::SIMPLE_PLATE;
    // Food attached before this point drops out of the list, so Init has to come before any food
    // arrives.
    child.clear();
    onReleaseFilter.AddInteractors({ID::OVEN, ID::EATABLE});
    if (isPlateStack) onReleaseFilter.AddInteractors({ID::SIMPLE_PLATE});
}

bool IOPlateSimple::OnHandleInteractee(IObject* interactee) {
    // An equal bottom is accepted; only an object reaching lower than the plate is refused.
    if (!interactee || interactee->Bottom() < Bottom()) return false;
    // The test looks for food already here, not at what is arriving: a plate with food refuses a
    // glass too, while a plate with only a glass still takes food.
    if (!multiples)
        for (engine::Transform* t : GetTransform()->Children())
            if (t->GetSceneObject()->GetComponent<IOEatable>()) return false;
    PlaceEatable(interactee);
    return true;
}

// The object must not be null. Only the height is taken from the computed position; x comes from
// baseLine. With an unscaled plate at y 2 and baseLine.y 0.1 the floor is 2.1, and an object whose
// origin is 0.3 above its bottom ends at local y 0.4.
void IOPlateSimple::PlaceEatable(IObject* eatable) {
    const float floor = GetTransform()->TransformPoint(baseLine).y;
    eatable->SetParent(this, nullptr);
    eatable->SetLocalPosition(baseLine);
    engine::Vector3 local = GetTransform()->InverseTransformPoint(eatable->PositionAfterSettingBottom(floor));
    eatable->MoveTo({baseLine.x, local.y, baseLine.z - 0.01f}, nullptr, true);
}

void IOPlateSimple::OnChildAttached(IEntity* entity) {
    IOSimple::OnChildAttached(entity);
    auto* food = dynamic_cast<IOEatableAdvanced*>(entity);
    if (!food) return;
    if (std::none_of(child.begin(), child.end(), [&](const auto& c) { return c.Get() == food; })) child.emplace_back(food);
}

void IOPlateSimple::OnChildRemoved(IEntity* entity) {
    IOSimple::OnChildRemoved(entity);
    auto* food = dynamic_cast<IOEatableAdvanced*>(entity);
    if (!food) return;
    // Only the entry for this food goes. An entry whose food no longer exists matches nothing
    // here, so readers of the list must test each reference.
    std::erase_if(child, [&](const auto& c) { return c.Get() == food; });
}

bool IOPlateSimple::OnDump() {
    if (isSpawned) DestroySceneObject();
    else StartRoutine(Regenerate());
    return true;
}

engine::Json IOPlateSimple::ToJSON(engine::Json node) {
    node = IOSimple::ToJSON(std::move(node));
    if (!node.is_object()) node = engine::Json::object();
    node["name"] = GetSceneObject()->Name();
    engine::Json children = ChildRecords::OfParts<IEntity>(GetSceneObject());
    // Records not yet read are written out again, so saving before registration does not lose what
    // the plate holds.
    waiting.AppendChildrenTo(children);
    node[ChildRecords::kChildren] = std::move(children);
    return node;
}

void IOPlateSimple::OnRegistered() {
    // Registration comes first, because rebuilding the children needs the interactive system.
    IOSimple::OnRegistered();
    waiting.Read(*this);
}

void IOPlateSimple::FromJSON(const engine::Json& node) {
    IOSimple::FromJSON(node);
    const engine::Json& children = engine::json::Get(node, ChildRecords::kChildren);
    if (!children.is_array() || waiting.Keep(*this, node)) return;
    ChildRecords::Rebuild(GetISystem(), children, [this](IObject* object, const engine::Json& entry) {
        // The rebuild let it go where it was made, and whatever took it there moves it away: it stays
        // exactly where it was saved instead.
        object->StopAllRoutines();
        // The saved position is applied before parenting, so it is not relative to the plate.
        object->SetPosition({engine::json::AsFloat(engine::json::Get(entry, "pos_x")),
                             engine::json::AsFloat(engine::json::Get(entry, "pos_y")),
                             engine::json::AsFloat(engine::json::Get(entry, "pos_z"))});
        object->SetParent(this, nullptr);
        // Comes last, so that a plate stacked on this one is in place before it rebuilds its own
        // contents.
        object->FromJSON(entry);
    });
}
