/*
 * Checks how one collider takes over another's shape and offset, and when two colliders count as
 * overlapping. Each test builds its own objects through the fixture's helper, calls the extension
 * on them and reads the public fields back. No frame is stepped in between, so the results must
 * hold at once.
 */
#include "core/util/ColliderExtension.h"

#include "engine/base/Log.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

using engine::Vector2;

namespace {

class ColliderExtensionTest : public testsupport::HeadlessTest {
protected:
    // The object gets no parent, so the given position is its world position; by default source
    // and copy both sit at the origin.
    template <typename T> T* Collider(const std::string& name, engine::Vector3 position = {}) {
        return Make(name, nullptr, position)->AddComponent<T>();
    }
};

TEST_F(ColliderExtensionTest, CopyFromCopiesTheShapeOfTheSourcesTypeAndTheOffset) {
    auto* circle = Collider<engine::CircleCollider2D>("circle");
    circle->SetRadius(0.4f);
    circle->SetOffset({0, 0.2f});
    auto* circleCopy = Collider<engine::CircleCollider2D>("circleCopy");
    ColliderExtension::CopyFrom(circleCopy, circle);
    EXPECT_FLOAT_EQ(circleCopy->radius, 0.4f);
    EXPECT_EQ(circleCopy->offset, Vector2(0, 0.2f));

    auto* box = Collider<engine::BoxCollider2D>("box");
    box->SetSize({2, 3});
    box->SetOffset({1, -1});
    auto* boxCopy = Collider<engine::BoxCollider2D>("boxCopy");
    ColliderExtension::CopyFrom(boxCopy, box);
    EXPECT_EQ(boxCopy->size, Vector2(2, 3));
    EXPECT_EQ(boxCopy->offset, Vector2(1, -1));
    // World bounds can be compared because both objects share a position: size 2 x 3 with offset
    // (1, -1) spans x 0 to 2 and y -2.5 to 0.5.
    EXPECT_EQ(boxCopy->GetBounds(), box->GetBounds());

    auto* polygon = Collider<engine::PolygonCollider2D>("polygon");
    polygon->SetPath({{0, 0}, {2, 0}, {1, 1}});
    auto* polygonCopy = Collider<engine::PolygonCollider2D>("polygonCopy");
    ColliderExtension::CopyFrom(polygonCopy, polygon);
    EXPECT_THAT(polygonCopy->points, testing::ElementsAre(Vector2(0, 0), Vector2(2, 0), Vector2(1, 1)));
}

TEST_F(ColliderExtensionTest, CopyFromIntoAnotherTypeCopiesOnlyTheOffset) {
    auto* box = Collider<engine::BoxCollider2D>("box");
    box->SetSize({2, 3});
    box->SetOffset({1, 1});
    auto* circle = Collider<engine::CircleCollider2D>("circle");
    // Has to be open before the call to catch its message. The radius of 0.5 expected below is the
    // one the circle started with.
    engine::LogCapture log;
    ColliderExtension::CopyFrom(circle, box);
    EXPECT_FLOAT_EQ(circle->radius, 0.5f);
    EXPECT_EQ(circle->offset, Vector2(1, 1));
    EXPECT_TRUE(log.Contains("cannot go into"));
}

TEST_F(ColliderExtensionTest, IsOverlappingLooksAtXAndYOnly) {
    // The boxes keep their default size, and the distances count on sides of 1: a ends at 0.5,
    // touching begins at 0.5 in x, apart begins at 0.51 in y.
    auto* a = Collider<engine::BoxCollider2D>("a", {0, 0, -40});
    auto* deep = Collider<engine::BoxCollider2D>("deep", {0.5f, 0.5f, 90});
    auto* touching = Collider<engine::BoxCollider2D>("touching", {1, 0, 0});
    auto* apart = Collider<engine::BoxCollider2D>("apart", {0, 1.01f, -40});
    EXPECT_TRUE(ColliderExtension::IsOverlapping(a, deep));
    EXPECT_TRUE(ColliderExtension::IsOverlapping(a, touching)); // bounds that meet at an edge intersect
    EXPECT_FALSE(ColliderExtension::IsOverlapping(a, apart));
    EXPECT_FALSE(ColliderExtension::IsOverlapping(a, nullptr));
}

} // namespace
