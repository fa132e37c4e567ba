// The character: what a bed, a seat, a trampoline, a slide and the ground make of it, what it does to
// things released over it, picking up and dragging, taps, its record and its states' records.
#include "CharacterScene.h"
#include "support/CommaLocale.h"

#include "objects/seats/IEBed.h"
#include "objects/seats/IOChair.h"
#include "objects/seats/IOToilet.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Json.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/AnalyticsService.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using chartest::CharacterScene;
using testsupport::CommaLocale;

// A part that keeps the record it was given and writes one only when told.
class RecordingPart : public CharacterPart {
    ENGINE_COMPONENT(RecordingPart, CharacterPart)
public:
    // Posing as a hand gives the character a part to hand entries to and collect them from,
    // without a real hand's behaviour.
    void Init() override { id = ID::CHARACTER_HAND; }
    // The node is kept as it came, so a part that got an entry can be told from one that did not:
    // the latter's "given" stays null.
    void FromJSON(const engine::Json& node) override { given = node; }
    // The node passed in is ignored. Until a test fills "writes" the answer is null, and the
    // character then leaves the part out of "parts".
    engine::Json ToJSON(engine::Json node) override { return writes; }
    engine::Json given;
    engine::Json writes;
};
ENGINE_REGISTER(RecordingPart)

class CharacterTest : public CharacterScene {
protected:
    // Rounds to thousandths so that positions reached through float arithmetic can be compared
    // with ==: 0.79996 becomes 0.8. Adding 0.0f turns a negative zero into a plain one.
    Vector3 Rounded(Vector3 v) {
        auto r = [](float f) { return std::round(f * 1000) / 1000 + 0.0f; };
        return {r(v.x), r(v.y), r(v.z)};
    }
};

// Each row starts a dance on a new character, offers it one taker and checks the answer, the
// state, the triggers, the bed and whether the dance was ended. Seats end the dance and play
// "Idle"; a bed, a trampoline, a slide and the ground change or keep the state but leave the
// dance's flag set.
TEST_F(CharacterTest, WhatTakesTheCharacterGivesItsState) {
    struct Case {
        const char* name;
        // A function rather than an object, because the taker has to be made inside the loop, at
        // the row's own place and after its character.
        std::function<IEntity*(Vector3)> taker;
        bool taken;
        const char* state;
        bool reset; // the special animation ended and "Idle" played
        // The exact list, in order, of what the animator was told since the last TakeTriggers; an
        // empty list means nothing at all.
        std::vector<std::string> triggers;
        bool inBed;
    };
    // Makes a taker factory for things that need no real class. The inner lambda holds kind and
    // takes by value, as it is called long after the outer one has returned.
    auto scripted = [this](int kind, bool takes) {
        return [this, kind, takes](Vector3 at) -> IEntity* {
            droptest::Scripted* s = AddScripted("taker", kind, at);
            s->takes = takes;
            return s;
        };
    };
    const Case cases[] = {
        {"bed", [this](Vector3 at) -> IEntity* {
             // The bed's orientation picks the trigger: set to the right it gives "sleep-right",
             // while a bed left as it is made gives "sleep-left", as the sleep shape test below
             // expects.
             return Add<IEBed>("bed", at, {3, 1}, [](IEBed* b) { b->rightOriented = true; });
         }, true, "Sleep", false, {"sleep-right"}, true},
        {"chair", [this](Vector3 at) -> IEntity* { return Add<IOChair>("chair", at); }, true, "Sit-Lady", true,
         {"sit-lady"}, false},
        {"toilet", [this](Vector3 at) -> IEntity* { return Add<IOToilet>("toilet", at); }, true, "Sit-Lady", true,
         {"sit-lady"}, false},
        {"trampoline", scripted(ID::TRAMPOLINE, true), true, "Trampoline", false, {}, false},
        {"four-legged back seat", scripted(ID::FOUR_LEGGED_BACKSEAT, true), true, "Sit", true, {"sit"}, false},
        {"slide", scripted(ID::SLIDE, true), true, "Sit", false, {"sit"}, false},
        {"the ground", scripted(ID::GROUND, true), true, "Stand", false, {}, false},
        {"a refusing seat", scripted(ID::CHAIR, false), false, "Stand", false, {}, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten units between rows keep a character away from the takers of the rows before it.
        x += 10;
        CharacterBehaviour* character = AddCharacter(std::string("character-") + c.name, {x, 0, 0});
        IEntity* taker = c.taker({x, 0, 0});
        // The dance must be running before the taker comes, or there would be no special animation
        // whose end could be seen.
        Current(character)->SetAnimation("Dance_Hop");
        // Throws away the triggers fired so far, so that the list read below holds just what the
        // taker caused.
        TakeTriggers(character);
        EXPECT_EQ(character->OnHandleInteractor(taker), c.taken);
        EXPECT_EQ(character->CurrentStateName(), c.state);
        EXPECT_EQ(TakeTriggers(character), c.triggers);
        EXPECT_EQ(character->currentBed(), c.inBed ? taker : nullptr);
        // State 0 is "Stand", where the dance was started. Its flag is read there and not from the
        // current state, which may by now be "Sit" or "Sleep".
        auto* stand = dynamic_cast<CharacterState*>(character->stateManager->GetState(0));
        EXPECT_EQ(stand->IsDoingSpecialAnimation, !c.reset);
        EXPECT_EQ(Playing(character, "Idle"), c.reset);
    }
}

// The character answers true when it stops a released thing, which then comes to rest at its feet.
// With false it must leave the thing alone, whether because of the thing's kind, its height or the
// palette.
TEST_F(CharacterTest, AThingReleasedOverItLandsAtItsFeetUnlessItPasses) {
    struct Case {
        const char* name;
        int kind;
        float thingY; // the thing's centre; the character's feet are at 0
        bool inPalette;
        bool blocked;
    };
    const Case cases[] = {
        {"an apple above its feet", ID::SIMPLE, 3, false, true},
        {"a toy car", ID::TOYCAR, 3, false, false},
        {"a character", ID::CHARACTER, 3, false, false},
        {"a thing below its feet", ID::SIMPLE, -1, false, false},
        {"anything while it is in the palette", ID::SIMPLE, 3, true, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 10;
        CharacterBehaviour* character = AddCharacter(std::string("character-") + c.name, {x, 0, 0});
        character->inPalette = c.inPalette;
        // The kind is set in the setup callback, so one cup class can stand in for an apple, a car
        // or a character.
        droptest::Cup* thing = Add<droptest::Cup>("thing", {x, c.thingY, 0}, {1, 1},
                                                  [&](droptest::Cup* cup) { cup->kind = c.kind; });
        EXPECT_EQ(character->OnObstructInteractee(thing), c.blocked);
        // Two seconds let a blocked thing finish its way down. For the others the same wait shows
        // that nothing moves them later.
        StepSeconds(2);
        if (!c.blocked) {
            EXPECT_FLOAT_EQ(thing->Position().y, c.thingY);
            continue;
        }
        // The feet are at 0, so the thing's lower edge ends at -0.1, a little in front of the
        // character and not level with it.
        EXPECT_NEAR(thing->Bottom(), character->Bottom() - 0.1f, 1e-4f);
        // Depth goes with height: z is the ground's order for that same -0.1, not the z the thing
        // was released at.
        EXPECT_FLOAT_EQ(thing->Position().z, ground->GetZOrder(character->Bottom() - 0.1f));
    }
}

// The first half picks characters up out of several states; the second drags one standing
// character and watches the picker.
TEST_F(CharacterTest, PickedUpItStandsAgainAndDraggingRightOrUpClosesThePicker) {
    EnterPlayMode();
    struct Case {
        const char* from;
        // States entered because of OnSelected. A character that already stands enters nothing, so
        // "Stand" is not entered a second time.
        std::vector<std::string> entered;
    };
    const Case cases[] = {{"Sit", {"Stand"}}, {"Sit-Lady", {"Stand"}}, {"Sleep", {"Stand"}}, {"Stand", {}}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        x += 10;
        std::string name = std::string("from-") + c.from;
        CharacterBehaviour* character = AddCharacter(name, {x, 0, 0});
        // Going into the starting state may itself write entries and fire triggers. Both lists are
        // emptied next, before the pick-up is measured.
        character->SwitchState(c.from);
        TakeEntries(name);
        TakeTriggers(character);
        character->OnSelected();
        EXPECT_EQ(character->CurrentStateName(), "Stand");
        EXPECT_EQ(TakeEntries(name), c.entered);
        std::vector<std::string> triggers = TakeTriggers(character);
        if (c.entered.empty()) {
            EXPECT_THAT(triggers, IsEmpty());
        } else {
            // Standing up fires one idle trigger, and either of the two is right, so the check
            // accepts both but not the pair together.
            EXPECT_TRUE(triggers == std::vector<std::string>{"idle"} || triggers == std::vector<std::string>{"idle2"});
        }
    }

    struct Drag {
        Vector2 step;
        bool hides;
    };
    CharacterBehaviour* character = AddCharacter("dragged", {60, 0, 0});
    // Rows share one character. A step of 0.2 to the right hides the picker; 0.2 to the left, or
    // 0.1 both right and up, leaves it showing.
    for (const Drag& d : {Drag{{0.2f, 0}, true}, Drag{{-0.2f, 0}, false}, Drag{{0.1f, 0.1f}, false}}) {
        SCOPED_TRACE(testing::Message() << d.step.x << ", " << d.step.y);
        // Shown again and its count cleared for each step, since the first step has already hidden
        // it.
        picker->showing = true;
        picker->hides = 0;
        character->OnMoved(d.step);
        EXPECT_EQ(picker->hides, d.hides ? 1 : 0);
        // The step is kept in "move" with z at 0, whether or not the picker was hidden.
        EXPECT_EQ(character->move, (Vector3{d.step.x, d.step.y, 0}));
    }
}

// The name of the object decides which class of state it gets: "Sleep" gives the sleep state,
// "Sit" the general one.
TEST_F(CharacterTest, ItNamesItsStatesAndMakesTheSleepStateForAnObjectNamedSleep) {
    CharacterBehaviour* character = AddCharacter("named", {0, 0, 0});
    // Vectors are compared in order, so moving a state within the list fails here as well. "Stand"
    // comes first, which is what makes it state 0.
    EXPECT_EQ(character->GetStates(), (std::vector<std::string>{"Stand", "Sit", "Sleep", "Trampoline", "Sit-Lady"}));
    EXPECT_NE(dynamic_cast<CharacterStateSleep*>(character->AddStateComponent(Make("Sleep"))), nullptr);
    IState* other = character->AddStateComponent(Make("Sit"));
    EXPECT_NE(dynamic_cast<CharacterState*>(other), nullptr);
    // The cast to CharacterState would pass for a sleep state too if that derives from it, so a
    // second cast rules the sleep state out.
    EXPECT_EQ(dynamic_cast<CharacterStateSleep*>(other), nullptr);
    EXPECT_NE(ICharacter::Of(character->GetSceneObject()), nullptr) << "a character to the core";
}

// Two ways out of sleep are tried, being picked up and being registered again. After either the
// character must no longer point at the bed.
TEST_F(CharacterTest, ABedIsForgottenOnceTheCharacterLeavesSleep) {
    CharacterBehaviour* character = AddCharacter("sleeper", {0, 0, 0});
    auto* bed = Add<IEBed>("bed", {0, 0, 0}, {3, 1});
    ASSERT_TRUE(character->OnHandleInteractor(bed));
    ASSERT_EQ(character->currentBed(), bed);
    character->OnSelected();
    EXPECT_EQ(character->currentBed(), nullptr);

    // The same bed is used again, so this also shows that the pick-up above left it free to take a
    // sleeper.
    ASSERT_TRUE(character->OnHandleInteractor(bed));
    // Taking the system away and giving it back registers the character anew, with no pick-up in
    // between to clear the bed.
    character->SetISystem(nullptr);
    character->SetISystem(system); // registered again: standing afresh
    EXPECT_EQ(character->CurrentStateName(), "Stand");
    EXPECT_EQ(character->currentBed(), nullptr);
}

// The touch box has to follow the pose, or taps and drags would hit where the character no longer
// is. It changes on entering sleep and must return to the standing size and offset afterwards.
TEST_F(CharacterTest, SleepingItHasTheSleepShapeAndWakingItsStandingShape) {
    CharacterBehaviour* character = AddCharacter("sleeper", {0, 0, 0});
    // Size and offset are read from the box type, so the cast has to succeed before the rest makes
    // sense; the assertion below stops the test if it does not.
    auto* touch = dynamic_cast<engine::BoxCollider2D*>(character->TouchCollider());
    ASSERT_TRUE(touch);
    TakeTriggers(character);
    ASSERT_TRUE(character->OnHandleInteractor(Add<IEBed>("bed", {0, 0, 0}, {3, 1})));
    EXPECT_EQ(touch->size, CharacterStateSleep::kSize);
    EXPECT_EQ(touch->offset, CharacterStateSleep::kOffset);
    EXPECT_THAT(TakeTriggers(character), ElementsAre("sleep-left"));
    character->OnSelected();
    EXPECT_EQ(touch->size, kStandSize);
    EXPECT_EQ(touch->offset, kStandOffset);
}

// Being consumed and opening the picker are separate things: a seated character or one in the
// palette takes the tap and shows nothing. In create mode the tap is not consumed at all.
TEST_F(CharacterTest, ATapOpensThePickerOnlyForAStandingCharacterInTheScene) {
    struct Case {
        const char* name;
        const char* state;
        bool inPalette;
        bool pickerOpen;
        bool createMode;
        bool consumed;
        int shows;
        int hides;
        // An analytics event goes out just when the tap opens the picker, not when it closes it.
        bool event;
    };
    const Case cases[] = {
        {"standing", "Stand", false, false, false, true, 1, 0, true},
        {"seated", "Sit-Lady", false, false, false, true, 0, 0, false},
        {"in the palette", "Stand", true, false, false, true, 0, 0, false},
        {"with the picker open", "Stand", false, true, false, true, 0, 1, false},
        {"in create mode", "Stand", false, false, true, false, 0, 0, false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 10;
        // The mode is set anew for every row, before its character is made, so no row depends on
        // the one before it.
        if (c.createMode) EnterCreateMode();
        else EnterPlayMode();
        CharacterBehaviour* character = AddCharacter(std::string("tapped-") + c.name, {x, 0, 0});
        character->SwitchState(c.state);
        character->inPalette = c.inPalette;
        // The picker is shared by all rows. Its counts are cleared so that 1 means one call caused
        // by this tap.
        picker->shows = picker->hides = 0;
        picker->showing = c.pickerOpen;
        // The event history is shared too, and the whole list is compared below, so older events
        // have to go first.
        engine::AnalyticsService::Clear();
        EXPECT_EQ(character->OnTap({x, 1}, 0), c.consumed);
        EXPECT_EQ(picker->shows, c.shows);
        EXPECT_EQ(picker->hides, c.hides);
        // The id in the event is the character's guid. For the row "standing" the object is
        // "tapped-standing" and the id "guid-tapped-standing".
        std::vector<std::string> expected;
        if (c.event)
            expected.push_back("Animation_selector_triggered scene_id=LivingRoom character_id=guid-" +
                               character->GetSceneObject()->Name());
        EXPECT_EQ(Events(), expected);
    }
}

// Opening the picker leaves a callback in it, and calling that callback plays the part of the
// player's choice.
TEST_F(CharacterTest, ThePickersChoiceRunsAsASpecialAnimationUntilAnIdleIsChosen) {
    EnterPlayMode();
    CharacterBehaviour* character = AddCharacter("dancer", {0, 0, 0});
    character->OnTap({0, 1}, 0);
    // Without a callback there is nothing to call below, so the test stops here.
    ASSERT_TRUE(picker->chosen);
    picker->chosen("Dance_Hop");
    EXPECT_TRUE(Playing(character, "Dance_Hop"));
    EXPECT_TRUE(Current(character)->IsDoingSpecialAnimation);
    // The record names the animation while a special one runs. Once "Idle" is chosen the key must
    // be gone again, not merely changed to "Idle".
    EXPECT_EQ(Current(character)->ToJSON(), (engine::Json{{"name", "Stand"}, {"animation", "Dance_Hop"}}));
    picker->chosen("Idle");
    EXPECT_TRUE(Playing(character, "Idle"));
    EXPECT_FALSE(Current(character)->IsDoingSpecialAnimation);
    EXPECT_EQ(Current(character)->ToJSON(), (engine::Json{{"name", "Stand"}}));
}

// Each row puts a standing character somewhere and compares the whole record, so a key too many
// fails just as a missing one does.
TEST_F(CharacterTest, StateRecordsNameTheSeatAndTheBed) {
    struct Case {
        const char* name;
        std::function<void(CharacterBehaviour*, Vector3)> place;
        engine::Json record;
    };
    const Case cases[] = {
        {"standing", [](CharacterBehaviour*, Vector3) {}, {{"name", "Stand"}}},
        {"on a chair", [this](CharacterBehaviour* c, Vector3 at) {
             auto* chair = Add<IOChair>("chair", at);
             chair->SetGUID("chair-guid");
             // An ASSERT inside a lambda returns from the lambda alone. The loop goes on and
             // compares the record even when the seat did not take the character.
             ASSERT_TRUE(c->OnHandleInteractor(chair));
         }, {{"name", "Sit-Lady"}, {"chair", "chair-guid"}}},
        {"in a right-facing bed", [this](CharacterBehaviour* c, Vector3 at) {
             auto* bed = Add<IEBed>("bed", at, {3, 1}, [](IEBed* b) { b->rightOriented = true; });
             bed->SetGUID("bed-guid");
             ASSERT_TRUE(c->OnHandleInteractor(bed));
         }, {{"name", "Sleep"}, {"bed", "bed-guid"}, {"orientation", "sleep-right"}}},
        {"in a left-facing bed", [this](CharacterBehaviour* c, Vector3 at) {
             auto* bed = Add<IEBed>("bed", at, {3, 1});
             bed->SetGUID("left-bed");
             ASSERT_TRUE(c->OnHandleInteractor(bed));
         }, {{"name", "Sleep"}, {"bed", "left-bed"}, {"orientation", "sleep-left"}}},
        {"on a trampoline", [this](CharacterBehaviour* c, Vector3 at) {
             // The state is switched by hand here, and the record has the state's name and nothing
             // about the trampoline.
             AddScripted("trampoline", ID::TRAMPOLINE, at)->takes = true;
             c->SwitchState("Trampoline");
         }, {{"name", "Trampoline"}}},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 10;
        CharacterBehaviour* character = AddCharacter(std::string("saved-") + c.name, {x, 0, 0});
        c.place(character, {x, 0, 0});
        EXPECT_EQ(Current(character)->ToJSON(), c.record);
    }
}

// A seat named in a record is taken only if it can be found and accepts the character. Otherwise
// the character must end up standing, not seated in the air.
TEST_F(CharacterTest, ARestoredStateSeatsTheCharacterOnTheSeatItNamesOrLeavesItStanding) {
    struct Case {
        const char* name;
        engine::Json record;
        // Puts a cup on the chair before the restore, which makes the chair refuse the character.
        bool chairTaken;
        const char* state;
        bool seated;
        // Whether the ground took the character. That is expected when the chair was found but
        // refused it; with no chair to be found it just stays standing, with no release.
        bool released;
    };
    const Case cases[] = {
        {"the chair overlaps it", {{"name", "Sit-Lady"}, {"chair", "chair-guid"}}, false, "Sit-Lady", true, false},
        {"the chair is gone", {{"name", "Sit-Lady"}, {"chair", "gone-guid"}}, false, "Stand", false, false},
        {"an empty bed", {{"name", "Sleep"}, {"bed", ""}}, false, "Stand", false, false},
        {"the chair refuses it", {{"name", "Sit-Lady"}, {"chair", "chair-guid"}}, true, "Stand", false, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        x += 10;
        // The chair is made before the character and at the same x, so that it is already there
        // when the record asks for it.
        auto* chair = Add<IOChair>("chair", {x, 0.5f, 0});
        chair->SetGUID("chair-guid");
        if (c.chairTaken) {
            ASSERT_TRUE(chair->OnHandleInteractee(AddCup("cup", {x, 0.5f, 0})));
        }
        std::string name = std::string("restored-") + c.name;
        CharacterBehaviour* character = AddCharacter(name, {x, 0, 0});
        // One frame runs and the journal is emptied afterwards, so a landing caused by the setup
        // is not counted as the release looked for below.
        Step();
        coretest::Journal().clear();
        Current(character)->FromJSON(c.record);
        EXPECT_EQ(character->CurrentStateName(), c.state);
        EXPECT_EQ(character->Parent() == chair, c.seated);
        EXPECT_EQ(GroundTook(name), c.released ? 1 : 0);
        StepSeconds(1);
        // A try at seating may lift the character to the depth used for dragging. After a second
        // it must have left that depth, in every row.
        EXPECT_NE(character->Position().z, InteractiveSystem::DRAG_Z_ORDER) << "left hanging in front of the scene";
    }
}

// Positions come in several forms, and a record that fits none of them puts the character at the
// origin instead of leaving it where it was.
TEST_F(CharacterTest, PlacedFromASceneStateRecord) {
    struct Case {
        const char* name;
        engine::Json record;
        Vector3 at;
    };
    // Six numbers are three coordinates cut in two at a decimal comma: 2 and 5 give 2.5, -1 and 75
    // give -1.75. Two numbers, or texts without pos_z, make no full position and give 0, 0, 0.
    const Case cases[] = {
        {"six halves", {{"pos", {2, 5, -1, 75, 0, 0}}}, {2.5f, -1.75f, 0}},
        {"two numbers", {{"pos", {1, 2}}}, {0, 0, 0}},
        {"three numbers", {{"pos", {1.5, -2, 0.25}}}, {1.5f, -2, 0.25f}},
        {"en-US texts", {{"pos_x", "3.5"}, {"pos_y", "-2"}, {"pos_z", "0"}}, {3.5f, -2, 0}},
        {"quoted texts", {{"pos_x", "\"1.25\""}, {"pos_y", "\"-3\""}, {"pos_z", "\"0.5\""}}, {1.25f, -3, 0.5f}},
        {"a missing coordinate", {{"pos_x", "3.5"}, {"pos_y", "-2"}}, {0, 0, 0}},
    };
    // Stays in force to the end of the test, so "3.5" has to be read with a point as its decimal
    // mark whatever the locale says.
    CommaLocale locale;
    system->CharScale = 0.8f;
    // It starts at 9, 9, which no row expects, and is then moved from row to row. A record that
    // was quietly skipped would show the place before it.
    CharacterBehaviour* character = AddCharacter("placed", {9, 9, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        character->PlaceInsideScene(c.record);
        EXPECT_EQ(Rounded(character->Position()), c.at);
    }
    // The scale is read after a second, when it should have settled at CharScale across and up,
    // with z still 1.
    StepSeconds(1);
    EXPECT_EQ(Rounded(character->LocalScale()), (Vector3{0.8f, 0.8f, 1}));
    // The last row left the character at the origin, hence the three "0" texts. The state's own
    // record is nested under "CharacterState".
    engine::Json state = character->GetSceneStateData(nullptr);
    EXPECT_EQ(state, (engine::Json{{"pos_x", "0"}, {"pos_y", "0"}, {"pos_z", "0"}, {"CharacterState", {{"name", "Stand"}}}}));
}

// Reading hands each part the entry under its object's name; writing gathers the entries back
// under the same names.
TEST_F(CharacterTest, TheRecordKeepsItsTextUnderAnyLocaleAndGivesThePartsTheirEntries) {
    CommaLocale locale;
    CharacterBehaviour* character = AddCharacter("Mum", {1.25f, -3, 0}, [this](CharacterBehaviour* c) {
        c->Category = "Grown-ups";
        Make("LeftHand", c->GetTransform())->AddComponent<engine::BoxCollider2D>();
        c->GetTransform()->Find("LeftHand")->GetSceneObject()->AddComponent<RecordingPart>();
        Make("RightHand", c->GetTransform())->AddComponent<engine::BoxCollider2D>();
        c->GetTransform()->Find("RightHand")->GetSceneObject()->AddComponent<RecordingPart>();
        // The record names LeftHand alone and is read after both hands have been built, so the
        // right one shows what a part without an entry gets.
        c->FromJSON({{"parts", {{"LeftHand", {{"child", {{"guid", "cup"}}}}}}}, {"skin", {{"hairHandler", 1}}}});
    });
    auto* left = character->GetTransform()->Find("LeftHand")->GetSceneObject()->GetComponent<RecordingPart>();
    auto* right = character->GetTransform()->Find("RightHand")->GetSceneObject()->GetComponent<RecordingPart>();
    EXPECT_EQ(left->given, (engine::Json{{"child", {{"guid", "cup"}}}}));
    EXPECT_TRUE(right->given.is_null());
    EXPECT_EQ(left->GetISystem(), system);

    // Compared as text, because the order of keys and the number form matter: 1.25 must come out
    // as 1.2500, with a point. "parts" is {} as neither hand has anything to write yet.
    engine::Json record = character->ToJSON(engine::Json());
    EXPECT_EQ(engine::json::Dump(record),
              R"x({"name":"Grown-ups/Mum","path":"","guid":"guid-Mum","pos":"(1.2500, -3.0000, 0.0000)",)x"
              R"x("rot":"(0.0000, 0.0000, 0.0000, 1.0000)","parts":{},)x"
              R"x("wearables":{"headWear":{"guid":"none"},"eyeWear":{"guid":"none"},"bodyWear":{"guid":"outfit-default"}},)x"
              R"x("skin":{"hairHandler":null,"bodyColorHandler":null,"mouthHandler":null,"eyeHandler":null,)x"
              R"x("noseHandler":null,"eyebrowHandler":null,"beardHandler":null}})x");
    // Now one hand has something to write. It appears under its object's name, and the silent one
    // still adds no key, not even a null.
    left->writes = {{"child", {{"guid", "cup"}}}};
    EXPECT_EQ(character->ToJSON(engine::Json())["parts"], (engine::Json{{"LeftHand", {{"child", {{"guid", "cup"}}}}}}));
}

// The same character is dragged to the right in both halves; the only change to the scene is the
// underwater setting.
TEST_F(CharacterTest, UnderwaterADraggedCharacterLeansThenStraightens) {
    system->SetIsUnderwaterScene(true);
    CharacterBehaviour* character = AddCharacter("swimmer", {0, 0, 0});
    // For a turn about z the quaternion's z is the sine of half the angle, so twice the arcsine,
    // in degrees, gives the angle back. A z of -0.0872 is about -10 degrees.
    auto angle = [&] { return std::asin(character->LocalRotation().z) * 2 * 57.2958f; };
    character->OnPointerDown({0, 1}, 3);
    // The finger moves half a unit a frame, to x = 10 at frame 20. A frame runs after each move,
    // so the lean has movement to build on.
    for (int frame = 1; frame <= 20; ++frame) {
        character->OnPointerDrag({0.5f * frame, 1}, 3);
        Step();
    }
    float lean = angle();
    // Negative angles turn clockwise, which is to the right on screen.
    EXPECT_LT(lean, -5) << "leans to the right, its head first";
    character->OnPointerUp({10, 1}, 3);
    StepSeconds(1);
    EXPECT_NEAR(angle(), 0, 0.5f);

    system->SetIsUnderwaterScene(false);
    // The first drag has moved the character, so the new press is placed by where it stands now.
    character->OnPointerDown(Vector2{character->Position().x, 1}, 4);
    for (int frame = 1; frame <= 20; ++frame) {
        // The finger is kept half a unit ahead of the character, so it goes on being pulled right
        // for all 20 frames.
        character->OnPointerDrag({character->Position().x + 0.5f, 1}, 4);
        Step();
    }
    EXPECT_NEAR(angle(), 0, 0.01f) << "on land it stays upright";
}

// One key has a clip and the other has none, and the history must hold the first alone: a missing
// clip leaves no entry.
TEST_F(CharacterTest, ItsSoundsPlayOnlyWhenTheirKeysHaveClips) {
    clips.insert("princess character pick up"); // "character drop" has none
    CharacterBehaviour* character = AddCharacter("noisy", {0, 0, 0});
    // The history is shared, so whatever was played while the character was being made is dropped
    // first.
    engine::AudioSystem::ClearHistory();
    character->PlayGroundHitSound();
    character->PlayPickSound();
    EXPECT_THAT(Played(), ElementsAre("princess character pick up"));
}

} // namespace
