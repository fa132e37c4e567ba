#pragma once
// A scene object: name, tag, layer, active flag, a transform and an ordered list of components.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

class SceneObject final : public Object {
public:
    // A new active object at the origin, at the root of the active scene (or of `scene`).
    static SceneObject* Create(std::string name = "New Object", Scene* scene = nullptr);
    // A new object that never wakes and never updates: the source of later instantiations.
    static SceneObject* CreateTemplate(std::string name);

    Transform* GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }
    bool IsTemplate() const { return isTemplate; }

    const std::string& Tag() const { return *tag; }
    void SetTag(std::string value) { tag = &InternTag(std::move(value)); }
    bool CompareTag(std::string_view value) const { return *tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    // Enables or disables every behaviour below whose active-in-hierarchy state changes.
    void SetActive(bool value);
    bool IsPendingDestroy() const { return pendingDestroy; }

    template <typename T> T* AddComponent();
    Component* AddComponent(const TypeInfo& type);

    template <typename T> T* GetComponent() const;
    Component* GetComponent(const TypeInfo& type) const;
    template <typename T> std::vector<T*> GetComponents() const;
    // Self first, then the children depth first in child order.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    explicit SceneObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component);
    // Every write of activeInHierarchy goes through here, so its behaviours' flags follow at once.
    void SetActiveInHierarchy(bool value);
    void AddRequired(const TypeInfo& type);
    template <typename T, typename Fn> bool WalkChildren(bool includeInactive, Fn&& fn) const;

    Transform* transform = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    // A room has a handful of tags and thousands of objects, so each tag's text is kept once.
    static const std::string& InternTag(std::string value);
    const std::string* tag = &InternTag("Untagged");
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool isTemplate = false;
    bool pendingDestroy = false;
    bool pendingDestroyNow = false; // being torn down
};

// ---- templates ----

template <typename T> T* SceneObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    return static_cast<T*>(AddComponent(T::StaticType()));
}

// The first component is always the transform: a search for anything a transform cannot be starts
// after it. The type is tested before the pending flag, which lies on the component's next cache line.
template <typename T> constexpr std::size_t FirstComponentFor() { return std::is_base_of_v<T, Transform> ? 0 : 1; }

namespace detail {
// Whether a component is a T, and where its T part lies, follows from its dynamic type alone. A room
// asks a few types of thousands of objects every frame and a failing dynamic_cast walks the whole
// class tree, so each dynamic type is cast once per T and then looked up.
template <typename T> T* ComponentCast(Component* component) {
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
        bool is = false;
    };
    static thread_local std::array<Entry, 64> cache;
    const std::type_info& type = typeid(*component);
    Entry& entry = cache[(reinterpret_cast<std::uintptr_t>(&type) >> 4) % cache.size()];
    if (entry.type != &type) {
        T* cast = dynamic_cast<T*>(component);
        entry = {&type, cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) : 0, cast != nullptr};
        return cast;
    }
    return entry.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(component) + entry.offset) : nullptr;
}
} // namespace detail

template <typename T> T* SceneObject::GetComponent() const {
    for (std::size_t i = FirstComponentFor<T>(); i < components.size(); ++i)
        if (auto* t = detail::ComponentCast<T>(components[i].get()))
            if (!components[i]->pendingDestroy) return t;
    return nullptr;
}

template <typename T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (std::size_t i = FirstComponentFor<T>(); i < components.size(); ++i)
        if (auto* t = detail::ComponentCast<T>(components[i].get()))
            if (!components[i]->pendingDestroy) result.push_back(t);
    return result;
}

template <typename T, typename Fn> bool SceneObject::WalkChildren(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy) return false;
    if (fn(this)) return true;
    for (Transform* child : transform->children)
        if (child->GetSceneObject()->template WalkChildren<T>(includeInactive, fn)) return true;
    return false;
}

template <typename T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    WalkChildren<T>(includeInactive, [&](const SceneObject* o) { return (found = o->GetComponent<T>()) != nullptr; });
    return found;
}

template <typename T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> result;
    WalkChildren<T>(includeInactive, [&](const SceneObject* o) {
        for (T* t : o->GetComponents<T>()) result.push_back(t);
        return false;
    });
    return result;
}

template <typename T> T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform; t; t = t->Parent()) {
        const SceneObject* o = t->GetSceneObject();
        if (!includeInactive && !o->activeInHierarchy) continue;
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <typename T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponents() const { return owner->GetComponents<T>(); }
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}

} // namespace engine
