/*
 * Drives a two-state tap object, a toy chest with two slots, through opening, closing, being held
 * and being saved, and checks at chosen moments which colliders take part in hit tests. The
 * fixture builds the chest in code, with a block in each slot. Tests then tap it and advance time
 * with StepSeconds, so the order of taps and steps decides which delayed switch is due. The last
 * test needs no chest and reads rest and sleep points from a scene description.
 */
#include "core/DropTestScene.h"

#include "objects/taps/IOAnimatedTap.h"
#include "objects/taps/IOSimpleTap.h"

#include "engine/anim/AnimatorController.h"
#include "engine/content/SceneFile.h"

#include <gmock/gmock.h>

#include <algorithm>

using engine::Json;
using engine::Vector2;

namespace {

// A slot object that writes no record, as an empty seat does.
class Unrecorded : public IOSimple {
    ENGINE_COMPONENT(Unrecorded, IOSimple)
public:
    // A default Json is null, so the chest must store a null in this slot's place; leaving it out
    // would shift the next slot's record.
    Json ToJSON(Json) override { return Json(); }
};
ENGINE_REGISTER(Unrecorded)

class IOAnimatedTapTest : public droptest::DropScene {
protected:
    // The two lengths differ so that a mix-up shows: 0.9 s after opening the slots must still be
    // off, which a wait of kClose would fail.
    static constexpr float kClose = 0.5f;
    static constexpr float kOpen = 1.0f;

    // A toy chest, closed, with a 2 x 1 touch box, a 2 x 3 open shape and two slots of one block each;
    // the first slot's object is given by the test.
    template <typename FirstSlot = IOSimple> IOAnimatedTap* AddChest(const std::string& name) {
        return Add<IOAnimatedTap>(name, {}, {2, 2}, [&](IOAnimatedTap* chest) {
            engine::SceneObject* o = chest->GetSceneObject();
            auto* animator = o->AddComponent<engine::Animator>();
            animator->controller = engine::AnimatorController::Create("Chest");
            for (const char* state : {"anim0", "anim1"}) animator->controller->AddState(state, 1, false);
            o->AddComponent<RestPoint>();
            auto* touch = Make("TouchCollider", chest->GetTransform())->AddComponent<engine::BoxCollider2D>();
            touch->SetSize({2, 1});
            chest->SetTouchCollider(touch);
            engine::SceneObject* shape = Make("OpenShape", chest->GetTransform());
            // The shape is only a source of size and offset: the tests expect the chest's touch
            // box to take them over when it opens.
            shape->SetActive(false);
            chest->openStateCollider = shape->AddComponent<engine::BoxCollider2D>();
            chest->openStateCollider->SetSize({2, 3});
            chest->openStateCollider->SetOffset({0, 1});
            chest->totalStates = 2;
            chest->closeDuration = kClose;
            chest->openDuration = kOpen;
            chest->placePosition = -1;
            chest->holdPosition = 0.5f;
            for (int i = 0; i < 2; ++i) {
                // The cast gives both branches one pointer type; Unrecorded and IOSimpleTap
                // pointers do not convert to each other.
                IOSimple* slot = i == 0 ? static_cast<IOSimple*>(MakeEntity<FirstSlot>("slot" + std::to_string(i),
                                                                                       chest->GetTransform()))
                                        : MakeEntity<IOSimpleTap>("slot1", chest->GetTransform());
                MakeEntity<IOSimple>("block" + std::to_string(i), slot->GetTransform());
                chest->Slots.emplace_back(slot->GetSceneObject());
            }
        });
    }
    // Whether the slots' colliders and those of the blocks in them take part in hit tests.
    static std::vector<bool> Touchable(IOAnimatedTap* chest) {
        std::vector<bool> on;
        for (const auto& slot : chest->Slots) {
            on.push_back(slot->GetComponent<engine::Collider2D>()->Enabled());
            // The search includes the slot's own object, so each slot gives 1 + 2 x 3 = 7 entries.
            for (IObject* object : slot->GetComponentsInChildren<IObject>())
                for (engine::Collider2D* c : {object->TouchCollider(), static_cast<engine::Collider2D*>(object->MainCollider()),
                                              object->InteracteeCollider()})
                    on.push_back(c->Enabled());
        }
        return on;
    }
    // True for an empty list as well, so a test relying on it should also know that there are
    // entries.
    static bool All(const std::vector<bool>& v, bool value) {
        return std::all_of(v.begin(), v.end(), [&](bool b) { return b == value; });
    }
    static engine::BoxCollider2D* Box(IOAnimatedTap* chest) {
        return dynamic_cast<engine::BoxCollider2D*>(chest->TouchCollider());
    }
};

TEST_F(IOAnimatedTapTest, SlotsAndTheirObjectsSwitchOnlyAfterTheDoorsAnimation) {
    IOAnimatedTap* chest = AddChest("chest");
    // AddChest does not make this child, so it has to come from the chest's own set-up.
    engine::Transform* keeper = chest->GetTransform()->Find("Close Door Touch Collider");
    ASSERT_TRUE(keeper);
    EXPECT_FALSE(keeper->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(chest->animator->GetCurrentStateInfo(0).IsName("anim0"));
    EXPECT_EQ(Touchable(chest).size(), 14u) << "per slot: its box and three colliders each of it and its block";

    struct Phase {
        const char* name;
        bool tap;
        float seconds;
        bool touchable;
    };
    // All phases run on one chest and their times add up: 0.4 s, then 0.6 s against a
    // closeDuration of 0.5; after the tap 0.9 s, then 1.1 s against an openDuration of 1.
    const Phase phases[] = {
        {"closed at start, just before closeDuration", false, kClose - 0.1f, true},
        {"closed at start, after closeDuration", false, 0.2f, false},
        {"opened, before openDuration", true, kOpen - 0.1f, false},
        {"opened, after openDuration", false, 0.2f, true},
        {"closed, after closeDuration", true, kClose + 0.1f, false},
    };
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.name);
        if (p.tap) {
            EXPECT_TRUE(chest->OnTap({}, 0));
        }
        StepSeconds(p.seconds);
        EXPECT_TRUE(All(Touchable(chest), p.touchable));
    }
    EXPECT_EQ(Box(chest)->size, Vector2(2, 1));
    // No step follows this tap, so the new shape and animator state must be in place when OnTap
    // returns.
    chest->OnTap({}, 0);
    EXPECT_EQ(Box(chest)->size, Vector2(2, 3)) << "the open shape at once";
    EXPECT_EQ(Box(chest)->offset, Vector2(0, 1));
    EXPECT_TRUE(chest->animator->GetCurrentStateInfo(0).IsName("anim1"));
}

TEST_F(IOAnimatedTapTest, AQuickOpenAndCloseEndsClosed) {
    IOAnimatedTap* chest = AddChest("chest");
    // Lets the switch-off of the closed start pass first, so that it cannot be mistaken for the
    // result of the second tap.
    StepSeconds(kClose + 0.1f);
    chest->OnTap({}, 0);
    StepSeconds(0.2f);
    chest->OnTap({}, 0);
    // Long enough for both waits: the closing is due 0.5 s after the second tap, the abandoned
    // opening 0.8 s after it. If the opening still took effect, it would come last and leave the
    // slots touchable.
    StepSeconds(kOpen * 2);
    EXPECT_EQ(chest->CurrentState(), 0);
    EXPECT_TRUE(All(Touchable(chest), false));
}

TEST_F(IOAnimatedTapTest, InABasketATapIsTakenButChangesNothing) {
    IOAnimatedTap* chest = AddChest("chest");
    droptest::Scripted* basket = AddScripted("basket", ID::BASKET, {});
    chest->SetParent(basket);
    EXPECT_TRUE(chest->OnTap({}, 0));
    EXPECT_EQ(chest->CurrentState(), 0);
}

TEST_F(IOAnimatedTapTest, TheRestHeightFollowsWhoTakesIt) {
    IOAnimatedTap* chest = AddChest("chest");
    ASSERT_TRUE(chest->restPoint);
    EXPECT_EQ(chest->restPoint->restPoint.y, -1);
    struct Case {
        int kind;
        float y;
    };
    // The hand comes twice, so the height must also change back after the ground has set it to
    // placePosition.
    for (Case c : {Case{ID::CHARACTER_HAND, 0.5f}, Case{ID::GROUND, -1}, Case{ID::CHARACTER_HAND, 0.5f}}) {
        SCOPED_TRACE(c.kind);
        droptest::Scripted* taker = AddScripted("taker " + std::to_string(c.kind), c.kind, {});
        chest->OnHandleInteractor(taker);
        EXPECT_EQ(chest->restPoint->restPoint.y, c.y);
    }
}

TEST_F(IOAnimatedTapTest, ItsRecordKeepsEachSlotsPlaceEvenWhenASlotWritesNothing) {
    IOAnimatedTap* chest = AddChest<Unrecorded>("chest");
    chest->OnTap({}, 0);
    chest->Slots[1]->GetComponent<IOSimpleTap>()->OnTap({}, 0);

    // Going through text checks the record as a save would be read back, not just the value in
    // memory.
    Json record = *engine::json::Parse(engine::json::Dump(chest->ToJSON(Json())));
    EXPECT_FALSE(record.contains("guid")) << "an object of the scene itself: no base keys";
    EXPECT_EQ(record["name"], "chest");
    EXPECT_EQ(record["state"], "1");
    ASSERT_EQ(record["children"].size(), 2u);
    EXPECT_TRUE(record["children"][0].is_null());
    EXPECT_EQ(record["children"][1]["state"], "1");

    struct Case {
        const char* name;
        Json children;
        int slot1State;
    };
    const Case cases[] = {
        {"as saved", record["children"], 1},
        {"null for the second slot", Json::array({nullptr, nullptr}), 0},
        {"shorter than the slots", Json::array({nullptr}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IOAnimatedTap* again = AddChest<Unrecorded>(std::string("again ") + c.name);
        again->FromJSON(Json{{"state", "1"}, {"children", c.children}});
        EXPECT_EQ(again->CurrentState(), 1);
        EXPECT_EQ(again->Slots[1]->GetComponent<IOSimpleTap>()->CurrentState(), c.slot1State);
        // A chest closed at start switches its slots off after 0.5 s; finding them on after 1.1 s
        // shows that the restored open state wins.
        StepSeconds(kOpen + 0.1f);
        EXPECT_TRUE(All(Touchable(again), true));
    }
}

TEST_F(IOAnimatedTapTest, RestAndSleepMarkersComeFromContent) {
    engine::Json scene = {{"objects",
                           {{{"name", "kid"},
                             {"components",
                              {{{"type", "RestPoint"}, {"fields", {{"restPoint", {0, -0.5}}, {"rotationInDegrees", 30}}}},
                               {{"type", "SleepPoint"}, {"fields", {{"sleepPoint", {1, 2}}}}}}}}}}};
    auto roots = engine::SceneFile::Instantiate(scene, nullptr, "kid.json", engine::World::ActiveScene());
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->GetComponent<RestPoint>()->restPoint, Vector2(0, -0.5f));
    EXPECT_EQ(roots[0]->GetComponent<RestPoint>()->rotationInDegrees, 30);
    EXPECT_EQ(roots[0]->GetComponent<SleepPoint>()->sleepPoint, Vector2(1, 2));
}

} // namespace
