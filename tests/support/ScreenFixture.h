#pragma once
// The drawing fixture: a 64x48 offscreen screen and a camera showing 10 pixels per world unit, centred on
// the origin (x from -3.2 to 3.2, y from -2.4 to 2.4), over a dark grey background.
#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "support/HeadlessFixture.h"

#include <memory>
#include <string>

namespace testsupport {

class ScreenTest : public HeadlessTest {
protected:
    static constexpr engine::Color32 kBackground{40, 40, 40};

    void SetUp() override;
    void TearDown() override;

    // The last frame's colour at a world point.
    engine::Color32 At(float x, float y) const;
    // A 10x10 picture of one colour.
    static std::shared_ptr<engine::Texture> Solid(engine::Color32 colour);

    engine::Camera* camera = nullptr;
};

// Within 2 of each colour channel (alpha not compared).
void ExpectColour(engine::Color32 got, engine::Color32 want, const std::string& what);

} // namespace testsupport
