// The monster house's kitchenware as the child meets it: food cooked into soup in the pot, the ladle
// scooping the soup and pouring it into a glass, the stand the ladles and spatulas hang on, cutlery
// that tips while held, the colour mixers, and the monster table with its table tops, with the
// records that bring the stand's ladles and the table tops' things back.
#include "core/DropTestScene.h"

#include "worlds/themed/monster_house/IELadleStand.h"
#include "worlds/themed/monster_house/IETable.h"
#include "worlds/themed/monster_house/IOCookingPot.h"
#include "worlds/themed/monster_house/IOCutlery.h"
#include "worlds/themed/monster_house/IOEatableItem.h"
#include "worlds/themed/monster_house/IOLadle.h"
#include "worlds/themed/monster_house/IOMixerColored.h"
#include "worlds/themed/monster_house/IOSpatula.h"

#include "objects/liquids/IOGlass.h"

#include "core/ground/IETableTop.h"

#include "engine/base/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using engine::Color;
using engine::Json;
using engine::Vector3;
using namespace MonsterHouse;

namespace {

// Each pair differs by at least 0.7 in some channel (broth and red in green, red and blue in red),
// far beyond the tolerances given to Near, so a check cannot mistake one colour for another.
const Color kRed{0.9f, 0.2f, 0.2f, 1}, kBlue{0.2f, 0.3f, 0.9f, 1}, kBroth{0.95f, 0.9f, 0.7f, 1};

bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance &&
           std::fabs(a.a - b.a) < tolerance;
}
std::string Text(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " + std::to_string(c.a) + ")";
}
// The turn about the screen axis, in degrees, -180..180.
float TurnOf(engine::Transform* t, bool local = false) {
    // The local reading leaves out the parents' turns, so a child's own tilt can be told from the
    // turn of the thing it sits on.
    float z = (local ? t->LocalEulerAngles() : t->EulerAngles()).z;
    // 270 becomes -90 and 350 becomes -10, so turns to the right compare as small negative
    // numbers; exactly 180 stays 180.
    return z > 180 ? z - 360 : z;
}

// Fixture for the kitchen things. Its builders place bare objects with just the children and
// fields a class needs, and the callback handed to Add fills those in. Tests then either call
// OnHandleInteractee directly, as if the thing had been let go there, or go through the pointer
// with Hold and OnPointerUp when the holding itself matters.
class MonsterDiningTest : public droptest::DropScene {
protected:
    // The base scene is set up first, then the clip names are added to it. A test that expects a
    // sound in Played needs its name in this set. The closing step gives the scene one frame
    // before a test builds anything.
    void SetUp() override {
        DropScene::SetUp();
        clips.insert("eating");
        clips.insert("cutlery pick up");
        clips.insert("pick up");
        clips.insert("light object drop impact");
        Step(1);
    }

    static std::shared_ptr<engine::Sprite> Square(const std::string& name) {
        auto texture = std::make_shared<engine::Texture>(10, 10, name);
        return engine::Sprite::Create(texture, engine::Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10);
    }
    // Returns the renderer rather than the object, so a caller can set the colour in the same
    // statement or reach the object through it.
    engine::SpriteRenderer* SpriteOn(engine::Transform* parent, const std::string& name, Vector3 at = {}) {
        auto* r = Make(name, parent, at)->AddComponent<engine::SpriteRenderer>();
        r->sprite = Square(name);
        return r;
    }

    // A pot of broth; its main box 2 x 1.5 set by its fields.
    IOCookingPot* Pot(Vector3 at, float changeTime = 2) {
        // The 4 x 4 box given here differs from colliderSize below, so a test that reads 2 x 1.5
        // from the main collider proves that the pot applied its own fields.
        return Add<IOCookingPot>("pot", at, {4, 4}, [&](IOCookingPot* pot) {
            pot->liquid = SpriteOn(pot->GetTransform(), "soup", {0, 0.3f, 0});
            pot->liquid->color = kBroth;
            pot->effect = SpriteOn(pot->GetTransform(), "steam", {0, 1, 0});
            pot->changeTime = changeTime;
            pot->colliderOffset = {0, -0.2f};
            pot->colliderSize = {2, 1.5f};
            // With two states the first food moves the pot from 0 to 1 and a second one wraps it
            // back to 0; the tests read both.
            pot->totalStates = 2;
            // The tests count states from 0 upwards, so no tap may be simulated before the first
            // food arrives.
            pot->simulateTapOnStart = false;
            pot->SetGUID("guid-pot");
        });
    }
    IOEatableItem* Food(const std::string& name, Vector3 at, Color colour) {
        // The colour decides what the food does: the pot refuses Color::Clear(), and the chameleon
        // answers black with a random colour.
        return Add<IOEatableItem>(name, at, {0.5f, 0.5f}, [&](IOEatableItem* food) { food->eatableColor = colour; });
    }
    IOGlass* Glass(const std::string& name, Vector3 at) {
        // fillerRenderer is not assigned here, yet the pouring test reads it, so the glass takes
        // it from this child. The child therefore has to be made inside the callback.
        return Add<IOGlass>(name, at, {0.6f, 0.9f}, [&](IOGlass* glass) { SpriteOn(glass->GetTransform(), "filler"); });
    }
    // A ladle 0.6 x 1.6 with its soup and its spoon at the bowl, 0.6 below its middle.
    IOLadle* Ladle(const std::string& name, Vector3 at) {
        return Add<IOLadle>(name, at, {0.6f, 1.6f}, [&](IOLadle* ladle) {
            // As with the glass, neither filler nor spoonCollider is assigned by the test; the
            // ladle finds both among these children.
            SpriteOn(ladle->GetTransform(), "filler", {0, -0.6f, 0});
            auto* spoon = Make("spoonCollider", ladle->GetTransform(), {0, -0.6f, 0})->AddComponent<engine::BoxCollider2D>();
            spoon->SetSize({0.4f, 0.3f});
            spoon->SetTrigger(true);
            ladle->SetGUID("guid-ladle");
        });
    }
    IOSpatula* Spatula(const std::string& name, Vector3 at) {
        return Add<IOSpatula>(name, at, {0.4f, 1.4f}, [&](IOSpatula* s) {
            // The grip lies 0.5 above the middle. The stand takes it off the slot's position,
            // which puts a spatula in a slot at height 0.5 with its middle at 0.5 - 0.5 = 0.
            s->GetSceneObject()->AddComponent<HoldPoint>()->holdPoint = {0, 0.5f};
            s->SetGUID("guid-spatula");
        });
    }
    // A stand with a slot every unit along its top.
    IELadleStand* Stand(Vector3 at, int slots, engine::Transform* parent = nullptr) {
        return Add<IELadleStand>("stand", at, {3, 2}, [&](IELadleStand* stand) {
            // Slot i lies at x = -1 + i, so three slots stand at -1, 0 and 1. They are filled in
            // the callback because the stand's ladles list is expected to have one entry per slot
            // as soon as Add returns.
            for (int i = 0; i < slots; ++i) stand->slots.push_back({-1.0f + i, 0.5f, -0.1f});
        }, parent);
    }
    static engine::SpriteRenderer* Soup(IOLadle* ladle) { return ladle->filler.Get(); }
    // Measured relative to the ladle, so only the tipping of the soup counts and not a turn of the
    // ladle itself.
    static float Tilt(IOLadle* ladle) { return TurnOf(Soup(ladle)->GetTransform(), true); }
    // Picks the ladle up and lets its lift end; then whatever is put under the spoon is met.
    void Hold(IObject* held) {
        // An ASSERT in a helper leaves only the helper. If the press fails, the test body still
        // goes on with a ladle that is not held, and its later failures follow from this one.
        ASSERT_EQ(held->OnPointerDown({held->Position().x, held->Position().y}, 0), held);
        Step(60);
    }
    static void UnderSpoon(IOLadle* ladle, IEntity* entity) {
        // The entity is brought to the spoon and not the other way round, since a held ladle
        // follows the pointer. The entity keeps its own z, so its depth relative to the ladle is
        // not disturbed.
        Vector3 spoon = ladle->spoonCollider->GetTransform()->Position();
        entity->GetTransform()->SetPosition({spoon.x, spoon.y, entity->GetTransform()->Position().z});
    }
    // Far from every spot the ladle tests use. It also sets z to 0, and UnderSpoon keeps the z it
    // finds, so a pot that is brought back afterwards lies at depth 0 and no longer at 5.
    static void Away(IEntity* entity) { entity->GetTransform()->SetPosition({40, 40, 0}); }
};

// Feeds one fresh pot per row and reads the soup after 0.5 s and after 2 s. Taken food must
// advance the state, blend the colour and be used up; refused food must leave all three as they
// were.
TEST_F(MonsterDiningTest, ThePotCooksColouredFoodIntoSoupAndRefusesTheRest) {
    struct Row {
        const char* name;
        float changeTime;
        std::function<IObject*(float x)> give;
        bool taken;
        float blendAtHalfSecond, blendAtTwoSeconds; // share of the way from broth to red
    };
    // The share of the blend equals the seconds passed, not the seconds divided by changeTime.
    // After 0.5 s it is 0.5 although changeTime is 2, and it is full after one second. A
    // changeTime of 0.5 therefore stops the change halfway, and the soup stays at 0.5 for good.
    const Row rows[] = {
        {"red food", 2, [&](float x) { return Food("red", {x, 3, 0}, kRed); }, true, 0.5f, 1},
        {"red food, a change shorter than a second", 0.5f, [&](float x) { return Food("red", {x, 3, 0}, kRed); }, true, 0.5f, 0.5f},
        {"food without colour", 2, [&](float x) { return Food("plain", {x, 3, 0}, Color::Clear()); }, false, 0, 0},
        {"a cup", 2, [&](float x) { return AddCup("cup", {x, 3, 0}); }, false, 0, 0},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // x grows before it is used, so the pots stand at 6, 12, 18 and 24. Earlier pots stay in
        // the scene, and the spacing keeps them clear of the 2-wide box of the next.
        IOCookingPot* pot = Pot({x += 6, 0, 0}, row.changeTime);
        EXPECT_EQ(pot->id, ID::COOKING_POT);
        EXPECT_EQ(pot->MainCollider()->size, (engine::Vector2{2, 1.5f}));
        EXPECT_EQ(pot->MainCollider()->offset, (engine::Vector2{0, -0.2f}));
        IObject* given = row.give(x);
        // Null for the cup, which has no respawn to look at; the last check of the loop is skipped
        // for it.
        auto* food = dynamic_cast<IOEatableItem*>(given);
        // Counted after the food has been made, so that just the sounds of the hand-over itself
        // could change it.
        const int playedBefore = static_cast<int>(Played().size());
        EXPECT_EQ(pot->OnHandleInteractee(given), row.taken);
        EXPECT_EQ(pot->currentState, row.taken ? 1 : 0);
        EXPECT_EQ(static_cast<int>(Played().size()), playedBefore) << "no tap sound";
        StepSeconds(0.5f);
        const Color half = Color::Lerp(kBroth, kRed, row.blendAtHalfSecond);
        EXPECT_TRUE(Near(pot->GetLiquidColor(), half, 0.04f)) << Text(pot->GetLiquidColor());
        // Compared exactly, because both sprites must carry the same value in the same frame. It
        // is left out for refused food, as nothing has given the effect the broth's colour by
        // then.
        if (row.taken) EXPECT_EQ(pot->effect->color, pot->liquid->color) << "the effect follows the soup";
        // 0.5 + 1.5 brings the pot to the two-second reading.
        StepSeconds(1.5f);
        EXPECT_TRUE(Near(pot->GetLiquidColor(), Color::Lerp(kBroth, kRed, row.blendAtTwoSeconds), 0.04f)) << Text(pot->GetLiquidColor());
        if (food) EXPECT_EQ(food->IsRespawning(), row.taken) << "used up";
    }
}

// Both changes advance the one incTime of the pot. The test follows that clock with two changes
// running on it and then checks which colour remains.
TEST_F(MonsterDiningTest, ASecondFoodDuringAChangeRunsAlongsideOnTheSharedClockAndItsColourStays) {
    IOCookingPot* pot = Pot({0, 0, 0});
    ASSERT_TRUE(pot->OnHandleInteractee(Food("red", {0, 3, 0}, kRed)));
    StepSeconds(0.5f);
    EXPECT_NEAR(pot->incTime, 0.5f, 0.04f);
    // The red change is half done and goes on; blue is added to it and does not replace it.
    ASSERT_TRUE(pot->OnHandleInteractee(Food("blue", {1, 3, 0}, kBlue)));
    EXPECT_EQ(pot->currentState, 0) << "two states: the second food wraps it";
    EXPECT_NEAR(pot->incTime, 0, 0.04f) << "the clock starts again";
    // A quarter of a second counted by two changes adds 0.25 twice, which gives 0.5.
    StepSeconds(0.25f);
    EXPECT_NEAR(pot->incTime, 0.5f, 0.05f) << "two changes run the clock twice as fast";
    // Another quarter brings the shared clock to about 1, so blue is complete half a second after
    // it was put in, where a change running alone would need a second.
    StepSeconds(0.25f);
    EXPECT_TRUE(Near(pot->GetLiquidColor(), kBlue)) << Text(pot->GetLiquidColor());
    StepSeconds(1);
    EXPECT_TRUE(Near(pot->GetLiquidColor(), kBlue)) << "the last food's colour stays: " << Text(pot->GetLiquidColor());
    // The stopped clock is compared exactly: a change that was still running would move it in each
    // frame.
    const float stopped = pot->incTime;
    StepSeconds(0.5f);
    EXPECT_EQ(pot->incTime, stopped) << "both changes are over";
}

// Follows one load of soup from the pot through the ladle into a glass. The ladle stays held
// throughout and the pot and glasses are moved under it, so time over a thing is the only trigger.
TEST_F(MonsterDiningTest, TheLadleScoopsAfterHalfASecondInThePotAndPoursIntoOneGlass) {
    IOCookingPot* pot = Pot({10, 0, 5});
    // Set directly, without cooking, so the colour to be scooped is exact and can be compared
    // without a tolerance.
    pot->liquid->color = kRed;
    IOLadle* ladle = Ladle("ladle", {0, 0, 0});
    EXPECT_EQ(ladle->id, ID::LADLE);
    EXPECT_TRUE(ladle->onReleaseFilter.IsMatch(ID::LADLE_STAND));
    EXPECT_TRUE(IOLiquidCarrier::IsEmptyColor(Soup(ladle)->color)) << "starts empty";
    Hold(ladle);

    // 0.3 s in the pot, then away: nothing.
    UnderSpoon(ladle, pot);
    StepSeconds(0.3f);
    Away(pot);
    // In all 0.8 s have passed since the ladle met the pot. The half second has to be spent in the
    // pot; a dip that is broken off must not finish by itself.
    StepSeconds(0.5f);
    EXPECT_TRUE(IOLiquidCarrier::IsEmptyColor(ladle->GetLiquidColor()));
    EXPECT_TRUE(IOLiquidCarrier::IsEmptyColor(Soup(ladle)->color));

    // 0.5 s in the pot: filled with the soup's colour.
    UnderSpoon(ladle, pot);
    // The wait starts from zero again. If the earlier 0.3 s still counted, 0.3 + 0.45 would
    // already have filled the ladle.
    StepSeconds(0.45f);
    EXPECT_TRUE(IOLiquidCarrier::IsEmptyColor(ladle->GetLiquidColor())) << "not yet";
    StepSeconds(0.1f);
    // The ladle keeps the colour twice, as its own value and as the colour of the soup's sprite.
    // Both have to change together on filling and on emptying.
    EXPECT_EQ(ladle->GetLiquidColor(), kRed);
    EXPECT_EQ(Soup(ladle)->color, kRed);
    Away(pot);
    // Two frames without the pot under the spoon, so the scooping is over before the glass comes.
    Step(2);

    // Over a glass for 0.5 s: the glass takes the colour, the ladle is empty.
    IOGlass* first = Glass("first", {-10, 0, 5});
    // The glasses are 0.6 wide and 2 apart, so they do not touch each other while they wait.
    IOGlass* second = Glass("second", {-12, 0, 5});
    UnderSpoon(ladle, first);
    StepSeconds(0.45f);
    EXPECT_TRUE(IOLiquidCarrier::IsEmptyColor(first->fillerRenderer->color)) << "not yet";
    StepSeconds(0.1f);
    EXPECT_EQ(first->fillerRenderer->color, kRed);
    EXPECT_TRUE(IOLiquidCarrier::IsEmptyColor(ladle->GetLiquidColor()));
    EXPECT_TRUE(IOLiquidCarrier::IsEmptyColor(Soup(ladle)->color));

    // The empty ladle over another glass pours nothing.
    Away(first);
    UnderSpoon(ladle, second);
    // Twice the time a pour takes, so an empty ladle has had ample chance to overwrite the glass.
    StepSeconds(1);
    EXPECT_TRUE(IOLiquidCarrier::IsEmptyColor(second->fillerRenderer->color));
    EXPECT_EQ(first->fillerRenderer->color, kRed);
}

// The soup's sprite tips inside the ladle according to what lies under the spoon: TILT over things
// that give or take soup, STAND_TILT over the stand, and no tilt over a cup.
TEST_F(MonsterDiningTest, TheLadlesSoupTipsOverAGlassThePotAndTheStandAndStraightensWhenLetGo) {
    struct Row {
        const char* name;
        std::function<IEntity*(float x)> make;
        float tilt;
    };
    const Row rows[] = {
        {"a glass", [&](float x) { return Glass("glass", {x, 0, 5}); }, IOLadle::TILT},
        {"the pot", [&](float x) { return Pot({x, 0, 5}); }, IOLadle::TILT},
        {"the stand", [&](float x) { return Stand({x, 0, 5}, 2); }, IOLadle::STAND_TILT},
        {"a cup", [&](float x) { return AddCup("cup", {x, 0, 5}); }, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A held thing follows the scene's pointer, which rests at the origin.
        IOLadle* ladle = Ladle("ladle", {0, 0, 0});
        // Made at x = 20, out of reach, so that the held ladle can first be seen with level soup.
        IEntity* under = row.make(20);
        // The lift has to be over before UnderSpoon reads the spoon's position. A thing placed
        // earlier would be left behind as the ladle rises.
        Hold(ladle);
        EXPECT_EQ(Tilt(ladle), 0);
        UnderSpoon(ladle, under);
        // A single frame suffices: the tilt is set on meeting the thing and does not build up.
        Step(1);
        EXPECT_NEAR(Tilt(ladle), row.tilt, 0.01f);
        Step(30);
        EXPECT_NEAR(Tilt(ladle), row.tilt, 0.01f) << "stays tipped while over it";
        ladle->OnPointerUp({0, 0}, 0);
        // Read without a step in between, so the release itself must straighten the soup.
        EXPECT_NEAR(Tilt(ladle), 0, 0.01f) << "let go";
        // Every row starts with a ladle at the origin. The old one is removed at once, or the next
        // press at that spot could pick it up instead.
        engine::World::DestroyImmediate(ladle->GetSceneObject());
        engine::World::DestroyImmediate(under->GetSceneObject());
    }
}

TEST_F(MonsterDiningTest, TheTippedSoupStraightensAfterAWhileOverOtherThings) {
    IOLadle* ladle = Ladle("ladle", {0, 0, 0});
    IOGlass* glass = Glass("glass", {20, 0, 5});
    Hold(ladle);
    UnderSpoon(ladle, glass);
    Step(1);
    ASSERT_NEAR(Tilt(ladle), IOLadle::TILT, 0.01f);
    // The glass goes while the ladle is still held, so here time has to straighten the soup and
    // not a release.
    Away(glass);
    Step(30);
    EXPECT_NEAR(Tilt(ladle), 0, 0.01f) << "over nothing but itself, it straightens";
}

// Hangs tools by direct hand-over first, then takes them off and returns them through the pointer,
// which is the path on which they turn.
TEST_F(MonsterDiningTest, TheStandHangsToolsInSlotOrderAndTheyTurnWhenTakenOff) {
    IELadleStand* stand = Stand({0, 0, 2}, 2);
    EXPECT_EQ(stand->id, ID::LADLE_STAND);
    // The list is as long as the slots from the start, with empty entries for free ones, so an
    // index in ladles is also the index of a slot.
    ASSERT_EQ(stand->ladles.size(), 2u);
    IOLadle* ladle = Ladle("ladle", {4, 0, 0});
    IOSpatula* spatula = Spatula("spatula", {6, 0, 0});
    IOLadle* third = Ladle("third", {8, 0, 0});
    EXPECT_EQ(spatula->id, ID::SPATULA);
    EXPECT_TRUE(spatula->onReleaseFilter.IsMatch(ID::LADLE_STAND));
    // Both turned away from their resting turn, and the ladle filled.
    ladle->GetTransform()->SetRotation(engine::Quaternion::FromEulerZ(-90));
    spatula->GetTransform()->SetRotation(engine::Quaternion::FromEulerZ(-90));
    // Value and sprite are both set, in the way scooping would leave them, so that emptying has
    // something to clear in each.
    ladle->liquidColor = kRed;
    Soup(ladle)->color = kRed;

    // Each hand-over takes the lowest free slot: the ladle gets 0, the spatula 1, and the third
    // tool finds none.
    EXPECT_TRUE(stand->OnHandleInteractee(ladle));
    EXPECT_TRUE(stand->OnHandleInteractee(spatula));
    EXPECT_FALSE(stand->OnHandleInteractee(third)) << "full";
    EXPECT_FALSE(stand->OnHandleInteractee(AddCup("cup", {10, 0, 0}))) << "only ladles and spatulas";
    // Let go of once more where it hangs (as the room's start does), the spatula keeps its slot.
    spatula->GetTransform()->SetPosition({0, -3, 0});
    // Taken although the stand is full, since the spatula already has a place. It was moved to y =
    // -3 just before, so the position checks below prove that it was hung again.
    EXPECT_TRUE(stand->OnHandleInteractee(spatula));
    StepSeconds(0.5f);
    EXPECT_EQ(stand->ladles[0].Get(), ladle);
    EXPECT_EQ(stand->ladles[1].Get(), spatula);
    EXPECT_NEAR(ladle->GetTransform()->LocalPosition().x, -1, 1e-3f) << "slot 0";
    EXPECT_NEAR(spatula->GetTransform()->LocalPosition().x, 0, 1e-3f) << "slot 1";
    EXPECT_NEAR(spatula->GetTransform()->LocalPosition().y, 0, 1e-3f) << "less its grip";
    EXPECT_NEAR(spatula->GetTransform()->LocalPosition().z, -0.1f, 1e-3f);
    EXPECT_NEAR(TurnOf(ladle->GetTransform()), 0, 0.01f) << "back at its resting turn";
    EXPECT_NEAR(TurnOf(spatula->GetTransform()), 0, 0.01f);
    EXPECT_TRUE(IOLiquidCarrier::IsEmptyColor(ladle->GetLiquidColor())) << "hanging it up empties it";
    EXPECT_TRUE(IOLiquidCarrier::IsEmptyColor(Soup(ladle)->color));

    int slot = 0;
    // The casts give both elements the type IObject*, which the braced list needs.
    for (IObject* tool : {static_cast<IObject*>(ladle), static_cast<IObject*>(spatula)}) {
        SCOPED_TRACE(tool->GetSceneObject()->Name());
        ASSERT_EQ(tool->OnPointerDown({tool->Position().x, tool->Position().y}, 0), tool);
        // Read before any frame passes: the press turns the tool, not the lift.
        EXPECT_NEAR(TurnOf(tool->GetTransform()), IOLadle::TAKE_TURN, 0.01f) << "at once";
        EXPECT_TRUE(stand->IsSlotAvailable());
        // The free index is read after IsSlotAvailable has been asked: 0 while the ladle is off,
        // then 1 for the spatula, as the ladle is back in slot 0 by that time.
        EXPECT_EQ(stand->slot, slot++) << "its slot is free";
        // Let go over the stand, it hangs again at its resting turn.
        tool->OnPointerUp({tool->Position().x, tool->Position().y}, 0);
        StepSeconds(0.5f);
        EXPECT_NEAR(TurnOf(tool->GetTransform()), 0, 0.01f);
    }
    EXPECT_FALSE(stand->IsSlotAvailable());
}

// Writes a stand with a spatula and a ladle, then reads the record into a new stand whose first
// slot is already taken.
TEST_F(MonsterDiningTest, TheStandsRecordBringsBackItsLadlesOnlyIntoFreeSlots) {
    // A record names a tool by its guid alone, so a template with the same guid as the helper's
    // ladle must be known before FromJSON can rebuild it.
    Template<IOLadle>("Ladle", "guid-ladle");
    Template<IOSpatula>("Spatula", "guid-spatula");
    IELadleStand* stand = Stand({0, 0, 2}, 3);
    // The spatula is hung first and occupies slot 0, yet it must be missing from the record.
    ASSERT_TRUE(stand->OnHandleInteractee(Spatula("Spatula", {6, 0, 0})));
    ASSERT_TRUE(stand->OnHandleInteractee(Ladle("Ladle", {4, 0, 0})));
    StepSeconds(0.5f);
    // As the room file keeps it: written and read back as text.
    Json record = *engine::json::Parse(engine::json::Dump(stand->ToJSON(Json{{"kept", "by the caller"}})));
    EXPECT_EQ(record["kept"], "by the caller") << "written into the node it is given";
    EXPECT_EQ(record["name"], "stand");
    ASSERT_EQ(record["children"].size(), 1u) << record.dump();
    EXPECT_EQ(record["children"][0]["guid"], "guid-ladle") << "spatulas are not written";

    // Removes the old stand with the tools hung on it, so whatever hangs later comes from this
    // visit.
    engine::World::DestroyImmediate(stand->GetSceneObject());
    // The next visit, the stand in the same place: its first slot holds the template's spatula, so the
    // ladle goes into the next; rebuilt over the stand, its own drop hangs it there once.
    IELadleStand* again = Stand({0, 0, 2}, 3);
    ASSERT_TRUE(again->OnHandleInteractee(Spatula("Spatula", {6, 0, 0})));
    Json withMissing = record;
    // This guid has no template. The entry has to be passed over without taking up a slot or
    // stopping the reading.
    withMissing["children"].push_back(Json::parse(R"({"guid": "no-such-ladle", "pos_x": "10", "pos_y": "0", "pos_z": "0"})"));
    again->FromJSON(withMissing);
    StepSeconds(0.5f);
    std::vector<std::string> hung;
    // Free slots are written as "-", so one comparison checks order, count and gaps together.
    for (const auto& entry : again->ladles) hung.push_back(entry ? entry->GetSceneObject()->Name() : "-");
    EXPECT_EQ(hung, (std::vector<std::string>{"Spatula", "Ladle", "-"})) << "once each; a missing template is skipped";
}

// The turn belongs to the finger that holds the fork. A second pointer is refused on both press
// and release and must not undo it.
TEST_F(MonsterDiningTest, CutleryTipsWhileHeldWithItsClink) {
    auto* fork = Add<IOCutlery>("fork", {0, 0, 0});
    EXPECT_EQ(fork->id, ID::SIMPLE);
    ASSERT_EQ(fork->OnPointerDown({0, 0}, 0), fork);
    EXPECT_NEAR(TurnOf(fork->GetTransform()), IOCutlery::HELD_TURN, 0.01f);
    EXPECT_EQ(Played().back(), "cutlery pick up");
    EXPECT_EQ(fork->OnPointerDown({0, 0}, 1), nullptr) << "a second finger";
    EXPECT_EQ(fork->OnPointerUp({0, 0}, 1), nullptr);
    EXPECT_NEAR(TurnOf(fork->GetTransform()), IOCutlery::HELD_TURN, 0.01f) << "neither turns it";
    fork->OnPointerUp({0, 0}, 0);
    EXPECT_NEAR(TurnOf(fork->GetTransform()), 0, 0.01f);
}

TEST_F(MonsterDiningTest, TheLadlePlaysItsPickAndDropSounds) {
    IOLadle* ladle = Ladle("ladle", {0, 0, 0});
    ladle->pickSound = "pick up";
    ladle->dropSound = "light object drop impact";
    ladle->OnPointerDown({0, 0}, 0);
    EXPECT_EQ(Played().back(), "pick up");
    // Called directly, so the drop sound is checked without a fall.
    ladle->PlayGroundHitSound();
    EXPECT_EQ(Played().back(), "light object drop impact");
}

// Adds mixers, whose colour change reaches just a part of their sprites: the active ones below the
// first child.
class MixerTest : public MonsterDiningTest {
protected:
    // A mixer with two sprites under its first child (one hidden) and one outside it, made as a
    // template lays it out: its children before its own components.
    template <typename T> T* Mixer(const std::string& name, float x, bool withSprites = true,
                                   const std::function<void(T*)>& before = nullptr) {
        engine::SceneObject* o = Make(name, room->GetTransform(), {x, 0, 0});
        o->AddComponent<engine::BoxCollider2D>();
        // Made before the eyes, which makes it the first child. Swapping the two would turn the
        // eyes into the part that changes colour.
        engine::SceneObject* body = Make("Body", o->GetTransform());
        if (withSprites) {
            SpriteOn(body->GetTransform(), "skin")->color = Color::White();
            SpriteOn(body->GetTransform(), "hidden")->GetSceneObject()->SetActive(false);
        }
        SpriteOn(o->GetTransform(), "eyes")->color = Color::White();
        T* mixer = o->AddComponent<T>();
        // The callback runs once the component exists but before it gets its system, so fields set
        // here are in place when the mixer is set up.
        if (before) before(mixer);
        mixer->SetISystem(system);
        return mixer;
    }
    static engine::SpriteRenderer* Named(IObject* mixer, const std::string& name) {
        // Inactive objects are searched too, as the hidden sprite could not be found otherwise.
        for (auto* r : mixer->GetSceneObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
            if (r->GetSceneObject()->Name() == name) return r;
        return nullptr;
    }
};

// Runs both kinds of mixer through the same steps: white to red, then red to blue, which shows
// that a change starts from the present colour.
TEST_F(MixerTest, MixersTakeTheFoodsColourInHalfASecondFromWhereverTheyAre) {
    auto* bowl = Mixer<IOMixerColored>("bowl", 0);
    auto* chameleon = Mixer<IOChameleon>("chameleon", 4);
    for (IObject* mixer : {static_cast<IObject*>(bowl), static_cast<IObject*>(chameleon)}) {
        SCOPED_TRACE(mixer->GetSceneObject()->Name());
        EXPECT_EQ(mixer->id, ID::CHAMELEON);
        EXPECT_FALSE(mixer->OnHandleInteractee(AddCup("cup", {0, 3, 0})));
        IOEatableItem* red = Food("red", {0, 3, 0}, kRed);
        ASSERT_TRUE(mixer->OnHandleInteractee(red));
        EXPECT_TRUE(red->IsRespawning()) << "used up";
        // A fifth of the way. The colour must have left white and not yet reached red, which rules
        // out a jump at either end.
        StepSeconds(0.1f);
        const Color midway = Named(mixer, "skin")->color;
        EXPECT_FALSE(Near(midway, kRed)) << Text(midway);
        EXPECT_FALSE(Near(midway, Color::White())) << Text(midway);
        StepSeconds(0.45f);
        EXPECT_TRUE(Near(Named(mixer, "skin")->color, kRed)) << Text(Named(mixer, "skin")->color);
        EXPECT_EQ(Named(mixer, "eyes")->color, Color::White()) << "only the first child's sprites";
        EXPECT_NE(Named(mixer, "hidden")->color, kRed) << "only active sprites";
        // From red, blue in the next half second.
        ASSERT_TRUE(mixer->OnHandleInteractee(Food("blue", {0, 3, 0}, kBlue)));
        StepSeconds(0.55f);
        EXPECT_TRUE(Near(Named(mixer, "skin")->color, kBlue)) << Text(Named(mixer, "skin")->color);
    }
    // Without sprites under the first child the food is taken and nothing changes.
    auto* bare = Mixer<IOMixerColored>("bare", 8, false);
    // Body exists here but holds no sprites. The food still counts as taken, and the eyes outside
    // Body must not be coloured in their place.
    EXPECT_TRUE(bare->OnHandleInteractee(Food("red", {8, 3, 0}, kRed)));
    StepSeconds(0.6f);
    EXPECT_EQ(Named(bare, "eyes")->color, Color::White());
}

TEST_F(MixerTest, BlackFoodTurnsTheChameleonARandomOpaqueColourAsItMunchesForASecond) {
    auto* chameleon = Mixer<IOChameleon>("chameleon", 0, true, [&](IOChameleon* c) { c->eatingAnimation = Make("Tongue", c->GetTransform()); });
    ASSERT_NE(chameleon->eatingClip, nullptr) << "the clip \"eating\" by default";
    EXPECT_FALSE(chameleon->eatingAnimation->ActiveSelf()) << "hidden until it eats";
    // Seeding twice with the same number replays the same draws. The braces evaluate from left to
    // right, so the three values land in red, green and blue in the order they were drawn.
    engine::Random::Seed(7);
    const Color expected{engine::Random::Value(), engine::Random::Value(), engine::Random::Value(), 1};
    engine::Random::Seed(7);
    // The food is made after the second seeding, so the expected colour holds only as long as
    // making it draws no random number.
    ASSERT_TRUE(chameleon->OnHandleInteractee(Food("coal", {0, 3, 0}, Color::Black())));
    EXPECT_EQ(Played().back(), "eating");
    EXPECT_TRUE(chameleon->eatingAnimation->ActiveSelf());
    StepSeconds(0.55f);
    EXPECT_TRUE(Near(Named(chameleon, "skin")->color, expected)) << Text(Named(chameleon, "skin")->color) << " " << Text(expected);
    // 0.55 + 0.4 = 0.95 s, still eating; the next 0.1 s passes the full second. The colour was
    // complete at about half that time.
    StepSeconds(0.4f);
    EXPECT_TRUE(chameleon->eatingAnimation->ActiveSelf());
    StepSeconds(0.1f);
    EXPECT_FALSE(chameleon->eatingAnimation->ActiveSelf()) << "for a second";
}

// Adds the table as the room holds it: a wrapper that carries the guid, the table inside it and
// two table tops on the table.
class MonsterTableTest : public MonsterDiningTest {
protected:
    // A table 4 x 2 at (x, 0, 10) with two table tops on it, inside a furniture wrapper.
    IETable* Table(float x, IOWrapper** wrapperOut = nullptr) {
        auto* wrapper = Add<IOWrapper>("Furniture", {x, 0, 10}, {4, 2}, [&](IOWrapper* w) {
            w->SetGUID("guid-table");
            auto* table = MakeEntity<IETable>("MonsterTable", w->GetTransform(), {0, 0, 0}, {4, 2});
            table->width = 4;
            table->height = 2;
            table->depth = 2;
            table->tableHalf = 0.5f;
            for (int i = 0; i < 2; ++i) {
                // The tops lie at x = -1 and 1, each 1.8 wide, which leaves a gap of 0.2 between
                // them. At y = 1.1 and 0.2 high their undersides meet the table's upper edge at 1.
                auto* top = MakeEntity<IETableTop>("Top" + std::to_string(i), table->GetTransform(), {-1.0f + 2 * i, 1.1f, -0.5f}, {1.8f, 0.2f});
                top->width = 1.8f;
                top->height = 0.2f;
            }
        });
        if (wrapperOut) *wrapperOut = wrapper;
        for (IEntity* e : wrapper->GetSceneObject()->GetComponentsInChildren<IEntity>(true)) e->SetISystem(system);
        return wrapper->GetSceneObject()->GetComponentInChildren<IETable>(true);
    }
};

TEST_F(MonsterTableTest, SomethingLetGoLowOverTheTableSettlesOnItsBottomLineInFront) {
    struct Row {
        const char* name;
        float y; // the cup's middle; the cup is 1 high
        bool taken;
    };
    // The table spans y from -1 to 1 with tableHalf 0.5, so the cup's bottom has to lie between -1
    // and 0.5. The four cups have theirs at -0.9, 0.4, 0.6 and -2.1.
    const Row rows[] = {
        {"its bottom just above the table's bottom", -0.4f, true},
        {"its bottom below the table's middle plus tableHalf", 0.9f, true},
        {"its bottom above that", 1.1f, false},
        {"its bottom below the table's bottom", -1.6f, false},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IETable* table = Table(x += 10);
        EXPECT_EQ(table->id, ID::WALL);
        // Half a unit off the middle, so the check on x shows that the cup settles straight down
        // and is not centred.
        droptest::Cup* cup = AddCup("cup", {x + 0.5f, row.y, 0});
        EXPECT_EQ(table->OnHandleInteractee(cup), row.taken);
        StepSeconds(1);
        if (row.taken) {
            EXPECT_NEAR(cup->Bottom(), table->Bottom(), 1e-3f) << "on the table's bottom line";
            EXPECT_NEAR(cup->Position().z, 10 - 2, 1e-3f) << "in front of the table by its depth";
            EXPECT_NEAR(cup->Position().x, x + 0.5f, 1e-3f);
        } else {
            // A refused cup is left where it was, even after a second.
            EXPECT_NEAR(cup->Position().y, row.y, 1e-3f);
        }
    }
}

TEST_F(MonsterTableTest, TheTablesRecordKeepsItsTableTopsThingsThroughTheRoomFile) {
    Template<droptest::Cup>("Cup", "guid-cup");
    IOWrapper* wrapper = nullptr;
    IETable* table = Table(0, &wrapper);
    auto tops = table->GetSceneObject()->GetComponentsInChildren<IETableTop>(true);
    ASSERT_EQ(tops.size(), 2u);
    // This top spans x from 0.1 to 1.9 with its surface at 1.2, which is just where the bottom of
    // the cup lies.
    droptest::Cup* cup = AddCup("Cup", {1, 1.7f, 0});
    cup->SetGUID("guid-cup");
    ASSERT_TRUE(tops[1]->OnHandleInteractee(cup));
    StepSeconds(1);

    Json file = *engine::json::Parse(engine::json::Dump(system->ExportJSON()));
    Json furniture;
    // The room file lists the wrapper, not the table. If no item has the guid, furniture stays
    // null and the next check stops the test.
    for (const Json& item : file["items"])
        if (item["guid"] == "guid-table") furniture = item;
    ASSERT_TRUE(furniture.is_object()) << file.dump();
    const Json& record = furniture["children"][0];
    EXPECT_EQ(record["name"], "MonsterTable");
    ASSERT_EQ(record["children"].size(), 2u) << record.dump();
    EXPECT_EQ(record["children"][0]["name"], "Top0");
    // A top with nothing on it still writes its record, which keeps the records in step with the
    // tops they are matched to by index.
    EXPECT_TRUE(record["children"][0]["children"].empty());
    EXPECT_EQ(record["children"][1]["children"][0]["guid"], "guid-cup");

    // The next visit, with a third record the table has no top for.
    engine::World::DestroyImmediate(wrapper->GetSceneObject());
    IOWrapper* againWrapper = nullptr;
    // Stands at x = 20 while the record was made at 0, so the cup has to come back through its
    // table top and not through its old place in the room.
    IETable* again = Table(20, &againWrapper);
    Json extra = furniture;
    extra["children"][0]["children"].push_back(Json{{"name", "Top2"}, {"children", Json::array({furniture["children"][0]["children"][1]["children"][0]})}});
    againWrapper->FromJSON(extra);
    StepSeconds(1);
    auto againTops = again->GetSceneObject()->GetComponentsInChildren<IETableTop>(true);
    EXPECT_EQ(againTops[0]->GetSceneObject()->GetComponentsInChildren<droptest::Cup>().size(), 0u);
    EXPECT_EQ(againTops[1]->GetSceneObject()->GetComponentsInChildren<droptest::Cup>().size(), 1u) << "by index";
    // Searches the whole room, inactive objects included, so a cup rebuilt from the extra record
    // would be found even if it lay loose.
    EXPECT_EQ(room->GetComponentsInChildren<droptest::Cup>(true).size(), 1u) << "the extra record is ignored";
}

} // namespace
