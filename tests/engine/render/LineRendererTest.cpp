/*
 * Draws polylines into a test screen and reads pixels back to check their shape, colour, joints,
 * closing and sort order. The Line helper attaches a renderer to a new object with one colour and
 * one width for both ends, and tests then change single fields. A change shows up in the pixels
 * only after the next Step, which is why edits and colour checks alternate with it. The point list
 * and template copying are also checked directly, without drawing.
 */
#include "engine/render/LineRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::ExpectColour;

namespace {

const Color32 kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0);

class LineRendererTest : public testsupport::ScreenTest {
protected:
    LineRenderer* Line(const char* name, std::vector<Vector3> points, Color colour, float width = 0.4f) {
        auto* line = Make(name)->AddComponent<LineRenderer>();
        line->SetPositions(std::move(points));
        line->startColor = line->endColor = colour;
        line->startWidth = line->endWidth = width;
        return line;
    }
};

TEST_F(LineRendererTest, DrawsItsSegmentsInItsColour) {
    Line("hose", {{-2, 0, 0}, {1, 0, 0}, {1, 2, 0}}, Color(1, 0, 0, 1));
    Step();
    ExpectColour(At(-1.5f, 0), kRed, "on the first segment");
    ExpectColour(At(0.5f, 0.15f), kRed, "within half the width");
    // The width of 0.4 reaches 0.2 to either side of the centre line, so y 0.15 is covered and y
    // 0.35 is not.
    ExpectColour(At(0.5f, 0.35f), kBackground, "beyond half the width");
    ExpectColour(At(1, 1.5f), kRed, "on the second segment");
    // The first segment ends at x 1 and the second starts at y 0, so neither rectangle covers this
    // point. Only a filled joint can colour it.
    ExpectColour(At(1.05f, -0.05f), kRed, "the joint's outer wedge is filled");
    ExpectColour(At(-2.3f, 0), kBackground, "before the start");
    ExpectColour(At(0, 1), kBackground, "between the segments");
}

TEST_F(LineRendererTest, WidthAndColourRunFromStartToEnd) {
    auto* line = Line("wedge", {{-3, 0, 0}, {3, 0, 0}}, Color(1, 0, 0, 1));
    line->endColor = Color(0, 0, 1, 1);
    line->startWidth = 0.2f;
    line->endWidth = 1.8f;
    Step();
    Color32 start = At(-2.8f, 0), end = At(2.8f, 0);
    // At x -2.8 the line is 0.2 / 6, about 3%, along its length, so a little blue is already mixed
    // in. Limits are used here instead of an exact colour.
    EXPECT_GT(start.r, 220);
    EXPECT_LT(start.b, 35);
    EXPECT_GT(end.b, 220);
    EXPECT_LT(end.r, 35);
    // At x -2.5 the width is about 0.2 + 1.6 * 0.083 = 0.33, so it reaches only 0.17 from the
    // centre. At x 2.5 it is about 1.67 and reaches 0.83, past the 0.7 tested next.
    ExpectColour(At(-2.5f, 0.4f), kBackground, "thin at the start");
    EXPECT_GT(At(2.5f, 0.7f).b, 200) << "wide at the end";
    line->widthMultiplier = 0.5f;
    Step();
    // Halved, the reach at this point falls from 0.83 to about 0.42.
    ExpectColour(At(2.5f, 0.7f), kBackground, "the multiplier narrows both ends");
}

TEST_F(LineRendererTest, LocalSpaceFollowsTheObjectAndLoopCloses) {
    auto* line = Line("frame", {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, Color(0, 0, 1, 1), 0.2f);
    line->useWorldSpace = false;
    line->GetTransform()->SetPosition({1, 0.5f, 0});
    Step();
    ExpectColour(At(1, -0.5f), kBlue, "bottom edge, moved with the object");
    ExpectColour(At(1, 1.5f), kBlue, "top edge");
    // Four points make three segments. The left side, from the last point back to the first,
    // exists only once loop is set.
    ExpectColour(At(0, 0.5f), kBackground, "the open side");
    line->loop = true;
    Step();
    ExpectColour(At(0, 0.5f), kBlue, "closed by the loop");
    EXPECT_NEAR(line->WorldPositions()[0].x, 0, 1e-5f);
}

TEST_F(LineRendererTest, PositionsGrowShrinkAndRefuseOutOfRangeIndices) {
    auto* line = Line("grow", {}, Color(1, 0, 0, 1));
    line->SetPositionCount(2);
    EXPECT_EQ(line->GetPosition(1), Vector3());
    line->SetPosition(0, {-1, 0, 0});
    line->SetPosition(1, {1, 0, 0});
    {
        // The capture lives only in this block, so it counts one line for the bad write and one
        // for the bad read.
        LogCapture capture;
        line->SetPosition(2, {5, 5, 0});
        EXPECT_EQ(line->GetPosition(-1), Vector3());
        EXPECT_EQ(capture.Lines().size(), 2u);
    }
    // Writing past the end must not grow the list; SetPositionCount is the way to do that.
    EXPECT_EQ(line->PositionCount(), 2);
    Step();
    ExpectColour(At(0, 0), kRed, "drawn once two points are set");
    line->SetPositionCount(1);
    Step();
    ExpectColour(At(0, 0), kBackground, "one point draws nothing");
    line->SetPositionCount(-3);
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(LineRendererTest, SortsWithSpritesByOrder) {
    auto* sprite = Make("board")->AddComponent<SpriteRenderer>();
    sprite->sprite = Sprite::Create(Solid(kGreen), Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10);
    sprite->sortingOrder = 1;
    // The line keeps its default sorting order, which has to be below the sprite's 1 for the first
    // check to hold.
    auto* line = Line("chalk", {{-1, 0, 0}, {1, 0, 0}}, Color(1, 0, 0, 1));
    Step();
    ExpectColour(At(0, 0), kGreen, "the sprite's higher order is on top");
    line->sortingOrder = 2;
    Step();
    ExpectColour(At(0, 0), kRed, "the line on top");
    line->GetSceneObject()->SetActive(false);
    Step();
    ExpectColour(At(0, 0), kGreen, "a hidden line is not drawn");
}

TEST_F(LineRendererTest, InstantiateCopiesPointsAndLooks) {
    auto* source = SceneObject::CreateTemplate("linePrefab");
    auto* tpl = source->AddComponent<LineRenderer>();
    tpl->SetPositions({{0, 0, -2}, {1, 1, -2}});
    tpl->startWidth = 0.3f;
    tpl->endColor = Color(0, 1, 0, 1);
    tpl->loop = true;
    tpl->sortingOrder = 4;
    auto* copy = World::Instantiate(tpl, Vector3(0, 0, -3), Quaternion::Identity());
    EXPECT_EQ(copy->positions, tpl->positions);
    EXPECT_FLOAT_EQ(copy->startWidth, 0.3f);
    EXPECT_EQ(copy->endColor, Color(0, 1, 0, 1));
    EXPECT_TRUE(copy->loop);
    EXPECT_EQ(copy->sortingOrder, 4);
    // The copy stands at z -3 while its points are at z -2. The line is in world space by default,
    // so the object's own depth must not enter the sort.
    EXPECT_FLOAT_EQ(copy->SortZ(), -2) << "sorts at its points' depth";
}

} // namespace
