/*
 * Checks 2D colliders and the world queries that find them: points, rays, areas and overlaps with
 * another collider. The tests place shapes on scene objects, change something and ask again, often
 * within the same frame, which pins down when the physics world has to catch up with a moved
 * transform, a written field or a component that came or went. Results have a fixed order: nearest
 * the camera first by world z and, at equal depth, the collider made first; rays sort by distance
 * before that. Factory functions feed a table of points close to the shapes' edges.
 */
#include "engine/physics/Collider2D.h"

#include "engine/base/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

#include <string>

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Objects carry a layer number, while queries take a mask with one bit per layer: SetLayer(8) goes
// with 1 << 8.
const std::uint32_t kLayer8 = 1u << 8;
const std::uint32_t kLayer9 = 1u << 9;

class Collider2DTest : public testsupport::HeadlessTest {
protected:
    // The position is local to the parent, or a world position without one. A box left at the
    // default size reaches half a unit to each side.
    BoxCollider2D* Box(const std::string& name, Vector3 at, Vector2 size = {1, 1}, Transform* parent = nullptr) {
        auto* box = Make(name, parent, at)->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
};

// Moves its object in Update and asks at once, as game code does while it drags.
class MoveAndAsk : public Behaviour {
    ENGINE_COMPONENT(MoveAndAsk, Behaviour)
public:
    Collider2D* seen = nullptr;
    void Update() override {
        GetTransform()->SetPosition({20, 0, 0});
        seen = Physics2D::OverlapPoint({20, 0});
    }
};
ENGINE_REGISTER(MoveAndAsk)

TEST_F(Collider2DTest, PointQueryIsNearestTheCameraFirstThenByColliderId) {
    auto* far = Box("far", {0, 0, 5});
    auto* near = Box("near", {0, 0, -2});
    // Two at the same depth: the collider made first comes first, whatever the order of their objects.
    SceneObject* laterObject = Make("later", nullptr, {0, 0, 0});
    SceneObject* earlierObject = Make("earlier", nullptr, {0, 0, 0});
    auto* tieFirst = earlierObject->AddComponent<BoxCollider2D>();
    auto* tieSecond = laterObject->AddComponent<BoxCollider2D>();
    Box("elsewhere", {5, 0, -10});

    EXPECT_THAT(Physics2D::OverlapPointAll({0.2f, 0.1f}),
                ElementsAre(near, static_cast<Collider2D*>(tieFirst), tieSecond, far));
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.1f}), near);

    // The point cast of touches: a zero-length ray on one layer gives the same order, all at distance 0.
    for (Collider2D* c : {static_cast<Collider2D*>(far), static_cast<Collider2D*>(tieSecond)})
        c->GetSceneObject()->SetLayer(9);
    // The mask leaves only the two colliders just moved to layer 9. With a zero direction the
    // length of 500 adds nothing, both hits are at distance 0 and depth decides their order.
    std::vector<RaycastHit2D> hits = Physics2D::RaycastAll({0.2f, 0.1f}, {0, 0}, 500, kLayer9);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, tieSecond);
    EXPECT_EQ(hits[1].collider, far);
    EXPECT_EQ(hits[0].distance, 0);
}

struct HitCase {
    const char* name;
    // A plain function rather than a ready collider: the table is built when the tests are
    // registered, before a fixture has set up the engine.
    Collider2D* (*make)();
    Vector2 point;
    bool hit;
};

// The factories below are free functions and cannot use the fixture's Make. The parent is attached
// first and the local position set after it, so the numbers passed are the final local ones.
SceneObject* MakeUnder(const char* name, Transform* parent, Vector3 local) {
    auto* o = SceneObject::Create(name);
    if (parent) o->GetTransform()->SetParent(parent, false);
    o->GetTransform()->SetLocalPosition(local);
    return o;
}

// The turned corner reaches the square root of 2. The table tries 1.40 and 1.43 around that tip,
// and (0.9, 0.9), which is inside the unturned box but outside the diamond, since 0.9 + 0.9 is
// more than 1.414.
Collider2D* BoxUnderRotatedParent() {
    auto* parent = MakeUnder("parent", nullptr, {0, 0, 0});
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    auto* box = MakeUnder("box", parent->GetTransform(), {0, 0, 0})->AddComponent<BoxCollider2D>();
    box->size = {2, 2}; // a diamond reaching 1.414 along the axes
    return box;
}

Collider2D* OffsetBoxUnderScaledParent() {
    auto* parent = MakeUnder("parent", nullptr, {0, 0, 0});
    parent->GetTransform()->SetLocalScale({2, 1, 1});
    auto* box = MakeUnder("box", parent->GetTransform(), {0, 0, 0})->AddComponent<BoxCollider2D>();
    box->offset = {0.5f, 0}; // x from 0 to 2 in the world, y from -0.5 to 0.5
    return box;
}

// The shape must stay a circle of radius 0.5 * 3 = 1.5 and not become an ellipse, so (1.45, 0) is
// a hit although x is not scaled.
Collider2D* CircleUnderUnevenScale() {
    auto* o = MakeUnder("circle", nullptr, {0, 0, 0});
    o->GetTransform()->SetLocalScale({1, 3, 1}); // the larger axis scales the radius: 1.5
    return o->AddComponent<CircleCollider2D>();
}

Collider2D* OffsetCircle() {
    auto* circle = MakeUnder("circle", nullptr, {1, 1, 0})->AddComponent<CircleCollider2D>();
    circle->offset = {1, 0}; // centre (2, 1), radius 0.5
    return circle;
}

// A U open at the top: the notch between x 1 and 2 above y 1 is outside.
Collider2D* ConcaveU() {
    auto* poly = MakeUnder("u", nullptr, {0, 0, 0})->AddComponent<PolygonCollider2D>();
    // Eight corners in order round the outline. A convex hull of them would fill the notch, so the
    // miss at (1.5, 2) shows that the real outline is tested.
    poly->SetPath({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    return poly;
}

Collider2D* ConcaveUTurnedAndMoved() {
    auto* o = MakeUnder("u", nullptr, {10, 0, 0});
    o->GetTransform()->SetLocalEulerAngles({0, 0, 90}); // (x, y) -> (10 - y, x): the notch opens towards -x
    auto* poly = o->AddComponent<PolygonCollider2D>();
    // The same outline, written straight into the field this time. The table point (7.5, 0.5)
    // turns back into local (0.5, 2.5), the left arm, and (8, 1.5) into (1.5, 2), the notch.
    poly->points = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    return poly;
}

class ColliderHitTest : public Collider2DTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ColliderHitTest, PointHitsOrMissesAtTheEdge) {
    const HitCase& c = GetParam();
    Collider2D* collider = c.make();
    // Asked in two ways that must agree: the collider's own test and the search through the world,
    // where a miss gives null because the factory makes the only collider.
    EXPECT_EQ(collider->OverlapPoint(c.point), c.hit);
    EXPECT_EQ(Physics2D::OverlapPoint(c.point), c.hit ? collider : nullptr);
}

// The last argument turns each case name into part of the test name, so names must be unique and
// hold only letters, digits and underscores. Points on the edge itself count as hits, as the two
// cases ending in Included show.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderHitTest,
    ::testing::Values(HitCase{"RotatedBoxTipInside", BoxUnderRotatedParent, {1.40f, 0}, true},
                      HitCase{"RotatedBoxTipOutside", BoxUnderRotatedParent, {1.43f, 0}, false},
                      HitCase{"RotatedBoxOldCornerOutside", BoxUnderRotatedParent, {0.9f, 0.9f}, false},
                      HitCase{"ScaledBoxFarEnd", OffsetBoxUnderScaledParent, {1.95f, 0}, true},
                      HitCase{"ScaledBoxLeftEdgeIncluded", OffsetBoxUnderScaledParent, {0, 0.45f}, true},
                      HitCase{"ScaledBoxBeforeStart", OffsetBoxUnderScaledParent, {-0.05f, 0}, false},
                      HitCase{"ScaledBoxAboveTop", OffsetBoxUnderScaledParent, {1, 0.55f}, false},
                      HitCase{"CircleScaledTop", CircleUnderUnevenScale, {0, 1.45f}, true},
                      HitCase{"CircleScaledAboveTop", CircleUnderUnevenScale, {0, 1.55f}, false},
                      HitCase{"CircleStaysRound", CircleUnderUnevenScale, {1.45f, 0}, true},
                      HitCase{"CircleOffsetInside", OffsetCircle, {2.49f, 1}, true},
                      HitCase{"CircleOffsetOutside", OffsetCircle, {2.51f, 1}, false},
                      HitCase{"CircleOffsetNotAtObject", OffsetCircle, {1, 1}, false},
                      HitCase{"ConcaveLeftArm", ConcaveU, {0.5f, 2.5f}, true},
                      HitCase{"ConcaveRightArm", ConcaveU, {2.5f, 2.9f}, true},
                      HitCase{"ConcaveNotch", ConcaveU, {1.5f, 2}, false},
                      HitCase{"ConcaveNotchFloorIncluded", ConcaveU, {1.5f, 1}, true},
                      HitCase{"ConcaveOutsideRight", ConcaveU, {3.05f, 0.5f}, false},
                      HitCase{"ConcaveTurnedArm", ConcaveUTurnedAndMoved, {7.5f, 0.5f}, true},
                      HitCase{"ConcaveTurnedNotch", ConcaveUTurnedAndMoved, {8, 1.5f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Collider2DTest, BoundsAreTheWorldBoxAtTheObjectsDepth) {
    auto* parent = Make("parent", nullptr, {3, 4, 7});
    // A quarter turn swaps the extents, so 2 by 1 becomes 1 by 2, and swings the offset (1, 0) to
    // (0, 1), which puts the centre at (3, 4 + 1). Depth adds up to 7 + 0.5.
    parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    auto* box = Box("box", {0, 0, 0.5f}, {2, 1}, parent->GetTransform());
    box->offset = {1, 0}; // turned: the centre lies one unit above the object

    Bounds b = box->GetBounds();
    EXPECT_NEAR(b.center.x, 3, 1e-5f);
    EXPECT_NEAR(b.center.y, 5, 1e-5f);
    EXPECT_FLOAT_EQ(b.center.z, 7.5f);
    EXPECT_NEAR(b.size().x, 1, 1e-5f);
    EXPECT_NEAR(b.size().y, 2, 1e-5f);
    EXPECT_EQ(b.size().z, 0);

    // A disabled collider reports an empty box, yet its centre stays at the same place.
    box->SetEnabled(false);
    b = box->GetBounds();
    EXPECT_EQ(b.size(), Vector3());
    EXPECT_NEAR(b.center.y, 5, 1e-5f);
}

TEST_F(Collider2DTest, EveryChangeIsSeenByTheNextQuery) {
    auto* parent = Make("parent");
    auto* box = Box("box", {0, 0, 0}, {1, 1}, parent->GetTransform());
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), box);

    box->GetTransform()->SetLocalPosition({5, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), box);

    // Moving the parent has to reach a collider further down the tree: the box keeps its local x
    // of 5 and lands at (5, 10).
    parent->GetTransform()->SetPosition({0, 10, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 10}), box);

    box->SetSize({4, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({6.9f, 10}), box);
    box->offset = {0, 2}; // written directly: the collider's own tests see it at once, queries next frame
    EXPECT_TRUE(box->OverlapPoint({6.9f, 12}));
    EXPECT_EQ(Physics2D::OverlapPoint({6.9f, 10}), nullptr);

    box->GetSceneObject()->SetLayer(9);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 12}, kLayer8), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 12}, kLayer9), box);

    auto* circle = Make("circle", nullptr, {0, -10, 0})->AddComponent<CircleCollider2D>();
    circle->SetRadius(2);
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, -10}), circle);

    auto* poly = Make("poly", nullptr, {0, -20, 0})->AddComponent<PolygonCollider2D>();
    poly->SetPath({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(Physics2D::OverlapPoint({0.7f, -19.5f}), nullptr);
    // Changing one corner in place goes through no setter, so the shape is marked by hand before
    // the query. The triangle's slanted side moves from x + y = 1 to y = x, which takes local
    // (0.7, 0.5) from outside to inside.
    poly->points[2] = {1, 1};
    poly->MarkShapeDirty();
    EXPECT_EQ(Physics2D::OverlapPoint({0.7f, -19.5f}), poly);
}

TEST_F(Collider2DTest, FieldsWrittenDirectlyAreSeenByQueriesFromTheNextFrame) {
    auto* box = Box("box", {0, 0, 0}, {1, 1});
    // This first query is answered with the one-unit box, which reaches only to 0.5. After the
    // direct write it reaches 2, so the hit below depends on the frame refreshing a shape the
    // world already knew.
    ASSERT_EQ(Physics2D::OverlapPoint({1.5f, 0}), nullptr);
    box->size = {4, 1};
    Step();
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), box);
}

TEST_F(Collider2DTest, AMoveEarlierInTheFrameIsSeenLaterInTheSameFrame) {
    SceneObject* o = Make("mover");
    o->AddComponent<BoxCollider2D>();
    auto* mover = o->AddComponent<MoveAndAsk>();
    Step();
    EXPECT_EQ(mover->seen, o->GetComponent<Collider2D>());
}

TEST_F(Collider2DTest, DisabledInactiveAndDestroyedCollidersAreNotHit) {
    auto* box = Box("box", {0, 0, 0});
    auto* parent = Make("parent");
    auto* child = Box("child", {0, 0, 1}, {1, 1}, parent->GetTransform());
    ASSERT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u);

    box->SetEnabled(false);
    parent->SetActive(false);
    EXPECT_THAT(Physics2D::OverlapPointAll({0, 0}), IsEmpty());
    EXPECT_FALSE(box->OverlapPoint({0, 0}));
    // Moves while disabled are picked up when it comes back.
    box->GetTransform()->SetPosition({3, 0, 0});
    box->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), box);

    parent->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), child);
    World::Destroy(parent);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), child); // until the end of the frame
    Step();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), box);
}

// Colliders sharing one object follow its moves, whichever of them leaves or comes back.
TEST_F(Collider2DTest, CollidersOnOneObjectAllFollowItsMoves) {
    SceneObject* o = Make("o");
    auto* left = o->AddComponent<BoxCollider2D>();
    left->SetOffset({-2, 0});
    auto* middle = o->AddComponent<BoxCollider2D>();
    auto* right = o->AddComponent<BoxCollider2D>();
    right->SetOffset({2, 0});
    auto at = [](float x) { return Physics2D::OverlapPoint({x, 0}); };
    ASSERT_EQ(at(0), middle);

    middle->SetEnabled(false); // leaves the list from its middle
    o->GetTransform()->SetPosition({10, 0, 0});
    EXPECT_EQ(at(8), left);
    EXPECT_EQ(at(10), nullptr);
    EXPECT_EQ(at(12), right);

    right->SetEnabled(false);
    left->SetEnabled(false); // the list is empty now
    middle->SetEnabled(true);
    o->GetTransform()->SetPosition({20, 0, 0});
    EXPECT_EQ(at(20), middle);
    // Comes back after missing the move to 20, and must follow the next one just like the middle
    // box. The right box stays off, so nothing is found at 32.
    left->SetEnabled(true);
    o->GetTransform()->SetPosition({30, 0, 0});
    EXPECT_EQ(at(28), left);
    EXPECT_EQ(at(30), middle);
    EXPECT_EQ(at(32), nullptr);
}

// Moves reach the colliders through the object's own component list: one destroyed outright, or
// added after the others, must neither be reached nor stop the rest following.
TEST_F(Collider2DTest, CollidersLeftOnAnObjectFollowItsMovesAfterOneIsDestroyed) {
    SceneObject* o = Make("o");
    auto* gone = o->AddComponent<BoxCollider2D>();
    auto* kept = o->AddComponent<BoxCollider2D>();
    kept->SetOffset({2, 0});
    World::DestroyImmediate(gone);
    o->GetTransform()->SetPosition({10, 0, 0});
    auto at = [](float x) { return Physics2D::OverlapPoint({x, 0}); };
    EXPECT_EQ(at(10), nullptr);
    EXPECT_EQ(at(12), kept);

    auto* late = o->AddComponent<CircleCollider2D>();
    late->radius = 0.25f; // written directly: seen from the world's copy of the description
    o->GetTransform()->SetPosition({20, 0, 0});
    EXPECT_EQ(at(20), late);
    // 0.4 from the centre is outside the written radius of 0.25 but inside the default of 0.5, so
    // a hit here would mean the written value was lost.
    EXPECT_EQ(at(20.4f), nullptr);
    EXPECT_EQ(at(22), kept);
    World::DestroyImmediate(o);
    EXPECT_EQ(at(22), nullptr);
}

TEST_F(Collider2DTest, ResetLeavesNoShapesBehind) {
    Box("box", {0, 0, 0});
    Engine::Reset();
    EXPECT_THAT(Physics2D::OverlapPointAll({0, 0}), IsEmpty());
    auto* again = Box("again", {0, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), again);

    // The physics reset forgets shapes of live colliders until they are enabled again.
    Physics2D::Reset();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    again->GetTransform()->SetPosition({1, 0, 0});
    // Switching off and on enters the shape again at the object's present position, so the box
    // turns up at x 1.
    again->SetEnabled(false);
    again->SetEnabled(true);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), again);
}

TEST_F(Collider2DTest, OverlapHonoursTriggersAndLayerMasks) {
    // Reaches 1 to each side, so the boxes 1.4 away, which reach back to 0.9, overlap it by 0.1.
    // They are all at depth 0, so the expected order is the order of creation.
    auto* self = Box("self", {0, 0, 0}, {2, 2});
    auto* plain8 = Box("plain8", {1.4f, 0, 0});
    auto* trigger8 = Box("trigger8", {-1.4f, 0, 0});
    auto* plain9 = Box("plain9", {0, 1.4f, 0});
    Box("apart", {5, 0, 0});
    for (Collider2D* c : {static_cast<Collider2D*>(self), static_cast<Collider2D*>(plain8),
                          static_cast<Collider2D*>(trigger8)})
        c->GetSceneObject()->SetLayer(8);
    plain9->GetSceneObject()->SetLayer(9);
    trigger8->isTrigger = true;

    std::vector<Collider2D*> found;
    // A new filter takes both layers but leaves out triggers. The collider asking is not in its
    // own result.
    ContactFilter2D filter;
    EXPECT_EQ(self->Overlap(filter, found), 2);
    EXPECT_THAT(found, ElementsAre(plain8, plain9));

    filter.useTriggers = true;
    self->Overlap(filter, found);
    EXPECT_THAT(found, ElementsAre(plain8, trigger8, plain9));

    filter.SetLayerMask(kLayer8);
    self->Overlap(filter, found);
    EXPECT_THAT(found, ElementsAre(plain8, trigger8));

    Collider2D* buffer[1] = {};
    // The return value is the number written, capped at the buffer's length, not the number of
    // overlaps, which is two here.
    EXPECT_EQ(Physics2D::OverlapCollider(self, filter, buffer, 1), 1);
    EXPECT_EQ(buffer[0], plain8);

    self->SetEnabled(false);
    EXPECT_EQ(self->Overlap(filter, found), 0);
}

// A drop's query: the room's floor and wall are made before the furniture in front of them.
TEST_F(Collider2DTest, OverlapIsNearestTheCameraFirstInBothFormsByWorldDepth) {
    auto* self = Box("self", {0, 0, -45}, {2, 2});
    auto* wall = Box("wall", {0, 0, 30}, {20, 5});
    auto* floor = Box("floor", {0, -1, 20}, {20, 2});
    SceneObject* table = Make("table", nullptr, {0, 0, -30});
    // Local z 0 under a table at -30: its world depth counts, not its local one.
    auto* top = Box("top", {0, 0.5f, 0}, {3, 0.3f}, table->GetTransform());
    auto* tie = Box("tie", {0.5f, 0, -30});

    std::vector<Collider2D*> found;
    EXPECT_EQ(self->Overlap(ContactFilter2D(), found), 4);
    EXPECT_THAT(found, ElementsAre(top, tie, floor, wall));

    Collider2D* buffer[2] = {};
    // The buffer is too short for the four hits, and it must get the nearest two rather than the
    // first two made, the wall and the floor.
    ASSERT_EQ(Physics2D::OverlapCollider(self, ContactFilter2D(), buffer, 2), 2);
    EXPECT_THAT(std::vector<Collider2D*>(buffer, buffer + 2), ElementsAre(top, tie));

    // Moved this frame: the next query sees the new depth.
    table->GetTransform()->SetPosition({0, 0, 25});
    ASSERT_EQ(Physics2D::OverlapCollider(self, ContactFilter2D(), buffer, 2), 2);
    EXPECT_THAT(std::vector<Collider2D*>(buffer, buffer + 2), ElementsAre(tie, floor));
}

TEST_F(Collider2DTest, RayReportsTheColliderHoldingItsOriginFirst) {
    auto* shelf = Box("shelf", {0, 0, 0}, {2, 2});
    auto* table = Box("table", {0, -5, 0}, {4, 1});
    auto* floorTrigger = Box("floor", {0, -10, 0}, {20, 1});
    floorTrigger->isTrigger = true;
    auto* other = Box("other", {0, -7, 0}, {4, 1});
    other->GetSceneObject()->SetLayer(9);
    for (Collider2D* c : {static_cast<Collider2D*>(shelf), static_cast<Collider2D*>(table),
                          static_cast<Collider2D*>(floorTrigger)})
        c->GetSceneObject()->SetLayer(8);

    RaycastHit2D first = Physics2D::Raycast({0.5f, 0.5f}, {0, -1}, Physics2D::Infinity, kLayer8);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider, shelf);
    EXPECT_EQ(first.distance, 0);
    EXPECT_EQ(first.point, Vector2(0.5f, 0.5f));

    // Without a filter triggers count as well, so the floor is the third hit. The table's top edge
    // is at -5 + 0.5 = -4.5, five units below the origin.
    std::vector<RaycastHit2D> all = Physics2D::RaycastAll({0.5f, 0.5f}, {0, -1}, Physics2D::Infinity, kLayer8);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].collider, table);
    EXPECT_NEAR(all[1].distance, 5, 1e-4f);
    EXPECT_NEAR(all[1].point.y, -4.5f, 1e-4f);
    EXPECT_NEAR(all[1].normal.y, 1, 1e-4f);
    EXPECT_EQ(all[2].collider, floorTrigger);

    // The walls' look-down: a layer filter that leaves out triggers, into a small buffer.
    ContactFilter2D filter;
    filter.SetLayerMask(kLayer8);
    RaycastHit2D hits[10];
    EXPECT_EQ(Physics2D::Raycast({0.5f, 0.5f}, {0, -1}, filter, hits, 10), 2);
    EXPECT_EQ(hits[1].collider, table);
    EXPECT_EQ(Physics2D::Raycast({0.5f, 0.5f}, {0, -1}, filter, hits, 1), 1);
    EXPECT_EQ(hits[0].collider, shelf);

    // The box on layer 9 has its top at -6.5, seven units down: out of reach at length 4, hit at
    // 10. The table above it does not block the ray, as its layer is masked out.
    EXPECT_FALSE(Physics2D::Raycast({0.5f, 0.5f}, {0, -1}, 4, kLayer9));
    EXPECT_EQ(Physics2D::Raycast({0.5f, 0.5f}, {0, -1}, 10, kLayer9).collider, other);
}

TEST_F(Collider2DTest, AreaQueryFindsEveryColliderTouchingTheRectangle) {
    auto* a = Box("a", {0, 0, 1});
    auto* b = Box("b", {3, 0, -1});
    Box("c", {6, 0, 0});
    // The rectangle covers just 0.1 of each box, x 0.4 to 0.5 of one and 2.5 to 2.6 of the other.
    // The one at depth -1 comes first although it was made second.
    EXPECT_THAT(Physics2D::OverlapAreaAll({0.4f, -1}, {2.6f, 1}), ElementsAre(b, a));
}

TEST_F(Collider2DTest, InstantiatedCopyHasTheShapeAndTheTemplateMatchesNothing) {
    SceneObject* prefab = SceneObject::CreateTemplate("prefab");
    auto* box = prefab->AddComponent<BoxCollider2D>();
    box->size = {4, 1};
    box->offset = {2, 0};
    box->isTrigger = true;
    auto* poly = SceneObject::CreateTemplate("poly")->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {2, 0}, {0, 2}};
    auto* circle = SceneObject::CreateTemplate("circle")->AddComponent<CircleCollider2D>();
    circle->radius = 3;
    // All three template shapes would cover this point if templates took part in queries.
    EXPECT_THAT(Physics2D::OverlapPointAll({1, 0}), IsEmpty());

    SceneObject* copy = World::Instantiate(prefab, Vector3(10, 0, 0), Quaternion::Identity());
    auto* copied = copy->GetComponent<BoxCollider2D>();
    // Width 4 and offset 2 put the copy at x 10 to 14, so 13.9 is a hit only if both fields were
    // copied.
    EXPECT_EQ(Physics2D::OverlapPoint({13.9f, 0}), copied);
    EXPECT_TRUE(copied->isTrigger);
    // Given a component, Instantiate returns the matching component of the copy. The slanted side
    // runs along x + y = 2, between the two points tested, whose local sums are 1.8 and 2.2.
    auto* polyCopy = World::Instantiate(poly, Vector3(0, 10, 0), Quaternion::Identity());
    EXPECT_TRUE(polyCopy->OverlapPoint({0.9f, 10.9f}));
    EXPECT_FALSE(polyCopy->OverlapPoint({1.1f, 11.1f}));
    auto* circleCopy = World::Instantiate(circle, Vector3(0, -10, 0), Quaternion::Identity());
    EXPECT_TRUE(circleCopy->OverlapPoint({0, -7.1f}));
}

} // namespace
