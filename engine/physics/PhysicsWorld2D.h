#pragma once
// Low-level 2D collision queries on Box2D shapes: a service that knows nothing of scene objects.
// Colliders above it create shapes, keep them in step with their transforms and ask the queries.
#include "engine/base/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

using ShapeId = int; // 0 = none

enum class ShapeKind { Box, Circle, Polygon };

// A collider's shape in its own local space.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vector2 offset;                  // centre of box and circle; added to every polygon point
    Vector2 size{1, 1};              // box
    float radius = 0.5f;             // circle
    std::vector<Vector2> points;     // polygon: concave allowed, either winding
};

// World matrix of a shape: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Translation * rotation (degrees, counter-clockwise) * scale.
    static Affine2D FromTRS(Vector2 position, float rotationDegrees, Vector2 scale);
    // This (the parent) applied after child.
    Affine2D operator*(const Affine2D& child) const;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

// World axis-aligned bounds.
struct Bounds2D {
    Vector2 min, max;
};

struct ContactFilter {
    bool useTriggers = true;
    bool useLayerMask = false;
    std::uint32_t layerMask = ~0u;
};

struct RayHit {
    ShapeId shape = 0;
    Vector2 point;
    Vector2 normal;      // outward surface normal; minus the direction for a shape holding the origin
    float distance = 0;
    float fraction = 0;  // distance / maxDistance (0 for an unbounded ray)
};

class PhysicsWorld2D {
public:
    PhysicsWorld2D();
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // Adds an enabled, non-trigger shape; layer is 0..31; orderKey breaks ties between query results.
    ShapeId Create(const ShapeDesc& desc, const Affine2D& world, float z, int layer, int orderKey, void* user);
    // Replaces the shape's description, world matrix and depth; seen by the next query.
    void Update(ShapeId id, const ShapeDesc& desc, const Affine2D& world, float z);
    void SetLayer(ShapeId id, int layer);
    // A disabled shape is left out of every query.
    void SetEnabled(ShapeId id, bool enabled);
    void SetTrigger(ShapeId id, bool trigger);
    void Destroy(ShapeId id);

    void* User(ShapeId id) const;
    // The description the shape was last given, for comparing against without a copy; null for no shape.
    const ShapeDesc* Desc(ShapeId id) const;
    float GetZ(ShapeId id) const;
    // World bounds of the shape's geometry (also while disabled); zero-size at the offset when it has none.
    Bounds2D GetBounds(ShapeId id) const;
    // Whether the shape's geometry holds p (edges included), whatever its enabled flag.
    bool TestPoint(ShapeId id, Vector2 p) const;

    // Enabled shapes on the mask's layers holding p, nearest the camera (smaller z) first, then by orderKey.
    std::vector<ShapeId> OverlapPoint(Vector2 p, std::uint32_t mask) const;
    // Enabled shapes on the mask's layers touching the rectangle between two corners, ordered as OverlapPoint.
    std::vector<ShapeId> OverlapArea(Vector2 cornerA, Vector2 cornerB, std::uint32_t mask) const;
    // Other enabled shapes whose geometry overlaps self's, ordered as OverlapPoint; writes at most capacity
    // (the nearest), returns the count.
    int OverlapShape(ShapeId self, const ContactFilter& filter, ShapeId* results, int capacity) const;
    // Shapes on the mask's layers along the ray, nearest first, then smaller z, then orderKey.
    // maxDistance may be infinite (reach is capped at 1e6 units); a zero direction finds only the shapes holding the origin.
    std::vector<RayHit> RaycastAll(Vector2 origin, Vector2 direction, float maxDistance, std::uint32_t mask) const;
    // The first hit of RaycastAll.
    std::optional<RayHit> Raycast(Vector2 origin, Vector2 direction, float maxDistance, std::uint32_t mask) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
