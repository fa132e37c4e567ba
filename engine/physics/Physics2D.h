#pragma once
// The 2D physics queries of the scene: a static facade over one PhysicsWorld2D that holds the shape of
// every enabled collider. Before each query the shapes are brought up to date: those whose transform
// (or a parent) moved since the last query and those whose setters ran, so a query sees every such
// change made earlier in the frame. Fields written directly are seen once the transform moves, after
// MarkShapeDirty, or from the next frame for a collider in the frame it joins and the next.
//
// Point, area and ray queries by layer mask include trigger colliders; the filtered forms follow
// their ContactFilter2D. Point, area and collider overlap results come nearest the camera first
// (smaller world z first, then by collider instance id); ray results nearest along the ray first,
// then in that order.
#include "engine/base/Layers.h"
#include "engine/base/Math.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider2D;
class Transform;
class PhysicsWorld2D;

// What a filtered query reports. As made, it leaves out trigger colliders and takes every layer.
struct ContactFilter2D {
    bool useTriggers = false;
    bool useLayerMask = false;
    std::uint32_t layerMask = LayerMask::Everything;

    // Keeps only colliders on the mask's layers.
    void SetLayerMask(std::uint32_t mask) {
        layerMask = mask;
        useLayerMask = true;
    }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;      // outward surface normal; minus the direction for a collider holding the origin
    float distance = 0;  // along the ray; 0 for a collider holding the origin
    float fraction = 0;  // distance / maximum distance (0 for an unlimited ray)

    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Colliders holding the point (edges included), nearest the camera first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, std::uint32_t layerMask = LayerMask::Everything);
    // The first of OverlapPointAll, or null.
    static Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = LayerMask::Everything);
    // Colliders touching the rectangle between two corners, nearest the camera first.
    static std::vector<Collider2D*> OverlapAreaAll(Vector2 cornerA, Vector2 cornerB,
                                                   std::uint32_t layerMask = LayerMask::Everything);
    // Other colliders that the collider's shape overlaps, nearest the camera first; writes at most capacity
    // (the nearest), returns the count.
    static int OverlapCollider(Collider2D* collider, const ContactFilter2D& filter, Collider2D** results, int capacity);
    // The same without a limit; replaces results, returns the count.
    static int OverlapCollider(Collider2D* collider, const ContactFilter2D& filter, std::vector<Collider2D*>& results);

    // The first collider along the ray (a collider holding the origin is hit at distance 0); empty when none.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                std::uint32_t layerMask = LayerMask::Everything);
    // Every collider along the ray, nearest first. A zero direction finds the colliders holding the origin.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                std::uint32_t layerMask = LayerMask::Everything);
    // RaycastAll through a filter into a buffer; writes at most capacity (the nearest), returns the count.
    static int Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter, RaycastHit2D* results,
                       int capacity, float distance = Infinity);

    // Brings every shape up to date now (queries do it themselves).
    static void SyncTransforms();
    // Forgets every shape (tests); colliders still enabled match nothing until enabled again.
    static void Reset();

private:
    friend class Collider2D;
    static PhysicsWorld2D& World();
    static void Add(Collider2D* collider);
    // untrack: false while the collider's object is being freed, when its transform may be gone.
    static void Remove(Collider2D* collider, bool untrack);
    static void MarkDirty(Collider2D* collider);
    // Takes the collider off the list of new colliders whose fields are looked at.
    static void DropFresh(Collider2D* collider);
    // Brings one collider's shape up to date (and every moved one): enough for its own bounds and
    // point test, without the field check of every other collider that a query needs.
    static void SyncCollider(const Collider2D* collider);
    // Queues the shapes whose transform moved.
    static void QueueMoved();
    template <typename F> static void ForShapedColliders(Transform* t, F&& f);
    // Whether the fields differ from what the world holds.
    static bool FieldsChanged(const Collider2D* collider);
    // Hands every queued shape to the world.
    static void RefreshQueued();
};

} // namespace engine
