/*
 * Checks how sorting groups change what is drawn on top, by rendering overlapping coloured shapes
 * and reading single pixels back. The scenes change a group's order, enabled state or depth
 * between frames, and each change is followed by `Step` before the pixels are read. A last test
 * needs no pixels: it copies a group from a template and looks at its fields.
 */
#include "engine/render/SortingGroup.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::ExpectColour;

namespace {

const Color32 kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255);

class SortingGroupTest : public testsupport::ScreenTest {
protected:
    // A one-unit square sprite centred on its object.
    SpriteRenderer* Square(const char* name, Transform* parent, Vector3 at, Color32 colour, int order) {
        auto* r = Make(name, parent, at)->AddComponent<SpriteRenderer>();
        // 10 pixels at 10 to the unit make the square one unit wide, so it reaches half a unit to
        // each side of its object.
        r->sprite = Sprite::Create(Solid(colour), Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10);
        r->sortingOrder = order;
        return r;
    }
};

// A character (the group) with a body and a hand, and a table sprite between them in order.
TEST_F(SortingGroupTest, MembersSortAsOneUnitAtTheGroupsPlace) {
    auto* character = Make("character");
    auto* group = character->AddComponent<SortingGroup>();
    Square("body", character->GetTransform(), {0, 0, 0}, kRed, 10);
    Square("hand", character->GetTransform(), {0.5f, 0, 0}, kGreen, 20);
    Square("table", nullptr, {0.25f, 0.5f, 0}, kBlue, 15);
    Step();
    // This point lies in all three squares. The next one lies below the table, whose lower edge is
    // at y = 0, so only body and hand compete there.
    ExpectColour(At(0.25f, 0.25f), kBlue, "the table (15) is above the whole group (0)");
    ExpectColour(At(0.25f, -0.25f), kGreen, "the hand (20) is above the body (10) within the group");

    group->sortingOrder = 100; // picked up: the magnifying glass's lift
    Step();
    ExpectColour(At(0.25f, 0.25f), kGreen, "the whole group above the table");
    ExpectColour(At(-0.25f, 0.25f), kRed, "the body above the table too");

    // With the group off, the members compete with the table one by one, by their own orders 10,
    // 15 and 20.
    group->SetEnabled(false);
    Step();
    ExpectColour(At(0.25f, 0.25f), kGreen, "without the group the hand (20) is above the table (15)");
    ExpectColour(At(-0.25f, 0.25f), kBlue, "and the table above the body (10)");
}

TEST_F(SortingGroupTest, GroupsNestAndSortByTheirOwnDepth) {
    auto* outer = Make("shelf", nullptr, {0, 0, 0});
    outer->AddComponent<SortingGroup>()->sortingOrder = 5;
    auto* inner = Make("cup", outer->GetTransform(), {0, 0, 0});
    inner->AddComponent<SortingGroup>()->sortingOrder = -1;
    Square("shelfBoard", outer->GetTransform(), {0, 0, 0}, kRed, 0);
    // The 50 counts only inside the cup's group. Towards the board the cup stands as a whole with
    // its -1, so the green never shows.
    Square("cupBody", inner->GetTransform(), {0, 0, 0}, kGreen, 50);
    Square("wall", nullptr, {0.5f, 0, 0}, kWhite, 3);
    auto* line = Make("string")->AddComponent<LineRenderer>();
    line->SetPositions({{-1, -0.25f, 0}, {1, -0.25f, 0}});
    line->startColor = line->endColor = Color(0, 0, 1, 1);
    line->sortingOrder = 4;
    Step();
    ExpectColour(At(-0.25f, 0.25f), kRed, "the inner group (-1) sorts under the board (0) inside the outer group");
    ExpectColour(At(0.25f, 0.25f), kRed, "the outer group (5) is above the wall (3)");
    ExpectColour(At(-0.25f, -0.25f), kRed, "and above the line (4)");

    // A farther group draws first whatever its order: depth comes before order, as for sprites.
    outer->GetTransform()->SetPosition({0, 0, 5});
    Step();
    // The group still has order 5 against the wall's 3, so only the depth can have put it behind.
    ExpectColour(At(0.25f, 0.25f), kWhite, "the wall in front of the moved-back group");
    ExpectColour(At(-0.25f, -0.25f), kBlue, "the line in front too");
}

TEST_F(SortingGroupTest, InstantiateCopiesTheGroupsOrder) {
    auto* source = SceneObject::CreateTemplate("baby");
    auto* tpl = source->AddComponent<SortingGroup>();
    tpl->sortingLayerName = "Characters";
    tpl->sortingOrder = 7;
    // Instantiating a component returns the matching component on the new object, so the copy's
    // fields can be read directly.
    auto* copy = World::Instantiate(tpl);
    EXPECT_EQ(copy->sortingLayerName, "Characters");
    EXPECT_EQ(copy->sortingOrder, 7);
    EXPECT_EQ(SortingGroup::Enclosing(copy->GetSceneObject()), copy);
    EXPECT_EQ(SortingGroup::Enclosing(source), nullptr) << "a template's group is never enabled";
}

} // namespace
