// The object palette bar: its row laid out with soft and hard limits, the scroll easing back, a pull
// taking an object out in play mode, drops slotted by x while shown, create-mode scaling, one bar only.
#include "core/TouchTestScene.h"

#include "shell/creator/IEPalette.h"

#include "core/interaction/IOSimple.h"

#include "engine/scene/Prefab.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;

namespace {

// A bar under the camera, its view taken as 10 units wide: the row 1 unit above the bar's centre, the
// scroll background the lower 2 of the bar's 4 units, the instances standing on the row's y -2 (on the background).
class IEPaletteTest : public touchtest::TouchScene {
protected:
    // The base SetUp comes first because it provides the system. The fixed width of 10 feeds the
    // soft limits, so the numbers expected below hold only for that view.
    void SetUp() override {
        TouchScene::SetUp();
        system->SetISystemHandler(&system->gameplay);
        system->cameraSize.x = 10;
    }
    // The collider's size gives the object its extent, which the tests choose to steer layout and
    // scaling.
    std::shared_ptr<engine::Prefab> Template(const std::string& name, Vector2 size) {
        engine::SceneObject* root = engine::SceneObject::CreateTemplate(name);
        root->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        root->AddComponent<IOSimple>();
        return std::make_shared<engine::Prefab>(root);
    }
    // Builds the bar and fills its fields before any frame runs; the caller must step before
    // reading the list. Create mode takes its templates through a category, play mode directly.
    IEPalette* MakeBar(const std::string& name, bool createMode, std::vector<std::shared_ptr<engine::Prefab>> templates,
                       bool showing = true) {
        engine::SceneObject* o = Make(name, camera->GetTransform(), {0, 0, 10});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({6, 4});
        engine::SceneObject* row = Make("Contents", o->GetTransform(), {0, 1, 0});
        Make("Background", o->GetTransform(), {0, -1, 0})->AddComponent<engine::BoxCollider2D>()->SetSize({10, 2});
        auto* bar = o->AddComponent<IEPalette>();
        bar->contents = row->GetTransform();
        bar->IsCreateMode = createMode;
        // Measured from the row: 1 - 2 puts the instances' feet at -1 in the bar, the middle of
        // the background, which covers -2 to 0.
        bar->verticalAlignment = -2;
        bar->isShowing = showing;
        if (createMode) bar->allObj = {Object_Category{templates}};
        else bar->iObjectPrefabs = templates;
        bar->SetISystem(system);
        return bar;
    }
    IEPalette* FourInPlayMode(bool showing = true) {
        return MakeBar("Bar", false, {Template("A", {1, 1}), Template("B", {1, 1}), Template("C", {1, 1}), Template("D", {1, 1})},
                       showing);
    }
    // List order is also the order from left to right, so this reads the row as a player sees it.
    static std::vector<std::string> Names(const IEPalette* bar) {
        std::vector<std::string> names;
        for (const auto& o : bar->List()) names.push_back(o->GetSceneObject()->Name());
        return names;
    }
    float RowX(const IEPalette* bar) const { return bar->contents->LocalPosition().x; }
};

TEST_F(IEPaletteTest, FourInstancesAtPitchThreeSpanTwelveWithTheirLimitsAndPlaces) {
    IEPalette* bar = FourInPlayMode();
    Step(3);
    EXPECT_EQ(IEPalette::Instance(), bar);
    EXPECT_EQ(bar->id, ID::PALETTE);
    EXPECT_EQ(Names(bar), (std::vector<std::string>{"D", "C", "B", "A"})) << "each added at the front";
    // Four places of 3 units make 12, so the hard limits lie 6 to either side.
    EXPECT_FLOAT_EQ(bar->LeftLimit(), -6);
    EXPECT_FLOAT_EQ(bar->RightLimit(), 6);
    // Half the row less half the view, 6 - 5, leaves 1 unit of scroll before the row's end comes
    // into view.
    EXPECT_FLOAT_EQ(bar->LeftLimitSoft(), -1);
    EXPECT_FLOAT_EQ(bar->RightLimitSoft(), 1);
    std::vector<float> xs;
    for (const auto& o : bar->List()) {
        xs.push_back(o->LocalPosition().x);
        EXPECT_NEAR(bar->gTl(o->Bottom()), -2, 0.001f) << "standing on the row's line";
    }
    // The first place is centred at -6 + 1.5 = -4.5 and each next one lies 3 further on.
    EXPECT_EQ(xs, (std::vector<float>{-4.5f, -1.5f, 1.5f, 4.5f}));
    EXPECT_EQ(Events("Palette_Open").size(), 1u) << "the two toggles of Init open it once";
}

TEST_F(IEPaletteTest, ARowReleasedBeyondItsSoftLimitEasesBackTenPercentAFrame) {
    IEPalette* bar = FourInPlayMode();
    Step(30);
    Vector3 row = bar->GetTransform()->Position();
    // 1.5 below the bar's centre is on the background but under the instances' feet, so the press
    // takes hold of the row and not of an object.
    Down(0, ScreenOf({row.x, row.y - 1.5f}));
    for (float dx : {1.0f, 2.0f, 3.0f, 4.0f}) MoveTo(0, ScreenOf({row.x + dx, row.y - 1.5f}));
    // 4 is past the soft limit of 1 but within the hard limit of 6, so nothing holds the row back
    // while the finger is down.
    EXPECT_NEAR(RowX(bar), 4, 0.01f) << "the row follows the finger";
    Up(0, ScreenOf({row.x + 4, row.y - 1.5f}));
    for (int i = 0; i < 5; ++i) {
        float before = RowX(bar);
        Step();
        // Each frame covers a tenth of the distance left to 1: from 4 the row goes to 3.7, then to
        // 3.43.
        EXPECT_NEAR(RowX(bar), before + (1 - before) * 0.1f, 0.001f);
    }
    Step(200);
    EXPECT_NEAR(RowX(bar), 1, 0.01f);
}

TEST_F(IEPaletteTest, InPlayModeAPullOfHalfAUnitTakesTheInstanceOutOfTheRow) {
    IEPalette* bar = FourInPlayMode();
    Step(30);
    // Index 1 is "C", since the row runs D, C, B, A.
    IObject* c = bar->List()[1].Get();
    Vector3 at = c->Position();
    // The instance stands on the background, so the press starts a scroll.
    Down(0, ScreenOf({at.x, at.y}));
    // Both moves are measured from the press: 0.4 stays below the half unit and 0.6 passes it.
    MoveTo(0, ScreenOf({at.x, at.y + 0.4f}));
    EXPECT_EQ(bar->List().size(), 4u);
    EXPECT_EQ(Input()->GetPointerEventListener(0), bar);
    MoveTo(0, ScreenOf({at.x, at.y + 0.6f}));
    EXPECT_EQ(Names(bar), (std::vector<std::string>{"D", "B", "A"}));
    EXPECT_EQ(Input()->GetPointerEventListener(0), c) << "the instance takes the finger";
    // An object in the row has no system of its own, so leaving the row must give it one again.
    EXPECT_EQ(c->GetISystem(), system);
    ASSERT_EQ(Events("Palette_Character_Selected").size(), 1u);
    EXPECT_EQ(Events("Palette_Character_Selected")[0].parameters.at(0).name, "Name");
    Step(40);
    // Three places of 3 units make 9, and half of that is 4.5.
    EXPECT_FLOAT_EQ(bar->LeftLimit(), -4.5f) << "the row closes up";
}

TEST_F(IEPaletteTest, DropsAreRefusedWhileHiddenAndSlottedByXWhileShown) {
    for (bool showing : {false, true}) {
        SCOPED_TRACE(showing ? "shown" : "hidden");
        IEPalette* bar = FourInPlayMode(showing);
        Step(30);
        IObject* ball = MakeCup("Ball", {0, -3, 0});
        // Midway between C and B, so the x alone must slot the ball in at index 2; its y of -3
        // plays no part in the order.
        Vector3 between = (bar->List()[1]->Position() + bar->List()[2]->Position()) * 0.5f;
        ball->GetTransform()->SetPosition({between.x, -3, 0});
        EXPECT_EQ(bar->OnHandleInteractee(ball), showing);
        if (showing) {
            EXPECT_EQ(Names(bar), (std::vector<std::string>{"D", "C", "Ball", "B", "A"}));
            // The row takes the object over: it leaves the system and hangs under the contents, so
            // it scrolls with the rest.
            EXPECT_EQ(ball->GetISystem(), nullptr);
            EXPECT_EQ(ball->GetTransform()->Parent(), bar->contents.Get());
        } else {
            EXPECT_EQ(Names(bar), (std::vector<std::string>{"D", "C", "B", "A"}));
        }
        // Only one bar may exist, so this one must be gone before the next pass makes its own.
        engine::World::DestroyImmediate(bar->GetSceneObject());
        Step();
    }
}

TEST_F(IEPaletteTest, CreateModeScalesEachInstanceToBetweenTwoAndFiveUnits) {
    IEPalette* bar = MakeBar("Bar", true, {Template("Tall", {1, 10}), Template("Small", {1, 1}), Template("Mid", {1, 3})});
    Step(3);
    ASSERT_EQ(Names(bar), (std::vector<std::string>{"Mid", "Small", "Tall"}));
    // The height decides: 10 is cut to 5 by a scale of 0.5, 1 is raised to 2 by a scale of 2, and
    // 3 is within range and stays at 1.
    EXPECT_FLOAT_EQ(bar->List()[2]->LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(bar->List()[1]->LocalScale().x, 2);
    EXPECT_FLOAT_EQ(bar->List()[0]->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(bar->List()[2]->LocalScale().z, 1);
}

TEST_F(IEPaletteTest, ASecondBarRemovesItself) {
    IEPalette* first = FourInPlayMode();
    // The first bar gets a frame to register before the second appears.
    Step();
    engine::SceneObject* second = Make("Second", camera->GetTransform(), {0, 0, 10});
    second->AddComponent<engine::BoxCollider2D>();
    // The reference turns false once its component is destroyed, where a plain pointer would
    // dangle.
    engine::Ref<IEPalette> other(second->AddComponent<IEPalette>());
    Step();
    EXPECT_FALSE(other);
    EXPECT_EQ(IEPalette::Instance(), first);
    engine::World::DestroyImmediate(first->GetSceneObject());
    // No step comes between, so the bar must clear the instance as it is destroyed.
    EXPECT_EQ(IEPalette::Instance(), nullptr);
}

} // namespace
