/*
 * Saves and restores the movable objects lying directly in a holder. Write collects their records
 * together with those still waiting, and Read either puts a record aside or rebuilds each object
 * and passes it to the holder's own drop. An object's saved state is applied only once the holder
 * has it.
 */
#include "worlds/themed/monster_house/HeldObjects.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace MonsterHouse {

engine::Json HeldObjects::Write(IEntity& holder, engine::Json record) const {
    // Anything but an object is handed back untouched, since "children" can only be added to an
    // object.
    if (!record.is_object()) return record;
    engine::Json children = engine::Json::array();
    for (engine::Transform* child : holder.GetTransform()->Children())
        if (IObject* held = child->GetSceneObject()->GetComponent<IObject>()) {
            engine::Json entry = held->ToJSON(engine::Json());
            // An object that gives no record is left out rather than saved as a null entry.
            if (!entry.is_null()) children.push_back(std::move(entry));
        }
    // Records not yet rebuilt are written out again, so a save made before the system arrives does
    // not lose them.
    waiting.AppendChildrenTo(children);
    if (!children.empty()) record[ChildRecords::kChildren] = std::move(children);
    return record;
}

void HeldObjects::Read(IEntity& holder, const engine::Json& node) {
    if (waiting.Keep(holder, node)) return;
    // The callback keeps a handle instead of the reference, so it can tell when the holder has
    // gone during the rebuild.
    engine::Ref<IEntity> kept(&holder);
    ChildRecords::Rebuild(holder.GetISystem(), engine::json::Get(node, ChildRecords::kChildren),
                          [kept](IObject* object, const engine::Json& record) {
                              engine::Ref<IObject> made(object);
                              // The rebuild's own drop may have brought it here already.
                              const bool inHolder = kept && object->GetTransform()->Parent() == kept->GetTransform();
                              // The order matters: a lost holder is tested first, and an object
                              // already in the holder skips the second drop, which a holder with
                              // room for one could refuse. An object that finds no place is
                              // destroyed.
                              if (!kept || (!inHolder && !kept->OnHandleInteractee(object))) {
                                  engine::Log::Warning("a monster-house holder refuses a saved " +
                                                       object->GetSceneObject()->Name());
                                  object->DestroySceneObject();
                                  return;
                              }
                              // The drop may have destroyed the object, so the handle is asked
                              // before the record is applied.
                              if (made) object->FromJSON(record);
                          });
}

} // namespace MonsterHouse
