// Babies, naked characters, pets and four-legged creatures: what each is, what takes it and what it
// takes, the creature's trick, its back seat and its mouth, and how a placement puts a pet back.
#include "CharacterScene.h"

#include "characters/entity/BabyCharacterBehaviour.h"
#include "characters/entity/CharacterHand.h"
#include "characters/entity/CharacterMouth.h"
#include "characters/entity/FourLeggedBehaviour.h"
#include "characters/entity/NakedCharacterBehaviour.h"
#include "characters/entity/PetBehaviour.h"

#include "objects/food/IOEatable.h"
#include "objects/seats/IEBed.h"
#include "objects/seats/IOChair.h"

#include "engine/anim/AnimatorController.h"
#include "engine/scene/SceneObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::Vector2;
using engine::Vector3;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

namespace {

// Helpers that build whole creatures with their children, so that the tests can deal with the
// parts through the pony, the baby or the hand itself.
class CreaturesTest : public chartest::CharacterScene {
protected:
    // A pony 3 x 2 with its feet at its origin, an animator with its states, a back seat on top
    // (which plays "AfterSitting") and a mouth at its head (which plays "Eat").
    FourLeggedBehaviour* AddPony(const std::string& name, Vector3 at) {
        // Children are added in the setup callback, so the parts belong to the pony by the time
        // Add returns.
        return Add<FourLeggedBehaviour>(name, at, {3, 2}, [&](FourLeggedBehaviour* pony) {
            // The box is 2 high and centred on its object, so moving it up by 1 makes it reach
            // from 0 to 2 and puts the feet at the origin.
            pony->GetSceneObject()->GetComponent<engine::BoxCollider2D>()->SetOffset({0, 1});
            engine::SceneObject* rig = Make("Rig", pony->GetTransform());
            auto* animator = rig->AddComponent<engine::Animator>();
            auto controller = engine::AnimatorController::Create("pony");
            for (const char* s : {"Idle", "exercise_1", "Eat", "AfterSitting"}) controller->AddState(s, 1, true);
            animator->controller = controller;
            pony->animator = animator;
            // At y = 2 the seat lies along the upper edge of the body box.
            auto* seat = MakeEntity<FourLeggedBackSeat>("BackSeat", pony->GetTransform(), {0, 2, 0}, {1, 0.5f});
            seat->AnimStateAfterSitting = "AfterSitting";
            // Just inside the upper right corner of the body, which is at 1.5, 2.
            auto* mouth = MakeEntity<FourLeggedMouth>("Mouth", pony->GetTransform(), {1.4f, 1.8f, 0}, {0.4f, 0.4f});
            mouth->AnimStateOnEating = "Eat";
            mouth->eatingAnimation = Make("Chewing", mouth->GetTransform());
            pony->SetGUID("guid-" + name);
        });
    }
    static FourLeggedBackSeat* Seat(FourLeggedBehaviour* pony) {
        return pony->GetSceneObject()->GetComponentInChildren<FourLeggedBackSeat>();
    }
    static FourLeggedMouth* MouthOf(FourLeggedBehaviour* pony) {
        return pony->GetSceneObject()->GetComponentInChildren<FourLeggedMouth>();
    }
    // Looks at layer 0 for the state being played now, so it can be asked right after a call, with
    // no frame in between.
    static bool Plays(FourLeggedBehaviour* pony, const char* state) {
        return pony->animator->GetCurrentStateInfo(0).IsName(state);
    }
    BabyCharacterBehaviour* AddBaby(const std::string& name, Vector3 at) {
        // Built as a character, with a mouth the baby must not take as a part.
        auto* baby = Add<BabyCharacterBehaviour>(name, at, {1, 1}, [&](BabyCharacterBehaviour* b) {
            Make("Rig", b->GetTransform())->AddComponent<engine::Animator>();
            engine::SceneObject* states = Make("States", b->GetTransform());
            // The same five names, in the same order, that a character lists as its states.
            for (const char* s : {"Stand", "Sit", "Sleep", "Trampoline", "Sit-Lady"})
                Make(s, states->GetTransform())->AddComponent<chartest::CountingState>();
            b->GetSceneObject()->AddComponent<StateManager>();
            MakeEntity<CharacterMouth>("Mouth", b->GetTransform(), {0, 0.8f, 0});
        });
        return baby;
    }
    // A plain 1 x 1 cup posing as another kind of thing. The kind is set during setup, so it is in
    // place before the tests use the cup.
    droptest::Cup* Thing(const std::string& name, Vector3 at, int kind) {
        return Add<droptest::Cup>(name, at, {1, 1}, [&](droptest::Cup* cup) { cup->kind = kind; });
    }
    // A character with one right hand at (x, 1).
    CharacterHand* AddCharacterWithHand(const std::string& name, float x) {
        // Filled in by the callback through a reference; this relies on AddCharacter running the
        // callback before it returns.
        CharacterHand* hand = nullptr;
        AddCharacter(name, {x, 0, 0}, [&](CharacterBehaviour* c) {
            hand = MakeEntity<CharacterHand>("RightHand", c->GetTransform(), {0, 1, 0}, {0.6f, 0.6f});
        });
        return hand;
    }
};

// A baby keeps a character's states but has no parts, even though the helper gives it a mouth. Its
// filter says what it may be dropped on, and its own refusals come on top of that.
TEST_F(CreaturesTest, ABabyIsASmallCharacterWithoutPartsThatABedRefusesAndAHandTakes) {
    BabyCharacterBehaviour* baby = AddBaby("baby", {0, 0, 0});
    EXPECT_EQ(baby->id, ID::BABY_CHARACTER);
    EXPECT_THAT(baby->parts, IsEmpty()) << "no hands, no mouth";
    EXPECT_EQ(baby->CurrentStateName(), "Stand");
    EXPECT_TRUE(baby->ToJSON(engine::Json())["parts"].empty());
    const std::vector<int> twelve{ID::CHARACTER_PALETTE, ID::WALL, ID::GROUND, ID::CHAIR, ID::BED, ID::TRAMPOLINE,
                                  ID::SLIDE, ID::BOUNDARIES, ID::CHARACTER_SCAN_MACHINE, ID::COUNTER_SURFACE,
                                  ID::CHARACTER_HAND, ID::GAP};
    for (int kind : twelve) EXPECT_TRUE(baby->onReleaseFilter.IsMatch(kind)) << kind;
    // Places that a baby must not be dropped on, checked so that the filter is not simply letting
    // everything through.
    for (int kind : {ID::FOUR_LEGGED_BACKSEAT, ID::CHARACTER_SPAWNER, ID::PORTAL, ID::TRASH, ID::LUGGAGECARRIER})
        EXPECT_FALSE(baby->onReleaseFilter.IsMatch(kind)) << kind;

    auto* bed = Add<IEBed>("bed", {0, 0, 0}, {3, 1});
    // The filter above does let beds through, and the baby still refuses this one: passing the
    // filter does not mean being taken.
    EXPECT_FALSE(baby->OnHandleInteractor(bed));
    EXPECT_EQ(baby->CurrentStateName(), "Stand");

    CharacterHand* hand = AddCharacterWithHand("mum", 5);
    EXPECT_TRUE(baby->OnHandleInteractor(hand));
    EXPECT_EQ(hand->Held(), baby);
    // Being held does not change its state; it goes on standing in the hand.
    EXPECT_EQ(baby->CurrentStateName(), "Stand");
}

// The naked character is checked from the outfit's side, the pet by letting it go over a chair and
// then over a hand.
TEST_F(CreaturesTest, ANakedCharacterRefusesEveryOutfitAndAPetOnlyGoesIntoAHand) {
    auto* naked = Add<NakedCharacterBehaviour>("naked", {0, 0, 0}, {1, 2});
    EXPECT_EQ(naked->id, ID::CHARACTER);
    for (int outfit : {ID::BODY_WEAR, ID::BABY_BODY_WEAR})
        EXPECT_FALSE(naked->OnHandleInteractee(Thing("outfit", {0, 1, 0}, outfit)));

    auto* chair = Add<IOChair>("chair", {10, 0, 0}, {1, 1});
    // Placed so that it overlaps the chair. If the fall to the floor happened with no chair near,
    // it would say nothing about the filter.
    auto* pet = Add<PetBehaviour>("pet", {10, 0.5f, 0}, {0.5f, 0.5f});
    EXPECT_EQ(pet->id, ID::PET);
    EXPECT_TRUE(pet->onReleaseFilter.IsMatch(ID::CHARACTER_HAND));
    EXPECT_FALSE(pet->onReleaseFilter.IsMatch(ID::CHAIR));
    pet->OnReleased();
    EXPECT_EQ(GroundTook("pet"), 1) << "over a chair it falls to the floor";
    EXPECT_EQ(chair->Child(), nullptr);

    CharacterHand* hand = AddCharacterWithHand("dad", 20);
    // Right on the hand, which sits 1 above the feet of a character at x = 20.
    pet->SetPosition({20, 1, 0});
    pet->OnReleased();
    EXPECT_EQ(hand->Held(), pet);
}

// The trick comes 1.5 s after the press. Lifting the finger does not stop the timer, but dragging
// does, and a new press starts it over.
TEST_F(CreaturesTest, AFingerHeldStillMakesTheCreaturePlayItsTrickOnceADragCancelsIt) {
    struct Case {
        const char* name;
        std::function<void(FourLeggedBehaviour*)> touch;
        bool trick;
    };
    // Presses, holds, drags one unit if asked, and lifts the finger where it ended, so that the
    // lift adds no movement of its own.
    auto press = [this](FourLeggedBehaviour* pony, float holdFor, bool drag) {
        Vector2 at{pony->Position().x, 1};
        pony->OnPointerDown(at, 1);
        StepSeconds(holdFor);
        if (drag) pony->OnPointerDrag({at.x + 1, 1}, 1);
        pony->OnPointerUp({at.x + (drag ? 1.0f : 0.0f), 1}, 1);
    };
    // Held for 1.6 s the trick plays. Dragged at 1 s it must not, even after another second, well
    // past 1.5. The short tap has used 0.1 + 1.3 = 1.4 s at the first look and 1.6 s at the
    // second.
    const Case cases[] = {
        {"held still 1.6 s", [&](FourLeggedBehaviour* p) { press(p, 1.6f, false); }, true},
        {"dragged at 1 s", [&](FourLeggedBehaviour* p) { press(p, 1.0f, true); StepSeconds(1); }, false},
        {"a short tap", [&](FourLeggedBehaviour* p) {
             press(p, 0.1f, false);
             StepSeconds(1.3f);
             EXPECT_FALSE(Plays(p, "exercise_1")) << "not before 1.5 s";
             StepSeconds(0.2f);
         }, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FourLeggedBehaviour* pony = AddPony(std::string("pony-") + c.name, {x += 10, 0, 0});
        c.touch(pony);
        EXPECT_EQ(Plays(pony, "exercise_1"), c.trick);
    }

    // Presses at 0 s and 1 s. A timer left from the first would fire at 1.5 s and the new one at
    // 2.5 s, which would make two tricks.
    FourLeggedBehaviour* pony = AddPony("pony-twice", {x += 10, 0, 0});
    int tricks = 0;
    pony->OnPointerDown({x, 1}, 1);
    pony->OnPointerUp({x, 1}, 1);
    StepSeconds(1);
    pony->OnPointerDown({x, 1}, 1);
    pony->OnPointerUp({x, 1}, 1);
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        if (Plays(pony, "exercise_1")) {
            ++tricks;
            // Back to "Idle" at once, so one trick is counted for a single frame and a second one
            // would be counted again.
            pony->animator->Play("Idle");
        }
    }
    EXPECT_EQ(tricks, 1) << "a second press starts the timer afresh";
}

// The same rule of the feet as for a character, except that the pony stops toy cars, which a
// character lets pass.
TEST_F(CreaturesTest, TheCreatureBlocksThingsAndToyCarsButNotCharactersAndIdlesOnAChair) {
    FourLeggedBehaviour* pony = AddPony("pony", {0, 0, 0});
    EXPECT_EQ(pony->id, ID::FOUR_LEGGED);
    // The back seat and the mouth; the rig is a child as well but is no part.
    EXPECT_EQ(pony->parts.size(), 2u);
    EXPECT_EQ(Seat(pony)->id, ID::FOUR_LEGGED_BACKSEAT);
    EXPECT_EQ(MouthOf(pony)->id, ID::FOUR_LEGGED_MOUTH);
    for (int kind : {ID::CHARACTER_PALETTE, ID::WALL, ID::GROUND, ID::BOUNDARIES, ID::COUNTER_SURFACE, ID::GAP})
        EXPECT_TRUE(pony->onReleaseFilter.IsMatch(kind)) << kind;
    // A chair is not something the pony can be dropped on, yet it answers true when a chair is
    // offered to it directly, further down.
    EXPECT_FALSE(pony->onReleaseFilter.IsMatch(ID::CHAIR));
    struct Case {
        const char* name;
        int kind;
        float y;
        bool blocked;
    };
    const Case cases[] = {
        {"a thing above its feet", ID::SIMPLE, 3, true},
        {"a toy car", ID::TOYCAR, 3, true},
        {"a character", ID::CHARACTER, 3, false},
        {"a thing below its feet", ID::SIMPLE, -2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        droptest::Cup* thing = Thing("thing", {0, c.y, 0}, c.kind);
        EXPECT_EQ(pony->OnObstructInteractee(thing), c.blocked);
        StepSeconds(2);
        // The pony's feet are at 0, so a stopped thing rests with its lower edge at -0.1; one that
        // passes keeps its height.
        if (c.blocked) EXPECT_NEAR(thing->Bottom(), pony->Bottom() - 0.1f, 1e-4f);
        else EXPECT_FLOAT_EQ(thing->Position().y, c.y);
    }
    auto* chair = AddScripted("chair", ID::CHAIR, {0, 0, 0});
    chair->takes = true;
    EXPECT_TRUE(pony->OnHandleInteractor(chair));
    EXPECT_TRUE(Plays(pony, "Idle"));

    clips.insert("character pick up");
    clips.insert("character drop");
    // The history is not cleared here, so the length before the calls is what shows that nothing
    // was added.
    size_t before = Played().size();
    pony->PlayPickSound();
    pony->PlayGroundHitSound();
    EXPECT_EQ(Played().size(), before) << "no clip of those keys loaded in this scene yet";
    // Asking for the key once loads it in this scene, and from then on the pony's pick-up sound
    // can be heard.
    sound->GetAudioKey("character pick up", "");
    pony->PlayPickSound();
    EXPECT_EQ(Played().back(), "character pick up");
}

// The seat turns away a baby, an object and a second rider. Its record is the rider's guid alone,
// from which another pony's seat can make and seat a rider.
TEST_F(CreaturesTest, TheBackSeatCarriesOneCharacterAndItsRecordSeatsTheRiderAgainAtOnce) {
    FourLeggedBehaviour* pony = AddPony("pony", {0, 0, 0});
    FourLeggedBackSeat* seat = Seat(pony);
    BabyCharacterBehaviour* baby = AddBaby("baby", {0, 2, 0});
    EXPECT_FALSE(seat->OnHandleInteractee(baby)) << "a baby";
    EXPECT_FALSE(seat->OnHandleInteractee(AddCup("cup", {0, 2, 0}))) << "an object";
    CharacterBehaviour* rider = AddCharacter("rider", {0, 2.5f, 0});
    EXPECT_TRUE(rider->OnHandleInteractor(seat));
    EXPECT_EQ(rider->CurrentStateName(), "Sit");
    EXPECT_TRUE(Plays(pony, "AfterSitting"));
    // This one would be a fitting rider, so the refusal comes from the seat being occupied.
    EXPECT_FALSE(seat->OnHandleInteractee(AddCharacter("second", {0, 2.5f, 0}))) << "a second rider";
    // The rider was taken at 2.5, half a unit above the seat, and gets a second to settle to 0. A
    // restored rider, below, gets no such time.
    StepSeconds(1);
    EXPECT_NEAR(rider->LocalPosition().y, 0, 1e-4f);

    engine::Json record = seat->ToJSON(engine::Json());
    EXPECT_EQ(record, (engine::Json{{"child", "guid-rider"}}));
    // Picking the rider up frees the seat, and a free seat writes null.
    rider->OnSelected();
    EXPECT_EQ(seat->Rider(), nullptr);
    EXPECT_TRUE(seat->ToJSON(engine::Json()).is_null());

    // Must be registered before the record is read, since the rider is made from the template
    // found under this guid.
    assets.byGuid["guid-rider"] = Template<CharacterBehaviour>("Rider", "guid-rider");
    FourLeggedBehaviour* other = AddPony("other", {10, 0, 0});
    Seat(other)->FromJSON(record);
    IObject* back = Seat(other)->Rider();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetSceneObject()->Name(), "Rider");
    // No frame has run since FromJSON, so the rider was put in place directly and did not slide
    // there.
    EXPECT_EQ(back->LocalPosition(), Vector3(0, 0, 0)) << "at once";
    Seat(other)->FromJSON(engine::Json{{"child", ""}});
    EXPECT_EQ(Seat(other)->Rider(), back);
}

// Food is taken and a cup is not. While the pony chews, the extra object is shown, and it must be
// hidden again once the food is gone.
TEST_F(CreaturesTest, TheCreaturesMouthEatsAnyFoodAndPlaysItsEatingState) {
    clips.insert("eating");
    FourLeggedBehaviour* pony = AddPony("pony", {0, 0, 0});
    FourLeggedMouth* mouth = MouthOf(pony);
    EXPECT_FALSE(mouth->eatingAnimation->ActiveSelf());
    EXPECT_FALSE(mouth->OnHandleInteractee(AddCup("cup", {1.4f, 1.8f, 0})));
    // Not respawnable, so that eating it destroys it instead of bringing it back.
    auto* carrot = Add<IOEatable>("carrot", {1.4f, 1.8f, 0}, {0.5f, 0.5f}, [](IOEatable* f) { f->respawnable = false; });
    // The raw pointer must not be used once the carrot is destroyed. The Ref can still be asked
    // then, and turns false.
    engine::Ref<IOEatable> food(carrot);
    EXPECT_TRUE(mouth->OnHandleInteractee(carrot));
    EXPECT_TRUE(Plays(pony, "Eat"));
    EXPECT_THAT(Played(), testing::ElementsAre("eating"));
    EXPECT_TRUE(mouth->eatingAnimation->ActiveSelf());
    StepSeconds(1.1f);
    EXPECT_FALSE(mouth->eatingAnimation->ActiveSelf());
    EXPECT_FALSE(food);
}

// Placing only sets the position; the release comes later, when hands placed in the same go are
// there to take the pet.
TEST_F(CreaturesTest, APlacedPetIsLetGoAFrameLaterSoOneSavedInAHandIsHeldAgain) {
    CharacterHand* hand = AddCharacterWithHand("mum", 0);
    auto* pet = Add<PetBehaviour>("pet", {30, 0, 0}, {0.5f, 0.5f});
    // The very spot of the hand, 1 above the origin, so the pet overlaps it as soon as it is
    // placed.
    pet->PlaceInsideScene(engine::Json{{"pos_x", "0"}, {"pos_y", "1"}, {"pos_z", "0"}});
    // Checked before any frame runs: a release made at once would already have put it in the hand.
    EXPECT_EQ(hand->Held(), nullptr);
    Step(2);
    EXPECT_EQ(hand->Held(), pet);

    CharacterHand* other = AddCharacterWithHand("dad", 5);
    BabyCharacterBehaviour* baby = AddBaby("baby", {40, 0, 0});
    // The baby's record also carries a state, and restoring "Stand" must not keep the hand from
    // taking it.
    baby->PlaceInsideScene(engine::Json{{"pos_x", "5"}, {"pos_y", "1"}, {"pos_z", "0"}, {"CharacterState", {{"name", "Stand"}}}});
    Step(2);
    EXPECT_EQ(other->Held(), baby) << "a standing baby too";

    auto* chair = Add<IOChair>("chair", {10, 0, 0}, {1, 1});
    auto* seated = Add<PetBehaviour>("seated", {10, 0.5f, 0}, {0.5f, 0.5f});
    // Offered to the chair directly, which goes round the pet's own filter; let go over a chair,
    // it would fall to the floor.
    ASSERT_TRUE(chair->OnHandleInteractee(seated));
    EXPECT_TRUE(chair->ToJSON(engine::Json()).is_null()) << "a seat keeps no palette object in its record";
}

} // namespace
