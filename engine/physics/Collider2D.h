#pragma once
// 2D colliders: a box, circle or polygon shape on a scene object. While the collider is enabled (and its
// object active) its shape sits in the physics world on the object's layer; disabled it matches nothing.
// The shape follows the transform and the setters at query time (see Physics2D.h): moving a parent or
// calling SetSize is seen by the next query. A field written directly is seen by the collider's own
// tests at once and by queries once it moves or MarkShapeDirty runs (a new collider's, from the next frame).
#include "engine/base/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D : public Behaviour {
    ENGINE_COMPONENT(Collider2D, Behaviour)
public:
    ~Collider2D() override;

    Vector2 offset;         // centre of the shape in the object's local space
    bool isTrigger = false; // left out of filtered queries that do not ask for triggers

    void SetOffset(Vector2 value);
    void SetTrigger(bool value);
    // Tells the physics world that shape fields were written directly.
    void MarkShapeDirty();

    // World bounds of the shape; z centre at the object's world z, no z extent.
    // While disabled: no size, at the world point of the offset.
    Bounds GetBounds() const;
    // Whether the shape holds the world point (edges included); false while disabled.
    bool OverlapPoint(Vector2 point) const;
    // Other colliders this one overlaps, nearest the camera first; replaces results, returns the count.
    int Overlap(const ContactFilter2D& filter, std::vector<Collider2D*>& results);

    // The shape's id in the physics world; 0 while disabled.
    ShapeId Shape() const { return shape; }

    void OnLayerChanged() override { MarkShapeDirty(); }

protected:
    void EnsureShape() const;
    void OnEnable() override;
    void OnDisable() override;
    // The shape in local space, from the fields.
    virtual ShapeDesc Describe() const = 0;
    // Whether the fields still give the shape the world holds (compared bit for bit, so NaN stays NaN).
    virtual bool SameShape(const ShapeDesc& held) const = 0;
    static bool SameBits(Vector2 a, Vector2 b);
    static bool SameBits(float a, float b);

private:
    friend class Physics2D;
    ShapeId shape = 0;
    int heldLayer = 0;
    bool heldTrigger = false;
    bool queued = false;            // waits in Physics2D's list of shapes to refresh
    Transform* tracked = nullptr;   // the transform whose moves this shape follows
    // 32-bit positions: a world holds far fewer colliders, and a room holds tens of thousands of these.
    std::uint32_t listIndex = 0;    // position in Physics2D's list of colliders
    static constexpr std::uint32_t kNotFresh = ~std::uint32_t(0);
    std::uint32_t freshIndex = kNotFresh; // position in Physics2D's list of new colliders
};

class BoxCollider2D : public Collider2D {
    ENGINE_COMPONENT(BoxCollider2D, Collider2D)
public:
    Vector2 size{1, 1};

    void SetSize(Vector2 value);

protected:
    ShapeDesc Describe() const override;
    bool SameShape(const ShapeDesc& held) const override;
};

class CircleCollider2D : public Collider2D {
    ENGINE_COMPONENT(CircleCollider2D, Collider2D)
public:
    float radius = 0.5f; // scaled by the larger axis of the world scale

    void SetRadius(float value);

protected:
    ShapeDesc Describe() const override;
    bool SameShape(const ShapeDesc& held) const override;
};

// An outline of any simple polygon, convex or concave, in either winding; the offset is added to every point.
class PolygonCollider2D : public Collider2D {
    ENGINE_COMPONENT(PolygonCollider2D, Collider2D)
public:
    // A unit square until set, like a new box.
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    void SetPath(std::vector<Vector2> path);
    const std::vector<Vector2>& GetPath() const { return points; }

protected:
    ShapeDesc Describe() const override;
    bool SameShape(const ShapeDesc& held) const override;
};

} // namespace engine
