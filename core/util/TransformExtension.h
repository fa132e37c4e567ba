#pragma once
// Finders over the scene-object tree and a transform's local values as JSON. Every search walks
// children in child order; inactive objects are searched too.
#include "engine/base/Json.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneObject.h"

#include <span>
#include <string_view>
#include <vector>

class TransformExtension {
public:
    TransformExtension() = delete;

    // aParent->Find(aName) (a direct child or a "a/b" path); failing that, depth first below each child.
    static engine::Transform* FindDeepChild(engine::Transform* aParent, std::string_view aName);
    // The lookup's result at aParent first, then the results below each child in turn; one per level.
    static std::vector<engine::Transform*> FindAllDeepChildren(engine::Transform* aParent, std::string_view aName);
    // The first direct child named name, active or not.
    static engine::Transform* FindChildIncludingInactive(engine::Transform* aParent, std::string_view name);
    // One level per name; null as soon as a level is missing.
    static engine::Transform* FindByHierarchy(engine::Transform* aParent, std::span<const std::string> hierarchy);

    // Adds "localPosition", "localScale" ([x, y, z]) and "localRotation" ([x, y, z, w]) to node
    // (a new object when node is null) and returns it.
    static engine::Json ToJSON(const engine::Transform* thisTransform, engine::Json node = nullptr);
    // Sets the local position, scale and rotation from those keys; a missing value keeps the current one.
    static void FromJSON(engine::Transform* thisTransform, const engine::Json& node);

    // The component T on the child childName of parent, made (empty, at the parent's origin) when
    // missing. When the child has no T one is added, of defType when given (it must be a T), and the
    // answer is true: the caller finishes setting up what had to be made.
    template <typename T>
    static bool FetchComponentInChild(engine::Transform* parent, std::string_view childName, T*& returnComponent,
                                      const engine::TypeInfo* defType = nullptr);

    // T on thisTransform, else on the nearest ancestor that has one; null at the root.
    template <typename T> static T* GetComponentInParentRecursivly(engine::Transform* thisTransform);

    // Appends, depth first in child order, the first T of every descendant (not thisTransform itself),
    // leaving out each transform of excludeParents with everything below it.
    template <typename T>
    static void GetComponentsInChildren(engine::Transform* thisTransform,
                                        std::span<engine::Transform* const> excludeParents, std::vector<T*>& list);

private:
    // The child childName of parent, made at local (0, 0, 0) when missing.
    static engine::Transform* FetchChild(engine::Transform* parent, std::string_view childName);
};

template <typename T>
bool TransformExtension::FetchComponentInChild(engine::Transform* parent, std::string_view childName,
                                               T*& returnComponent, const engine::TypeInfo* defType) {
    returnComponent = nullptr;
    if (!parent) return false;
    engine::SceneObject* child = FetchChild(parent, childName)->GetSceneObject();
    returnComponent = child->GetComponent<T>();
    if (returnComponent) return false;
    if (defType && defType->IsA(T::StaticType()))
        returnComponent = dynamic_cast<T*>(child->AddComponent(*defType));
    else
        returnComponent = child->AddComponent<T>();
    return true;
}

template <typename T> T* TransformExtension::GetComponentInParentRecursivly(engine::Transform* thisTransform) {
    for (engine::Transform* t = thisTransform; t; t = t->Parent())
        if (T* found = t->GetSceneObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <typename T>
void TransformExtension::GetComponentsInChildren(engine::Transform* thisTransform,
                                                 std::span<engine::Transform* const> excludeParents,
                                                 std::vector<T*>& list) {
    if (!thisTransform) return;
    for (engine::Transform* child : thisTransform->Children()) {
        bool excluded = false;
        for (engine::Transform* e : excludeParents) excluded = excluded || e == child;
        if (excluded) continue;
        if (T* found = child->GetSceneObject()->GetComponent<T>()) list.push_back(found);
        GetComponentsInChildren(child, excludeParents, list);
    }
}
