#pragma once
// Position, rotation and scale of a scene object, relative to its parent, with an ordered child list.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace engine {

class Transform final : public Component {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override;

    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 degrees);

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 degrees);
    // World scale, exact when no rotated parent scales non-uniformly.
    Vector3 LossyScale() const;
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;
    void Translate(Vector3 worldDelta);

    Transform* Parent() const { return parent; }
    // Reparents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    // A copy of the child list, safe to walk while children move.
    std::vector<Transform*> Children() const { return children; }
    // A direct child by name, or a path "a/b/c"; inactive children included.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Root() const;
    // True when this is `other` or lies below it.
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    // Change tracking for services (colliders) that keep world shapes: a tracked transform is listed
    // once each time its world matrix goes stale, and the service takes the list before a query.
    void SetChangeTracked(bool tracked);
    bool IsChangeTracked() const { return changeTracked; }
    static std::vector<Transform*> TakeChangedTracked();
    // The same into a buffer the caller keeps, whose room the list takes over: no allocation per frame.
    static void TakeChangedTracked(std::vector<Transform*>& into);
    // Bumped every time the world matrix goes stale; services compare it.
    unsigned WorldVersion() const { return worldVersion; }

private:
    friend class SceneObject;
    friend class World;
    void MarkDirty();
    // This node's own values changed: marks it stale (and its subtree), counting it as changed even
    // when it was stale already.
    void Changed();
    void ListChanged();
    void RemoveChild(Transform* child);

    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale{1, 1, 1};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    mutable Matrix4x4 world = Matrix4x4::Identity();
    mutable bool dirty = true;
    mutable bool cleanChild = false; // a child may hold an up-to-date world matrix
    bool changeTracked = false;
    bool listedChanged = false;
    unsigned worldVersion = 0;
};

} // namespace engine
