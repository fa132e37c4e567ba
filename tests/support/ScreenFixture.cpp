/*
 * Adds a renderer and a camera to the headless engine, so a test can draw and then check single
 * pixels with At. The order matters: the renderer starts after the engine is reset and shuts down
 * before the base fixture resets it again.
 */
#include "support/ScreenFixture.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"

#include <cmath>

namespace testsupport {

void ScreenTest::SetUp() {
    HeadlessTest::SetUp();
    ASSERT_TRUE(engine::RenderSystem::Init(64, 48, true, "test"));
    camera = Make("camera", nullptr, {0, 0, -50})->AddComponent<engine::Camera>();
    // Half the visible height: 2 * 2.4 = 4.8 units over 48 pixels gives 10 pixels per unit.
    camera->orthographicSize = 2.4f;
    camera->backgroundColor = kBackground.ToColor();
}

void ScreenTest::TearDown() {
    engine::RenderSystem::Shutdown();
    engine::Screen::SetSize(1280, 720);
    engine::SortingLayers::SetOrder({"Default"});
    HeadlessTest::TearDown();
}

engine::Color32 ScreenTest::At(float x, float y) const {
    auto frame = engine::RenderSystem::CaptureNow(engine::Rect(0, 0, 64, 48));
    if (!frame) return {};
    engine::Vector3 p = camera->WorldToScreenPoint({x, y, 0});
    // Floor picks the pixel that contains the point; a plain cast would turn -0.5 into pixel 0.
    return frame->GetPixel(int(std::floor(p.x)), int(std::floor(p.y)));
}

std::shared_ptr<engine::Texture> ScreenTest::Solid(engine::Color32 colour) {
    auto t = std::make_shared<engine::Texture>(10, 10, "solid");
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) t->SetPixel(x, y, colour);
    return t;
}

void ExpectColour(engine::Color32 got, engine::Color32 want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 2) << what;
    EXPECT_NEAR(got.g, want.g, 2) << what;
    EXPECT_NEAR(got.b, want.b, 2) << what;
}

} // namespace testsupport
