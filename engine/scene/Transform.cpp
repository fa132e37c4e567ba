/*
 * Keeps each transform's local values and works out its world matrix only when someone asks for
 * it. A setter calls Changed, which marks the node and its subtree stale; LocalToWorldMatrix later
 * rebuilds the stale nodes on the path up to the root. Tracked transforms that go stale also join
 * one shared list, which TakeChangedTracked empties. Reparenting edits the child and root lists,
 * recomputes the local values if the world pose must stay, and then lets World refresh the active
 * state.
 */
#include "engine/scene/Transform.h"

#include "engine/base/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<Transform*>& ChangedList() {
    static std::vector<Transform*> list;
    return list;
}
} // namespace

const TypeInfo& Transform::StaticType() {
    static const TypeInfo* info = DefineType<Transform>("Transform", &Component::StaticType(), nullptr);
    return *info;
}
const TypeInfo& Transform::GetType() const { return StaticType(); }

void Transform::MarkDirty() {
    // A stale node's subtree is stale too, so the walk stops at the first stale node; and it visits the
    // children only when one of them may be up to date, as reading each child is a cache miss in a big room.
    if (dirty) return;
    dirty = true;
    ++worldVersion;
    ListChanged();
    // The flag is set when a child rebuilds its matrix and cleared here before the children are
    // visited, so repeated moves with no reads in between cost nothing below this node.
    if (!cleanChild) return;
    cleanChild = false;
    for (Transform* child : children) child->MarkDirty();
}

void Transform::ListChanged() {
    if (changeTracked && !listedChanged) {
        listedChanged = true;
        ChangedList().push_back(this);
    }
}

void Transform::Changed() {
    if (!dirty) {
        MarkDirty();
        return;
    }
    // Stale already, and so is its subtree: it counts as changed once more, its children need nothing.
    ++worldVersion;
    ListChanged();
}

void Transform::SetChangeTracked(bool tracked) {
    if (changeTracked == tracked) return;
    changeTracked = tracked;
    if (!tracked && listedChanged) {
        auto& list = ChangedList();
        // The list holds raw pointers, so a transform that is no longer tracked must leave it;
        // object teardown relies on this.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        listedChanged = false;
    } else if (tracked && !listedChanged) {
        // Listed as soon as tracking begins, so the service sees the transform once even if it
        // never moves.
        listedChanged = true;
        ChangedList().push_back(this);
    }
}

std::vector<Transform*> Transform::TakeChangedTracked() {
    std::vector<Transform*> out;
    TakeChangedTracked(out);
    return out;
}

void Transform::TakeChangedTracked(std::vector<Transform*>& into) {
    into.clear();
    into.swap(ChangedList());
    // Clearing the flag lets the transform be listed again. A move of its parent lists it only
    // after its matrix has been read, since MarkDirty returns early at a node that is still stale;
    // a change of its own values lists it either way.
    for (Transform* t : into) t->listedChanged = false;
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (dirty) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
        // Asking the parent first rebuilds every stale ancestor, so a clean node never sits below
        // a stale one. With a parent at x = 10 and a local x of 2, both unrotated and unscaled,
        // the world x is 12.
        world = parent ? parent->LocalToWorldMatrix() * local : local;
        dirty = false;
        // Without this the parent's next MarkDirty would skip its children and leave this matrix
        // out of date.
        if (parent) parent->cleanChild = true;
    }
    return world;
}

Matrix4x4 Transform::WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

void Transform::SetLocalPosition(Vector3 value) {
    localPosition = value;
    Changed();
}
void Transform::SetLocalRotation(Quaternion value) {
    // Normalized on the way in, so rounding errors from repeated products do not build up into a
    // scaled matrix.
    localRotation = Quaternion::Normalize(value);
    Changed();
}
void Transform::SetLocalScale(Vector3 value) {
    localScale = value;
    Changed();
}
Vector3 Transform::LocalEulerAngles() const { return localRotation.EulerAngles(); }
void Transform::SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

Vector3 Transform::Position() const {
    const Matrix4x4& m = LocalToWorldMatrix();
    return m.MultiplyPoint3x4({0, 0, 0});
}

void Transform::SetPosition(Vector3 worldPos) {
    // The target is taken into the parent's space: under an unrotated, unscaled parent at x = 10,
    // a world x of 12 is stored as a local x of 2.
    SetLocalPosition(parent ? parent->WorldToLocalMatrix().MultiplyPoint3x4(worldPos) : worldPos);
}

// Worked out on each call rather than cached: the same product the matrix walk would keep, and one
// quaternion less in every transform of a big room.
Quaternion Transform::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quaternion worldRot) {
    // Removes the parent's rotation from the left, the reverse of the product in Rotation: with
    // the parent turned 90 degrees about y and 120 wanted about y, the local turn is 30.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * worldRot : worldRot);
}

Vector3 Transform::EulerAngles() const { return Rotation().EulerAngles(); }
void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale;
    // Multiplies the scales axis by axis and ignores rotations between the levels: 2 under 3 gives
    // 6.
    for (Transform* p = parent; p; p = p->parent) s = Vector3::Scale(s, p->localScale);
    return s;
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    localPosition = position;
    localRotation = Quaternion::Normalize(rotation);
    Changed();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetRotation(rotation);
    SetPosition(position);
}

Vector3 Transform::TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }
Vector3 Transform::InverseTransformPoint(Vector3 worldPos) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(worldPos);
}
// Only rotated, so the length is kept; TransformVector goes through the matrix and so applies
// scale as well.
Vector3 Transform::TransformDirection(Vector3 local) const { return Rotation() * local; }
Vector3 Transform::TransformVector(Vector3 local) const { return LocalToWorldMatrix().MultiplyVector(local); }
Vector3 Transform::InverseTransformVector(Vector3 worldVec) const {
    return WorldToLocalMatrix().MultiplyVector(worldVec);
}
void Transform::Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Warning("Transform::GetChild: index out of range on " + GetSceneObject()->Name());
        return nullptr;
    }
    return children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        // For "a/b" the first pass looks for "a" among the children and leaves "b" for the second.
        // The first child with a matching name is taken, without trying a later namesake if the
        // rest of the path fails.
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children)
            if (c->GetSceneObject()->Name() == part) { next = c; break; }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this node and gives null, as does a part that matches no child.
    return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = nullptr;
    std::vector<Transform*> roots;
    if (parent) {
        list = &parent->children;
    } else if (Scene* s = GetSceneObject()->GetScene()) {
        for (SceneObject* o : s->RootObjects()) roots.push_back(o->GetTransform());
        list = &roots;
    }
    // An object with neither parent nor scene, such as a template root, has no siblings and
    // reports 0.
    if (!list) return 0;
    auto it = std::find(list->begin(), list->end(), this);
    return it == list->end() ? 0 : static_cast<int>(it - list->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped against the list without the item: of three siblings two remain, so the valid
        // places are 0 to 2, and 2 puts it last.
        size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
    };
    if (parent) move(parent->children, this);
    else if (Scene* s = GetSceneObject()->GetScene()) move(s->roots, GetSceneObject());
}

// Any index past the end is clamped to the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->parent) t = t->parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == other) return true;
    return false;
}

void Transform::RemoveChild(Transform* child) {
    children.erase(std::remove(children.begin(), children.end(), child), children.end());
}

void Transform::DetachChildren() {
    // Walks a copy, because each SetParent removes the child from the list.
    for (Transform* c : Children()) c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // IsChildOf also counts the node itself, so this refuses both self-parenting and a cycle,
    // which would make every walk up the parents endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Warning("Transform::SetParent: cannot parent " + GetSceneObject()->Name() + " below itself");
        return;
    }
    SceneObject* self = GetSceneObject();
    // The world pose is read while the old parent is still linked; after the relink it would be
    // worked out against the new one.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();

    if (parent) parent->RemoveChild(this);
    else if (Scene* s = self->scene) s->roots.erase(std::remove(s->roots.begin(), s->roots.end(), self), s->roots.end());

    parent = newParent;
    // An object that loses its parent stays in its scene and becomes a root at the end of its
    // list.
    Scene* newScene = newParent ? newParent->GetSceneObject()->scene : self->scene;
    if (newParent) newParent->children.push_back(this);
    else if (newScene) newScene->roots.push_back(self);
    if (newScene != self->scene) World::MoveSubtreeScene(self, newScene);

    Changed();
    if (worldPositionStays) {
        if (newParent) {
            Vector3 ps = newParent->LossyScale();
            auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
            // Divides out the new parent's scale per axis: world 6 under a parent of 2 becomes
            // local 3. A parent axis of nearly zero cannot be undone, so the world value is kept
            // as the local one.
            localScale = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
            localRotation = Quaternion::Inverse(newParent->Rotation()) * rot;
            localPosition = newParent->WorldToLocalMatrix().MultiplyPoint3x4(pos);
        } else {
            localScale = scale;
            localRotation = rot;
            localPosition = pos;
        }
        Changed();
    }
    // Comes last because it may run enable and disable callbacks, which should find the links and
    // local values finished.
    World::RefreshActive(self);
}

} // namespace engine
