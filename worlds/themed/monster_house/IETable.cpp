/*
 * Catches objects let go low in front of a table and saves the table tops below it. A drop is
 * judged by the object's bottom edge alone. Records and table tops are matched by position in the
 * list, so saving and loading both take the tops from the same search.
 */
#include "worlds/themed/monster_house/IETable.h"

#include "core/ground/IETableTop.h"
#include "core/interaction/ChildRecords.h"
#include "core/interaction/IObject.h"

#include "engine/scene/SceneObject.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IETable, "MonsterHouse::IETable", MonsterHouse_IETable, ENGINE_FIELD(tableHalf))

namespace {
// The order of this list is the only link between a record and its table top; changing the search
// or the hierarchy order would give records to the wrong tops.
std::vector<IETableTop*> TableTops(const IETable& table) {
    return table.GetSceneObject()->GetComponentsInChildren<IETableTop>(true);
}
} // namespace

bool IETable::OnHandleInteractee(IObject* interactee) {
    if (!interactee) return false;
    const float bottom = interactee->Bottom();
    // Both ends are excluded. With the table at y 2, tableHalf 0.5 and its bottom at 0, an
    // object's bottom at 1 is taken, while 2.5 and 0 are refused.
    if (bottom >= GetTransform()->Position().y + tableHalf || bottom <= Bottom()) return false;
    engine::Vector3 target = interactee->PositionAfterSettingBottom(Bottom());
    // The depth is taken off the table's z: 10 with a depth of 1 gives 9.
    target.z = GetTransform()->Position().z - depth;
    interactee->MoveTo(target, lerpFunction);
    return true;
}

engine::Json IETable::ToJSON(engine::Json) {
    engine::Json tops = engine::Json::array();
    for (IETableTop* top : TableTops(*this)) tops.push_back(top->ToJSON(engine::Json()));
    return {{"name", GetSceneObject()->Name()}, {ChildRecords::kChildren, std::move(tops)}};
}

void IETable::FromJSON(const engine::Json& node) {
    const engine::Json& children = engine::json::Get(node, ChildRecords::kChildren);
    if (!children.is_array()) return;
    // Handles: a table top's rebuild may change the hierarchy it was found in.
    std::vector<engine::Ref<IETableTop>> tops;
    for (IETableTop* top : TableTops(*this)) tops.emplace_back(top);
    // Stops at the shorter list, so with two records and three tops the third top is left as it
    // is.
    for (size_t i = 0; i < children.size() && i < tops.size(); ++i) {
        IETableTop* top = tops[i].Get();
        // A top that has gone is passed over but still uses up its index, so the later records
        // reach their own tops.
        if (!top) continue;
        // The system is given first so that the top has it while it rebuilds its own record.
        top->SetISystem(GetISystem());
        top->FromJSON(children[i]);
    }
}

} // namespace MonsterHouse
