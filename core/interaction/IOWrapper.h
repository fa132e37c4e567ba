#pragma once
// Furniture made of several entities (a table with its top, a shelf unit with its shelves). In create
// mode the child drags the whole group by the wrapper and, after each drop, its parts do not react; in
// play mode the wrapper stands still, lets every touch through and its parts are ordinary registered
// entities. Its record keeps the parts' records by their place in the group. A seat or bed inside it
// is named by the wrapper's guid.
#include "core/interaction/IObject.h"

#include <vector>

class IOWrapper : public IObject {
    ENGINE_COMPONENT(IOWrapper, IObject)
public:
    // Adds GROUND, WALL and TRASH to the release filter and lists the active, enabled entity of each
    // direct child, in child order, as the parts.
    void Init() override;
    // Movable, and its touch collider hit-tested again, so the group can be picked up.
    void InitInCreateMode() override;
    // Static, its touch collider out of the hit tests, and every part registered with its system.
    void InitInPlayMode() override;
    // In play mode the touch collider stays out of the hit tests at every registration.
    void OnRegistered() override;
    // The movable object's record (none when it writes none) and "children": each part's record by
    // index, JSON null for a part that writes none.
    engine::Json ToJSON(engine::Json node) override;
    // Element i of "children" to part i, registered with the wrapper's system first; elements beyond
    // the parts are ignored, and parts beyond the elements keep their template state.
    void FromJSON(const engine::Json& node) override;
    // None in play mode, so the finger goes to what lies behind; otherwise the movable object's.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
    // The drop resolution; then, in create mode, every part is taken off the system (see below).
    void OnReleased() override;
    // A monster-house table (the type registered as "MonsterHouse::IETable", or one derived from it)
    // and every entity below it keep the wrapper's system; any other part leaves it, so it takes
    // nothing while the group is arranged.
    void InitIEntityForCreateMode(IEntity* iEntity);

    std::vector<engine::Ref<IEntity>> entities;
    bool isPlayMode = false;
};

// A fixed grouping entity: the room file saves the movable objects under it in its place.
class ChildrenSerializer : public IEntity {
    ENGINE_COMPONENT(ChildrenSerializer, IEntity)
public:
    // The kind is fixed, so the room file knows it before the entity ever registers.
    ChildrenSerializer() { id = ID::CHILDREN_SERIALIZER; }
    void Init() override { id = ID::CHILDREN_SERIALIZER; }
};
