#pragma once
// The scene's trash: takes objects out of play by hiding them under itself. Thrown-away objects are
// deactivated children of the trash, so they leave the registries, are not written to the room file
// and end with the scene.
#include "core/interaction/IObject.h"

#include <vector>

class TrashSystem : public IEntity {
    ENGINE_COMPONENT(TrashSystem, IEntity)
public:
    // Empties the list.
    void Init() override;
    // Throws an object away: unless its OnDump deals with that itself, it goes under the trash,
    // deactivated, at the end of the list.
    void Dump(IObject* iObject);

    // The objects thrown away in this scene, in order.
    std::vector<engine::Ref<IObject>> list;
};
