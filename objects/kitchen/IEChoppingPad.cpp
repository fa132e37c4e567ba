/*
 * Holds a single food and ties its cuttable flag to lying on the pad: the attach hook switches it
 * on, at once or after a delay, and the remove hook switches it off. Saving writes the children as
 * records, and loading parents the rebuilt objects to the pad again.
 */
#include "objects/kitchen/IEChoppingPad.h"

#include "core/interaction/ChildRecords.h"

#include "objects/food/IOEatableAdvanced.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"

ENGINE_REGISTER(IEChoppingPad, ENGINE_FIELD(baseline) ENGINE_FIELD(delay))

void IEChoppingPad::Init() { id = ID::CHOPPING_PAD; }

bool IEChoppingPad::IsOccupied() const {
    // Looks at direct children only, and those without an IObject, such as plain decoration, do
    // not fill the pad.
    for (engine::Transform* child : GetTransform()->Children())
        if (child->GetSceneObject()->GetComponent<IObject>()) return true;
    return false;
}

bool IEChoppingPad::OnHandleInteractee(IObject* interactee) {
    auto* food = dynamic_cast<IOEatableAdvanced*>(interactee);
    // Objects of other kinds are refused as well, since the cast gives null for them.
    if (!food || IsOccupied()) return false;
    food->SetParent(this, nullptr);
    food->MoveTo(baseline, nullptr, true);
    return true;
}

void IEChoppingPad::OnChildAttached(IEntity* child) {
    auto* food = dynamic_cast<IOEatableAdvanced*>(child);
    if (!food) return;
    // Started on the pad and not on the food, so the wait goes on if the food is destroyed;
    // ActiveEatable checks for that. With a delay of 0.5, a fresh slice with a further cut form
    // can be cut half a second later.
    if (food->Cutted()) StartRoutine(food->ActiveEatable(delay));
    else food->SetCutable(true);
}

void IEChoppingPad::OnChildRemoved(IEntity* child) {
    // Also stops a food carried off the pad from being cut elsewhere.
    if (auto* food = dynamic_cast<IOEatableAdvanced*>(child)) food->SetCutable(false);
}

engine::Json IEChoppingPad::ToJSON(engine::Json node) {
    if (!node.is_object()) node = engine::Json::object();
    node["name"] = GetSceneObject()->Name();
    engine::Json children = ChildRecords::OfParts<IObject>(GetSceneObject());
    // Records still waiting for registration are written out too, so saving before they are read
    // does not drop them.
    waiting.AppendChildrenTo(children);
    node[ChildRecords::kChildren] = std::move(children);
    return node;
}

void IEChoppingPad::FromJSON(const engine::Json& node) {
    const engine::Json& children = engine::json::Get(node, ChildRecords::kChildren);
    // A record without a children array changes nothing. When Keep holds the record back,
    // OnRegistered has it read later.
    if (!children.is_array() || waiting.Keep(*this, node)) return;
    ChildRecords::Rebuild(
        GetISystem(), children,
        [this](IObject* object, const engine::Json& entry) {
            // The rebuild let it go where it was made, and whatever took it there moves it away: it
            // stays exactly where it was saved instead.
            object->StopAllRoutines();
            object->SetPosition({engine::json::AsFloat(engine::json::Get(entry, "pos_x")),
                                 engine::json::AsFloat(engine::json::Get(entry, "pos_y")),
                                 engine::json::AsFloat(engine::json::Get(entry, "pos_z"))});
            object->SetParent(this, nullptr);
            // Read last, when the object already has its place and its parent.
            object->FromJSON(entry);
        },
        [](const engine::Json& entry) {
            engine::Log::Warning(engine::json::AsString(engine::json::Get(entry, "guid")) + " Not Found");
        });
}
