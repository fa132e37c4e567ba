/*
 * Checks an orthographic camera through its public calls: conversions between screen, viewport and
 * world, the choice of main camera, the order of the camera list and the culling test. The
 * conversions depend on the screen size, which is static state shared between tests, so the
 * fixture sets it to 1280 by 720 on the way in and on the way out. Tests build cameras with
 * MakeCamera, then move, tag, disable or mask them and compare what the camera answers.
 */
#include "engine/render/Camera.h"

#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

class CameraTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        // The size outlives the fixture object, and ConversionsRoundTrip leaves it at 2400 by
        // 1080, so it is put back before the base class tears down.
        Screen::SetSize(1280, 720);
        HeadlessTest::TearDown();
    }

    Camera* MakeCamera(const char* name, Vector3 at, float size = 5) {
        auto* camera = Make(name, nullptr, at)->AddComponent<Camera>();
        camera->orthographicSize = size;
        return camera;
    }
};

TEST_F(CameraTest, ScreenCornersMapToTheEdgesOfTheView) {
    Camera* camera = MakeCamera("camera", {10, -3, -50}, 4.5f);
    // The orthographic size is half the view's height, and the width follows from the aspect: 4.5
    // * 1280 / 720 = 8. The view therefore spans x 2 to 18 and y -7.5 to 1.5 around the camera.
    float halfWidth = 4.5f * 1280.0f / 720.0f;
    // A screen point's z is its distance in front of the camera, so 50 from a camera at z -50
    // lands on world z 0.
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 50}), {10 - halfWidth, -7.5f, 0}, "bottom-left");
    ExpectNear(camera->ScreenToWorldPoint({1280, 720, 0}), {10 + halfWidth, 1.5f, -50}, "top-right");
    ExpectNear(camera->ScreenToWorldPoint({640, 360, 10}), {10, -3, -40}, "centre");
    ExpectNear(camera->WorldToScreenPoint({10, 1.5f, 0}), {640, 720, 50}, "top middle");
    ExpectNear(camera->WorldToViewportPoint({10 + halfWidth, -3, 5}), {1, 0.5f, 55}, "right middle");
    ExpectNear(camera->ScreenToViewportPoint({320, 180, 2}), {0.25f, 0.25f, 2}, "quarter");

    Bounds view = camera->OrthographicBounds();
    ExpectNear(view.min(), {10 - halfWidth, -7.5f, -50}, "view min");
    ExpectNear(view.max(), {10 + halfWidth, 1.5f, -50}, "view max");
    EXPECT_FLOAT_EQ(camera->Aspect(), 1280.0f / 720.0f);
}

TEST_F(CameraTest, ConversionsRoundTrip) {
    Camera* camera = MakeCamera("camera", {-2.5f, 7, -50}, 3);
    camera->GetTransform()->SetLocalEulerAngles({0, 0, 30}); // a camera's turn is not used
    // The size changes after the camera was made, so the conversions have to use the current
    // screen and not one remembered at creation.
    Screen::SetSize(2400, 1080);
    // The last point lies outside the 2400 by 1080 screen: conversions must extrapolate, since
    // clamping would break the round trip.
    const Vector3 screens[] = {{0, 0, 0}, {2400, 1080, 50}, {660, 13.5f, 100}, {-40, 2000, 1}};
    for (Vector3 s : screens) {
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(s)), s, "screen -> world -> screen");
        ExpectNear(camera->ViewportToScreenPoint(camera->ScreenToViewportPoint(s)), s, "screen -> viewport -> screen");
        Vector3 v = camera->ScreenToViewportPoint(s);
        ExpectNear(camera->WorldToViewportPoint(camera->ViewportToWorldPoint(v)), v, "viewport -> world -> viewport");
        ExpectNear(camera->ViewportToWorldPoint(v), camera->ScreenToWorldPoint(s), "both ways to the world agree");
    }
    // Following the camera: the same screen point lands elsewhere in the world once the camera moves.
    Vector3 before = camera->ScreenToWorldPoint({100, 100, 0});
    camera->GetTransform()->SetPosition({0, 7, -50});
    ExpectNear(camera->ScreenToWorldPoint({100, 100, 0}), before + Vector3(2.5f, 0, 0), "moved camera");
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* first = MakeCamera("first", {0, 0, -50});
    Camera* tagged = MakeCamera("tagged", {0, 0, -50});
    // With no tag set, the choice falls back to an enabled camera, here the one created first.
    EXPECT_EQ(Camera::Main(), first);
    tagged->GetSceneObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), first);
    first->GetSceneObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // Enabled again before it is destroyed, so the null below comes from the destruction and not
    // from the disabled flag.
    tagged->SetEnabled(true);
    World::DestroyImmediate(tagged->GetSceneObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, AllCamerasComeInDepthOrderThenCreationOrder) {
    Camera* a = MakeCamera("a", {0, 0, -50});
    Camera* b = MakeCamera("b", {0, 0, -50});
    Camera* c = MakeCamera("c", {0, 0, -50});
    a->depth = 2;
    c->depth = -1;
    // b keeps its default depth, which has to lie between -1 and 2. The expected order is the
    // reverse of creation, so depth must decide it.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{c, b, a}));
}

TEST_F(CameraTest, SeesOnlyMaskedLayersInFrontAndInView) {
    Camera* camera = MakeCamera("camera", {0, 0, -50}, 1); // view x -1.78..1.78, y -1..1
    camera->cullingMask = ~(1u << 5);
    struct Case {
        const char* what;
        int layer;
        Bounds bounds;
        bool seen;
    };
    // Bounds takes a centre and a full size. A box of width 1 at x 2 starts at 1.5, inside the
    // edge at 1.78, while one at x 2.5 starts at 2.0 and is out.
    const Case cases[] = {
        {"in view", 0, Bounds({0, 0, 0}, {1, 1, 0}), true},
        {"masked layer", 5, Bounds({0, 0, 0}, {1, 1, 0}), false},
        {"layer out of range", 40, Bounds({0, 0, 0}, {1, 1, 0}), false},
        {"just in front", 0, Bounds({0, 0, -49.9f}, {1, 1, 0}), true},
        {"at the camera", 0, Bounds({0, 0, -50}, {1, 1, 0}), false},
        {"behind", 0, Bounds({0, 0, -60}, {1, 1, 0}), false},
        {"overlapping the edge", 0, Bounds({2, 0, 0}, {1, 1, 0}), true},
        {"beside the view", 0, Bounds({2.5f, 0, 0}, {1, 1, 0}), false},
        {"above the view", 0, Bounds({0, 1.6f, 0}, {1, 1, 0}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(camera->Sees(c.layer, c.bounds), c.seen) << c.what;
}

TEST_F(CameraTest, ScreenRefusesAnEmptySize) {
    LogCapture log;
    // The height alone would be valid, but a refused call must change neither value.
    Screen::SetSize(0, 600);
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_TRUE(log.Contains("refused"));
}

} // namespace
