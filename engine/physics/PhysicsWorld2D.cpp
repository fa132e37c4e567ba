#include "engine/physics/PhysicsWorld2D.h"

#include "engine/base/Log.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace engine {
namespace {

// Stands in for an unlimited ray; far beyond any scene, and keeps the segment finite for Box2D.
constexpr float kUnboundedRayLength = 1.0e6f;
// Twice the area below which a world piece is treated as flat (a scale of zero, say) and matches nothing.
constexpr float kMinWorldArea2 = 1.0e-12f;

bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool IsFinite(const Affine2D& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Bit-wise, so a description holding NaN counts as unchanged and is not re-checked every frame.
bool SameBits(float x, float y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); }
bool SameBits(Vector2 x, Vector2 y) { return SameBits(x.x, y.x) && SameBits(x.y, y.y); }
bool SameDesc(const ShapeDesc& x, const ShapeDesc& y) {
    if (x.kind != y.kind || !SameBits(x.offset, y.offset) || !SameBits(x.size, y.size) ||
        !SameBits(x.radius, y.radius) || x.points.size() != y.points.size())
        return false;
    for (size_t i = 0; i < x.points.size(); ++i)
        if (!SameBits(x.points[i], y.points[i])) return false;
    return true;
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2Transform Identity() {
    b2Transform xf;
    xf.SetIdentity();
    return xf;
}

struct Triangle {
    Vector2 p[3]; // counter-clockwise, local space
};

struct PointD {
    double x, y;
    bool operator==(const PointD&) const = default;
};

// Twice the signed area of o, a, b; positive when they turn left.
double Cross(PointD o, PointD a, PointD b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool InTriangle(PointD a, PointD b, PointD c, PointD q) {
    return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

// Ear clipping of a simple outline (either winding) into counter-clockwise triangles.
// Returns the reason when the outline cannot make an area; `crossing` tells that edges cross.
const char* Triangulate(const std::vector<Vector2>& points, Vector2 offset, std::vector<Triangle>& out,
                        bool& crossing) {
    out.clear();
    crossing = false;
    std::vector<PointD> pts;
    for (Vector2 p : points) {
        if (!IsFinite(p)) return "a point is not a finite number";
        PointD q{double(p.x) + offset.x, double(p.y) + offset.y};
        if (pts.empty() || !(q == pts.back())) pts.push_back(q);
    }
    if (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    if (pts.size() < 3) return "fewer than 3 distinct points";

    double minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (PointD p : pts) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    double extent = std::max(maxX - minX, maxY - minY);
    double eps = extent * extent * 1e-9; // scale-relative, so tiny and huge outlines behave alike
    double area2 = 0;
    for (size_t i = 0; i < pts.size(); ++i) area2 += Cross({0, 0}, pts[i], pts[(i + 1) % pts.size()]);
    if (!(std::abs(area2) > eps)) return "no area";
    if (area2 < 0) std::reverse(pts.begin(), pts.end());

    auto emit = [&](PointD a, PointD b, PointD c) {
        out.push_back({{Vector2(float(a.x), float(a.y)), Vector2(float(b.x), float(b.y)),
                        Vector2(float(c.x), float(c.y))}});
    };
    std::vector<size_t> ring(pts.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = i;
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            size_t ip = (i + m - 1) % m, in = (i + 1) % m;
            PointD a = pts[ring[ip]], b = pts[ring[i]], c = pts[ring[in]];
            double cr = Cross(a, b, c);
            if (std::abs(cr) <= eps) {
                // A straight run or a spike adds no area: drop the corner.
                ring.erase(ring.begin() + long(i));
                clipped = true;
                break;
            }
            if (cr < 0) continue;
            bool empty = true;
            for (size_t j = 0; j < m && empty; ++j) {
                if (j == ip || j == i || j == in) continue;
                PointD q = pts[ring[j]];
                if (q == a || q == b || q == c) continue;
                if (InTriangle(a, b, c, q)) empty = false;
            }
            if (empty) {
                emit(a, b, c);
                ring.erase(ring.begin() + long(i));
                clipped = true;
            }
        }
        if (clipped) continue;
        // Crossing edges leave no clean ear: clip the first convex corner anyway so the loop ends.
        crossing = true;
        for (size_t i = 0; i < m && !clipped; ++i) {
            PointD a = pts[ring[(i + m - 1) % m]], b = pts[ring[i]], c = pts[ring[(i + 1) % m]];
            if (Cross(a, b, c) > eps) {
                emit(a, b, c);
                ring.erase(ring.begin() + long(i));
                clipped = true;
            }
        }
        if (!clipped) break;
    }
    if (ring.size() == 3 && Cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > eps)
        emit(pts[ring[0]], pts[ring[1]], pts[ring[2]]);
    return out.empty() ? "no area" : nullptr;
}

// Fills a Box2D polygon from counter-clockwise convex world points, without its skin radius so
// queries follow the outline exactly. False when the piece is flat.
// Box2D leaves a polygon's points unset; copies of one holding fewer than eight read them.
b2PolygonShape BlankPolygon() {
    b2PolygonShape poly;
    std::fill(std::begin(poly.m_vertices), std::end(poly.m_vertices), b2Vec2(0, 0));
    std::fill(std::begin(poly.m_normals), std::end(poly.m_normals), b2Vec2(0, 0));
    return poly;
}

bool MakePolygon(const b2Vec2* v, int n, b2PolygonShape& poly) {
    float area2 = 0;
    for (int i = 0; i < n; ++i) area2 += b2Cross(v[i], v[(i + 1) % n]);
    if (!(area2 > kMinWorldArea2)) return false;
    poly.m_count = n;
    poly.m_radius = 0;
    b2Vec2 sum(0, 0);
    for (int i = 0; i < n; ++i) {
        b2Vec2 edge = v[(i + 1) % n] - v[i];
        float length = edge.Length();
        if (!(length > 0)) return false;
        poly.m_vertices[i] = v[i];
        poly.m_normals[i] = b2Vec2(edge.y / length, -edge.x / length);
        sum += v[i];
    }
    poly.m_centroid = (1.0f / float(n)) * sum;
    return true;
}

} // namespace

Affine2D Affine2D::FromTRS(Vector2 position, float rotationDegrees, Vector2 scale) {
    double radians = double(rotationDegrees) * (3.14159265358979323846 / 180.0);
    float cs = float(std::cos(radians)), sn = float(std::sin(radians));
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
}

Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

struct PhysicsWorld2D::Impl {
    // A polygon's pieces, kept apart so that boxes and circles, nearly every shape, stay small.
    struct Pieces {
        std::vector<Triangle> triangles;       // local space, redone when desc changes
        std::vector<b2PolygonShape> polygons; // world space
    };
    struct Shape {
        // Wide members first and the flags together at the end: tens of thousands of these make a room.
        ShapeDesc desc;
        std::unique_ptr<Pieces> pieces; // polygons only
        void* user = nullptr;
        Affine2D world;
        // World-space pieces; the shapes sit at the identity transform. A box keeps only its corners,
        // in the order its polygon takes them: Box2D's polygon is six times their size. A circle keeps
        // its centre and radius in the same room, a shape being one or the other.
        struct Round {
            float x, y, radius; // plain floats: a union member needs a trivial constructor
            b2Vec2 Centre() const { return b2Vec2(x, y); }
        };
        union {
            b2Vec2 quad[4]{};
            Round round;
        };
        b2AABB aabb{b2Vec2(0, 0), b2Vec2(0, 0)};
        ShapeId id = 0;
        float z = 0;
        int layer = 0;
        int orderKey = 0;
        int32 proxy = b2_nullNode;
        bool descUsable = false;
        bool worldFinite = true;
        bool enabled = true;
        bool trigger = false;
        bool live = false; // false for a free slot of the array
        bool hasQuad = false;
        bool hasCircle = false;
        bool hasGeometry = false;
        // An unrotated box: it fills its bounds exactly, so the bounds decide a point test.
        bool fillsBounds = false;

        template <typename F> bool AnyPiece(F&& f) const {
            if (hasCircle) {
                b2CircleShape circle;
                circle.m_p = round.Centre();
                circle.m_radius = round.radius;
                if (f(static_cast<const b2Shape&>(circle))) return true;
            }
            if (hasQuad) {
                b2PolygonShape poly = BlankPolygon();
                // The corners made a valid polygon when they were placed; the same steps repeat here.
                if (MakePolygon(quad, 4, poly) && f(static_cast<const b2Shape&>(poly))) return true;
            }
            if (pieces)
                for (const b2PolygonShape& p : pieces->polygons)
                    if (f(static_cast<const b2Shape&>(p))) return true;
            return false;
        }
        bool Contains(b2Vec2 p) const {
            if (fillsBounds)
                return p.x >= aabb.lowerBound.x && p.x <= aabb.upperBound.x && p.y >= aabb.lowerBound.y &&
                       p.y <= aabb.upperBound.y;
            b2Transform xf = Identity();
            return AnyPiece([&](const b2Shape& piece) { return piece.TestPoint(xf, p); });
        }
        bool Overlaps(const b2Shape& other) const {
            b2Transform xf = Identity();
            return AnyPiece([&](const b2Shape& piece) { return b2TestOverlap(&piece, 0, &other, 0, xf, xf); });
        }
        // An area given as its bounds and as a box piece.
        bool Overlaps(const b2AABB& area, const b2Shape& areaPiece) const {
            if (!b2TestOverlap(aabb, area)) return false;
            return fillsBounds || Overlaps(areaPiece);
        }
        bool Overlaps(const Shape& other) const {
            // Touching bounds count, as they do for Box2D's own bounds test. Two boxes that fill their
            // bounds are decided by them: Box2D's distance test reads boxes far from the origin that
            // touch or even overlap as apart, its witness points being rounded at the coordinates' scale.
            if (!b2TestOverlap(aabb, other.aabb)) return false;
            if (fillsBounds && other.fillsBounds) return true;
            return AnyPiece([&](const b2Shape& piece) { return other.Overlaps(piece); });
        }
        bool InMask(std::uint32_t mask) const { return (mask >> layer) & 1u; }
    };

    // The tree's user data is the shape's id: the array may move its shapes as it grows.
    static void* ProxyData(ShapeId id) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(id)); }

    template <typename F> struct QueryAdapter {
        const Impl* impl;
        F f;
        bool QueryCallback(int32 proxy) {
            f(impl->shapes[size_t(reinterpret_cast<std::intptr_t>(impl->tree.GetUserData(proxy)))]);
            return true;
        }
    };
    template <typename F> struct RayAdapter {
        const Impl* impl;
        F f;
        float RayCastCallback(const b2RayCastInput& input, int32 proxy) {
            f(impl->shapes[size_t(reinterpret_cast<std::intptr_t>(impl->tree.GetUserData(proxy)))]);
            return input.maxFraction; // keep the full length: every hit is wanted
        }
    };

    b2DynamicTree tree;
    std::vector<Shape> shapes = std::vector<Shape>(1); // indexed by id; slot 0 stays empty
    std::vector<ShapeId> freeIds;

    template <typename F> void Query(const b2AABB& box, F&& f) const {
        QueryAdapter<F&> adapter{this, f};
        tree.Query(&adapter, box);
    }
    template <typename F> void CastRay(const b2RayCastInput& input, F&& f) const {
        RayAdapter<F&> adapter{this, f};
        tree.RayCast(&adapter, input);
    }

    Shape* Find(ShapeId id) {
        if (id <= 0 || size_t(id) >= shapes.size() || !shapes[size_t(id)].live) return nullptr;
        return &shapes[size_t(id)];
    }
    const Shape* Find(ShapeId id) const { return const_cast<Impl*>(this)->Find(id); }
    Shape* FindOrWarn(ShapeId id, std::string_view what) {
        Shape* s = Find(id);
        if (!s) LogLine(LogLevel::Warning) << "PhysicsWorld2D: " << what << " of unknown shape " << id;
        return s;
    }

    static int CheckedLayer(int layer) {
        if (layer >= 0 && layer <= 31) return layer;
        LogLine(LogLevel::Warning) << "PhysicsWorld2D: layer " << layer << " is outside 0..31; using 0";
        return 0;
    }

    // Checks the description and, for a polygon, splits it into triangles.
    static void PrepareDesc(Shape& s) {
        const ShapeDesc& d = s.desc;
        const char* problem = nullptr;
        s.pieces.reset();
        if (!IsFinite(d.offset)) {
            problem = "its offset is not a finite number";
        } else if (d.kind == ShapeKind::Box) {
            if (!IsFinite(d.size) || d.size.x == 0 || d.size.y == 0) problem = "the box has no area";
        } else if (d.kind == ShapeKind::Circle) {
            if (!std::isfinite(d.radius) || !(d.radius > 0)) problem = "the circle has no positive radius";
        } else {
            bool crossing = false;
            s.pieces = std::make_unique<Pieces>();
            problem = Triangulate(d.points, d.offset, s.pieces->triangles, crossing);
            if (!problem && crossing)
                LogLine(LogLevel::Warning) << "PhysicsWorld2D: polygon of shape " << s.id
                                           << " has crossing edges; its outline is approximate";
        }
        s.descUsable = problem == nullptr;
        if (problem)
            LogLine(LogLevel::Warning) << "PhysicsWorld2D: shape " << s.id << " matches nothing: " << problem;
    }

    static bool PlacePolygon(Shape& s, const Vector2* local, int n, bool mirrored, b2Vec2* v, b2PolygonShape& poly) {
        for (int i = 0; i < n; ++i) v[mirrored ? n - 1 - i : i] = ToB2(s.world.Apply(local[i]));
        return MakePolygon(v, n, poly);
    }
    static void AddPolygon(Shape& s, const Vector2* local, int n, bool mirrored) {
        b2Vec2 v[4];
        b2PolygonShape poly = BlankPolygon();
        if (PlacePolygon(s, local, n, mirrored, v, poly)) s.pieces->polygons.push_back(poly);
    }

    // Places the local pieces in the world.
    static void BuildWorld(Shape& s) {
        if (s.pieces) s.pieces->polygons.clear();
        s.hasQuad = false;
        s.hasCircle = false;
        s.hasGeometry = false;
        s.fillsBounds = false;
        bool finite = IsFinite(s.world);
        if (!finite && s.worldFinite)
            LogLine(LogLevel::Warning) << "PhysicsWorld2D: shape " << s.id
                                       << " has a world matrix that is not finite; it matches nothing";
        s.worldFinite = finite;
        if (!finite || !s.descUsable) return;

        const Affine2D& m = s.world;
        bool mirrored = m.a * m.d - m.b * m.c < 0; // a mirror turns the winding round
        const ShapeDesc& d = s.desc;
        if (d.kind == ShapeKind::Box) {
            // Under rotation and uneven scale the box becomes a parallelogram.
            float hx = std::abs(d.size.x) * 0.5f, hy = std::abs(d.size.y) * 0.5f;
            Vector2 corners[4] = {d.offset + Vector2(-hx, -hy), d.offset + Vector2(hx, -hy),
                                  d.offset + Vector2(hx, hy), d.offset + Vector2(-hx, hy)};
            b2PolygonShape poly = BlankPolygon();
            s.hasQuad = PlacePolygon(s, corners, 4, mirrored, s.quad, poly);
            s.fillsBounds = s.hasQuad && m.b == 0 && m.c == 0;
        } else if (d.kind == ShapeKind::Circle) {
            float scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
            float r = d.radius * scale;
            b2Vec2 centre = ToB2(m.Apply(d.offset));
            if (r > 0 && std::isfinite(r) && centre.IsValid()) {
                s.round = {centre.x, centre.y, r};
                s.hasCircle = true;
            }
        } else {
            for (const Triangle& t : s.pieces->triangles) AddPolygon(s, t.p, 3, mirrored);
        }

        b2AABB box;
        box.lowerBound.Set(INFINITY, INFINITY);
        box.upperBound.Set(-INFINITY, -INFINITY);
        if (s.hasCircle) {
            b2Vec2 r(s.round.radius, s.round.radius);
            box.lowerBound = s.round.Centre() - r;
            box.upperBound = s.round.Centre() + r;
        }
        bool hasPolygons = s.pieces && !s.pieces->polygons.empty();
        if (hasPolygons)
            for (const b2PolygonShape& p : s.pieces->polygons)
                for (int i = 0; i < p.m_count; ++i) {
                    box.lowerBound = b2Min(box.lowerBound, p.m_vertices[i]);
                    box.upperBound = b2Max(box.upperBound, p.m_vertices[i]);
                }
        if (s.hasQuad)
            for (const b2Vec2& v : s.quad) {
                box.lowerBound = b2Min(box.lowerBound, v);
                box.upperBound = b2Max(box.upperBound, v);
            }
        s.hasGeometry = s.hasCircle || s.hasQuad || hasPolygons;
        if (s.hasGeometry && box.IsValid()) {
            s.aabb = box;
        } else {
            s.hasGeometry = false;
            if (s.pieces) s.pieces->polygons.clear();
            s.hasQuad = false;
            s.hasCircle = false;
            s.fillsBounds = false;
        }
    }

    // The tree holds exactly the enabled shapes that have geometry.
    void SyncProxy(Shape& s) {
        bool wanted = s.enabled && s.hasGeometry;
        if (wanted && s.proxy == b2_nullNode) {
            s.proxy = tree.CreateProxy(s.aabb, ProxyData(s.id));
        } else if (wanted) {
            tree.MoveProxy(s.proxy, s.aabb, b2Vec2(0, 0));
        } else if (s.proxy != b2_nullNode) {
            tree.DestroyProxy(s.proxy);
            s.proxy = b2_nullNode;
        }
    }

    // What results sort by, copied out of the shapes once: the depth and the order key packed into one
    // number that compares as the pair does (a result set is sorted on every hover step of a drag).
    struct SortKey {
        std::uint64_t rank;
        ShapeId id;
    };
    static SortKey KeyOf(const Shape& s) {
        // A depth that is not a number sorts farthest, which keeps the order strict; -0 is 0.
        float z = std::isnan(s.z) ? INFINITY : s.z + 0.0f;
        // Float bits made to grow with the value, and the key's sign bit flipped, so unsigned order is theirs.
        std::uint32_t depth = std::bit_cast<std::uint32_t>(z);
        depth = (depth & 0x80000000u) ? ~depth : (depth | 0x80000000u);
        std::uint32_t key = std::bit_cast<std::uint32_t>(s.orderKey) ^ 0x80000000u;
        return {(std::uint64_t(depth) << 32) | key, s.id};
    }
    // Smaller z first, then the smaller order key, then the smaller id.
    static bool NearerCamera(const SortKey& x, const SortKey& y) {
        return x.rank != y.rank ? x.rank < y.rank : x.id < y.id;
    }
    static std::vector<ShapeId> Ids(std::vector<SortKey>& found) {
        std::stable_sort(found.begin(), found.end(), NearerCamera);
        std::vector<ShapeId> ids;
        ids.reserve(found.size());
        for (const SortKey& k : found) ids.push_back(k.id);
        return ids;
    }

    // The overlap query's candidates, kept between queries so a drag's hover search allocates nothing.
    std::vector<SortKey> overlapFound;
};

PhysicsWorld2D::PhysicsWorld2D() : impl(std::make_unique<Impl>()) {}
PhysicsWorld2D::~PhysicsWorld2D() = default;

ShapeId PhysicsWorld2D::Create(const ShapeDesc& desc, const Affine2D& world, float z, int layer, int orderKey,
                               void* user) {
    ShapeId id;
    if (!impl->freeIds.empty()) {
        id = impl->freeIds.back();
        impl->freeIds.pop_back();
    } else {
        id = ShapeId(impl->shapes.size());
        impl->shapes.emplace_back();
    }
    Impl::Shape& s = impl->shapes[size_t(id)];
    s = Impl::Shape();
    s.live = true;
    s.id = id;
    s.desc = desc;
    s.world = world;
    s.z = z;
    s.layer = Impl::CheckedLayer(layer);
    s.orderKey = orderKey;
    s.user = user;
    Impl::PrepareDesc(s);
    Impl::BuildWorld(s);
    impl->SyncProxy(s);
    return id;
}

void PhysicsWorld2D::Update(ShapeId id, const ShapeDesc& desc, const Affine2D& world, float z) {
    Impl::Shape* s = impl->FindOrWarn(id, "update");
    if (!s) return;
    if (!SameDesc(desc, s->desc)) {
        s->desc = desc;
        Impl::PrepareDesc(*s);
    }
    s->world = world;
    s->z = z;
    Impl::BuildWorld(*s);
    impl->SyncProxy(*s);
}

void PhysicsWorld2D::SetLayer(ShapeId id, int layer) {
    if (Impl::Shape* s = impl->FindOrWarn(id, "layer change")) s->layer = Impl::CheckedLayer(layer);
}

void PhysicsWorld2D::SetEnabled(ShapeId id, bool enabled) {
    Impl::Shape* s = impl->FindOrWarn(id, "enable");
    if (!s) return;
    s->enabled = enabled;
    impl->SyncProxy(*s);
}

void PhysicsWorld2D::SetTrigger(ShapeId id, bool trigger) {
    if (Impl::Shape* s = impl->FindOrWarn(id, "trigger change")) s->trigger = trigger;
}

void PhysicsWorld2D::Destroy(ShapeId id) {
    if (id == 0) return;
    Impl::Shape* s = impl->FindOrWarn(id, "destroy");
    if (!s) return;
    if (s->proxy != b2_nullNode) impl->tree.DestroyProxy(s->proxy);
    *s = Impl::Shape(); // frees a polygon's pieces; the slot waits for the next shape
    impl->freeIds.push_back(id);
}

void* PhysicsWorld2D::User(ShapeId id) const {
    const Impl::Shape* s = impl->Find(id);
    return s ? s->user : nullptr;
}

const ShapeDesc* PhysicsWorld2D::Desc(ShapeId id) const {
    const Impl::Shape* s = impl->Find(id);
    return s ? &s->desc : nullptr;
}

float PhysicsWorld2D::GetZ(ShapeId id) const {
    const Impl::Shape* s = impl->Find(id);
    return s ? s->z : 0.0f;
}

Bounds2D PhysicsWorld2D::GetBounds(ShapeId id) const {
    const Impl::Shape* s = impl->Find(id);
    if (!s) return {};
    if (s->hasGeometry) return {FromB2(s->aabb.lowerBound), FromB2(s->aabb.upperBound)};
    Vector2 at = s->worldFinite && IsFinite(s->desc.offset) ? s->world.Apply(s->desc.offset) : Vector2();
    return {at, at};
}

bool PhysicsWorld2D::TestPoint(ShapeId id, Vector2 p) const {
    const Impl::Shape* s = impl->Find(id);
    return s && s->hasGeometry && IsFinite(p) && s->Contains(ToB2(p));
}

std::vector<ShapeId> PhysicsWorld2D::OverlapPoint(Vector2 p, std::uint32_t mask) const {
    std::vector<Impl::SortKey> found;
    if (!IsFinite(p)) return {};
    b2Vec2 point = ToB2(p);
    impl->Query(b2AABB{point, point}, [&](const Impl::Shape& s) {
        if (s.InMask(mask) && s.Contains(point)) found.push_back(Impl::KeyOf(s));
    });
    return Impl::Ids(found);
}

std::vector<ShapeId> PhysicsWorld2D::OverlapArea(Vector2 cornerA, Vector2 cornerB, std::uint32_t mask) const {
    std::vector<Impl::SortKey> found;
    if (!IsFinite(cornerA) || !IsFinite(cornerB)) return {};
    b2AABB box{b2Min(ToB2(cornerA), ToB2(cornerB)), b2Max(ToB2(cornerA), ToB2(cornerB))};
    b2PolygonShape area;
    b2Vec2 half = box.GetExtents();
    area.SetAsBox(half.x, half.y, box.GetCenter(), 0.0f);
    area.m_radius = 0;
    impl->Query(box, [&](const Impl::Shape& s) {
        if (s.InMask(mask) && s.Overlaps(box, area)) found.push_back(Impl::KeyOf(s));
    });
    return Impl::Ids(found);
}

int PhysicsWorld2D::OverlapShape(ShapeId self, const ContactFilter& filter, ShapeId* results, int capacity) const {
    const Impl::Shape* me = impl->Find(self);
    if (!me || !me->enabled || !me->hasGeometry || !results || capacity <= 0) return 0;
    std::vector<Impl::SortKey>& found = impl->overlapFound;
    found.clear();
    impl->Query(me->aabb, [&](const Impl::Shape& s) {
        if (&s == me) return;
        if (s.trigger && !filter.useTriggers) return;
        if (filter.useLayerMask && !s.InMask(filter.layerMask)) return;
        if (me->Overlaps(s)) found.push_back(Impl::KeyOf(s));
    });
    // Nearest the camera first, as the point query; past the capacity the farthest are left out. Ids
    // are unique, so the order is total and needs no stable sort.
    int count = std::min(capacity, int(found.size()));
    if (count < int(found.size())) std::nth_element(found.begin(), found.begin() + count, found.end(), Impl::NearerCamera);
    std::sort(found.begin(), found.begin() + count, Impl::NearerCamera);
    for (int i = 0; i < count; ++i) results[i] = found[size_t(i)].id;
    return count;
}

std::vector<RayHit> PhysicsWorld2D::RaycastAll(Vector2 origin, Vector2 direction, float maxDistance,
                                               std::uint32_t mask) const {
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance) || maxDistance < 0) return {};
    struct Found {
        RayHit hit;
        Impl::SortKey key;
    };
    std::vector<Found> found;
    float dirLength = std::hypot(direction.x, direction.y);
    float length = std::min(maxDistance, kUnboundedRayLength);
    b2Vec2 p1 = ToB2(origin);
    if (!(dirLength > 0) || !(length * length > 0)) {
        // No segment to cast: only the shapes holding the origin are on the ray.
        Vector2 normal = dirLength > 0 ? -(direction / dirLength) : Vector2();
        impl->Query(b2AABB{p1, p1}, [&](const Impl::Shape& s) {
            if (s.InMask(mask) && s.Contains(p1)) found.push_back({{s.id, origin, normal, 0, 0}, Impl::KeyOf(s)});
        });
    } else {
        Vector2 dir = direction / dirLength;
        bool unbounded = std::isinf(maxDistance);
        b2RayCastInput input;
        input.p1 = p1;
        input.p2 = p1 + length * ToB2(dir);
        input.maxFraction = 1;
        b2Transform xf = Identity();
        impl->CastRay(input, [&](const Impl::Shape& s) {
            if (!s.InMask(mask)) return;
            // Box2D's ray cast passes over a shape that holds the origin; the game counts it as hit at once.
            if (s.Contains(p1)) {
                found.push_back({{s.id, origin, -dir, 0, 0}, Impl::KeyOf(s)});
                return;
            }
            bool hit = false;
            b2RayCastOutput best{};
            s.AnyPiece([&](const b2Shape& piece) {
                b2RayCastOutput out;
                if (piece.RayCast(&out, input, xf, 0) && (!hit || out.fraction < best.fraction)) {
                    best = out;
                    hit = true;
                }
                return false;
            });
            if (!hit) return;
            float distance = best.fraction * length;
            float fraction = unbounded ? 0.0f : distance / maxDistance;
            found.push_back({{s.id, origin + dir * distance, FromB2(best.normal), distance, fraction}, Impl::KeyOf(s)});
        });
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& x, const Found& y) {
        if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
        return Impl::NearerCamera(x.key, y.key);
    });
    std::vector<RayHit> hits;
    hits.reserve(found.size());
    for (const Found& f : found) hits.push_back(f.hit);
    return hits;
}

std::optional<RayHit> PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float maxDistance,
                                              std::uint32_t mask) const {
    std::vector<RayHit> hits = RaycastAll(origin, direction, maxDistance, mask);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

} // namespace engine
