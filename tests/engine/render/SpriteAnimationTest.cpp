/*
 * Plays a one-second animation built from JSON on a parent object and checks that it changes only
 * the alpha of a child's sprite renderer, found by the track's path.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class SpriteAnimationTest : public testsupport::HeadlessTest {};
}

TEST_F(SpriteAnimationTest, AColourTrackFadesTheChildsSpriteRenderer) {
    auto doc = json::Parse(R"({"layers": [{"name": "Base", "default": "Fade", "states": [
        {"name": "Fade", "length": 1, "loop": false,
         "tracks": [{"path": "Glow", "property": "SpriteRenderer.color.a",
                     "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}]}]}]})");
    ASSERT_TRUE(doc.has_value());
    SceneObject* root = Make("lamp");
    // The root stays inactive until child, renderer and controller are all in place.
    root->SetActive(false);
    SceneObject* glow = Make("Glow", root->GetTransform());
    auto* renderer = glow->AddComponent<SpriteRenderer>();
    auto* animator = root->AddComponent<Animator>();
    animator->controller = AnimatorController::FromJson("lamp", *doc);
    root->SetActive(true);

    StepSeconds(0.5f);
    EXPECT_NEAR(renderer->color.a, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(renderer->color.r, 1.0f) << "other channels are left alone";
    // 1.1 seconds in total is past the end; without looping, the last key's 0 must hold.
    StepSeconds(0.6f);
    EXPECT_NEAR(renderer->color.a, 0.0f, 1e-4);
}
