#pragma once
// The "children" list that a holder adds to its own room record, in the three forms room files use:
// the holder's parts (direct child entities, found again by name), its slots (one record per slot, in
// order) and the objects it holds (rebuilt from their templates by guid). Beside the system's own
// SerializeChildren, which writes the room's top level.
#include "core/interaction/IEntity.h"
#include "core/interaction/IObject.h"

#include "engine/base/Json.h"

#include <functional>
#include <string>
#include <utility>

class InteractiveSystem;

namespace ChildRecords {

// The key of the list in the holder's record.
inline const std::string kChildren = "children";

// The records of the holder's direct children that carry a T (in component order); null records are
// left out.
template <typename T> engine::Json OfParts(engine::SceneObject* holder) {
    engine::Json children = engine::Json::array();
    for (T* child : holder->GetComponentsInChildren<T>(true)) {
        if (child->GetSceneObject() == holder || child->GetTransform()->Parent() != holder->GetTransform()) continue;
        engine::Json record = child->ToJSON(engine::Json());
        if (!record.is_null()) children.push_back(std::move(record));
    }
    return children;
}

// Hands each record of children to the entity on the first direct child of holder with the record's
// "name"; records naming none are skipped, and so is anything but an array.
void ToPartsByName(engine::Transform* holder, const engine::Json& children);

// One record per slot, in slot order: the record of entityOf(slot), null for an empty slot.
template <typename Slots, typename EntityOf> engine::Json OfSlots(const Slots& slots, EntityOf entityOf) {
    engine::Json children = engine::Json::array();
    for (const auto& slot : slots) {
        auto* entity = entityOf(slot);
        children.push_back(entity ? entity->ToJSON(engine::Json()) : engine::Json());
    }
    return children;
}

// Rebuilds each record of children (an array; anything else rebuilds nothing) from its template
// through system: made(object, record) places and restores what was made, missing(record) hears of a
// record that made nothing (a missing template, or the room's rebuild limit).
void Rebuild(InteractiveSystem* system, const engine::Json& children,
             const std::function<void(IObject*, const engine::Json&)>& made,
             const std::function<void(const engine::Json&)>& missing = {});

// A holder's own record that reaches it before its system does (a door hands its parts their records
// first, a drawer among them) waits here, since nothing can be rebuilt without the system. The holder
// reads it from OnRegistered and, until then, writes the waiting entries back as they are, so a save
// in between loses nothing.
class Waiting {
public:
    // True, keeping record, while holder has no system; false (nothing kept) once it has one.
    bool Keep(const IEntity& holder, const engine::Json& record) {
        if (holder.GetISystem()) return false;
        kept = record;
        return true;
    }
    // Hands the kept record to holder.FromJSON once holder has its system; nothing otherwise.
    void Read(IEntity& holder) {
        if (kept.is_null() || !holder.GetISystem()) return;
        holder.FromJSON(std::exchange(kept, engine::Json()));
    }
    // The waiting record's entry under key (null when nothing waits).
    const engine::Json& Entry(const std::string& key = kChildren) const { return engine::json::Get(kept, key); }
    // Appends the waiting list of children (if any) to children.
    void AppendChildrenTo(engine::Json& children) const {
        if (const engine::Json& waiting = Entry(); waiting.is_array())
            for (const engine::Json& record : waiting) children.push_back(record);
    }

private:
    engine::Json kept;
};

} // namespace ChildRecords
