// The hillside, the picture rail and the sauna: where each sets down what is let go over it, what it
// refuses, and what the sauna's record keeps.
#include "core/DropTestScene.h"

#include "characters/entity/StandInCharacter.h"
#include "objects/surfaces/IEWallOnly.h"
#include "objects/surfaces/SideWall.h"
#include "objects/surfaces/SmokeChamber.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using engine::Json;
using engine::Vector3;

namespace {

class SpecialSurfacesTest : public droptest::DropScene {
protected:
    // A hillside from (-2, 2) down to (2, 0), set 0.2 below the line, in front of the wall at depth 20.
    SideWall* Hillside(float limit, Vector3 p1 = {-2, 2, 0}, Vector3 p2 = {2, 0, 0}) {
        // The ends come in as world points, but Make places a child relative to its parent, so the
        // wall's own position is taken off. The default p1 (-2, 2, 0) becomes the local offset
        // (-2, 1, -30). Moving the wall means changing the position in all three places.
        return Add<SideWall>("Hillside", {0, 1, 30}, {8, 4}, [&](SideWall* wall) {
            wall->width = 8;
            wall->height = 4;
            wall->depth = 10;
            wall->p1 = Make("P1", wall->GetTransform(), p1 - Vector3{0, 1, 30})->GetTransform();
            wall->p2 = Make("P2", wall->GetTransform(), p2 - Vector3{0, 1, 30})->GetTransform();
            wall->yDown = 0.2f;
            wall->limit = limit;
        });
    }
    // The strip hangs at z 30 and its depth is 5, so a picture it takes ends up at 30 - 5 = 25.
    IEWallOnly* Strip() {
        return Add<IEWallOnly>("PictureRail", {0, 1, 30}, {4, 0.2f}, [](IEWallOnly* strip) {
            strip->width = 4;
            strip->height = 0.2f;
            strip->depth = 5;
        });
    }
    SmokeChamber* Sauna(Vector3 at = {0, 0, 10}) {
        return Add<SmokeChamber>("Sauna", at, {2, 1}, [this](SmokeChamber* chamber) {
            // The base depth for whatever is seated; the first sauna test allows a small spread
            // around it. The steam is a child of the chamber, so it counts in ChildCount beside
            // the objects inside.
            chamber->localZ = -0.1f;
            chamber->smoke = Make("Steam", chamber->GetTransform(), {0, 1, 0});
        });
    }
    StandInCharacter* Figure(Vector3 at) { return Add<StandInCharacter>("Figure", at, {0.6f, 1.2f}); }
};

TEST_F(SpecialSurfacesTest, ASideWallSetsObjectsOnItsSlopeAboveTheLimitAndTakesEveryDrop) {
    struct Case {
        const char* name;
        float limit;
        Vector3 from;
        std::optional<float> bottom; // none: stays where it was let go
    };
    // The expected bottom is the slope's height at the cup's x less yDown. At x 0 the line is
    // halfway, 1 - 0.2 = 0.8. At x 3 it is past the end at x 2, so the end's height holds: 0 - 0.2
    // = -0.2. A limit of 1.5 is higher than 0.8 and wins. The last cup starts at 0.5, already
    // under the 0.8 line, so there is no floor below to fall to.
    for (const Case& c : {Case{"mid-slope", -5, {0, 3, 0}, 1.0f - 0.2f},
                          Case{"past the low end", -5, {3, 2, 0}, 0.0f - 0.2f},
                          Case{"limit above the slope", 1.5f, {0, 3, 0}, 1.5f},
                          Case{"released below the line", -5, {0, 0.5f, 0}, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        SideWall* wall = Hillside(c.limit);
        droptest::Cup* cup = AddCup("Cup", c.from, {ID::WALL});
        // True is expected in the last case too: the wall takes the drop even when the cup then
        // stays where it was let go.
        EXPECT_TRUE(wall->OnHandleInteractee(cup));
        StepSeconds(2);
        if (c.bottom) {
            EXPECT_NEAR(cup->Bottom(), *c.bottom, 1e-3);
            EXPECT_NEAR(cup->Position().x, c.from.x, 1e-4);
            EXPECT_NEAR(cup->Position().z, 20, 1e-4) << "in front of the wall by its depth";
        } else {
            EXPECT_NEAR(cup->Position().y, c.from.y, 1e-4);
        }
        // Each case builds its wall in the same place, so the old pair has to be gone before the
        // next one is made.
        engine::World::DestroyImmediate(cup->GetSceneObject());
        engine::World::DestroyImmediate(wall->GetSceneObject());
    }
}

TEST_F(SpecialSurfacesTest, ASideWallWithBothEndsAtOneXUsesTheHigherEnd) {
    // With both ends at x 0 an interpolation along x would divide by zero, which is why the result
    // is tested for being finite. The higher end decides at each x tried, left, right and on the
    // line: 2 - 0.2 = 1.8.
    SideWall* wall = Hillside(-5, {0, 0, 0}, {0, 2, 0});
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        float floor = wall->FloorHeight(x);
        EXPECT_TRUE(std::isfinite(floor));
        EXPECT_FLOAT_EQ(floor, 2 - 0.2f);
    }
}

TEST_F(SpecialSurfacesTest, AWallStripTakesOnlyWallPicturesNotAboveItsTop) {
    struct Case {
        const char* name;
        bool wallMount;
        float y;
        bool taken;
    };
    // The first two cases differ just in wallMount and the last two just in y, so each refusal has
    // a single cause.
    for (const Case& c : {Case{"a cup", false, 1, false}, Case{"a picture", true, 1, true},
                          Case{"a picture with its bottom above the strip", true, 2, false}}) {
        SCOPED_TRACE(c.name);
        IEWallOnly* strip = Strip();
        // The cup carries ID::WALL in each case, which shows that the id alone does not get it
        // onto the strip.
        droptest::Cup* thing = AddCup("Thing", {0.5f, c.y, 0}, {ID::WALL});
        thing->isWallMount = c.wallMount;
        EXPECT_EQ(strip->OnHandleInteractee(thing), c.taken);
        StepSeconds(1);
        if (c.taken) {
            EXPECT_NEAR(thing->Bottom(), strip->Top(), 1e-3);
            EXPECT_NEAR(thing->Position().z, 25, 1e-4);
        } else {
            // A refused object must not start to fall either: after a second of frames it is still
            // at the height where it was let go.
            EXPECT_NEAR(thing->Position().y, c.y, 1e-4);
        }
        engine::World::DestroyImmediate(thing->GetSceneObject());
        engine::World::DestroyImmediate(strip->GetSceneObject());
    }
}

TEST_F(SpecialSurfacesTest, ASmokeChamberSeatsAtOneSpotSmokesWhileOccupiedAndRefusesMoreOnceACharacterIsIn) {
    SmokeChamber* sauna = Sauna();
    engine::SceneObject* steam = sauna->smoke.Get();
    EXPECT_EQ(sauna->id, ID::COUNTER_SURFACE);
    EXPECT_FALSE(steam->ActiveSelf());

    droptest::Cup* first = AddCup("Bucket", {-0.5f, 1, 0});
    droptest::Cup* second = AddCup("Ladle", {0.5f, 1, 0});
    // "two objects"
    EXPECT_TRUE(sauna->OnHandleInteractee(first));
    EXPECT_TRUE(sauna->OnHandleInteractee(second));
    StepSeconds(1);
    // Let go at x -0.5 and 0.5, both cups are drawn to the chamber's xPos. Their depth is localZ
    // plus an offset between -0.01 and 0.1, so it lies from -0.11 to 0, with 1e-5 of slack for
    // rounding.
    for (droptest::Cup* cup : {first, second}) {
        EXPECT_NEAR(cup->LocalPosition().x, sauna->xPos, 1e-4);
        EXPECT_GE(cup->LocalPosition().z, -0.1f - 0.01f - 1e-5);
        EXPECT_LE(cup->LocalPosition().z, -0.1f + 0.1f + 1e-5);
    }
    // Sharing one x, the two are told apart by depth, so the offsets must differ.
    EXPECT_NE(first->LocalPosition().z, second->LocalPosition().z);
    EXPECT_TRUE(steam->ActiveSelf());
    EXPECT_FALSE(sauna->IsCharacterPresent());

    // "a character in it and a third object"
    StandInCharacter* figure = Figure({0, 1.2f, 0});
    // Cups already inside do not keep the character out. Once it is in, IsCharacterPresent turns
    // true and the next cup is refused.
    EXPECT_TRUE(sauna->OnHandleInteractee(figure));
    EXPECT_TRUE(sauna->IsCharacterPresent());
    droptest::Cup* third = AddCup("Towel", {0, 1, 0});
    EXPECT_FALSE(sauna->OnHandleInteractee(third));
    EXPECT_FALSE(sauna->OnHandleInteractee(AddCup("Low", {0, -2, 0}))) << "below its bottom";

    // "any departure", even with others still inside
    first->SetParent(nullptr);
    EXPECT_FALSE(steam->ActiveSelf());
}

TEST_F(SpecialSurfacesTest, TheFigureReachesTheSaunaByItsDropAndTheSaunaRecordBringsItsObjectsBack) {
    SmokeChamber* sauna = Sauna();
    StandInCharacter* figure = Figure({0.2f, 0.9f, 0});
    // No surface is named here: the figure's own release has to find the sauna and become its
    // child.
    figure->OnReleased();
    EXPECT_EQ(figure->GetTransform()->Parent(), sauna->GetTransform());
    EXPECT_TRUE(sauna->smoke->ActiveSelf());
    // The figure leaves before the bucket comes, because the sauna refuses objects while a
    // character is in it.
    figure->SetParent(nullptr);

    // The record names its child by guid, so a template under the same guid has to be registered
    // for the bucket to be brought back.
    Template<IOSimple>("Bucket", "guid-bucket");
    droptest::Cup* bucket = AddCup("Bucket", {0, 1, 0});
    bucket->SetGUID("guid-bucket");
    ASSERT_TRUE(sauna->OnHandleInteractee(bucket));
    StepSeconds(1);
    Json record = sauna->ToJSON(Json());
    EXPECT_EQ(record["name"], "Sauna");
    ASSERT_EQ(record["children"].size(), 1u) << "the figure is not in it: characters come back by their placement";
    EXPECT_EQ(record["children"][0]["guid"], "guid-bucket");

    // A second sauna, set 5 to the side, starts with only its steam, so a count of 2 afterwards
    // means exactly one object was restored. The first sauna keeps its own bucket.
    SmokeChamber* again = Sauna({5, 0, 10});
    again->FromJSON(record);
    Step();
    EXPECT_EQ(again->GetTransform()->ChildCount(), 2) << "its steam and the bucket";
    EXPECT_TRUE(again->smoke->ActiveSelf()) << "occupied again, so smoking";
}

} // namespace
