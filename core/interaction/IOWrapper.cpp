/*
 * Handles a group of entities as one object by switching its parts on and off the interactive
 * system. Init collects the parts, InitInPlayMode registers them and makes the wrapper static, and
 * a release in create mode takes them off again, except for one kind of table. The order of the
 * parts list ties saved records to parts, so ToJSON and FromJSON depend on Init having filled it
 * the same way.
 */
#include "core/interaction/IOWrapper.h"

#include "core/interaction/ChildRecords.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/util/Utilities.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IOWrapper)
ENGINE_REGISTER(ChildrenSerializer)

namespace {
// The monster house's table lives in a world pack above the core, which knows it only by the name it
// registers under; a build without that pack has no such table.
bool IsMonsterHouseTable(const IEntity* entity) {
    // Looked up by name at each call; an unregistered type gives null, and then no entity counts
    // as such a table.
    const engine::TypeInfo* table = engine::TypeRegistry::Find("MonsterHouse::IETable");
    return table && entity->GetType().IsA(*table);
}
} // namespace

void IOWrapper::Init() {
    onReleaseFilter.AddInteractors({ID::GROUND, ID::WALL, ID::TRASH});
    // A repeated Init would otherwise list the parts twice and shift the record indexes.
    entities.clear();
    for (IEntity* part : Utilities::GetImmediateIEntities<IEntity>(GetTransform()))
        if (part != this) entities.emplace_back(part);
}

void IOWrapper::InitInCreateMode() {
    isStatic = false;
    isPlayMode = false;
    if (InteractiveSystem* system = GetISystem()) system->RegisterTouchCollider(TouchCollider(), this);
}

void IOWrapper::InitInPlayMode() {
    isPlayMode = true;
    isStatic = true;
    InteractiveSystem* system = GetISystem();
    if (!system) return;
    system->UnRegisterTouchCollider(TouchCollider());
    // Handles: a part's registration may run code that changes the group.
    std::vector<engine::Ref<IEntity>> parts = entities;
    for (const auto& part : parts)
        if (IEntity* e = part.Get()) e->SetISystem(system);
}

void IOWrapper::OnRegistered() {
    IObject::OnRegistered();
    // Has to follow the base registration, so that the collider is out of the hit tests whatever
    // the base call did with it.
    if (InteractiveSystem* system = GetISystem(); system && isPlayMode) system->UnRegisterTouchCollider(TouchCollider());
}

engine::Json IOWrapper::ToJSON(engine::Json node) {
    engine::Json record = IObject::ToJSON(std::move(node));
    // A null record means nothing is saved; adding children to it would turn it into an object.
    if (record.is_null()) return record;
    record[ChildRecords::kChildren] = ChildRecords::OfSlots(entities, [](const auto& part) { return part.Get(); });
    return record;
}

void IOWrapper::FromJSON(const engine::Json& node) {
    const engine::Json& children = engine::json::Get(node, "children");
    if (!children.is_array()) return;
    InteractiveSystem* system = GetISystem();
    for (size_t i = 0; i < children.size() && i < entities.size(); ++i) {
        IEntity* part = entities[i].Get();
        // A vanished part is skipped but keeps its slot: if part 1 of three is gone, record 2
        // still reaches part 2.
        if (!part) continue;
        part->SetISystem(system);
        part->FromJSON(children[i]);
    }
}

IObject* IOWrapper::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    return isPlayMode ? nullptr : IObject::OnPointerDown(worldPoint, pointerId);
}

IObject* IOWrapper::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    return isPlayMode ? nullptr : IObject::OnPointerDrag(worldPoint, pointerId);
}

IObject* IOWrapper::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    return isPlayMode ? nullptr : IObject::OnPointerUp(worldPoint, pointerId);
}

void IOWrapper::OnReleased() {
    IObject::OnReleased();
    InteractiveSystem* system = GetISystem();
    // The parts are taken off only in create mode; in play mode they have to stay registered.
    if (!system || !system->IsCreateMode()) return;
    std::vector<engine::Ref<IEntity>> parts = entities;
    for (const auto& part : parts)
        if (IEntity* e = part.Get()) InitIEntityForCreateMode(e);
}

void IOWrapper::InitIEntityForCreateMode(IEntity* iEntity) {
    if (!iEntity) return;
    InteractiveSystem* system = GetISystem();
    if (IsMonsterHouseTable(iEntity)) {
        // Handles are gathered before the first registration, so an entity destroyed by a later
        // step is skipped instead of being used.
        std::vector<engine::Ref<IEntity>> below;
        for (IEntity* e : iEntity->GetSceneObject()->GetComponentsInChildren<IEntity>(true)) below.emplace_back(e);
        for (const auto& e : below)
            if (e) e->SetISystem(system);
        return;
    }
    // The part stays without a system until InitInPlayMode or FromJSON sets one again.
    iEntity->SetISystem(nullptr);
}
