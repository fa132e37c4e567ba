/*
 * Checks what the world's point, area, shape and ray queries return for shapes placed by position,
 * turn, scale, depth, layer and order key. Tests create shapes, run a query and compare the ids it
 * gives, mostly as ordered lists, so the sort order is tested along with the geometry.
 * Table-driven cases build a fresh world per row, so that shapes from one row can't turn up in
 * another; other tests share the fixture's world between their steps. For pairs of boxes Box2D is
 * also called directly, to show where the world agrees with it and where it must not.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include "engine/base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <limits>
#include <string>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// One bit per layer, all set, so a query with this mask leaves no layer out.
constexpr std::uint32_t kAll = ~0u;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The size is the full width and height, not half extents: a box of {2, 2} at the origin ends at x
// = 1. The offset is in local space, so the placement scales and turns it too.
ShapeDesc Box(Vector2 size, Vector2 offset = {}) {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.size = size;
    d.offset = offset;
    return d;
}

ShapeDesc Circle(float radius, Vector2 offset = {}) {
    ShapeDesc d;
    d.kind = ShapeKind::Circle;
    d.radius = radius;
    d.offset = offset;
    return d;
}

// Points are in local space and may run either way round; the cases below use the U in both
// directions.
ShapeDesc Polygon(std::vector<Vector2> points) {
    ShapeDesc d;
    d.kind = ShapeKind::Polygon;
    d.points = std::move(points);
    return d;
}

// A U, 3 wide and 3 tall, open at the top: the notch is x in (1, 2), y in (1, 3).
std::vector<Vector2> UPoints() { return {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}; }

// Placement without turn or scale, which keeps local lengths equal to world lengths in the
// expectations.
Affine2D At(Vector2 position) { return Affine2D::FromTRS(position, 0, {1, 1}); }

// GoogleTest builds a new fixture for each test, so every test starts with an empty world.
class PhysicsWorld2DTest : public ::testing::Test {
protected:
    // The key comes before the layer here but after it in Create, because tests set the key far
    // more often. Mind the swap when changing a call from one to the other.
    ShapeId Add(const ShapeDesc& desc, Vector2 position, float z = 0, int key = 0, int layer = 0) {
        return world.Create(desc, At(position), z, layer, key, nullptr);
    }
    PhysicsWorld2D world;
};

// Smaller z is nearer the camera, and equal z falls back to the smaller key. Shapes are added out
// of both orders, so creation order can't produce the expected list by accident: the two at z = -1
// have keys 9 and 3 and must come back as 3, 9.
TEST_F(PhysicsWorld2DTest, PointQueryOrdersNearestCameraFirstThenByOrderKey) {
    ShapeId farLate = Add(Box({2, 2}), {0, 0}, 1.0f, 5);
    ShapeId nearLate = Add(Circle(1), {0.5f, 0}, -1.0f, 9);
    ShapeId farEarly = Add(Box({4, 1}), {0, 0}, 1.0f, 2);
    ShapeId nearEarly = Add(Polygon({{-1, -1}, {1, -1}, {0, 1}}), {0, 0}, -1.0f, 3);
    Add(Box({1, 1}), {5, 0}, -5.0f, 0); // elsewhere
    ShapeId onOtherLayer = Add(Box({2, 2}), {0, 0}, -9.0f, 0, 4);

    EXPECT_THAT(world.OverlapPoint({0, 0}, kAll), ElementsAre(onOtherLayer, nearEarly, nearLate, farEarly, farLate));
    // Clearing bit 4 drops only the shape on layer 4, although it is the nearest; the order of the
    // rest is unchanged.
    EXPECT_THAT(world.OverlapPoint({0, 0}, ~(1u << 4)), ElementsAre(nearEarly, nearLate, farEarly, farLate));
    EXPECT_THAT(world.OverlapPoint({0, 0}, 1u << 4), ElementsAre(onOtherLayer));
}

// One row of the table: a single shape, its placement, a world-space point and whether the shape
// holds that point.
struct PointCase {
    std::string name;
    ShapeDesc desc;
    Affine2D world;
    Vector2 point;
    bool hit;
};

// Inside and outside points are paired closely around an edge, so that a small error in size, turn
// or scale flips at least one of them. For the 2 by 2 box turned 45 degrees the corner is at
// 1.414, between the points at 1.40 and 1.43.
std::vector<PointCase> PointCases() {
    Affine2D none = At({0, 0});
    // A unit box turned 45 degrees under a parent stretched twice along x: a rhombus with corners
    // (+-1.414, 0) and (0, +-0.707), not a turned rectangle.
    Affine2D sheared = Affine2D::FromTRS({0, 0}, 0, {2, 1}) * Affine2D::FromTRS({0, 0}, 45, {1, 1});
    // Scale applies before the turn: the 4 along local x ends up along world y.
    Affine2D tall = Affine2D::FromTRS({3, 0}, 90, {4, 1}); // unit box: x in 2.5..3.5, y in -2..2
    // With the offset {1, 0} a unit box spans local x 0.5..1.5, which doubles to 1..3. That is why
    // 0.99 misses and 2.99 hits.
    Affine2D doubled = Affine2D::FromTRS({0, 0}, 0, {2, 2});
    // A circle stays a circle under uneven scale and takes the larger factor: radius 1 becomes 2,
    // not an ellipse. Its offset still scales per axis, so the centre moves to (2, 0) and the
    // edges lie at x = 4 and y = 2.
    Affine2D squashed = Affine2D::FromTRS({0, 0}, 0, {2, 0.5f});
    // A negative scale reverses the winding as well as the side, so the notch moves to x in (-2,
    // -1) and the outline runs clockwise in world space.
    Affine2D mirrored = Affine2D::FromTRS({0, 0}, 0, {-1, 1});
    std::vector<Vector2> u = UPoints();
    std::vector<Vector2> uClockwise(u.rbegin(), u.rend());
    return {
        {"turned box corner inside", Box({2, 2}), Affine2D::FromTRS({0, 0}, 45, {1, 1}), {1.40f, 0}, true},
        {"turned box corner outside", Box({2, 2}), Affine2D::FromTRS({0, 0}, 45, {1, 1}), {1.43f, 0}, false},
        {"turned box edge outside", Box({2, 2}), Affine2D::FromTRS({0, 0}, 45, {1, 1}), {0.72f, 0.72f}, false},
        {"tall box top inside", Box({1, 1}), tall, {3, 1.99f}, true},
        {"tall box top outside", Box({1, 1}), tall, {3, 2.01f}, false},
        {"tall box side inside", Box({1, 1}), tall, {3.49f, 0}, true},
        {"tall box side outside", Box({1, 1}), tall, {3.51f, 0}, false},
        {"rhombus tip inside", Box({1, 1}), sheared, {1.40f, 0}, true},
        {"rhombus tip outside", Box({1, 1}), sheared, {1.43f, 0}, false},
        {"rhombus slanted edge inside", Box({1, 1}), sheared, {0.7f, 0.34f}, true},
        {"rhombus slanted edge outside", Box({1, 1}), sheared, {0.7f, 0.37f}, false},
        {"rhombus top inside", Box({1, 1}), sheared, {0, 0.69f}, true},
        {"rhombus top outside", Box({1, 1}), sheared, {0, 0.73f}, false},
        {"scaled offset box inside", Box({1, 1}, {1, 0}), doubled, {2.99f, 0}, true},
        {"scaled offset box outside", Box({1, 1}, {1, 0}), doubled, {3.01f, 0}, false},
        {"scaled offset box left of its centre", Box({1, 1}, {1, 0}), doubled, {0.99f, 0}, false},
        {"squashed circle keeps larger radius along x", Circle(1, {1, 0}), squashed, {3.99f, 0}, true},
        {"squashed circle outside along x", Circle(1, {1, 0}), squashed, {4.01f, 0}, false},
        {"squashed circle keeps larger radius along y", Circle(1, {1, 0}), squashed, {2, 1.99f}, true},
        {"squashed circle outside along y", Circle(1, {1, 0}), squashed, {2, 2.01f}, false},
        {"U notch misses", Polygon(UPoints()), none, {1.5f, 2}, false},
        {"U floor of notch inside", Polygon(UPoints()), none, {1.5f, 0.99f}, true},
        {"U floor of notch outside", Polygon(UPoints()), none, {1.5f, 1.01f}, false},
        {"U left arm inside", Polygon(UPoints()), none, {0.99f, 2}, true},
        {"U left arm outside", Polygon(UPoints()), none, {1.01f, 2}, false},
        {"U right arm top", Polygon(UPoints()), none, {2.99f, 2.99f}, true},
        {"U outside right", Polygon(UPoints()), none, {3.01f, 1}, false},
        {"clockwise U notch misses", Polygon(uClockwise), none, {1.5f, 2}, false},
        {"clockwise U arm inside", Polygon(uClockwise), none, {0.5f, 2.5f}, true},
        {"mirrored U notch misses", Polygon(UPoints()), mirrored, {-1.5f, 2}, false},
        {"mirrored U floor inside", Polygon(UPoints()), mirrored, {-1.5f, 0.5f}, true},
        {"mirrored U not on the original side", Polygon(UPoints()), mirrored, {1.5f, 0.5f}, false},
    };
}

// TestPoint and OverlapPoint must agree on every row. With one shape per world, the point query
// returns either exactly that id or an empty list.
TEST_F(PhysicsWorld2DTest, ShapesHitJustInsideAndMissJustOutsideTheirEdges) {
    for (const PointCase& c : PointCases()) {
        SCOPED_TRACE(c.name);
        PhysicsWorld2D fresh;
        ShapeId id = fresh.Create(c.desc, c.world, 0, 0, 1, nullptr);
        EXPECT_EQ(fresh.TestPoint(id, c.point), c.hit);
        EXPECT_EQ(fresh.OverlapPoint(c.point, kAll), c.hit ? std::vector<ShapeId>{id} : std::vector<ShapeId>{});
    }
}

// Bounds come from the placed shape, not the local one: the circle has its centre at (2, 0) and
// radius 2, hence min.x = 0 and max.y = 2. The tolerance absorbs rounding from the turn and scale.
TEST_F(PhysicsWorld2DTest, BoundsFollowTheWorldShape) {
    ShapeId box = world.Create(Box({1, 1}), Affine2D::FromTRS({3, 0}, 90, {4, 1}), 0, 0, 0, nullptr);
    ShapeId circle = world.Create(Circle(1, {1, 0}), Affine2D::FromTRS({0, 0}, 0, {2, 0.5f}), 0, 0, 0, nullptr);
    Bounds2D b = world.GetBounds(box);
    EXPECT_NEAR(b.min.x, 2.5f, 1e-5f);
    EXPECT_NEAR(b.min.y, -2, 1e-5f);
    EXPECT_NEAR(b.max.x, 3.5f, 1e-5f);
    EXPECT_NEAR(b.max.y, 2, 1e-5f);
    Bounds2D c = world.GetBounds(circle);
    EXPECT_NEAR(c.min.x, 0, 1e-5f);
    EXPECT_NEAR(c.max.y, 2, 1e-5f);
}

// Disabling works in both directions: a disabled shape is not found by others and finds nothing
// itself when it is the one asking. Enabling it again restores it under the same id and key.
TEST_F(PhysicsWorld2DTest, DisabledShapesAreLeftOutOfEveryQuery) {
    ShapeId probe = Add(Box({1, 1}), {0, 0}, 0, 1);
    ShapeId off = Add(Box({2, 2}), {0, 0}, 0, 2);
    world.SetEnabled(off, false);
    ShapeId found[4];

    EXPECT_THAT(world.OverlapPoint({0, 0}, kAll), ElementsAre(probe));
    EXPECT_THAT(world.OverlapArea({-1, -1}, {1, 1}, kAll), ElementsAre(probe));
    EXPECT_EQ(world.OverlapShape(probe, {}, found, 4), 0);
    EXPECT_EQ(world.OverlapShape(off, {}, found, 4), 0);
    EXPECT_EQ(world.RaycastAll({-5, 0}, {1, 0}, 10, kAll).size(), 1u);

    world.SetEnabled(off, true);
    EXPECT_THAT(world.OverlapPoint({0, 0}, kAll), ElementsAre(probe, off));
    ASSERT_EQ(world.OverlapShape(probe, {}, found, 4), 1);
    EXPECT_EQ(found[0], off);
}

// The asking shape is never in its own result. Three shapes overlap it, and at equal depth they
// come back by key: 10, 20, 30.
TEST_F(PhysicsWorld2DTest, OverlapShapeHonoursTriggersLayersAndCapacity) {
    ShapeId self = Add(Box({2, 2}), {0, 0}, 0, 50);
    ShapeId box = Add(Box({1, 1}), {1.2f, 0}, 0, 30);
    ShapeId trigger = Add(Circle(0.5f), {0, 1.3f}, 0, 10);
    world.SetTrigger(trigger, true);
    ShapeId layered = Add(Box({1, 1}), {-1.2f, 0}, 0, 20, 5);
    Add(Box({1, 1}), {3, 0}, 0, 1);          // apart
    // Its top is at -1.01 and self's bottom at -1, so even a skin of 0.01 on the two outlines
    // together could report it. The circle after it starts at 0.95 on both axes, but self's corner
    // (1, 1) is 0.64 from its centre, more than its radius of 0.5.
    Add(Box({1, 1}), {0, -1.51f}, 0, 3);     // a hair below: no skin around the outlines
    Add(Circle(0.5f), {1.45f, 1.45f}, 0, 2); // bounds touch self's, the circle does not

    ShapeId found[8];
    ASSERT_EQ(world.OverlapShape(self, {}, found, 8), 3);
    EXPECT_THAT(std::vector<ShapeId>(found, found + 3), ElementsAre(trigger, layered, box));

    // A default filter lets triggers and all layers through, as the first query shows; each
    // restriction has to be switched on by itself.
    ContactFilter noTriggers;
    noTriggers.useTriggers = false;
    ASSERT_EQ(world.OverlapShape(self, noTriggers, found, 8), 2);
    EXPECT_THAT(std::vector<ShapeId>(found, found + 2), ElementsAre(layered, box));

    // Only bit 0 is set, so the shape on layer 5 drops out while the trigger stays.
    ContactFilter layerZero;
    layerZero.useLayerMask = true;
    layerZero.layerMask = 1u;
    ASSERT_EQ(world.OverlapShape(self, layerZero, found, 8), 2);
    EXPECT_THAT(std::vector<ShapeId>(found, found + 2), ElementsAre(trigger, box));

    ShapeId small[2] = {0, 0};
    // A marker just past the capacity given below: it must survive, which proves that nothing is
    // written beyond the limit. The return value is the number of ids stored, 2, not the 3 that
    // overlap.
    found[2] = -7;
    ASSERT_EQ(world.OverlapShape(self, {}, found, 2), 2);
    EXPECT_THAT(std::vector<ShapeId>(found, found + 3), ElementsAre(trigger, layered, -7));
    // Capacity zero is a valid call that returns 0 and leaves the buffer untouched.
    EXPECT_EQ(world.OverlapShape(self, {}, small, 0), 0);
    EXPECT_EQ(small[0], 0);
}

TEST_F(PhysicsWorld2DTest, OverlapShapeReportsNearestTheCameraFirstAndKeepsTheNearestWithinItsCapacity) {
    ShapeId self = Add(Box({2, 2}), {0, 0}, -45, 1);
    // Keys against depth: the oldest is the farthest, as a room's floor and wall are.
    ShapeId wall = Add(Box({4, 4}), {0, 0}, 30, 2);
    ShapeId floor = Add(Box({4, 4}), {0, 0}, 20, 3);
    ShapeId tieLate = Add(Box({1, 1}), {0.5f, 0}, -1, 9);
    ShapeId tieEarly = Add(Box({1, 1}), {-0.5f, 0}, -1, 4);
    ShapeId nearest = Add(Box({1, 1}), {0, 0.5f}, -3, 8);
    // Comparisons of less and greater with NaN are all false, so sorting on raw depths would have
    // no consistent order. Placing NaN last settles it: this shape follows the wall at z = 30.
    ShapeId notANumber = Add(Box({1, 1}), {0, 0}, kNaN, 5);

    ShapeId found[8];
    ASSERT_EQ(world.OverlapShape(self, {}, found, 8), 6);
    EXPECT_THAT(std::vector<ShapeId>(found, found + 6),
                ElementsAre(nearest, tieEarly, tieLate, floor, wall, notANumber))
        << "equal depths by key; a depth that is not a number counts as farthest";
    EXPECT_EQ(world.OverlapPoint({0, 0.2f}, kAll).front(), self) << "the same order as the point query";

    // Six shapes overlap but three fit, so the order must be applied before the cut. Stopping at
    // the first three by key would return the wall and floor instead of the nearest ones.
    ASSERT_EQ(world.OverlapShape(self, {}, found, 3), 3);
    EXPECT_THAT(std::vector<ShapeId>(found, found + 3), ElementsAre(nearest, tieEarly, tieLate))
        << "a full buffer keeps the nearest, not the oldest";

    // Only the depth changes, from 30 to -10, which puts the wall ahead of the shape at -3 in the
    // next query.
    world.Update(wall, Box({4, 4}), At({0, 0}), -10);
    ASSERT_EQ(world.OverlapShape(self, {}, found, 2), 2);
    EXPECT_THAT(std::vector<ShapeId>(found, found + 2), ElementsAre(wall, nearest)) << "a moved depth counts at once";
}

// A box from its corners as the world used to hand it to Box2D: corners in this order, no skin.
b2PolygonShape Box2DBox(b2Vec2 low, b2Vec2 high) {
    // Counterclockwise from the low corner, the winding Box2D expects of polygons.
    b2Vec2 v[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    b2PolygonShape p;
    p.m_count = 4;
    // Box2D gives a new polygon a small skin radius, and its distance test takes that radius off
    // the gap. Left in place, it would make boxes a hair apart read as overlapping.
    p.m_radius = 0;
    p.m_centroid = 0.5f * (low + high);
    for (int i = 0; i < 4; ++i) {
        b2Vec2 edge = v[(i + 1) % 4] - v[i];
        p.m_vertices[i] = v[i];
        // For counterclockwise corners, turning an edge clockwise gives the outward normal: the
        // bottom edge (w, 0) becomes (0, -1). Width and height must be above zero, or this divides
        // by zero.
        p.m_normals[i] = b2Vec2(edge.y / edge.Length(), -edge.x / edge.Length());
    }
    return p;
}

// Box2D's answer for two world-space boxes, bounds first, as the world asked it before.
bool Box2DOverlap(const b2PolygonShape& a, const b2PolygonShape& b) {
    // The corners are already in world space, so both shapes use the identity transform.
    b2Transform xf;
    xf.SetIdentity();
    b2AABB boundsA, boundsB;
    a.ComputeAABB(&boundsA, xf, 0);
    b.ComputeAABB(&boundsB, xf, 0);
    // The order matters for tiny gaps: the shape test counts a minute distance as contact, while
    // the bounds test rejects any gap. Boxes 2.4e-7 apart are therefore told apart by their
    // bounds.
    return b2TestOverlap(boundsA, boundsB) && b2TestOverlap(&a, 0, &b, 0, xf, xf);
}

// Builds both boxes from centre and full size, then asks the overload above. The first box is
// never turned.
bool Box2DOverlap(Vector2 centreA, Vector2 sizeA, Vector2 centreB, Vector2 sizeB, float degreesB) {
    auto unturned = [](Vector2 c, Vector2 size) {
        return Box2DBox({c.x - size.x / 2, c.y - size.y / 2}, {c.x + size.x / 2, c.y + size.y / 2});
    };
    b2PolygonShape a = unturned(centreA, sizeA), b = unturned(centreB, sizeB);
    // An unturned box keeps its corners exactly as computed from centre and half size, free of
    // sine and cosine rounding. SetAsBox takes half extents and radians, hence the conversions.
    if (degreesB != 0) {
        b.SetAsBox(sizeB.x / 2, sizeB.y / 2, {centreB.x, centreB.y}, degreesB * b2_pi / 180);
        b.m_radius = 0;
    }
    return Box2DOverlap(a, b);
}

// The expected answer in a row holds for Box2D and for the world alike.
struct PairCase {
    const char* name;
    Vector2 centreA, sizeA, centreB, sizeB;
    float degreesB;
    bool overlap;
};

TEST_F(PhysicsWorld2DTest, UnrotatedBoxPairsAnswerAsBox2DDoesNearTheOrigin) {
    // Taking off the half width of 1 is exact here, so the left edge lies at 1 + 2.4e-7 and the
    // gap survives the arithmetic.
    float nextAfterTwo = std::nextafter(2.0f, 3.0f); // a 2-wide box there starts just past x = 1
    // Touching counts as overlap, along edges and at corners. In the turned rows the half diagonal
    // is 0.707: at 1.65 the bounds start at 0.943 and reach into the first box, yet its corner (1,
    // 1) stays outside the slanted edge. At 1.6 along x the tip reaches 0.893 and does go in.
    const PairCase cases[] = {
        {"overlapping", {0, 0}, {2, 2}, {1.5f, 0.5f}, {2, 1}, 0, true},
        {"inside", {0, 0}, {2, 2}, {0.2f, -0.1f}, {0.5f, 0.5f}, 0, true},
        {"same box", {0.3f, 0.7f}, {2, 1}, {0.3f, 0.7f}, {2, 1}, 0, true},
        {"edges touch", {0, 0}, {2, 2}, {2, 0.5f}, {2, 1}, 0, true},
        {"tops touch", {0, 0}, {2, 2}, {0.25f, 1.75f}, {1, 1.5f}, 0, true},
        {"corners touch", {0, 0}, {2, 2}, {1.5f, 1.5f}, {1, 1}, 0, true},
        {"one step of a float apart", {0, 0}, {2, 2}, {nextAfterTwo, 0}, {2, 2}, 0, false},
        {"a millionth apart", {0, 0}, {2, 2}, {2.000001f, 0}, {2, 2}, 0, false},
        {"corners a hair apart", {0, 0}, {2, 2}, {1.501f, 1.501f}, {1, 1}, 0, false},
        {"apart", {0, 0}, {2, 2}, {3.5f, 0}, {2, 2}, 0, false},
        // A turned box still takes Box2D's test: its bounds reach the other box, its outline does not.
        {"turned, bounds only", {0, 0}, {2, 2}, {1.65f, 1.65f}, {1, 1}, 45, false},
        {"turned, overlapping", {0, 0}, {2, 2}, {1.6f, 0}, {1, 1}, 45, true},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld2D fresh;
        ShapeId a = fresh.Create(Box(c.sizeA), At(c.centreA), 0, 0, 1, nullptr);
        ShapeId b = fresh.Create(Box(c.sizeB), Affine2D::FromTRS(c.centreB, c.degreesB, {1, 1}), 0, 0, 2, nullptr);
        ShapeId found[2];
        // Checks the table against Box2D first, so a wrong row shows up apart from a wrong world.
        // The world is then asked from both sides, since overlap must not depend on which shape
        // asks.
        EXPECT_EQ(Box2DOverlap(c.centreA, c.sizeA, c.centreB, c.sizeB, c.degreesB), c.overlap);
        EXPECT_EQ(fresh.OverlapShape(a, {}, found, 2), c.overlap ? 1 : 0);
        EXPECT_EQ(fresh.OverlapShape(b, {}, found, 2), c.overlap ? 1 : 0);
    }
}

// Far from the origin Box2D's distance test rounds its witness points at the coordinates' scale and
// reads boxes that plainly overlap as apart; unrotated boxes are decided by their bounds instead.
TEST_F(PhysicsWorld2DTest, OverlappingBoxesFarFromTheOriginAreFound) {
    // Two boxes of the same height, the second over the first's right half.
    b2Vec2 lowA(100, 0), highA(101.37f, 0.71f), lowB(100.685f, 0), highB(102.055f, 0.71f);
    // The boxes share x from 100.685 to 101.37 over their full height, and Box2D still reports
    // them as apart. This expectation rests on Box2D's own rounding, so a different Box2D can fail
    // it without any change in the world.
    EXPECT_FALSE(Box2DOverlap(Box2DBox(lowA, highA), Box2DBox(lowB, highB))) << "Box2D's reading";
    auto add = [&](b2Vec2 low, b2Vec2 high, int key) {
        return Add(Box({high.x - low.x, high.y - low.y}), {(low.x + high.x) / 2, (low.y + high.y) / 2}, 0, key);
    };
    ShapeId first = add(lowA, highA, 1);
    ShapeId second = add(lowB, highB, 2);
    ShapeId found[2];
    ASSERT_EQ(world.OverlapShape(first, {}, found, 2), 1);
    EXPECT_EQ(found[0], second);
    // The area spans x 101..101.2, inside the strip that both boxes cover, so an area query far
    // from the origin must find the two as well.
    EXPECT_THAT(world.OverlapArea({101, 0.1f}, {101.2f, 0.2f}, kAll), ElementsAre(first, second));
}

// The first box fills x 1.1..1.9 and y 1.25..2.75, wholly inside the notch, so a test against the
// convex hull would wrongly report it. The second reaches down to y = 0.9, which is 0.1 into the
// floor of the U.
TEST_F(PhysicsWorld2DTest, OverlapShapeFollowsAConcaveOutline) {
    ShapeId u = Add(Polygon(UPoints()), {0, 0}, 0, 1);
    ShapeId inNotch = Add(Box({0.8f, 1.5f}), {1.5f, 2}, 0, 2);
    ShapeId onFloor = Add(Box({0.8f, 0.2f}), {1.5f, 1.0f}, 0, 3);
    ShapeId found[4];
    ASSERT_EQ(world.OverlapShape(u, {}, found, 4), 1);
    EXPECT_EQ(found[0], onFloor);
    EXPECT_EQ(world.OverlapShape(inNotch, {}, found, 4), 0);
}

// The first call passes the upper corner first. Moving the low corner from 0.8 to 0.6 brings it
// within 0.85 of the circle's centre, inside radius 1, so only then does the circle join, last
// because its z is the largest.
TEST_F(PhysicsWorld2DTest, OverlapAreaTakesCornersInAnyOrderAndTestsTheShape) {
    ShapeId circle = Add(Circle(1), {0, 0}, 0.5f, 1);
    ShapeId box = Add(Box({1, 1}), {2.4f, 2.4f}, -0.5f, 2);
    ShapeId nearCorner = Add(Circle(0.5f), {2, 0.5f}, 0, 3);
    // The circle's bounds reach into the area; the circle does not (its nearest point is 1.13 away).
    EXPECT_THAT(world.OverlapArea({2, 2}, {0.8f, 0.8f}, kAll), ElementsAre(box, nearCorner));
    EXPECT_THAT(world.OverlapArea({0.6f, 0.6f}, {2, 2}, kAll), ElementsAre(box, nearCorner, circle));
    EXPECT_THAT(world.OverlapArea({0.6f, 0.6f}, {2, 2}, 0), IsEmpty());
}

TEST_F(PhysicsWorld2DTest, RayReportsAShapeHoldingItsOriginFirstThenOthersByDistance) {
    ShapeId holder = Add(Box({2, 2}), {0, 0}, 0, 9);
    ShapeId far = Add(Box({1, 1}), {5.5f, 0}, 0, 1);
    ShapeId nearer = Add(Circle(0.5f), {3, 0}, 0, 2);
    Add(Box({1, 1}), {-5, 0}, 0, 3);  // behind
    Add(Box({1, 1}), {20, 0}, 0, 4);  // beyond reach
    Add(Box({1, 1}), {3, 3}, 0, 5);   // off the line

    // The direction has length 2, but distances are in world units: the circle at x = 3 with
    // radius 0.5 is hit at 2.5, and the fraction is 2.5 / 10 = 0.25. The holder comes first at
    // distance 0 in spite of its key of 9.
    std::vector<RayHit> hits = world.RaycastAll({0, 0}, {2, 0}, 10, kAll);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].shape, holder);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, Vector2(0, 0));
    EXPECT_EQ(hits[1].shape, nearer);
    EXPECT_NEAR(hits[1].distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[1].fraction, 0.25f, 1e-5f);
    EXPECT_NEAR(hits[1].point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hits[1].normal.x, -1, 1e-4f);
    EXPECT_EQ(hits[2].shape, far);
    EXPECT_NEAR(hits[2].distance, 5, 1e-4f);
    EXPECT_NEAR(hits[2].normal.x, -1, 1e-4f);

    std::optional<RayHit> first = world.Raycast({0, 0}, {1, 0}, 10, kAll);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->shape, holder);
    // Everything here is on layer 0, the one bit this mask leaves out.
    EXPECT_THAT(world.RaycastAll({0, 0}, {1, 0}, 10, ~1u), IsEmpty());
}

// Three identical boxes are entered at x = 2.5, so distance can't separate them: depth decides
// first, then the key.
TEST_F(PhysicsWorld2DTest, RayHitsAtEqualDistanceComeNearestCameraFirst) {
    ShapeId back = Add(Box({1, 1}), {3, 0}, 2, 1);
    ShapeId front = Add(Box({1, 1}), {3, 0}, -2, 7);
    ShapeId frontLater = Add(Box({1, 1}), {3, 0}, -2, 8);
    std::vector<RayHit> hits = world.RaycastAll({0, 0}, {1, 0}, kInf, kAll);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].shape, front);
    EXPECT_EQ(hits[1].shape, frontLater);
    EXPECT_EQ(hits[2].shape, back);
    // The fraction is distance over reach, and 2.5 over infinity is 0. With an unbounded ray, only
    // the distance tells hits apart.
    EXPECT_EQ(hits[0].fraction, 0); // unbounded ray
}

TEST_F(PhysicsWorld2DTest, UnboundedDownwardRayEntersTheConcaveNotch) {
    ShapeId u = Add(Polygon(UPoints()), {0, 0}, 0, 1);
    ShapeId ground = Add(Box({10, 1}), {0, -500}, 0, 2);
    // The ray goes down the middle of the notch and lands on its floor: from y = 5 to y = 1 is 4.
    // The ground's top is at -499.5, giving 504.5, with a wider tolerance for the larger number.
    // The U counts once, at its nearest surface.
    std::vector<RayHit> hits = world.RaycastAll({1.5f, 5}, {0, -1}, kInf, kAll);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].shape, u);
    EXPECT_NEAR(hits[0].distance, 4, 1e-3f);
    EXPECT_NEAR(hits[0].point.y, 1, 1e-3f);
    EXPECT_NEAR(hits[0].normal.y, 1, 1e-4f);
    EXPECT_EQ(hits[1].shape, ground);
    EXPECT_NEAR(hits[1].distance, 504.5f, 0.01f);
}

// A direction without length can't be normalised, so the ray acts as a point query at its origin:
// the reach of 500 brings in nothing more, distances are 0 and depth sets the order.
TEST_F(PhysicsWorld2DTest, ZeroDirectionRayFindsOnlyShapesHoldingTheOrigin) {
    ShapeId back = Add(Box({2, 2}), {0, 0}, 1, 1);
    ShapeId front = Add(Circle(1), {0.5f, 0}, -1, 2);
    Add(Box({1, 1}), {0.5f, -2}, -3, 3);
    std::vector<RayHit> hits = world.RaycastAll({0, 0}, {0, 0}, 500, kAll);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].shape, front);
    EXPECT_EQ(hits[1].shape, back);
    EXPECT_EQ(hits[1].distance, 0);
}

// Update replaces outline, placement and depth together under the same id, and queries must not
// see any leftover of the old ones. No separate step is needed between a change and the next
// query.
TEST_F(PhysicsWorld2DTest, UpdateIsSeenByTheNextQuery) {
    ShapeId a = Add(Box({1, 1}), {0, 0}, 0, 1);
    ShapeId b = Add(Box({1, 1}), {0, 0}, 1, 2);
    world.Update(a, Box({1, 1}), At({10, 0}), 0);
    EXPECT_THAT(world.OverlapPoint({0, 0}, kAll), ElementsAre(b));
    EXPECT_THAT(world.OverlapPoint({10, 0}, kAll), ElementsAre(a));

    // A box turns into a circle and moves behind the other shape, from z = 0 to z = 2, so the
    // order flips as well as the reach.
    world.Update(a, Circle(2), At({0, 0}), 2);
    EXPECT_THAT(world.OverlapPoint({0, 0}, kAll), ElementsAre(b, a));
    EXPECT_THAT(world.OverlapPoint({1.9f, 0}, kAll), ElementsAre(a));
    EXPECT_THAT(world.OverlapPoint({10, 0}, kAll), IsEmpty());
    EXPECT_EQ(world.GetZ(a), 2);
    EXPECT_NEAR(world.GetBounds(a).max.x, 2, 1e-5f);

    world.SetLayer(a, 3);
    EXPECT_THAT(world.OverlapPoint({0, 0}, 1u), ElementsAre(b));
    world.Destroy(b);
    EXPECT_THAT(world.OverlapPoint({0, 0}, kAll), ElementsAre(a));
    // A destroyed id can still be passed in here; the answer is null.
    EXPECT_EQ(world.User(b), nullptr);
}

// An outline without usable area still gets an id, so its owner can repair it later, but it must
// stay out of every query in both directions. The bow tie's two halves cancel to a signed area of
// zero.
TEST_F(PhysicsWorld2DTest, DegeneratePolygonsMatchNothingAndWarn) {
    std::vector<std::vector<Vector2>> outlines = {
        {},
        {{0, 0}, {1, 1}},
        {{0, 0}, {1, 1}, {0, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {2, 0}, {3, 0}},        // on one line
        {{0, 0}, {1, 1}, {1, 0}, {0, 1}},        // a bow tie without area
        {{0, 0}, {kNaN, 1}, {1, 0}},
        {{0, 0}, {kInf, 0}, {0, 1}},
    };
    ShapeId other = Add(Box({4, 4}), {0, 0}, 0, 1);
    for (size_t i = 0; i < outlines.size(); ++i) {
        SCOPED_TRACE(i);
        LogCapture log;
        // Depth -1 and key 0 would put this shape ahead of the valid one if it ever matched, so a
        // leak shows in the lists below.
        ShapeId bad = Add(Polygon(outlines[i]), {0, 0}, -1, 0);
        EXPECT_TRUE(log.Contains("matches nothing"));
        EXPECT_FALSE(world.TestPoint(bad, {0.5f, 0.2f}));
        EXPECT_THAT(world.OverlapPoint({0.5f, 0.2f}, kAll), ElementsAre(other));
        EXPECT_THAT(world.OverlapArea({-1, -1}, {3, 3}, kAll), ElementsAre(other));
        EXPECT_EQ(world.RaycastAll({-5, 0.2f}, {1, 0}, kInf, kAll).size(), 1u);
        ShapeId found[2];
        EXPECT_EQ(world.OverlapShape(bad, {}, found, 2), 0);
        EXPECT_EQ(world.OverlapShape(other, {}, found, 2), 0);

        // A valid outline brings the same id back to life. It is then destroyed, so that the next
        // outline again has only the one valid shape beside it.
        world.Update(bad, Polygon({{0, 0}, {1, 0}, {0, 1}}), At({0, 0}), -1);
        EXPECT_TRUE(world.TestPoint(bad, {0.2f, 0.2f}));
        world.Destroy(bad);
    }
}

TEST_F(PhysicsWorld2DTest, CrossingOutlineIsHarmless) {
    LogCapture log;
    // A five-pointed star drawn in one stroke: its edges cross.
    std::vector<Vector2> star;
    // Steps of 144 degrees skip a neighbour each time: 90, 234, 18, 162, 306. That is what makes
    // the edges cross.
    for (int i = 0; i < 5; ++i) {
        double angle = (90 + 144 * i) * 3.14159265358979 / 180;
        star.push_back({float(std::cos(angle)), float(std::sin(angle))});
    }
    ShapeId id = Add(Polygon(star), {0, 0}, 0, 1);
    ShapeId probe = Add(Box({0.1f, 0.1f}), {0, 0.9f}, 0, 2);
    // Results are ignored on purpose, as an outline that crosses itself has no promised interior.
    // The calls only have to return.
    world.OverlapPoint({0, 0}, kAll);
    world.RaycastAll({-3, 0}, {1, 0}, kInf, kAll);
    ShapeId found[2];
    world.OverlapShape(id, {}, found, 2);
    world.OverlapShape(probe, {}, found, 2);
    // Whatever pieces it makes stay inside the points' own bounds.
    Bounds2D b = world.GetBounds(id);
    // The limits have no tolerance. The star's tip lies at y = 1, so padding around a piece that
    // reaches it would fail here.
    EXPECT_GE(b.min.x, -1.0f);
    EXPECT_GE(b.min.y, -1.0f);
    EXPECT_LE(b.max.x, 1.0f);
    EXPECT_LE(b.max.y, 1.0f);
}

// Two kinds of unusable placement are told apart: a scale of zero matches nothing in silence, a
// value that is not finite matches nothing and is logged. In the first case the next Update with a
// usable placement restores the shape.
TEST_F(PhysicsWorld2DTest, FlatOrBrokenPlacementMatchesNothing) {
    LogCapture log;
    ShapeId flat = world.Create(Box({1, 1}), Affine2D::FromTRS({0, 0}, 0, {0, 1}), 0, 0, 1, nullptr);
    EXPECT_THAT(world.OverlapPoint({0, 0}, kAll), IsEmpty());
    world.Update(flat, Box({1, 1}), At({0, 0}), 0);
    EXPECT_THAT(world.OverlapPoint({0, 0}, kAll), ElementsAre(flat));
    EXPECT_THAT(log.Lines(), IsEmpty()); // a scale of zero is an ordinary moment of a pop-in, not a fault

    Affine2D broken = At({0, 0});
    broken.tx = kNaN;
    // The earlier good placement must not linger: after this the origin, which matched a moment
    // ago, finds nothing.
    world.Update(flat, Box({1, 1}), broken, 0);
    EXPECT_TRUE(log.Contains("not finite"));
    EXPECT_THAT(world.OverlapPoint({0, 0}, kAll), IsEmpty());
    EXPECT_THAT(world.RaycastAll({kNaN, 0}, {1, 0}, 5, kAll), IsEmpty());
    EXPECT_THAT(world.OverlapPoint({kNaN, 0}, kAll), IsEmpty());
}

} // namespace
