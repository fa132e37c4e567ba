#include "engine/physics/Physics2D.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine {
namespace {

struct State {
    std::unique_ptr<PhysicsWorld2D> world = std::make_unique<PhysicsWorld2D>();
    std::vector<Collider2D*> colliders; // every collider with a shape, in no order
    std::vector<Collider2D*> queued;    // shapes to refresh before the next query
    // Colliders that joined this frame or the last, with the frame they joined: their fields written
    // directly (content and tests set them right after adding) are looked for once per frame.
    std::vector<std::pair<Collider2D*, unsigned long long>> fresh;
    std::vector<ShapeId> scratch;
    unsigned long long fieldsCheckedFrame = 0; // the frame whose direct field writes were last looked for
};

// Never freed: colliders of objects freed at the end of the process still reach it.
State& S() {
    static State* state = new State();
    return *state;
}

Affine2D WorldMatrix(const Transform& t, float& z) {
    const Matrix4x4& m = t.LocalToWorldMatrix();
    z = m(2, 3);
    return Affine2D{m(0, 0), m(1, 0), m(0, 1), m(1, 1), m(0, 3), m(1, 3)};
}

Collider2D* ColliderOf(ShapeId id) { return static_cast<Collider2D*>(S().world->User(id)); }

std::vector<Collider2D*> Colliders(const std::vector<ShapeId>& ids) {
    std::vector<Collider2D*> out;
    out.reserve(ids.size());
    for (ShapeId id : ids) out.push_back(ColliderOf(id));
    return out;
}

RaycastHit2D ToHit(const RayHit& h) { return {ColliderOf(h.shape), h.point, h.normal, h.distance, h.fraction}; }

} // namespace

PhysicsWorld2D& Physics2D::World() { return *S().world; }

void Physics2D::Add(Collider2D* c) {
    State& s = S();
    if (c->shape) return;
    Transform* t = c->GetTransform();
    float z = 0;
    Affine2D m = WorldMatrix(*t, z);
    c->heldLayer = c->GetSceneObject()->Layer();
    c->heldTrigger = c->isTrigger;
    c->shape = s.world->Create(c->Describe(), m, z, c->heldLayer, c->GetInstanceID(), c);
    s.world->SetTrigger(c->shape, c->heldTrigger);
    c->listIndex = static_cast<std::uint32_t>(s.colliders.size());
    s.colliders.push_back(c);
    c->tracked = t;
    c->freshIndex = static_cast<std::uint32_t>(s.fresh.size());
    s.fresh.emplace_back(c, Time::FrameSerial());
    t->SetChangeTracked(true);
}

// The colliders that follow a transform are the ones with shapes on its own object: found through the
// object's component list rather than a map beside it, which cost a node per object of a big room.
template <typename F> void Physics2D::ForShapedColliders(Transform* t, F&& f) {
    for (const auto& component : t->GetSceneObject()->Components())
        if (auto* c = dynamic_cast<Collider2D*>(component.get()))
            if (c->shape && c->tracked == t) f(c);
}

void Physics2D::Remove(Collider2D* c, bool untrack) {
    State& s = S();
    if (!c->shape) return;
    s.world->Destroy(c->shape);
    c->shape = 0;
    // Swap-remove keeps removal cheap when a whole scene goes.
    Collider2D* last = s.colliders.back();
    s.colliders[c->listIndex] = last;
    last->listIndex = c->listIndex;
    s.colliders.pop_back();
    if (c->queued) {
        s.queued.erase(std::remove(s.queued.begin(), s.queued.end(), c), s.queued.end());
        c->queued = false;
    }
    DropFresh(c);
    // Without untrack the transform may already be gone (a collider freed with its object), so it is not read.
    if (untrack && c->tracked) {
        bool others = false;
        ForShapedColliders(c->tracked, [&](Collider2D*) { others = true; });
        if (!others) c->tracked->SetChangeTracked(false);
    }
    c->tracked = nullptr;
}

void Physics2D::DropFresh(Collider2D* c) {
    State& s = S();
    if (c->freshIndex == Collider2D::kNotFresh) return;
    auto& last = s.fresh.back();
    s.fresh[c->freshIndex] = last;
    last.first->freshIndex = c->freshIndex;
    s.fresh.pop_back();
    c->freshIndex = Collider2D::kNotFresh;
}

void Physics2D::MarkDirty(Collider2D* c) {
    if (c->queued || !c->shape) return;
    c->queued = true;
    S().queued.push_back(c);
}

void Physics2D::QueueMoved() {
    // Only the transforms whose world matrix went stale since the last sync.
    static std::vector<Transform*> moved;
    Transform::TakeChangedTracked(moved);
    for (Transform* t : moved) ForShapedColliders(t, [](Collider2D* c) { MarkDirty(c); });
}

bool Physics2D::FieldsChanged(const Collider2D* c) {
    if (c->heldTrigger != c->isTrigger || c->heldLayer != c->GetSceneObject()->Layer()) return true;
    // The world keeps the description it was given, so the collider needs no copy of its own.
    const ShapeDesc* held = S().world->Desc(c->shape);
    return !held || !c->SameShape(*held);
}

void Physics2D::RefreshQueued() {
    State& s = S();
    for (Collider2D* c : s.queued) {
        c->queued = false;
        float z = 0;
        Affine2D m = WorldMatrix(*c->tracked, z);
        const ShapeDesc* held = s.world->Desc(c->shape);
        if (held && c->SameShape(*held))
            s.world->Update(c->shape, *held, m, z);
        else
            s.world->Update(c->shape, c->Describe(), m, z);
        int layer = c->GetSceneObject()->Layer();
        if (layer != c->heldLayer) {
            c->heldLayer = layer;
            s.world->SetLayer(c->shape, layer);
        }
        if (c->isTrigger != c->heldTrigger) {
            c->heldTrigger = c->isTrigger;
            s.world->SetTrigger(c->shape, c->heldTrigger);
        }
    }
    s.queued.clear();
}

void Physics2D::SyncTransforms() {
    State& s = S();
    QueueMoved();
    // Setters and layer changes queue their collider at once, and a moved shape re-reads its fields, so a
    // query costs what changed. Only new colliders are looked at for fields written directly, once a frame.
    unsigned long long frame = Time::FrameSerial();
    if (s.fieldsCheckedFrame != frame && !s.fresh.empty()) {
        for (size_t i = s.fresh.size(); i-- > 0;) {
            auto [c, joined] = s.fresh[i];
            if (!c->queued && FieldsChanged(c)) MarkDirty(c);
            if (frame > joined + 1) DropFresh(c);
        }
    }
    s.fieldsCheckedFrame = frame;
    RefreshQueued();
}

void Physics2D::SyncCollider(const Collider2D* collider) {
    QueueMoved();
    // The world's copy of a shape is a cache of the collider's fields, so a const collider may refresh it.
    auto* c = const_cast<Collider2D*>(collider);
    if (c->shape && !c->queued && FieldsChanged(c)) MarkDirty(c);
    RefreshQueued();
}

void Physics2D::Reset() {
    State& s = S();
    for (Collider2D* c : s.colliders) {
        c->shape = 0;
        c->queued = false;
        if (c->tracked) c->tracked->SetChangeTracked(false);
        c->tracked = nullptr;
        c->freshIndex = Collider2D::kNotFresh;
    }
    s.fresh.clear();
    s.colliders.clear();
    s.queued.clear();
    s.world = std::make_unique<PhysicsWorld2D>();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, std::uint32_t layerMask) {
    SyncTransforms();
    return Colliders(S().world->OverlapPoint(point, layerMask));
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
    SyncTransforms();
    std::vector<ShapeId> ids = S().world->OverlapPoint(point, layerMask);
    return ids.empty() ? nullptr : ColliderOf(ids.front());
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vector2 cornerA, Vector2 cornerB, std::uint32_t layerMask) {
    SyncTransforms();
    return Colliders(S().world->OverlapArea(cornerA, cornerB, layerMask));
}

namespace {
// The shapes overlapping the collider's, into the scratch buffer; answers how many.
int OverlapIds(Collider2D* collider, const ContactFilter2D& filter, int capacity) {
    State& s = S();
    s.scratch.resize(static_cast<size_t>(std::max(capacity, 0)));
    ContactFilter f{filter.useTriggers, filter.useLayerMask, filter.layerMask};
    return s.world->OverlapShape(collider->Shape(), f, s.scratch.data(), capacity);
}
} // namespace

int Physics2D::OverlapCollider(Collider2D* collider, const ContactFilter2D& filter, Collider2D** results,
                               int capacity) {
    if (!collider || !collider->IsAlive() || !results || capacity <= 0) return 0;
    SyncTransforms();
    if (!collider->shape) return 0;
    int count = OverlapIds(collider, filter, capacity);
    for (int i = 0; i < count; ++i) results[i] = ColliderOf(S().scratch[static_cast<size_t>(i)]);
    return count;
}

int Physics2D::OverlapCollider(Collider2D* collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results) {
    results.clear();
    if (!collider || !collider->IsAlive()) return 0;
    SyncTransforms();
    if (!collider->shape) return 0;
    // Every other collider is the most there can be.
    int count = OverlapIds(collider, filter, static_cast<int>(S().colliders.size()));
    for (int i = 0; i < count; ++i) results.push_back(ColliderOf(S().scratch[static_cast<size_t>(i)]));
    return count;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask) {
    SyncTransforms();
    auto hit = S().world->Raycast(origin, direction, distance, layerMask);
    return hit ? ToHit(*hit) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
    SyncTransforms();
    std::vector<RaycastHit2D> out;
    for (const RayHit& h : S().world->RaycastAll(origin, direction, distance, layerMask)) out.push_back(ToHit(h));
    return out;
}

int Physics2D::Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter, RaycastHit2D* results,
                       int capacity, float distance) {
    if (!results || capacity <= 0) return 0;
    SyncTransforms();
    std::uint32_t mask = filter.useLayerMask ? filter.layerMask : LayerMask::Everything;
    int count = 0;
    for (const RayHit& h : S().world->RaycastAll(origin, direction, distance, mask)) {
        if (count == capacity) break;
        RaycastHit2D hit = ToHit(h);
        if (!filter.useTriggers && hit.collider->isTrigger) continue;
        results[count++] = hit;
    }
    return count;
}

} // namespace engine
