/*
 * Searches the transform tree by name or path, converts local transforms to and from JSON, and
 * creates missing children. The deep searches recurse and try the engine's own Find at each level,
 * while the hierarchy search matches one exact name per level. FetchChild serves the header's
 * FetchComponentInChild template, which adds the component afterwards.
 */
#include "core/util/TransformExtension.h"

#include "engine/base/Log.h"

using engine::Json;
using engine::Transform;

Transform* TransformExtension::FindDeepChild(Transform* aParent, std::string_view aName) {
    if (!aParent) return nullptr;
    // The lookup at this level precedes the descent, so a direct child wins over a deeper match
    // under an earlier sibling.
    if (Transform* found = aParent->Find(aName)) return found;
    for (Transform* child : aParent->Children())
        if (Transform* found = FindDeepChild(child, aName)) return found;
    return nullptr;
}

std::vector<Transform*> TransformExtension::FindAllDeepChildren(Transform* aParent, std::string_view aName) {
    std::vector<Transform*> result;
    if (!aParent) return result;
    // Find gives one result per parent: of two children named "Slot" under the same parent only
    // one is listed, yet the subtrees of both are searched.
    if (Transform* found = aParent->Find(aName)) result.push_back(found);
    for (Transform* child : aParent->Children()) {
        std::vector<Transform*> below = FindAllDeepChildren(child, aName);
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

Transform* TransformExtension::FindChildIncludingInactive(Transform* aParent, std::string_view name) {
    if (!aParent) return nullptr;
    // Compares whole names, so a slash in the name is not treated as a path.
    for (Transform* child : aParent->Children())
        if (child->GetSceneObject()->Name() == name) return child;
    return nullptr;
}

Transform* TransformExtension::FindByHierarchy(Transform* aParent, std::span<const std::string> hierarchy) {
    // An empty hierarchy returns aParent itself; a null aParent with names left to match gives
    // null on the first pass.
    Transform* current = aParent;
    for (const std::string& name : hierarchy) {
        current = FindChildIncludingInactive(current, name);
        if (!current) return nullptr;
    }
    return current;
}

Json TransformExtension::ToJSON(const Transform* thisTransform, Json node) {
    // Other keys in a node passed in are kept, so the transform can be written into an object that
    // holds further data.
    if (node.is_null()) node = Json::object();
    if (!thisTransform) return node;
    engine::Vector3 p = thisTransform->LocalPosition(), s = thisTransform->LocalScale();
    engine::Quaternion r = thisTransform->LocalRotation();
    node["localPosition"] = Json::array({p.x, p.y, p.z});
    node["localScale"] = Json::array({s.x, s.y, s.z});
    // FromJSON reads by index, so the element order here must match it, with w last.
    node["localRotation"] = Json::array({r.x, r.y, r.z, r.w});
    return node;
}

namespace {
// The fallback applies to each element: a stored position [5] changes x to 5 and leaves y and z as
// they are.
float At(const Json& array, size_t index, float current) {
    return engine::json::AsFloat(engine::json::Get(array, index), current);
}
} // namespace

void TransformExtension::FromJSON(Transform* thisTransform, const Json& node) {
    if (!thisTransform) return;
    const Json& p = engine::json::Get(node, "localPosition");
    const Json& s = engine::json::Get(node, "localScale");
    const Json& r = engine::json::Get(node, "localRotation");
    // The current values are read first to serve as those fallbacks.
    engine::Vector3 pos = thisTransform->LocalPosition(), scale = thisTransform->LocalScale();
    engine::Quaternion rot = thisTransform->LocalRotation();
    thisTransform->SetLocalPosition({At(p, 0, pos.x), At(p, 1, pos.y), At(p, 2, pos.z)});
    thisTransform->SetLocalScale({At(s, 0, scale.x), At(s, 1, scale.y), At(s, 2, scale.z)});
    thisTransform->SetLocalRotation(engine::Quaternion(At(r, 0, rot.x), At(r, 1, rot.y), At(r, 2, rot.z), At(r, 3, rot.w)));
}

// Needs a non-null parent; FetchComponentInChild checks that before calling.
Transform* TransformExtension::FetchChild(Transform* parent, std::string_view childName) {
    if (Transform* found = parent->Find(childName)) return found;
    // The new child is created in the parent's scene, then attached and placed at the parent's
    // origin.
    engine::SceneObject* made = engine::SceneObject::Create(std::string(childName), parent->GetSceneObject()->GetScene());
    made->GetTransform()->SetParent(parent, false);
    made->GetTransform()->SetLocalPosition({0, 0, 0});
    return made->GetTransform();
}
