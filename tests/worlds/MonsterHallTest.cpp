// The monster house's doors, music corner and presents as the child meets them: the tap door whose
// slots follow it, the magic door's butterfly, the cupboard doors, the mystery box, the gramophone and
// disc holder with their discs, the gift stands and instruments, the gift box and its key, the radio,
// and the holders' records that bring discs and instruments back.
#include "core/DropTestScene.h"
#include "worlds/AnimatedParts.h"

#include "worlds/themed/monster_house/HiddenMagical.h"
#include "worlds/themed/monster_house/IOAnimatedDoor.h"
#include "worlds/themed/monster_house/IOCupboardDoor.h"
#include "worlds/themed/monster_house/IOGiftBox.h"
#include "worlds/themed/monster_house/IOGifts.h"
#include "worlds/themed/monster_house/IOGramophone.h"
#include "worlds/themed/monster_house/IOMysteryBox.h"
#include "worlds/themed/monster_house/IORadio_MonsterHouse.h"

#include "engine/anim/AnimatorController.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using engine::Json;
using engine::Vector2;
using engine::Vector3;
using namespace MonsterHouse;

namespace {

using worldtest::Animated;
using worldtest::On;
using worldtest::Playing;

// Each name serves both as a key given to an object and as a clip the scene knows, so Count can
// look for the same text in Played.
const std::string kOpenClick = "cupboard open", kCloseClick = "cupboard close", kOpenClip = "gift open",
                  kCloseClip = "gift close";

// Fixture for doors, music and presents. Door builds things that need a polygon to touch, while
// Disc, Instrument and MakeSlot supply what goes in or on them. Log errors are gathered so that a
// test can check what was reported and how often.
class MonsterHallTest : public droptest::DropScene {
protected:
    void SetUp() override {
        DropScene::SetUp();
        // The literal is wrapped in std::string because the elements of a braced list in a for
        // loop must share one type.
        for (const std::string& clip : {kOpenClick, kCloseClick, kOpenClip, kCloseClip, IOAnimatedDoor::DefaultOpen,
                                        IOAnimatedDoor::DefaultClose, std::string("disk")})
            clips.insert(clip);
        // The sink holds a pointer to this fixture, so it must not outlive it; TearDown takes it
        // out before anything else.
        engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        engine::Log::SetSink(nullptr);
        DropScene::TearDown();
    }

    static std::vector<Vector2> Square(Vector2 size, Vector2 at = {}) {
        // The corners run counter-clockwise from the lower left. A size of 2 x 3 around the origin
        // gives (-1, -1.5), (1, -1.5), (1, 1.5) and (-1, 1.5).
        return {{at.x - size.x / 2, at.y - size.y / 2}, {at.x + size.x / 2, at.y - size.y / 2},
                {at.x + size.x / 2, at.y + size.y / 2}, {at.x - size.x / 2, at.y + size.y / 2}};
    }
    // An entity of class T whose touch collider is a polygon (the closed shape) and whose open shape,
    // when asked, is a polygon on an inactive child, wider to the right.
    template <typename T>
    T* Door(const std::string& name, Vector3 at, Vector2 size, const std::function<void(T*)>& before = nullptr,
            engine::PolygonCollider2D** open = nullptr) {
        engine::SceneObject* o = Make(name, room->GetTransform(), at);
        // The main box and the touch polygon start with the same outline, but they are separate
        // colliders and can be switched or reshaped one without the other.
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        Make("TouchCollider", o->GetTransform())->AddComponent<engine::PolygonCollider2D>()->SetPath(Square(size));
        engine::PolygonCollider2D* openShape = nullptr;
        if (open) {
            engine::SceneObject* holder = Make("OpenShape", o->GetTransform());
            holder->SetActive(false);
            openShape = holder->AddComponent<engine::PolygonCollider2D>();
            // Twice as wide and moved right by half the width, so the left edge stays put: a door
            // 2 wide covers -1 to 1 when shut and -1 to 3 when open. TouchWidth reads this as 2
            // and 4.
            openShape->SetPath(Square({size.x * 2, size.y}, {size.x / 2, 0}));
            *open = openShape;
        }
        // The component comes after its children, so they are there to be found. The open shape
        // has been handed out by this point too, which lets the callback assign it to the door.
        T* door = o->AddComponent<T>();
        if (before) before(door);
        door->SetISystem(system);
        return door;
    }
    static float TouchWidth(IObject* o) {
        // The cast gives null for a box, so this helper is meant for things built by Door, whose
        // touch collider is a polygon.
        auto* polygon = dynamic_cast<engine::PolygonCollider2D*>(o->TouchCollider());
        float lo = 1e9f, hi = -1e9f;
        // The span between the smallest and the largest x is measured in the polygon's own space,
        // so the door's place in the room does not matter.
        for (Vector2 p : polygon->GetPath()) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        return hi - lo;
    }
    int Count(const std::string& clip) const {
        // Counts the whole history of the test. Most callers therefore note the count beforehand
        // and compare the difference.
        auto played = Played();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    // A state object under parent, shown or hidden.
    engine::SceneObject* StateObject(const std::string& name, engine::Transform* parent, bool shown) {
        engine::SceneObject* s = Make(name, parent);
        s->SetActive(shown);
        return s;
    }
    // A slot holding one toy: the slot's own collider and the toy's three.
    struct Slot {
        // The slot and its toy are checked as a unit, since the door must switch the colliders of
        // both.
        engine::SceneObject* slot;
        IOSimple* toy;
        bool Touchable() const {
            return On(slot->GetComponent<engine::Collider2D>()) && On(toy->TouchCollider()) && On(toy->MainCollider()) &&
                   On(toy->InteracteeCollider());
        }
        // Not the opposite of Touchable: a slot with some colliders on and some off is neither, so
        // a half-switched slot fails whichever check is made.
        bool Untouchable() const {
            return !On(slot->GetComponent<engine::Collider2D>()) && !On(toy->TouchCollider()) && !On(toy->MainCollider()) &&
                   !On(toy->InteracteeCollider());
        }
    };
    Slot MakeSlot(const std::string& name, engine::Transform* door, float y) {
        engine::SceneObject* slot = Make(name, door, {0, y, -0.1f});
        slot->AddComponent<engine::BoxCollider2D>()->SetSize({1, 0.5f});
        // The toy is a child of the slot, and so goes wherever the slot goes and is found from it.
        return {slot, Add<IOSimple>(name + "Toy", {0, 0, -0.1f}, {0.3f, 0.3f}, nullptr, slot->GetTransform())};
    }
    // A disc template by guid, with its sprite.
    void DiscTemplate() {
        auto prefab = Template<IOGramophoneCD>("Disc", "guid-disc");
        // A disc changes the sorting order of its own sprite when it plays, so a disc rebuilt from
        // the template needs a renderer as much as one made by Disc.
        prefab->Root()->AddComponent<engine::SpriteRenderer>();
    }
    IOGramophoneCD* Disc(const std::string& name, Vector3 at) {
        return Add<IOGramophoneCD>(name, at, {0.5f, 0.5f}, [](IOGramophoneCD* disc) {
            disc->GetSceneObject()->AddComponent<engine::SpriteRenderer>();
            // The same guid as the template's, which is how a record of this disc leads back to
            // it.
            disc->SetGUID("guid-disc");
        });
    }
    IOMusicInstrument* Instrument(const std::string& name, Vector3 at) {
        return Add<IOMusicInstrument>(name, at, {0.4f, 0.6f}, [](IOMusicInstrument* i) { i->SetGUID("guid-drum"); });
    }

    // Holds error lines alone; warnings and notes do not reach it.
    std::vector<std::string> errors;
};

// The door looks back in time: its slots become touchable once it was open openDuration ago, and
// untouchable once it was shut closeDuration ago. Its touch shape does not wait. The test walks
// through slow taps, then two quick pairs in which the two delays overlap.
TEST_F(MonsterHallTest, TheTapDoorsSlotsFollowItOneDurationLate) {
    struct Row {
        const char* name;
        bool obstructHandle;
    };
    // Both doors stay in the scene, 20 units apart, so the second pass is not disturbed by the
    // first.
    for (const Row row : {Row{"the door keeps its own collider", true}, Row{"the door's collider follows", false}}) {
        SCOPED_TRACE(row.name);
        engine::PolygonCollider2D* open = nullptr;
        std::vector<Slot> slots;
        IOAnimatedDoor* door = Door<IOAnimatedDoor>(
            "door", {row.obstructHandle ? 0.0f : 20.0f, 0, 0}, {2, 3},
            [&](IOAnimatedDoor* d) {
                d->totalStates = 2;
                d->openDuration = 1;
                d->closeDuration = 0.5f;
                d->obstructHandle = row.obstructHandle;
                d->SetGUID("guid-door");
                for (float y : {0.5f, -0.5f}) {
                    // The slots are made in the callback, since they need the door as parent and
                    // must be in its list before it is set up.
                    slots.push_back(MakeSlot(y > 0 ? "top" : "bottom", d->GetTransform(), y));
                    d->Slots.emplace_back(slots.back().slot);
                }
                d->openDoorTouchCollider = open;
            },
            &open);
        auto settled = [&](bool touchable) {
            for (const Slot& s : slots)
                if (touchable ? !s.Touchable() : !s.Untouchable()) return false;
            // The main collider is compared only when obstructHandle is off; with it on, the door
            // keeps that collider whatever its state.
            return row.obstructHandle || On(door->MainCollider()) == touchable;
        };
        ASSERT_NE(door->closeDoorTouchCollider.Get(), nullptr);
        // The door stores its closed outline on an inactive child, so the shape it had can be put
        // back after the open one was used.
        EXPECT_EQ(door->closeDoorTouchCollider->GetSceneObject()->Name(), "Close Door Touch Collider");
        EXPECT_FALSE(door->closeDoorTouchCollider->GetSceneObject()->ActiveSelf());
        // Longer than closeDuration, so the shut state has had time to reach the slots.
        StepSeconds(0.6f);
        EXPECT_TRUE(settled(false)) << "shut from the start";
        EXPECT_FLOAT_EQ(TouchWidth(door), 2);

        // Opened: the open shape at once, the slots a second later.
        EXPECT_TRUE(door->OnTap({}, 0));
        Step(1);
        EXPECT_FLOAT_EQ(TouchWidth(door), 4) << "the open shape at once";
        // About 0.87 s after the tap, still short of the 1 s of openDuration; the next step goes
        // just beyond it.
        StepSeconds(0.85f);
        EXPECT_TRUE(settled(false)) << "not before openDuration";
        StepSeconds(0.2f);
        EXPECT_TRUE(settled(true)) << "touchable openDuration after the tap";

        // Closed: the closed shape at once, untouchable half a second later.
        door->OnTap({}, 0);
        Step(1);
        EXPECT_FLOAT_EQ(TouchWidth(door), 2);
        // Closing uses the shorter delay: at about 0.35 s the slots are still touchable, at 0.55 s
        // they are not.
        StepSeconds(0.35f);
        EXPECT_TRUE(settled(true));
        StepSeconds(0.2f);
        EXPECT_TRUE(settled(false)) << "untouchable closeDuration after the tap";

        // Opened and closed again within 0.1 s: the slots never open, as the open state one
        // openDuration back is always older than the closed one closeDuration back.
        door->OnTap({}, 0);
        StepSeconds(0.1f);
        door->OnTap({}, 0);
        // Fifteen looks 0.1 s apart cover 1.5 s, well beyond the moment at which the short opening
        // would have shown itself.
        for (int i = 0; i < 15; ++i) {
            StepSeconds(0.1f);
            EXPECT_TRUE(settled(false)) << i;
        }
        // Open, then closed and opened again within 0.1 s: shut only between 0.5 and 0.6 s.
        door->OnTap({}, 0);
        // Longer than openDuration, so the slots are touchable before the quick pair of taps
        // begins.
        StepSeconds(1.2f);
        door->OnTap({}, 0);
        StepSeconds(0.1f);
        door->OnTap({}, 0);
        // 0.45 s after the closing tap. Half a second earlier the door was still open, so nothing
        // has changed yet.
        StepSeconds(0.35f);
        EXPECT_TRUE(settled(true));
        // At 0.55 s the look back of 0.5 s falls on 0.05 s, inside the tenth of a second in which
        // the door was shut.
        StepSeconds(0.1f);
        EXPECT_TRUE(settled(false)) << "the closed state of 0.5 s ago";
        // At 0.65 s that look back falls on 0.15 s, after the reopening, and the one of 1 s falls
        // before the closing tap. Both find an open door.
        StepSeconds(0.1f);
        EXPECT_TRUE(settled(true)) << "the open state of 1 s ago";
        StepSeconds(1);
        EXPECT_TRUE(settled(true));
        // Seven taps from state 0 with two states end at 1. The record keeps the number as text.
        EXPECT_EQ(door->ToJSON(Json())["state"], "1");
    }
}

// Calls OnObstructInteractee directly with a cup at different heights. A door that answers true
// also moves the cup; one that answers false leaves it alone.
TEST_F(MonsterHallTest, AShutDoorPutsWhatFallsOnItOnItsBottomLineInFront) {
    struct Row {
        const char* name;
        int doorState;
        float objectY; // the object's middle; the door spans -1.5 to 1.5
        bool stopped;
    };
    // The cup is 1 high, so its bottom lies at 0 in the first and last row, above the door's lower
    // edge at -1.5, and at -2.4 in the second. The first and last differ only in the state of the
    // door.
    const Row rows[] = {
        {"above a shut door", 0, 0.5f, true},
        {"below its bottom", 0, -1.9f, false},
        {"above an open door", 1, 0.5f, false},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        x += 10;
        IOAnimatedDoor* door = Door<IOAnimatedDoor>("door", {x, 0, 5}, {2, 3}, [&](IOAnimatedDoor* d) { d->totalStates = 2; });
        // Set directly, without a tap, so the answer depends on the state alone and no opening is
        // under way.
        door->currentState = row.doorState;
        droptest::Cup* cup = AddCup("cup", {x, row.objectY, 0});
        EXPECT_EQ(door->OnObstructInteractee(cup), row.stopped);
        StepSeconds(1.5f);
        if (row.stopped) {
            EXPECT_NEAR(cup->Bottom(), door->Bottom(), 1e-3f);
            // The door stands at z = 5 and the cup ends at 4, one unit nearer.
            EXPECT_NEAR(cup->GetTransform()->Position().z, 4, 1e-3f) << "in front of the door";
        } else {
            EXPECT_NEAR(cup->GetTransform()->Position().y, row.objectY, 1e-4f) << "free";
        }
    }
}

// An IOAnimatedDoor can also have a box to touch. There is no outline to swap then, so opening and
// closing leave the box alone and the log mentions it a single time.
TEST_F(MonsterHallTest, ADoorWhoseTouchColliderIsABoxKeepsItsShapeAndSaysSoOnce) {
    std::vector<std::string> said;
    // Replaces the fixture's sink for this test and keeps lines of every level, so the message is
    // found whatever its level.
    engine::Log::SetSink([&](engine::LogLevel, const std::string& line) { said.push_back(line); });
    // The secret passages' panel has a box: MakeEntity's touch collider is a copy of the main box.
    IOAnimatedDoor* panel = Add<IOAnimatedDoor>("panel", {0, 0, 0}, {1, 2}, [](IOAnimatedDoor* d) { d->totalStates = 2; });
    // With no polygon to copy, no closed shape is made.
    EXPECT_EQ(panel->closeDoorTouchCollider.Get(), nullptr);
    panel->OnTap({}, 0);
    StepSeconds(0.5f);
    panel->OnTap({}, 0);
    StepSeconds(0.5f);
    auto* box = dynamic_cast<engine::BoxCollider2D*>(panel->TouchCollider());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Vector2{1, 2}));
    // Counted after an opening and a closing, so a message repeated at each tap would show up
    // here.
    EXPECT_EQ(std::count_if(said.begin(), said.end(), [](const std::string& l) { return l.find("no polygon") != std::string::npos; }), 1);
}

// Covers what accompanies the door's state: the still and idle looks, a second animator, the sound
// keys with their defaults, and the messages that play sounds.
TEST_F(MonsterHallTest, TheDoorsLooksAnotherAnimationAndSounds) {
    engine::SceneObject *idle = nullptr, *still = nullptr;
    engine::Animator* other = nullptr;
    IOAnimatedDoor* door = Door<IOAnimatedDoor>("door", {0, 0, 0}, {2, 3}, [&](IOAnimatedDoor* d) {
        d->totalStates = 2;
        d->closeDuration = 0.5f;
        idle = StateObject("idle", d->GetTransform(), true);
        still = StateObject("still", d->GetTransform(), false);
        d->idleAnimObj = idle;
        d->stillObj = still;
        d->playAnotherAnimation = true;
        other = Animated(Make("eyes", d->GetTransform()), {"anim0"});
        d->anotherAnim = other;
        // This name is not among the clips, whereas closeDoorSound is left empty. Both cases have
        // to end at the default sound.
        d->openDoorSound = "no such sound";
        d->SetGUID("guid-door");
    });
    EXPECT_EQ(door->openDoorSound, IOAnimatedDoor::DefaultOpen) << "a key without a clip takes the default";
    EXPECT_EQ(door->closeDoorSound, IOAnimatedDoor::DefaultClose) << "an empty key too";
    door->OnTap({}, 0);
    // No frame passes between the tap and this check, so opening switches the look inside OnTap.
    EXPECT_TRUE(still->ActiveSelf() && !idle->ActiveSelf()) << "the still look at once when opening";
    EXPECT_TRUE(Playing(other, "anim0"));
    door->OnTap({}, 0);
    // 0.4 s lies within the closeDuration of 0.5 and 0.6 s beyond it, which brackets the return of
    // the idle look.
    StepSeconds(0.4f);
    EXPECT_TRUE(still->ActiveSelf()) << "the idle look only closeDuration after closing";
    StepSeconds(0.2f);
    EXPECT_TRUE(idle->ActiveSelf() && !still->ActiveSelf());
    // Closed and opened again quickly: the open door keeps its still look.
    door->OnTap({}, 0);
    door->OnTap({}, 0);
    Step(2);
    // Reopens while the change to the idle look is still waiting. The following second runs past
    // that moment, so a change left over from the closing would be seen.
    door->OnTap({}, 0);
    StepSeconds(1);
    EXPECT_TRUE(still->ActiveSelf() && !idle->ActiveSelf());
    // A door saved open comes back with its still look.
    Json record = door->ToJSON(Json());
    // Shuts the door and waits until the idle look is back. The still look checked next can then
    // come only from the record.
    door->OnTap({}, 0);
    StepSeconds(1);
    door->FromJSON(record);
    EXPECT_TRUE(still->ActiveSelf() && !idle->ActiveSelf());

    const int opens = Count(IOAnimatedDoor::DefaultOpen), closes = Count(IOAnimatedDoor::DefaultClose);
    EXPECT_TRUE(engine::SendMessage(door->GetSceneObject(), "PlayDoorOpenSound"));
    EXPECT_TRUE(engine::SendMessage(door->GetSceneObject(), "PlayDoorCloseSound"));
    // The message carries a sound name that is not among the clips. Just its being received is
    // checked, so it does not enter the counts below.
    EXPECT_TRUE(engine::SendMessage(door->GetSceneObject(), "PlayIdleAnimationSound", "creak"));
    EXPECT_EQ(Count(IOAnimatedDoor::DefaultOpen), opens + 1);
    EXPECT_EQ(Count(IOAnimatedDoor::DefaultClose), closes + 1);
}

TEST_F(MonsterHallTest, TheMagicDoorShowsItsButterflyWhileOpen) {
    engine::SceneObject* butterfly = nullptr;
    auto* magic = Door<Core::Systems::Hidden::HiddenMagical>("magic", {0, 0, 0}, {2, 3}, [&](auto* d) {
        d->totalStates = 2;
        // Made active, so its being hidden afterwards is the work of the door's own setup.
        butterfly = Make("butterfly", d->GetTransform());
        Animated(butterfly, {"anim1"});
        d->butterfly = butterfly;
    });
    EXPECT_FALSE(butterfly->ActiveSelf()) << "hidden from the start";
    EXPECT_TRUE(magic->OnTap({}, 0));
    EXPECT_TRUE(butterfly->ActiveSelf());
    // The test does not assign anim; the door gets it from the butterfly, which is why the
    // animator is added before butterfly is set.
    EXPECT_TRUE(Playing(magic->anim.Get(), "anim1"));
    EXPECT_TRUE(magic->OnTap({}, 0));
    EXPECT_FALSE(butterfly->ActiveSelf());
    // Two taps have brought the door back to shut, so the butterfly appears through the record
    // alone.
    magic->FromJSON(Json{{"state", "1"}});
    EXPECT_TRUE(butterfly->ActiveSelf()) << "a door saved open comes back with its butterfly";
}

// The cupboard has two pairs of things to show. The looks in openDoor and closeDoor switch with
// the tap, while the objects in States follow a frame later when it opens and after delay when it
// closes. The sounds differ in the same way.
TEST_F(MonsterHallTest, TheCupboardDoorSwitchesItsLooksAtOnceAndItsStateLater) {
    engine::SceneObject *shut = nullptr, *open = nullptr, *openLook = nullptr, *closedLook = nullptr;
    auto* cupboard = Door<IOCupboardDoor>("cupboard", {0, 0, 0}, {2, 3}, [&](IOCupboardDoor* d) {
        shut = StateObject("shut", d->GetTransform(), true);
        open = StateObject("open", d->GetTransform(), false);
        d->States = {engine::Ref<engine::SceneObject>(shut), engine::Ref<engine::SceneObject>(open)};
        d->taptapSounds.resize(2);
        // The sounds are indexed by the state that is entered: 0 is shut and clicks closed, 1 is
        // open and clicks open.
        d->taptapSounds[0].Key = kCloseClick;
        d->taptapSounds[1].Key = kOpenClick;
        openLook = StateObject("openLook", d->GetTransform(), false);
        closedLook = StateObject("closedLook", d->GetTransform(), true);
        d->openDoor = openLook;
        d->closeDoor = closedLook;
        d->delay = 0.5f;
        // Leaves the cupboard shut and the sound counts untouched until the first tap of the test.
        d->simulateTapOnStart = false;
    });
    EXPECT_TRUE(errors.empty()) << "two states are fine";
    // Opened: the looks at once, state 1's sound at the tap and again when it is applied next frame.
    const int opens = Count(kOpenClick);
    EXPECT_TRUE(cupboard->OnTap({}, 0));
    EXPECT_TRUE(cupboard->isDoorOpen);
    EXPECT_TRUE(openLook->ActiveSelf() && !closedLook->ActiveSelf());
    EXPECT_TRUE(shut->ActiveSelf()) << "the state objects wait a frame";
    EXPECT_EQ(Count(kOpenClick), opens + 1);
    // The frame in which state 1 is applied. Its sound plays once more here, which is why one
    // opening counts as two clicks.
    Step(1);
    EXPECT_TRUE(open->ActiveSelf() && !shut->ActiveSelf());
    EXPECT_EQ(Count(kOpenClick), opens + 2);

    // Closed: the looks at once and no sound; state 0 and its sound after the delay.
    const int closes = Count(kCloseClick);
    cupboard->OnTap({}, 0);
    EXPECT_FALSE(cupboard->isDoorOpen);
    EXPECT_TRUE(closedLook->ActiveSelf() && !openLook->ActiveSelf());
    // 0.4 s of the 0.5 s delay: the closed look has been up since the tap, but the inside still
    // shows open and no sound has come.
    StepSeconds(0.4f);
    EXPECT_TRUE(open->ActiveSelf());
    EXPECT_EQ(Count(kCloseClick), closes);
    StepSeconds(0.2f);
    EXPECT_TRUE(shut->ActiveSelf() && !open->ActiveSelf());
    EXPECT_EQ(Count(kCloseClick), closes + 1);
    EXPECT_EQ(cupboard->currentState, 0);

    // Reopened while a closing waits: the looks and the state agree on open.
    cupboard->OnTap({}, 0);
    Step(1);
    cupboard->OnTap({}, 0);
    // The closing has run for 0.1 s of its delay when the next tap opens the cupboard again.
    StepSeconds(0.1f);
    cupboard->OnTap({}, 0);
    // Runs well past the end of that delay. If the waiting closing were still carried out, the
    // open object would be hidden behind an open look.
    StepSeconds(1);
    EXPECT_TRUE(cupboard->isDoorOpen && openLook->ActiveSelf() && open->ActiveSelf());

    // Saved open, a fresh cupboard shows its open look at once and its inside on the next frame.
    engine::SceneObject *again = nullptr, *againOpenLook = nullptr;
    auto* restored = Door<IOCupboardDoor>("restored", {10, 0, 0}, {2, 3}, [&](IOCupboardDoor* d) {
        d->States.emplace_back(StateObject("shut", d->GetTransform(), true));
        again = StateObject("open", d->GetTransform(), false);
        d->States.emplace_back(again);
        againOpenLook = StateObject("openLook", d->GetTransform(), false);
        d->openDoor = againOpenLook;
        d->closeDoor = StateObject("closedLook", d->GetTransform(), true);
        d->delay = 0.5f;
    });
    // One frame goes by before the record is read, so whatever happens at the start is over.
    // Unlike the first cupboard, this one keeps the default of simulateTapOnStart.
    Step(1);
    restored->FromJSON(Json{{"state", "1"}});
    EXPECT_TRUE(restored->isDoorOpen && againOpenLook->ActiveSelf() && !restored->closeDoor->ActiveSelf());
    // As with a tap, the look comes first and the state object needs the next frame.
    EXPECT_FALSE(again->ActiveSelf());
    Step(1);
    EXPECT_TRUE(again->ActiveSelf());
}

// A third state is reported as an error, but the door has to keep working with its first two.
TEST_F(MonsterHallTest, ACupboardDoorOfThreeStatesSaysSoOnceAndGoesOn) {
    auto* three = Door<IOCupboardDoor>("three", {0, 0, 0}, {2, 3}, [&](IOCupboardDoor* d) {
        for (int i = 0; i < 3; ++i) d->States.emplace_back(StateObject("s" + std::to_string(i), d->GetTransform(), i == 0));
    });
    // An ASSERT, because the next check reads errors[0] and needs it to exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Total States only 2 supported for this object but 3 states are supplied.");
    // No open or closed look was given to this door, so the tap also shows that it copes without
    // them.
    three->OnTap({}, 0);
    Step(1);
    EXPECT_TRUE(three->States[1]->ActiveSelf());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(MonsterHallTest, TheSmallDoorReplaysItsOpeningAndTheMysteryBoxsThingsLag) {
    // The small door inside a cupboard whose touch collider was switched off.
    IOSimple* cupboard = Add<IOSimple>("cupboard", {0, 0, 0}, {2, 3});
    // The shelf lies between the cupboard and the small door, so the door has to look further up
    // than its direct parent to find the collider to switch on.
    engine::SceneObject* shelf = Make("shelf", cupboard->GetTransform());
    cupboard->TouchCollider()->SetEnabled(false);
    engine::SceneObject* ajar = nullptr;
    auto* small = Add<IOCupboardIndividualDoor>(
        "small", {0, 0, -0.1f}, {0.5f, 0.5f},
        [&](IOCupboardIndividualDoor* d) {
            d->States.emplace_back(StateObject("closed", d->GetTransform(), true));
            ajar = StateObject("ajar", d->GetTransform(), false);
            d->States.emplace_back(ajar);
            d->taptapSounds.resize(2);
            // Only step 1 has a key. Step 0 stays silent, which makes one tap count as one click.
            d->taptapSounds[1].Key = kOpenClick;
            d->SetIsStatic(true);
        },
        shelf->GetTransform());
    const int opens = Count(kOpenClick);
    for (int tap = 0; tap < 2; ++tap) {
        // Hidden by hand before each tap, so seeing it again proves that the opening was replayed.
        // Since the state stays at 0, the second tap runs just like the first.
        ajar->SetActive(false);
        EXPECT_TRUE(small->OnTap({}, 0));
        EXPECT_TRUE(ajar->ActiveSelf()) << "step 1 on tap " << tap;
        EXPECT_EQ(small->currentState, 0);
    }
    EXPECT_EQ(Count(kOpenClick), opens + 2);
    // The small door is saved as closed however often it was tapped.
    EXPECT_EQ(small->ToJSON(Json::object())["state"], "0");
    EXPECT_TRUE(On(cupboard->TouchCollider())) << "the cupboard around it is touchable again";

    // The mystery box: kind 2011, its things shown 1 s after opening, hidden 0.5 s after closing.
    std::vector<engine::SceneObject*> things;
    auto* box = Door<IOMysteryBox>("box", {10, 0, 0}, {2, 2}, [&](IOMysteryBox* b) {
        b->totalStates = 2;
        b->openDuration = 1;
        b->closeDuration = 0.5f;
        for (const char* name : {"bunny", "ball"}) {
            // Made active and outside any toy or collider, since the box shows and hides whole
            // objects where the tap door switches colliders.
            things.push_back(Make(name, b->GetTransform()));
            b->Slots.emplace_back(things.back());
        }
    });
    EXPECT_EQ(box->id, ID::MYSTERY_BOX);
    // Both things must agree: if one is shown and the other hidden, the check fails for true and
    // for false.
    auto shown = [&](bool s) {
        return std::all_of(things.begin(), things.end(), [&](engine::SceneObject* t) { return t->ActiveSelf() == s; });
    };
    StepSeconds(0.6f);
    EXPECT_TRUE(shown(false));
    box->OnTap({}, 0);
    // 0.9 s is short of openDuration and 1.1 s beyond it. Closing is bracketed the same way with
    // 0.4 s and 0.6 s around 0.5.
    StepSeconds(0.9f);
    EXPECT_TRUE(shown(false));
    StepSeconds(0.2f);
    EXPECT_TRUE(shown(true));
    box->OnTap({}, 0);
    StepSeconds(0.4f);
    EXPECT_TRUE(shown(true));
    StepSeconds(0.2f);
    EXPECT_TRUE(shown(false));
    // Open or shut, it puts what falls on it down in front of it; below its bottom it lets go.
    for (int state : {0, 1}) {
        // Unlike the tap door, the box gives the same answer in both states. It spans -1 to 1; the
        // first cup's bottom lies at 0 and is stopped, the low one's at -1.9 and is let go.
        box->currentState = state;
        EXPECT_TRUE(box->OnObstructInteractee(AddCup("cup", {10, 0.5f, 0})));
        EXPECT_FALSE(box->OnObstructInteractee(AddCup("low", {10, -1.4f, 0})));
    }
}

// The gramophone and the disc holder share one set of checks through receiver. The disc is taken
// in every row; whether it plays depends on the receiver's own isInstrument and particles
// together.
TEST_F(MonsterHallTest, AGramophoneOrHolderTakesOneDiscAndPlaysItOnlyAsAnInstrumentWithSparkles) {
    struct Row {
        const char* name;
        bool holder, isInstrument, sparkles;
        bool plays;
    };
    const Row rows[] = {
        {"a gramophone", false, true, true, true},
        {"a disc holder driving one", true, true, true, true},
        {"a gramophone without isInstrument", false, false, true, false},
        {"a holder without sparkles", true, true, false, false},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        x += 10;
        engine::SceneObject* sparkles = nullptr;
        auto* gramophone = Add<IOGramophone>("gramophone", {x, 0, 0}, {2, 2}, [&](IOGramophone* g) {
            Animated(g->GetSceneObject(), {"anim0", "anim1"});
            // When a holder is in use, the gramophone gets neither the flag nor the sparkles. If
            // it plays all the same, the holder has started it.
            g->isInstrument = row.isInstrument && !row.holder;
            g->holdPoint = {0, 0.5f, -0.1f};
            // Both pointers are set in one go. In the row without sparkles the local one stays
            // null, and the checks on it are skipped.
            if (row.sparkles && !row.holder) g->particles = sparkles = Make("sparkles", g->GetTransform());
        });
        IObject* receiver = gramophone;
        if (row.holder) {
            receiver = Add<IOCDHolder>("holder", {x + 3, 0, 0}, {1, 1}, [&](IOCDHolder* h) {
                // The holder has no animation of its own here; it plays through this link.
                h->gramaphone = gramophone;
                h->isInstrument = row.isInstrument;
                h->holdPoint = {0, 0.2f, -0.1f};
                if (row.sparkles) h->particles = sparkles = Make("sparkles", h->GetTransform());
            });
        }
        EXPECT_EQ(receiver->id, ID::CD_HOLDER);
        EXPECT_TRUE(receiver->IsStatic());
        // Null means that the press is not taken, so the receiver cannot be dragged away.
        EXPECT_EQ(receiver->OnPointerDown({x, 0}, 0), nullptr);
        if (sparkles) EXPECT_FALSE(sparkles->ActiveSelf()) << "hidden at the start";
        // Taken from the gramophone in every row, so for a holder the animation that is watched
        // belongs to the other object.
        auto* anim = gramophone->GetSceneObject()->GetComponent<engine::Animator>();

        IOGramophoneCD* disc = Disc("disc", {x, 3, 0});
        EXPECT_EQ(disc->id, ID::GRAMOPHONE_CD);
        EXPECT_TRUE(disc->onReleaseFilter.IsMatch(ID::CD_HOLDER));
        // Tried while the place is still free, so the refusal is about the kind of thing and not
        // about room. The second disc below is refused for the opposite reason.
        EXPECT_FALSE(receiver->OnHandleInteractee(AddCup("cup", {x, 3, 0}))) << "only a disc";
        ASSERT_TRUE(receiver->OnHandleInteractee(disc));
        StepSeconds(0.5f);
        EXPECT_EQ(disc->GetTransform()->Parent(), receiver->GetTransform());
        EXPECT_EQ(Playing(anim, "anim1"), row.plays);
        // A playing disc is raised to 6 and drops back to 0 when it is taken out; one that merely
        // lies there keeps 0.
        EXPECT_EQ(disc->cd_sprite->sortingOrder, row.plays ? 6 : 0);
        if (sparkles) EXPECT_EQ(sparkles->ActiveSelf(), row.plays);
        EXPECT_FALSE(receiver->OnHandleInteractee(Disc("second", {x, 3, 0}))) << "a second disc is refused";

        // Taken out: the playing look stops.
        disc->SetParent(nullptr);
        EXPECT_EQ(disc->cd_sprite->sortingOrder, 0);
        // Where nothing played, anim0 is not playing either: taking the disc out returns to the
        // resting animation only if there was something to stop.
        EXPECT_EQ(Playing(anim, "anim0"), row.plays);
        if (sparkles) EXPECT_FALSE(sparkles->ActiveSelf());
        EXPECT_TRUE(disc->OnTap({}, 0)) << "a tap on a disc is taken and changes nothing";
    }
}

// Runs one set of checks over two stands that differ in where they seat an instrument. Both accept
// a second instrument while the first is still there, unlike the disc holders.
TEST_F(MonsterHallTest, GiftStandsTakeAnyNumberOfInstrumentsAtOneSeat) {
    auto* stand = Add<IOGifts>("stand", {0, 0, 2}, {2, 1});
    auto* holder = Add<IOGiftsHolder>("holder", {10, 0, 2}, {2, 1}, [](IOGiftsHolder* h) { h->baseLine = {0, 0.5f, -0.1f}; });
    // The cast brings both to IOGifts*, so the loop works through the base class.
    for (IOGifts* s : {stand, static_cast<IOGifts*>(holder)}) {
        SCOPED_TRACE(s->GetSceneObject()->Name());
        const float x = s->GetTransform()->Position().x;
        EXPECT_EQ(s->id, ID::GIFT);
        EXPECT_TRUE(s->IsStatic());
        EXPECT_EQ(s->OnPointerDown({x, 0}, 0), nullptr);
        EXPECT_FALSE(s->OnHandleInteractee(Disc("disc", {x, 3, 0}))) << "instruments only";
        // The two come from different sides and heights, so ending on one seat cannot be a result
        // of where they started.
        IOMusicInstrument* drum = Instrument("drum", {x - 1, 3, 0});
        IOMusicInstrument* horn = Instrument("horn", {x + 1, 4, 0});
        EXPECT_EQ(drum->id, ID::MUSIC_INSTRUMENT);
        EXPECT_TRUE(drum->onReleaseFilter.IsMatch(ID::GIFT));
        EXPECT_TRUE(s->OnHandleInteractee(drum));
        EXPECT_TRUE(s->OnHandleInteractee(horn));
        // The field remembers the last instrument taken. The earlier one stays a child of the
        // stand, as the loop below confirms.
        EXPECT_EQ(s->musicalInstrument.Get(), horn);
        StepSeconds(1);
        for (IOMusicInstrument* i : {drum, horn}) {
            EXPECT_EQ(i->GetTransform()->Parent(), s->GetTransform());
            if (s == stand) {
                // The plain stand lines up the instrument's bottom with its own y and z. The
                // holder places the instrument by its baseLine, measured within the holder.
                EXPECT_NEAR(i->Bottom(), 0, 1e-3f) << "its bottom at the stand's y";
                EXPECT_NEAR(i->GetTransform()->Position().z, 2, 1e-3f);
            } else {
                EXPECT_NEAR(i->GetTransform()->LocalPosition().y, 0.5f, 1e-3f) << "at baseLine";
            }
        }
        EXPECT_NEAR(drum->GetTransform()->LocalPosition().y, horn->GetTransform()->LocalPosition().y, 1e-3f) << "one seat";
    }
}

// Takes the box through a tap, the key called directly, the key dragged over it, and things
// falling on it. In each case the colliders follow the state at once and the look follows later.
TEST_F(MonsterHallTest, TheGiftBoxOpensAtATapOrUnderTheKeyAndItsLookFollows) {
    engine::SceneObject *shut = nullptr, *open = nullptr;
    auto* box = Add<IOGiftBox>("gift", {0, 0, 3}, {1, 1}, [&](IOGiftBox* b) {
        shut = StateObject("shut", b->GetTransform(), true);
        open = StateObject("open", b->GetTransform(), false);
        b->States = {engine::Ref<engine::SceneObject>(shut), engine::Ref<engine::SceneObject>(open)};
        // The open main box and touch box differ in width, 1 against 1.2, so values put on the
        // wrong collider would be noticed.
        b->openMainCol = {1, 2};
        b->openMainColOffset = {0, 0.5f};
        b->openTouchColSize = {1.2f, 2};
        b->openTouchColOffset = {0, 0.5f};
        b->openClip = kOpenClip;
        b->closeClip = kCloseClip;
    });
    EXPECT_EQ(box->id, ID::GIFT_BOX);
    // The test does not set this number; it agrees with the two entries in States.
    EXPECT_EQ(box->totalState1, 2);
    EXPECT_EQ(box->OnPointerDown({0, 0}, 0), nullptr);
    auto* touch = dynamic_cast<engine::BoxCollider2D*>(box->TouchCollider());
    ASSERT_NE(touch, nullptr);

    // Tapped: colliders at once with openClip, the open look 0.2 s later.
    EXPECT_TRUE(box->OnTap({}, 0));
    EXPECT_EQ(box->currentState1, 1);
    EXPECT_EQ(box->MainCollider()->size, (Vector2{1, 2}));
    EXPECT_EQ(touch->size, (Vector2{1.2f, 2}));
    EXPECT_EQ(touch->offset, (Vector2{0, 0.5f}));
    // Compared with a plain 1, as nothing earlier in this test can have played the clip.
    EXPECT_EQ(Count(kOpenClip), 1);
    // 0.15 s is before the look changes at 0.2 s and 0.25 s after it, though the colliders have
    // been open since the tap.
    StepSeconds(0.15f);
    EXPECT_TRUE(shut->ActiveSelf());
    StepSeconds(0.1f);
    EXPECT_TRUE(open->ActiveSelf() && !shut->ActiveSelf());
    // Again: shut with closeClip, the recorded shapes back.
    box->OnTap({}, 0);
    // The box wrote down its closed shapes before it first changed them. The test did not give it
    // these values a second time.
    EXPECT_EQ(box->MainCollider()->size, (Vector2{1, 1}));
    EXPECT_EQ(touch->size, (Vector2{1, 1}));
    EXPECT_EQ(Count(kCloseClip), 1);
    StepSeconds(0.3f);
    EXPECT_TRUE(shut->ActiveSelf() && !open->ActiveSelf());

    // The key over it: a shut box opens silently; over an open one nothing changes; over a mystery
    // box the key answers false.
    auto* key = Add<IOKey>("key", {5, 0, 0}, {0.5f, 0.3f});
    EXPECT_EQ(key->id, ID::MYSTERY_KEY);
    // The filter admits both kinds of box, while the hover below opens just the gift box.
    for (int kind : {ID::MYSTERY_BOX, ID::GIFT_BOX}) EXPECT_TRUE(key->onReleaseFilter.IsMatch(kind));
    EXPECT_TRUE(key->OnHover(box));
    EXPECT_EQ(box->currentState1, 1);
    EXPECT_EQ(box->MainCollider()->size, (Vector2{1, 2}));
    EXPECT_EQ(Count(kOpenClip), 1) << "silent";
    StepSeconds(0.3f);
    EXPECT_TRUE(open->ActiveSelf());
    // The key answers true over an open box as well, but the state stays at 1. It opens and does
    // not toggle, which is what a tap would do.
    EXPECT_TRUE(key->OnHover(box));
    EXPECT_EQ(box->currentState1, 1);
    auto* mystery = Door<IOMysteryBox>("mystery", {10, 0, 0}, {1, 1}, [](IOMysteryBox* m) { m->totalStates = 2; });
    EXPECT_FALSE(key->OnHover(mystery));
    EXPECT_FALSE(key->OnHoverEnter(mystery));
    EXPECT_EQ(mystery->currentState, 0);

    // Dragged over a shut box, the key takes it as its hover target and opens it.
    box->OnTap({}, 0);
    ASSERT_EQ(box->currentState1, 0);
    // Three units to the right of the box and in front of it, so the press picks up the key and
    // the drag begins clear of the box.
    key->GetTransform()->SetPosition({3, 0, -1});
    ASSERT_EQ(key->OnPointerDown({3, 0}, 0), key);
    // Thirteen moves of 0.25 lead from x = 3 to x = 0. A frame after each lets the key follow and
    // meet the box on the way.
    for (int i = 0; i <= 12; ++i) {
        key->OnPointerDrag({3 - i * 0.25f, 0}, 0);
        Step(1);
    }
    EXPECT_EQ(key->HoverInteractor(), box);
    EXPECT_EQ(box->currentState1, 1);

    // What falls on the box lands on its bottom line in front; an instrument does not.
    droptest::Cup* cup = AddCup("cup", {0, 2, 0});
    // The box is open at this point. Its main box, 2 high and raised by 0.5, spans -0.5 to 1.5, so
    // its bottom line is the same as when it is shut.
    EXPECT_TRUE(box->OnObstructInteractee(cup));
    StepSeconds(1.5f);
    EXPECT_NEAR(cup->Bottom(), box->Bottom(), 1e-3f);
    EXPECT_NEAR(cup->GetTransform()->Position().z, 2, 1e-3f);
    // Instruments pass, though they come from the same height at which the cup was stopped.
    EXPECT_FALSE(box->OnObstructInteractee(Instrument("drum", {0, 2, 0})));
}

// Taps the radio once more than a full round, so both the wrap to 0 and the state after it are
// seen.
TEST_F(MonsterHallTest, TheRadioRunsThroughItsStationsAndASilentState) {
    engine::SceneObject* notes = nullptr;
    auto* radio = Add<IORadio_MonsterHouse>("radio", {0, 0, 0}, {1, 1}, [&](IORadio_MonsterHouse* r) {
        // Three stations give totalStates 3, but the state counts to 3 before it wraps. That makes
        // four states: 0 to 2 for the stations and 3 for silence.
        r->data.resize(3);
        r->data[0].soundName = "pop";
        notes = Make("notes", r->GetTransform());
        r->particleSystem = notes;
    });
    EXPECT_EQ(radio->totalStates, 3);
    EXPECT_EQ(radio->OnPointerDown({0, 0}, 0), nullptr);
    std::vector<int> states;
    std::vector<bool> shown;
    for (int tap = 0; tap < 5; ++tap) {
        EXPECT_TRUE(radio->OnTap({}, 0));
        states.push_back(radio->currentState);
        shown.push_back(notes->ActiveSelf());
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 0, 1}));
    // The notes disappear on reaching state 3, and the taps that lead back to 0 and 1 do not bring
    // them back.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false})) << "hidden from the silent state on";
}

// Saves filled holders through the room file and reads their records into new ones. The records
// name what was held by guid, so the templates are registered first.
TEST_F(MonsterHallTest, DiscsAndInstrumentsComeBackThroughTheRoomFile) {
    DiscTemplate();
    Template<IOMusicInstrument>("Drum", "guid-drum");
    // Builds the same gramophone at any x, so the one that is saved and the one that reads the
    // record differ in place alone.
    auto gramophone = [&](float x) {
        return Add<IOGramophone>("Gramophone", {x, 0, 0}, {2, 2}, [&](IOGramophone* g) {
            Animated(g->GetSceneObject(), {"anim0", "anim1"});
            g->isInstrument = true;
            g->holdPoint = {0, 0.5f, -0.1f};
            g->particles = Make("sparkles", g->GetTransform());
            g->SetGUID("guid-gramophone");
            g->totalStates = 1;
        });
    };
    auto stand = [&](float x) {
        return Add<IOGiftsHolder>("Stand", {x, 0, 0}, {2, 1}, [](IOGiftsHolder* h) {
            h->baseLine = {0, 0.5f, -0.1f};
            h->SetGUID("guid-stand");
        });
    };
    IOGramophone* playing = gramophone(0);
    ASSERT_TRUE(playing->OnHandleInteractee(Disc("Disc", {0, 3, 0})));
    IOGiftsHolder* full = stand(10);
    ASSERT_TRUE(full->OnHandleInteractee(Instrument("Drum", {10, 3, 0})));
    // A second drum from the same template: the record must keep both, although musicalInstrument
    // points at just one.
    ASSERT_TRUE(full->OnHandleInteractee(Instrument("Drum", {11, 3, 0})));
    StepSeconds(1);

    // The room file as the system writes it, read back.
    Json room = *engine::json::Parse(engine::json::Dump(system->ExportJSON()));
    // The local room is the parsed file and hides the fixture's room object for the rest of this
    // test.
    auto recordOf = [&](const std::string& guid) {
        for (const Json& item : room["items"])
            if (item["guid"] == guid) return item;
        // A null value stands for "not in the file", which the check for loose things relies on.
        return Json();
    };
    const Json gramophoneRecord = recordOf("guid-gramophone"), standRecord = recordOf("guid-stand");
    ASSERT_EQ(gramophoneRecord["children"].size(), 1u) << room.dump();
    EXPECT_EQ(gramophoneRecord["children"][0]["guid"], "guid-disc");
    EXPECT_EQ(gramophoneRecord["state"], "0");
    EXPECT_EQ(standRecord["children"].size(), 2u);
    EXPECT_TRUE(recordOf("guid-disc").is_null() && recordOf("guid-drum").is_null()) << "nothing is saved loose";

    // The next visit: the holders read their records and take their things back, the disc playing.
    engine::World::DestroyImmediate(playing->GetSceneObject());
    // The held things go with their holders, so the disc and drums found later must have been
    // rebuilt from the records.
    engine::World::DestroyImmediate(full->GetSceneObject());
    IOGramophone* again = gramophone(20);
    // The record was made at x = 0 and is read at 20; the disc has to end up in this gramophone
    // and not where it was saved.
    again->FromJSON(gramophoneRecord);
    IOGiftsHolder* standAgain = stand(30);
    standAgain->FromJSON(standRecord);
    StepSeconds(1);
    ASSERT_NE(again->cd.Get(), nullptr);
    EXPECT_EQ(again->cd->GetTransform()->Parent(), again->GetTransform());
    EXPECT_TRUE(Playing(again->anim.Get(), "anim1")) << "the disc comes back playing";
    EXPECT_TRUE(again->particles->ActiveSelf());
    EXPECT_EQ(again->cd->cd_sprite->sortingOrder, 6);
    int drums = 0;
    // The comparison adds 1 for each direct child that is an instrument, so other children do not
    // count.
    for (engine::Transform* child : standAgain->GetTransform()->Children())
        drums += child->GetSceneObject()->GetComponent<IOMusicInstrument>() != nullptr;
    EXPECT_EQ(drums, 2);

    // The disc holder and the gift stand keep theirs the same way.
    auto holder = [&](float x) {
        // No gramaphone is linked here, so keeping and restoring a disc must work for a holder on
        // its own.
        return Add<IOCDHolder>("Holder", {x, 0, 0}, {1, 1}, [&](IOCDHolder* h) {
            h->holdPoint = {0, 0.3f, -0.1f};
            h->SetGUID("guid-holder");
        });
    };
    auto gifts = [&](float x) { return Add<IOGifts>("Gifts", {x, 0, 0}, {2, 1}, [](IOGifts* g) { g->SetGUID("guid-gifts"); }); };
    IOCDHolder* holding = holder(50);
    ASSERT_TRUE(holding->OnHandleInteractee(Disc("Disc", {50, 3, 0})));
    IOGifts* standing = gifts(60);
    ASSERT_TRUE(standing->OnHandleInteractee(Instrument("Drum", {60, 3, 0})));
    StepSeconds(1);
    // These two write their records directly, without the room file, but the records are still
    // turned into text and back before they are read.
    const Json holderRecord = holding->ToJSON(Json()), giftsRecord = standing->ToJSON(Json());
    IOCDHolder* holderAgain = holder(70);
    holderAgain->FromJSON(*engine::json::Parse(engine::json::Dump(holderRecord)));
    IOGifts* giftsAgain = gifts(80);
    giftsAgain->FromJSON(*engine::json::Parse(engine::json::Dump(giftsRecord)));
    StepSeconds(1);
    ASSERT_NE(holderAgain->cd.Get(), nullptr);
    EXPECT_EQ(holderAgain->cd->GetTransform()->Parent(), holderAgain->GetTransform());
    ASSERT_NE(giftsAgain->musicalInstrument.Get(), nullptr);
    EXPECT_NEAR(giftsAgain->musicalInstrument->Bottom(), 0, 1e-3f) << "standing on the stand";

    // A record of two discs brings one back: the second is refused and goes.
    Json two = gramophoneRecord;
    // The same disc entry twice. The first copy fills the one place, so the second has to be
    // refused in the way a second disc from the child's hand is.
    two["children"].push_back(two["children"][0]);
    IOGramophone* crowded = gramophone(40);
    crowded->FromJSON(two);
    StepSeconds(0.5f);
    // Asks for a new record instead of looking at the scene: what would be saved next time must
    // hold one disc, not two.
    EXPECT_EQ(crowded->ToJSON(Json())["children"].size(), 1u);
}

} // namespace
