#include "DropTestScene.h"

#include "core/ground/IECounterStandingSurface.h"
#include "core/ground/IETableTop.h"
#include "core/ground/IEWall.h"
#include "core/ground/NoInteractionWall.h"

#include "engine/base/Layers.h"

#include <gmock/gmock.h>

using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;

namespace {

using droptest::Cup;

// A wall 20 wide and 10 high standing on y = 0 at depth 10; its foot lies 4 in front, at z 6.
class WallTest : public droptest::DropScene {
protected:
    void SetUp() override {
        DropScene::SetUp();
        wall = Add<IEWall>("wall", {0, 5, 10}, {1, 1}, [](IEWall* w) {
            w->width = 20;
            w->height = 10;
            w->depth = 4;
        });
    }
    Cup* CupAt(const std::string& name, Vector3 centre) {
        return AddCup(name, centre, {ID::WALL, ID::GROUNDSURFACE, ID::GROUND});
    }
    // Runs frames until the cup's motion ends.
    void Settle(Cup* cup) {
        for (int i = 0; i < 200 && cup->Moving(); ++i) Step();
    }
    IEWall* wall = nullptr;
};

TEST_F(WallTest, InitShapesTheWallAndLooksAtTheInteractableLayerOnly) {
    EXPECT_EQ(wall->id, ID::WALL);
    EXPECT_EQ(wall->MainCollider()->size, Vector2(20, 10));
    EXPECT_EQ(wall->Bottom(), 0);
    ASSERT_TRUE(wall->lerpFunction);
    EXPECT_TRUE(wall->lerpFunction->playGroundHitSound);
    EXPECT_TRUE(wall->filter2D.useLayerMask);
    EXPECT_EQ(wall->filter2D.layerMask, engine::LayerMask::GetMask({"Layer_8"}));
}

TEST_F(WallTest, ACupDroppedOverTheWallLandsOnTheShelfBelowThatItsFilterAccepts) {
    auto* shelf = Add<IEGroundSurface>("shelf", {3, 3, 9}, {4, 0.5f});
    Cup* cup = CupAt("cup", {3, 7, -45});

    cup->OnReleased();

    EXPECT_EQ(cup->Parent(), shelf);
    Settle(cup);
    EXPECT_NEAR(cup->Bottom(), shelf->Top(), 1e-5);
    EXPECT_EQ(cup->Position().x, 3);
    EXPECT_THAT(Events(), ElementsAre("Interaction Interactee=cup Interactor=wall"));
    EXPECT_THAT(Played(), ElementsAre("release", "groundHit")) << "handed over, then the landing";
}

TEST_F(WallTest, WithoutASurfaceItMayUseTheCupFallsToTheFootOfTheWall) {
    struct Case {
        const char* name;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"nothing below", [] {}},
        {"a table top below (a ground)", [this] { Add<IETableTop>("table", {3, 3, 9}, {4, 0.5f}); }},
        {"a counter below, not in the cup's filter", [this] { Add<IECounterStandingSurface>("counter", {3, 3, 9}, {4, 0.5f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.build();
        Cup* cup = CupAt("cup", {3, 7, -45});
        EXPECT_TRUE(wall->OnHandleInteractee(cup));
        EXPECT_EQ(cup->Parent(), nullptr);
        Settle(cup);
        EXPECT_EQ(cup->Position(), Vector3(3, 0.5f, 6)) << "its bottom on the wall's, at the foot's depth";
        EXPECT_THAT(Played(), ElementsAre("groundHit")) << "a long fall with its bounce";
    }
}

TEST_F(WallTest, TheLookDownFindsAShelfThatAlreadyHoldsTheCupsBottom) {
    auto* shelf = Add<IEGroundSurface>("shelf", {3, 3, 9}, {4, 2}); // y from 2 to 4
    Cup* cup = CupAt("cup", {3, 3.5f, -45});                         // bottom at 3, inside the shelf
    EXPECT_TRUE(wall->HandleGroundBelow(cup));
    EXPECT_EQ(cup->Parent(), shelf);
    Settle(cup);
    EXPECT_NEAR(cup->Bottom(), 4, 1e-5) << "slid up onto the top";
}

TEST_F(WallTest, APictureFrameTakesTheWallsDepthWhereItIsDropped) {
    Add<IEGroundSurface>("shelf", {3, 3, 9}, {4, 0.5f});
    Cup* frame = CupAt("frame", {3, 7, -45});
    frame->id = ID::PICTURE_FRAME;
    EXPECT_TRUE(wall->OnHandleInteractee(frame));
    EXPECT_EQ(frame->Position(), Vector3(3, 7, 10));
    EXPECT_EQ(frame->Parent(), nullptr);
    EXPECT_FALSE(frame->Moving());
}

TEST_F(WallTest, AWallMountedObjectWithNothingBelowStaysTheFallbackHeightCanBeGiven) {
    Cup* clock = CupAt("clock", {-4, 8, -45});
    clock->isWallMount = true;
    EXPECT_TRUE(wall->HandleGroundBelow(clock));
    EXPECT_EQ(clock->Position(), Vector3(-4, 8, -45));
    EXPECT_FALSE(clock->Moving());

    // The second form has no wall-mount test and lands on the height it is given.
    EXPECT_TRUE(wall->HandleGroundBelow2(clock, 1));
    Settle(clock);
    EXPECT_EQ(clock->Position(), Vector3(-4, 1.5f, 6));
}

TEST_F(WallTest, TheWallRefusesWhatLiesBelowIt) {
    Cup* cup = CupAt("cup", {3, -0.6f, 0}); // bottom at -1.1
    EXPECT_FALSE(wall->OnHandleInteractee(cup));
    EXPECT_FALSE(cup->Moving());
}

TEST_F(WallTest, ANoInteractionWallConsumesTapsAndKeepsNoHover) {
    auto* blocker = Add<NoInteractionWall>("blocker", {});
    EXPECT_EQ(blocker->id, ID::SIMPLE);
    EXPECT_TRUE(blocker->onReleaseFilter.IsEmpty());
    EXPECT_TRUE(blocker->OnTap({0, 0}, 1));
    EXPECT_FALSE(blocker->OnHover(wall));
}

} // namespace
