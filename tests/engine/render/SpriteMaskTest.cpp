#include "engine/render/SpriteMask.h"

#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::ExpectColour;

namespace {

const Color32 kRed(255, 0, 0), kBlue(0, 0, 255);

class SpriteMaskTest : public testsupport::ScreenTest {
protected:
    // A square sprite `size` units wide centred on its object.
    std::shared_ptr<Sprite> SquareSprite(std::shared_ptr<Texture> texture, float size) {
        return Sprite::Create(std::move(texture), Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10 / size);
    }
    // The glass's filler: a 2x2 red square at the origin.
    SpriteRenderer* Filler(SpriteMaskInteraction interaction, Transform* parent = nullptr) {
        auto* r = Make("filler", parent)->AddComponent<SpriteRenderer>();
        r->sprite = SquareSprite(Solid(kRed), 2);
        r->maskInteraction = interaction;
        return r;
    }
    SpriteMask* Mask(Vector3 at, float size = 2, Transform* parent = nullptr) {
        auto* m = Make("mask", parent, at)->AddComponent<SpriteMask>();
        m->sprite = SquareSprite(Solid({255, 255, 255}), size);
        return m;
    }
};

TEST_F(SpriteMaskTest, TheLiquidShowsOnlyInsideTheRisingMask) {
    Filler(SpriteMaskInteraction::VisibleInsideMask);
    // The glass's set-up: the mask's top at the filler's bottom, so the glass shows empty.
    auto* mask = Mask({0, -2, 0});
    Step();
    for (float y : {-0.9f, 0.0f, 0.9f}) ExpectColour(At(0, y), kBackground, "empty glass");

    mask->GetTransform()->SetPosition({0, -1, 0}); // filled halfway
    Step();
    ExpectColour(At(0, -0.5f), kRed, "liquid below the level");
    ExpectColour(At(0.9f, -0.9f), kRed, "to the filler's corner");
    ExpectColour(At(0, 0.5f), kBackground, "nothing above the level");

    mask->GetTransform()->SetPosition({0, 0, 0});
    Step();
    ExpectColour(At(0, 0.9f), kRed, "full");
    ExpectColour(At(0, 1.1f), kBackground, "the mask shows nothing beyond the filler");
}

TEST_F(SpriteMaskTest, OutsideInteractionHidesWhatTheMaskCoversAndNoneIgnoresIt) {
    Filler(SpriteMaskInteraction::VisibleOutsideMask);
    auto* mask = Mask({0, -1, 0});
    auto* plain = Make("plain", nullptr, {2.5f, 0, 0})->AddComponent<SpriteRenderer>();
    plain->sprite = SquareSprite(Solid(kBlue), 1);
    mask->GetTransform()->SetPosition({1, -1, 0}); // also over half of the plain sprite
    Step();
    ExpectColour(At(-0.5f, -0.5f), kRed, "left of the mask");
    ExpectColour(At(0.5f, -0.5f), kBackground, "under the mask");
    ExpectColour(At(0.5f, 0.5f), kRed, "above the mask");
    ExpectColour(At(2.25f, -0.25f), kBlue, "a renderer without interaction ignores masks");
    mask->SetEnabled(false);
    Step();
    ExpectColour(At(0.5f, -0.5f), kRed, "a disabled mask hides nothing");
}

TEST_F(SpriteMaskTest, TheShapeIsTheOpaqueAreaTurnedWithTheMask) {
    Filler(SpriteMaskInteraction::VisibleInsideMask);
    // Only the lower half of the mask's picture is opaque.
    auto texture = Solid({255, 255, 255});
    for (int y = 5; y < 10; ++y)
        for (int x = 0; x < 10; ++x) texture->SetPixel(x, y, Color32(255, 255, 255, 10));
    auto* mask = Make("mask")->AddComponent<SpriteMask>();
    mask->sprite = SquareSprite(texture, 2);
    Step();
    ExpectColour(At(0, -0.5f), kRed, "under the opaque half");
    ExpectColour(At(0, 0.5f), kBackground, "the nearly transparent half masks nothing");
    EXPECT_NEAR(mask->GetBounds().max().y, 0, 1e-5f);

    // Turned a quarter to the left, the opaque half lies to the right.
    mask->GetTransform()->SetRotation(Quaternion::Euler(0, 0, 90));
    Step();
    ExpectColour(At(0.5f, 0.5f), kRed, "right of the turned mask's middle");
    ExpectColour(At(-0.5f, -0.5f), kBackground, "left of it");

    mask->alphaCutoff = 0.01f; // now the faint half counts as opaque too
    Step();
    ExpectColour(At(-0.5f, -0.5f), kRed, "everything under a lower cutoff");
}

TEST_F(SpriteMaskTest, OverlappingMasksShowTheirUnionOnce) {
    auto* filler = Filler(SpriteMaskInteraction::VisibleInsideMask);
    filler->color = Color(1, 1, 1, 0.5f); // half see-through: a pixel drawn twice would come out redder
    Mask({-0.5f, 0, 0});
    Mask({0.5f, 0, 0});
    Step();
    Color32 once = At(-0.9f, 0), twice = At(0, 0);
    EXPECT_GT(once.r, 100);
    EXPECT_NEAR(twice.r, once.r, 2) << "where both masks overlap";
    ExpectColour(At(0.9f, 0.5f), once, "the second mask alone");
}

TEST_F(SpriteMaskTest, AMaskInsideASortingGroupActsOnlyOnThatGroup) {
    // Two fillers side by side: the glass's in a sorting group, a loose one outside. Each mask spans both:
    // the loose one covers their lower halves, the group's their upper halves.
    auto* glass = Make("glass", nullptr, {-1, 0, 0});
    glass->AddComponent<SortingGroup>();
    Mask({0, -2, 0}, 4);
    Mask({0, 2, 0}, 4)->GetTransform()->SetParent(glass->GetTransform());
    Filler(SpriteMaskInteraction::VisibleInsideMask, glass->GetTransform());
    auto* loose = Make("looseFiller", nullptr, {1.5f, 0, 0})->AddComponent<SpriteRenderer>();
    loose->sprite = SquareSprite(Solid(kBlue), 2);
    loose->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    Step();
    ExpectColour(At(-1, 0.5f), kRed, "the group's mask shows the group's filler");
    ExpectColour(At(-1, -0.5f), kBackground, "the loose mask does not reach into the group");
    ExpectColour(At(1.5f, -0.5f), kBlue, "the loose mask shows the loose filler");
    ExpectColour(At(1.5f, 0.5f), kBackground, "the group's mask does not reach out of it");
}

TEST_F(SpriteMaskTest, InstantiateCopiesTheMaskAndTheInteraction) {
    auto* source = SceneObject::CreateTemplate("glass");
    auto* mask = source->AddComponent<SpriteMask>();
    mask->sprite = SquareSprite(Solid(kRed), 1);
    mask->alphaCutoff = 0.4f;
    auto* filler = source->AddComponent<SpriteRenderer>();
    filler->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    auto* copy = World::Instantiate(source);
    EXPECT_EQ(copy->GetComponent<SpriteMask>()->sprite, mask->sprite);
    EXPECT_FLOAT_EQ(copy->GetComponent<SpriteMask>()->alphaCutoff, 0.4f);
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->maskInteraction, SpriteMaskInteraction::VisibleOutsideMask);
}

} // namespace
