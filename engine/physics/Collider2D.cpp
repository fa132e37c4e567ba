/*
 * Feeds the fields of box, circle and polygon colliders to the shared physics world and answers
 * each collider's own bounds and point tests. Enabling creates a shape there and disabling
 * destroys it; a nonzero id in shape marks the time between. Setters store the value and queue the
 * collider, and the next query or own test rebuilds the shape through Describe, unless SameShape
 * finds the held description still matches.
 */
#include "engine/physics/Collider2D.h"

#include "engine/scene/SceneObject.h"

#include <bit>
#include <cstdint>

namespace engine {

ENGINE_REGISTER(Collider2D, ENGINE_FIELD(offset) ENGINE_FIELD(isTrigger))
ENGINE_REGISTER(BoxCollider2D, ENGINE_FIELD(size))
ENGINE_REGISTER(CircleCollider2D, ENGINE_FIELD(radius))
ENGINE_REGISTER(PolygonCollider2D, ENGINE_FIELD(points))

Collider2D::~Collider2D() {
    // Only when the object is freed without being disabled (the end of the process): its transform may be gone.
    if (shape) Physics2D::Remove(this, false);
}

// Add returns at once when the shape exists, so a collider that EnsureShape already joined is not
// added twice.
void Collider2D::OnEnable() { Physics2D::Add(this); }
void Collider2D::OnDisable() { Physics2D::Remove(this, true); }

void Collider2D::SetOffset(Vector2 value) {
    offset = value;
    MarkShapeDirty();
}

void Collider2D::SetTrigger(bool value) {
    isTrigger = value;
    MarkShapeDirty();
}

void Collider2D::MarkShapeDirty() {
    // Without a shape there is nothing to refresh: Add reads the current fields when the collider
    // joins.
    if (shape) Physics2D::MarkDirty(this);
}

// A collider asked before its own OnEnable (a parent waking first) joins the world at once.
void Collider2D::EnsureShape() const {
    if (!shape && IsActiveAndEnabled() && GetSceneObject() && !GetSceneObject()->IsTemplate())
        Physics2D::Add(const_cast<Collider2D*>(this));
}

Bounds Collider2D::GetBounds() const {
    EnsureShape();
    Physics2D::SyncCollider(this);
    const Transform* t = GetTransform();
    if (!shape) return Bounds(t->TransformPoint(offset), Vector3());
    Bounds2D b = Physics2D::World().GetBounds(shape);
    float z = t->Position().z;
    return Bounds::FromMinMax({b.min.x, b.min.y, z}, {b.max.x, b.max.y, z});
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    EnsureShape();
    Physics2D::SyncCollider(this);
    return shape && Physics2D::World().TestPoint(shape, point);
}

int Collider2D::Overlap(const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
    // No EnsureShape here: a collider without a shape gets 0 and an emptied list.
    return Physics2D::OverlapCollider(this, filter, results);
}

// 0.0f and -0.0f count as different, which costs only a refresh.
bool Collider2D::SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool Collider2D::SameBits(Vector2 a, Vector2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

// ---- box ----

void BoxCollider2D::SetSize(Vector2 value) {
    size = value;
    MarkShapeDirty();
}

// Size (2, 1) at offset (3, 0) spans x 2 to 4 and y -0.5 to 0.5 before the transform.
ShapeDesc BoxCollider2D::Describe() const {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.offset = offset;
    d.size = size;
    return d;
}

bool BoxCollider2D::SameShape(const ShapeDesc& h) const { return SameBits(offset, h.offset) && SameBits(size, h.size); }

// ---- circle ----

void CircleCollider2D::SetRadius(float value) {
    radius = value;
    MarkShapeDirty();
}

// Radius 0.5 under a world scale of (2, 3) becomes 1.5.
ShapeDesc CircleCollider2D::Describe() const {
    ShapeDesc d;
    d.kind = ShapeKind::Circle;
    d.offset = offset;
    d.radius = radius;
    return d;
}

bool CircleCollider2D::SameShape(const ShapeDesc& h) const {
    return SameBits(offset, h.offset) && SameBits(radius, h.radius);
}

// ---- polygon ----

void PolygonCollider2D::SetPath(std::vector<Vector2> path) {
    points = std::move(path);
    MarkShapeDirty();
}

ShapeDesc PolygonCollider2D::Describe() const {
    ShapeDesc d;
    d.kind = ShapeKind::Polygon;
    d.offset = offset;
    d.points = points;
    return d;
}

bool PolygonCollider2D::SameShape(const ShapeDesc& h) const {
    // Equal counts must be settled first, since the loop indexes both lists with one counter.
    if (!SameBits(offset, h.offset) || points.size() != h.points.size()) return false;
    for (size_t i = 0; i < points.size(); ++i)
        if (!SameBits(points[i], h.points[i])) return false;
    return true;
}

} // namespace engine
