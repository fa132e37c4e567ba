// Rectangles laid out from the canvas down: anchors, pivot, offsets, canvas scaling and render modes.
#include "UiTestSupport.h"

#include "engine/render/Camera.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

// Checks the four parts separately with EXPECT_NEAR, which lets the test run on, so one failing
// rectangle shows which of its parts are off. The tolerance is absolute, in the rectangle's own
// unit (pixels or world units).
void ExpectRect(Rect got, Rect want, const std::string& what, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.width, want.width, tolerance) << what;
    EXPECT_NEAR(got.height, want.height, tolerance) << what;
}

// The expected numbers in these tests rest on a canvas that starts out covering a 400 x 300 screen
// at scale 1, with y growing upwards. Another starting size would break them.
class UiLayoutTest : public uitest::UiFixture {};

TEST_F(UiLayoutTest, AnchorsAndPivotPlaceTheRectangleOnTheScreenBeforeAndAfterAResize) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect at400x300, at800x600;
    };
    // The size is the anchor span plus sizeDelta, and the pivot point lies at anchoredPosition
    // from the pivot's place within the anchor span. For the stretched case that is 400 - 40 = 360
    // wide and 300 - 60 = 240 high, with the pivot at (200 - 10, 150 - 10) = (190, 140), so the
    // corner is at (190 - 180, 140 - 120) = (10, 20). A pivot of -0.25 on a 40 wide rectangle puts
    // the left edge 10 to the right of the pivot point, at 110.
    const Case cases[] = {
        {"stretched with 10, 20, 30, 40 margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60},
         Rect(10, 20, 360, 240), Rect(10, 20, 760, 540)},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 40}, Rect(345, 255, 50, 40),
         Rect(745, 555, 50, 40)},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 60}, Rect(150, 120, 100, 60),
         Rect(350, 270, 100, 60)},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-20, 30}, Rect(10, 10, 380, 30), Rect(10, 10, 780, 30)},
        {"pivot beside the rectangle", {0, 0}, {0, 0}, {-0.25f, 0}, {100, 100}, {40, 20}, Rect(110, 100, 40, 20),
         Rect(110, 100, 40, 20)},
    };
    // Keeps the order of the cases, so that index i finds the same rectangle again after the
    // resize.
    std::vector<RectTransform*> rects;
    for (const Case& c : cases) {
        auto* rt = Make(c.what, canvas->GetTransform())->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        rects.push_back(rt);
    }
    // Top centre of the stretched one.
    auto* child = Make("child", rects[0]->GetTransform())->AddComponent<RectTransform>();
    // The parent's top centre is (10 + 180, 20 + 240) = (190, 260). With the pivot in the middle
    // of its own top edge, the child hangs below that point, at (180, 250).
    child->anchorMin = child->anchorMax = child->pivot = {0.5f, 1};
    child->sizeDelta = {20, 10};

    for (size_t i = 0; i < std::size(cases); ++i)
        ExpectRect(rects[i]->GetScreenRect(), cases[i].at400x300, cases[i].what);
    ExpectRect(child->GetScreenRect(), Rect(180, 250, 20, 10), "child");
    // GetRect is measured from the pivot, so half of 360 x 240 lies on the negative side, and
    // neither margins nor anchors show in it.
    ExpectRect(rects[0]->GetRect(), Rect(-180, -120, 360, 240), "own space, around the pivot");

    // The rectangles are read straight after the size change, with no frame in between, so
    // GetScreenRect must not return a result kept from the old size.
    Screen::SetSize(800, 600);
    for (size_t i = 0; i < std::size(cases); ++i)
        ExpectRect(rects[i]->GetScreenRect(), cases[i].at800x600, cases[i].what);
    ExpectRect(child->GetScreenRect(), Rect(380, 550, 20, 10), "child after the resize");
    // The Transform is read after a frame. Its position is the pivot point, not the corner: (380 +
    // 10, 550 + 10) = (390, 560).
    Step();
    EXPECT_NEAR(child->GetTransform()->Position().x, 390, 1e-3f) << "the layout drives the Transform";
    EXPECT_NEAR(child->GetTransform()->Position().y, 560, 1e-3f);
}

TEST_F(UiLayoutTest, OffsetsAndSizeKeepTheOtherEdgeAndThePivot) {
    RectTransform* rt = Box("box", Rect(100, 100, 100, 50));
    EXPECT_EQ(rt->OffsetMin(), Vector2(100, 100));
    EXPECT_EQ(rt->OffsetMax(), Vector2(200, 150));
    // Moving one offset has to change size and anchored position together. The upper-right corner
    // stays at (200, 150), so the size becomes 200 - 90 = 110 by 150 - 80 = 70.
    rt->SetOffsetMin({90, 80});
    ExpectRect(rt->GetScreenRect(), Rect(90, 80, 110, 70), "lower-left edge moved");
    rt->SetOffsetMax({250, 150});
    ExpectRect(rt->GetScreenRect(), Rect(90, 80, 160, 70), "upper-right edge moved");

    auto* stretched = Make("stretched", canvas->GetTransform())->AddComponent<RectTransform>();
    stretched->anchorMin = {0, 0};
    stretched->anchorMax = {1, 1};
    stretched->sizeDelta = {0, 0};
    // The anchors stay stretched, so the wanted size has to end up in sizeDelta: 100 - 400 = -300
    // across and 50 - 300 = -250 up.
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    ExpectRect(stretched->GetScreenRect(), Rect(150, 125, 100, 50), "sized around its centre pivot");
    // The -300 is kept, so the width grows with the screen to 600 - 300 = 300, while the unchanged
    // screen height leaves 50.
    Screen::SetSize(600, 300);
    ExpectRect(stretched->GetScreenRect(), Rect(150, 125, 300, 50), "still stretched with the screen");
}

TEST_F(UiLayoutTest, ScaleWithScreenSizeMatchesWidthHeightOrABlend) {
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {800, 600};
    RectTransform* rt = Box("box", Rect(100, 100, 100, 100));
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // Match 0 takes the width ratio and 1 the height ratio. In between they blend as powers, not
    // as an average: 400 x 600 gives the ratios 0.5 and 1, and half way is sqrt(0.5 * 1) = 0.7071
    // rather than 0.75. Likewise 1600 x 600 gives sqrt(2 * 1) = 1.4142.
    const Case cases[] = {{{400, 300}, 0, 0.5f}, {{400, 600}, 0, 0.5f}, {{400, 600}, 1, 1},
                          {{400, 600}, 0.5f, 0.70710678f}, {{1600, 600}, 0.5f, 1.41421356f}};
    for (const Case& c : cases) {
        Screen::SetSize(int(c.screen.x), int(c.screen.y));
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScreenScale(), c.scale, 1e-5f);
        ExpectRect(rt->GetScreenRect(), Rect(100 * c.scale, 100 * c.scale, 100 * c.scale, 100 * c.scale),
                   "match " + std::to_string(c.match), 1e-2f);
        // The canvas covers the screen in canvas units.
        EXPECT_NEAR(canvas->GetComponent<RectTransform>()->GetRect().width, c.screen.x / c.scale, 1e-2f);
    }
}

TEST_F(UiLayoutTest, MovedTransformsMoveTheAnchoredPositionAndReparentingKeepsIt) {
    RectTransform* a = Box("a", Rect(10, 10, 20, 20));
    RectTransform* panel = Box("panel", Rect(100, 100, 200, 100));
    // This frame lets the layout place the Transform before its local position is read as the
    // starting point of the move.
    Step();
    Vector3 local = a->GetTransform()->LocalPosition();
    // A move made on the Transform must flow back into the layout instead of being overwritten by
    // it: x goes from 10 to 15 in anchoredPosition, while z has no counterpart there and stays on
    // the Transform.
    a->GetTransform()->SetLocalPosition(local + Vector3(5, 0, 7));
    Step();
    EXPECT_EQ(a->anchoredPosition, Vector2(15, 10));
    EXPECT_EQ(a->GetTransform()->LocalPosition().z, local.z + 7) << "z stays the Transform's own";

    // Even with true passed as the second argument, it is the anchored position that survives and
    // not the place on the screen: (15, 10) inside the panel at (100, 100) gives (115, 110).
    a->GetTransform()->SetParent(panel->GetTransform(), true);
    ExpectRect(a->GetScreenRect(), Rect(115, 110, 20, 20), "the same anchored position in the new parent");
    EXPECT_EQ(a->anchoredPosition, Vector2(15, 10));

    // A new sibling order changes which one draws on top, not where they are.
    a->GetTransform()->SetParent(canvas->GetTransform(), false);
    a->GetTransform()->SetAsFirstSibling();
    ExpectRect(a->GetScreenRect(), Rect(15, 10, 20, 20), "back under the canvas");
}

TEST_F(UiLayoutTest, ScreenSpaceCameraCanvasFollowsItsCameraAndWorldSpaceCanvasStaysPut) {
    auto* camera = Make("camera", nullptr, {3, 2, -10})->AddComponent<Camera>();
    camera->orthographicSize = 5; // 30 pixels a world unit on the 400 x 300 screen
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    UiButton* button = Button("b", Rect(40, 30, 60, 30));
    RectTransform* rt = button->GetComponent<RectTransform>();

    ExpectRect(rt->GetScreenRect(), Rect(40, 30, 60, 30), "screen pixels, as an overlay");
    Rect world = rt->GetWorldRect();
    // The view is 10 units high and 400 / 30 = 40/3 wide, so its lower-left corner is at (3 -
    // 20/3, 2 - 5). The button's pixels divided by 30 are added to that: 40 / 30 across, 30 / 30
    // up, and a size of 2 x 1.
    ExpectRect(world, Rect(3 - 20.0f / 3 + 40.0f / 30, 2 - 5 + 1, 2, 1), "in the camera's world", 1e-3f);
    EXPECT_NEAR(canvas->GetTransform()->Position().z, 90, 1e-4f) << "planeDistance in front of the camera";

    // No Step follows: screen and world rectangles must both reflect the camera's new place at
    // once. The later window numbers also use this position, x = 4.
    camera->GetTransform()->SetPosition({4, 2, -10});
    ExpectRect(rt->GetScreenRect(), Rect(40, 30, 60, 30), "it follows the camera");
    EXPECT_NEAR(rt->GetWorldRect().x, world.x + 1, 1e-3f);
    Tap({50, 40});
    EXPECT_THAT(clicks, ElementsAre("b"));

    // A world-space window at world (1, 1), 2 x 1 units (200 x 100 canvas units at 0.01).
    auto* windowObject = Make("window", nullptr, {1, 1, 0});
    auto* window = windowObject->AddComponent<Canvas>();
    window->renderMode = CanvasRenderMode::WorldSpace;
    window->sortingOrder = 1;
    windowObject->GetTransform()->SetLocalScale({0.01f, 0.01f, 1});
    auto* windowRect = windowObject->GetComponent<RectTransform>();
    windowRect->sizeDelta = {200, 100};
    // With the pivot in the lower-left corner, the object's position (1, 1) is the window's corner
    // rather than its centre.
    windowRect->pivot = {0, 0};
    Button("w", Rect(0, 0, 200, 100), windowObject->GetTransform());
    ExpectRect(windowRect->GetWorldRect(), Rect(1, 1, 2, 1), "where its Transform puts it");
    // This is the middle of the window. With the camera at (4, 2) it falls on pixel (200 - 2 * 30,
    // 150 - 0.5 * 30) = (140, 135), clear of button b, so the click can come from w alone.
    Vector3 onScreen = camera->WorldToScreenPoint({2, 1.5f, 0});
    Tap({onScreen.x, onScreen.y});
    EXPECT_THAT(clicks, ElementsAre("b", "w"));

    // Without a camera to see it through, a world-space canvas is not there.
    camera->SetEnabled(false);
    Tap({onScreen.x, onScreen.y});
    EXPECT_THAT(clicks, ElementsAre("b", "w"));
    EXPECT_FALSE(window->IsDrawn());
}

} // namespace
