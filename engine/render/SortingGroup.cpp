/*
 * Keeps a map from scene objects to their enabled sorting groups, filled by OnEnable and emptied
 * by OnDisable. Enclosing climbs the transform parents and asks the map at each step, and
 * SortParent uses it to link nested groups.
 */
#include "engine/render/SortingGroup.h"

#include "engine/scene/SceneObject.h"

#include <unordered_map>

namespace engine {

ENGINE_REGISTER(SortingGroup, ENGINE_FIELD(sortingLayerName) ENGINE_FIELD(sortingOrder))

namespace {

// Enabled groups by their object; the first enabled one wins when an object holds two.
std::unordered_multimap<const SceneObject*, SortingGroup*>& Groups() {
    static auto* groups = new std::unordered_multimap<const SceneObject*, SortingGroup*>();
    return *groups;
}

// The lowest instance id wins, since the multimap's order says nothing about which group is older.
SortingGroup* OnObject(const SceneObject* object) {
    auto [first, last] = Groups().equal_range(object);
    SortingGroup* found = nullptr;
    for (auto it = first; it != last; ++it)
        if (!found || it->second->GetInstanceID() < found->GetInstanceID()) found = it->second;
    return found;
}

} // namespace

SortingGroup* SortingGroup::Enclosing(const SceneObject* object) {
    if (!object || Groups().empty()) return nullptr;
    for (const Transform* t = object->GetTransform(); t; t = t->Parent())
        if (SortingGroup* g = OnObject(t->GetSceneObject())) return g;
    return nullptr;
}

float SortingGroup::SortZ() const { return GetTransform()->Position().z; }

const Sortable* SortingGroup::SortParent() const {
    const Transform* parent = GetTransform()->Parent();
    return parent ? Enclosing(parent->GetSceneObject()) : nullptr;
}

void SortingGroup::OnEnable() { Groups().emplace(GetSceneObject(), this); }

void SortingGroup::OnDisable() {
    auto [first, last] = Groups().equal_range(GetSceneObject());
    for (auto it = first; it != last; ++it)
        if (it->second == this) {
            // Erases this one entry; erasing by key would also drop a second group on the same
            // object.
            Groups().erase(it);
            return;
        }
}

} // namespace engine
