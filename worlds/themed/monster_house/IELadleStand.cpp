/*
 * Hangs tools on a rack where ladles[i] is what occupies slots[i]. A drop looks for the tool's
 * present entry, then for the first empty one, and fills it; a child's removal empties it. Loading
 * goes through the same drop, so Init must have sized the list before a tool can be hung.
 */
#include "worlds/themed/monster_house/IELadleStand.h"

#include "worlds/themed/monster_house/IOLadle.h"

#include "core/interaction/ChildRecords.h"
#include "core/interaction/IObject.h"
#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IELadleStand, "MonsterHouse::IELadleStand", MonsterHouse_IELadleStand, ENGINE_FIELD(slots))

void IELadleStand::Init() {
    id = ID::LADLE_STAND;
    // Sized to the slot points so that one index serves both lists.
    ladles.assign(slots.size(), engine::Ref<IEntity>());
}

// Leaves its answer in slot, which is meaningful only after true: with entries taken, empty, empty
// it becomes 1. A full rack leaves the old value there.
bool IELadleStand::IsSlotAvailable() {
    for (size_t i = 0; i < ladles.size() && i < slots.size(); ++i)
        if (!ladles[i]) {
            slot = static_cast<int>(i);
            return true;
        }
    return false;
}

bool IELadleStand::OnHandleInteractee(IObject* interactee) {
    if (!interactee || (interactee->id != ID::SPATULA && interactee->id != ID::LADLE)) return false;
    // The kind alone is not enough: the tool must also offer SetStartRotation, which is called at
    // the end.
    auto* tool = dynamic_cast<HoldableLadle*>(interactee);
    if (!tool) return false;
    // One already hanging here keeps its slot: the room's start lets go of every rebuilt object once
    // more, and a full stand would otherwise drop its own tool to the foot of the wall.
    auto hung = std::find_if(ladles.begin(), ladles.end(), [interactee](const auto& entry) { return entry.Get() == interactee; });
    if (hung == ladles.end() && !IsSlotAvailable()) return false;
    // A tool already in entry 2 of a full three-slot rack gets 2 again; a new one gets the index
    // just found.
    const size_t at = hung != ladles.end() ? static_cast<size_t>(hung - ladles.begin()) : static_cast<size_t>(slot);
    interactee->SetParent(this);
    engine::Vector3 target = slots[at];
    // Taking the grip off puts the grip, not the tool's origin, on the slot's point: slot (2, 3)
    // with grip (0.5, 1) gives (1.5, 2). A tool without HoldPoint hangs by its origin.
    if (auto* grip = interactee->GetComponent<HoldPoint>()) {
        target.x -= grip->holdPoint.x;
        target.y -= grip->holdPoint.y;
    }
    interactee->MoveTo(target, nullptr, true);
    // Written after SetParent, so that the entry stands even if the change of parent reports the
    // tool as removed and OnChildRemoved clears it.
    ladles[at] = interactee;
    tool->SetStartRotation();
    return true;
}

void IELadleStand::OnChildRemoved(IEntity* child) {
    // The entry is emptied in place; the other tools keep their indexes, and the gap is the next
    // to be filled if it is the first.
    for (engine::Ref<IEntity>& entry : ladles)
        if (entry.Get() == child) entry = nullptr;
}

engine::Json IELadleStand::ToJSON(engine::Json node) {
    const std::string& name = GetSceneObject()->Name();
    engine::Log::Info(name + " ToJSON()");
    if (!node.is_object()) node = engine::Json::object();
    node["name"] = name;
    node[ChildRecords::kChildren] = ChildRecords::OfParts<IOLadle>(GetSceneObject());
    return node;
}

void IELadleStand::FromJSON(const engine::Json& node) {
    ChildRecords::Rebuild(GetISystem(), engine::json::Get(node, ChildRecords::kChildren),
                          [this](IObject* object, const engine::Json& record) {
                              engine::Ref<IObject> made(object);
                              // The record is applied before the hanging, so the resting turn set
                              // by the drop comes last. A tool that finds no slot is logged and
                              // not destroyed.
                              object->FromJSON(record);
                              // Rebuilt where it was saved, its drop may have hung it here already; then
                              // it keeps that slot.
                              if (made && !OnHandleInteractee(made.Get()))
                                  engine::Log::Info(GetSceneObject()->Name() + ": no free slot for a saved " +
                                                    made->GetSceneObject()->Name());
                          });
}

} // namespace MonsterHouse
