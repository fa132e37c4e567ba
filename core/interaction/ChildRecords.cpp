/*
 * Restores children from room records, either onto entities already in the hierarchy or as new
 * objects made by the system, which the caller's callback places.
 */
#include "core/interaction/ChildRecords.h"

#include "core/interaction/InteractiveSystem.h"

namespace ChildRecords {

void ToPartsByName(engine::Transform* holder, const engine::Json& children) {
    if (!children.is_array()) return;
    for (const engine::Json& childRecord : children) {
        const std::string name = engine::json::AsString(engine::json::Get(childRecord, "name"));
        engine::Transform* match = nullptr;
        for (engine::Transform* child : holder->Children())
            if (child->GetSceneObject()->Name() == name) {
                match = child;
                break;
            }
        // Matching starts afresh for each record, so two records with one name both go to the
        // first child of that name, the later applied over the earlier.
        if (!match) continue;
        if (IEntity* entity = match->GetSceneObject()->GetComponent<IEntity>()) entity->FromJSON(childRecord);
    }
}

void Rebuild(InteractiveSystem* system, const engine::Json& children,
             const std::function<void(IObject*, const engine::Json&)>& made,
             const std::function<void(const engine::Json&)>& missing) {
    if (!system || !children.is_array()) return;
    for (const engine::Json& record : children) {
        // made is called without a test and must hold a function; missing may be empty.
        if (IObject* object = system->GenerateIObject(record)) made(object, record);
        else if (missing) missing(record);
    }
}

} // namespace ChildRecords
