/*
 * Builds scene objects and manages their component lists. New objects come from World::NewObject,
 * which owns them and attaches the transform first; Create then links the object to a scene's
 * roots, while CreateTemplate leaves it inactive and without a scene. Adding a component by type
 * first adds what that type requires, then attaches it, and wakes it at once only when the object
 * is active in the hierarchy.
 */
#include "engine/scene/SceneObject.h"

#include "engine/base/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

#include <unordered_set>

namespace engine {

SceneObject::SceneObject(std::string name) { SetName(std::move(name)); }

const std::string& SceneObject::InternTag(std::string value) {
    // Never freed: objects torn down at exit may still read theirs. A set's elements stay put as it grows.
    static auto* tags = new std::unordered_set<std::string>();
    return *tags->insert(std::move(value)).first;
}

SceneObject* SceneObject::Create(std::string name, Scene* scene) {
    SceneObject* o = World::NewObject(std::move(name));
    o->scene = scene ? scene : World::ActiveScene();
    o->scene->roots.push_back(o);
    return o;
}

SceneObject* SceneObject::CreateTemplate(std::string name) {
    SceneObject* o = World::NewObject(std::move(name));
    o->isTemplate = true;
    o->SetActiveInHierarchy(false);
    return o;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    components.push_back(std::move(component));
    if (raw->isBehaviour) static_cast<Behaviour*>(raw)->RefreshActiveAndEnabled();
    return raw;
}

void SceneObject::SetActiveInHierarchy(bool value) {
    activeInHierarchy = value;
    for (const auto& c : components)
        if (c->isBehaviour) static_cast<Behaviour*>(c.get())->RefreshActiveAndEnabled();
}

void SceneObject::AddRequired(const TypeInfo& type) {
    // Walks up the base types, so a requirement declared on a base class also holds for derived
    // ones; one already present is not added twice.
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const TypeInfo* r : t->required)
            if (!GetComponent(*r)) AddComponent(*r);
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.factory) {
        Log::Warning("AddComponent: " + type.name + " cannot be created (abstract) on " + Name());
        return nullptr;
    }
    // The transform made with the object is handed back, so there is never a second one.
    if (type.IsA(Transform::StaticType())) return transform;
    AddRequired(type);
    Component* c = Attach(type.factory());
    if (activeInHierarchy) World::WakeComponent(this, c);
    return c;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components)
        if (!c->pendingDestroy && c->GetType().IsA(type)) return c.get();
    return nullptr;
}

void SceneObject::SetLayer(int value) {
    if (layer == value) return;
    layer = value;
    // Indexed, with the size read on each pass, so a handler that adds components does not break
    // the walk.
    for (size_t i = 0; i < components.size(); ++i) components[i]->OnLayerChanged();
}

void SceneObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    World::RefreshActive(this);
}

} // namespace engine
