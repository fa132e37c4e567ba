#include "objects/kitchen/IOPlateSimple.h"

#include "core/interaction/ChildRecords.h"

#include "objects/food/IOEatableAdvanced.h"

#include "core/interaction/InteractiveSystem.h"

#include <algorithm>

ENGINE_REGISTER(IOPlateSimple, ENGINE_FIELD(baseLine) ENGINE_FIELD(isSpawned) ENGINE_FIELD(isPlateStack) ENGINE_FIELD(multiples))

void IOPlateSimple::Init() {
    IOSimple::Init();
    id = ID::SIMPLE_PLATE;
    child.clear();
    onReleaseFilter.AddInteractors({ID::OVEN, ID::EATABLE});
    if (isPlateStack) onReleaseFilter.AddInteractors({ID::SIMPLE_PLATE});
}

bool IOPlateSimple::OnHandleInteractee(IObject* interactee) {
    if (!interactee || interactee->Bottom() < Bottom()) return false;
    if (!multiples)
        for (engine::Transform* t : GetTransform()->Children())
            if (t->GetSceneObject()->GetComponent<IOEatable>()) return false;
    PlaceEatable(interactee);
    return true;
}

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
    node[ChildRecords::kChildren] = ChildRecords::OfParts<IEntity>(GetSceneObject());
    return node;
}

void IOPlateSimple::FromJSON(const engine::Json& node) {
    IOSimple::FromJSON(node);
    const engine::Json& children = engine::json::Get(node, ChildRecords::kChildren);
    if (!children.is_array()) return;
    InteractiveSystem* system = GetISystem() ? GetISystem() : GetComponentInParent<InteractiveSystem>(true);
    ChildRecords::Rebuild(system, children, [this](IObject* object, const engine::Json& entry) {
        object->SetParent(this, nullptr);
        object->FromJSON(entry);
    });
}
