#pragma once
// Gathers the renderers on its object and below into one unit of the drawing order: the unit sorts among
// its siblings by the group's z, sorting layer and order, and its members then sort among themselves.
// Groups nest. Only enabled groups on active objects count.
#include "engine/render/RenderSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <string>

namespace engine {

class SceneObject;

class SortingGroup : public Behaviour, public Sortable {
    ENGINE_COMPONENT(SortingGroup, Behaviour)
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The nearest enabled group on the object or one of its parents, or null.
    static SortingGroup* Enclosing(const SceneObject* object);

    float SortZ() const override;
    const std::string& SortingLayerName() const override { return sortingLayerName; }
    int SortingOrder() const override { return sortingOrder; }
    int SortId() const override { return GetInstanceID(); }
    // The group around this one: searched from the parent, so a group does not hold itself.
    const Sortable* SortParent() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
