/*
 * Exercises toys that react to a tap, such as bubble machines, music players, televisions and
 * gifts, in small scenes built in code. One fixture calls OnTap directly on objects configured
 * through a lambda, then steps simulated time and reads back the state, the shown child, the
 * animation and the sounds played. The other sends finger down and up events, so hit order and
 * disabled colliders count too. Delays are mostly checked from both sides, with steps that stop
 * shortly before and shortly after the expected moment. Table-driven tests run their cases in one
 * scene, so several of them clear or hide what a case leaves behind.
 */
#include "core/DropTestScene.h"
#include "core/TouchTestScene.h"

#include "objects/toys/IOBubble.h"
#include "objects/toys/IOCyclicAnim.h"
#include "objects/toys/IOMagnifyingGlass.h"
#include "objects/toys/IOTV.h"
#include "objects/toys/MusicSystem.h"
#include "objects/toys/NewGift.h"
#include "objects/toys/NotifyOnTap.h"
#include "objects/toys/TicketMachine.h"

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Messages.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>

using engine::Json;
using engine::Vector2;
using engine::Vector3;
using Core::Entities::IOTV;

namespace {

// Gives the object an animator whose controller holds just the named states. A toy that looks up
// its animator while it is being set up needs this call to come first, so callers make it inside
// the configuring lambda or before adding the toy.
engine::Animator* AddAnimator(engine::SceneObject* o, std::initializer_list<const char*> states) {
    auto* animator = o->AddComponent<engine::Animator>();
    animator->controller = engine::AnimatorController::Create(o->Name());
    for (const char* state : states) animator->controller->AddState(state, 1, true);
    return animator;
}

// Asks layer 0 about one candidate name after another, because the state info can only be tested
// against a name. A state outside the list gives "?", which fails a comparison visibly instead of
// passing as a known state.
std::string Playing(engine::Animator* animator, std::initializer_list<const char*> states) {
    for (const char* state : states)
        if (animator->GetCurrentStateInfo(0).IsName(state)) return state;
    return "?";
}

// The index of the one active state object, or -1 when none is shown.
std::vector<AudioObject> Keys(std::initializer_list<const char*> keys) {
    // Order matters here: each key keeps its place in the list, so a caller can put a sound at the
    // index of the state it belongs to.
    std::vector<AudioObject> sounds;
    for (const char* key : keys) sounds.emplace_back().Key = key;
    return sounds;
}

// Null when there is no such child, so a test can check that something has not been made yet as
// well as that it has.
engine::SceneObject* Found(const engine::Component* under, const char* name) {
    engine::Transform* t = under->GetTransform()->Find(name);
    return t ? t->GetSceneObject() : nullptr;
}

// Reads the visible state from the children themselves, independently of CurrentState(). One
// active child gives its index, none gives -1, and two or more give -2; with children 0 and 2
// active, shown goes -1, 0, -2. Once at -2 it stays there, so a toy that forgets to hide the old
// state cannot pass as showing the new one.
int Shown(const IOSimpleTap* tap) {
    int shown = -1;
    for (size_t i = 0; i < tap->States.size(); ++i)
        if (tap->States[i]->ActiveSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
}

// Fixture for toys tapped by calling OnTap directly. Its helpers build the children and templates
// a toy expects from its content.
class TapToysTest : public droptest::DropScene {
protected:
    void SetUp() override {
        DropScene::SetUp();
        // Added to the scene's clip names after the base set-up. Three of them, the pop, the light
        // tap and the beep, are later looked for in Played().
        clips.insert({"bubble pop", "light tap on off 2", "beep", "click"});
    }
    // Appends n children named s0, s1 and so on, and returns the toy so the call can be nested in
    // another expression. With n = 0 the list stays empty, which the round-trip test uses for a
    // toy without state objects. It does not hide any child; a test that needs only the first one
    // visible at the start must do that itself.
    template <typename T> T* WithStates(T* tap, int n) {
        for (int i = 0; i < n; ++i) tap->States.emplace_back(Make("s" + std::to_string(i), tap->GetTransform()));
        return tap;
    }
    // Every live bubble under the system, oldest first.
    std::vector<IOBubble*> Bubbles() const {
        std::vector<IOBubble*> found;
        // Filtering by parent leaves out bubbles that hang anywhere else than directly under the
        // system.
        for (IOBubble* b : engine::World::FindObjectsOfType<IOBubble>())
            if (b->GetTransform()->Parent() == system->GetTransform()) found.push_back(b);
        return found;
    }
    // Registers three bubble templates by guid and builds a machine at (2, 1, 0) that picks from
    // them. With totalStates at 2 the taps alternate between off (0) and on (1).
    IOBubbleMachine* AddMachine(const std::string& name) {
        for (const char* colour : {"red", "blue", "green"}) {
            // The pop goes at index 1 of the template's sounds, matching the state a bubble shows
            // when it bursts.
            auto bubble = Template<IOBubble>(std::string("Bubble ") + colour, std::string("bubble-") + colour);
            bubble->Root()->GetComponent<IOBubble>()->taptapSounds = Keys({"", "bubble pop"});
        }
        return Add<IOBubbleMachine>(name, {2, 1, 0}, {1, 1}, [&](IOBubbleMachine* m) {
            m->totalStates = 2;
            for (const char* colour : {"red", "blue", "green"}) m->Items.push_back(assets.byGuid[std::string("bubble-") + colour]);
        });
    }
};

TEST_F(TapToysTest, TheBubbleMachineBlowsOneRegisteredBubbleEveryHalfSecondWhileOn) {
    IOBubbleMachine* machine = AddMachine("machine");
    EXPECT_TRUE(machine->OnTap({}, 0));
    EXPECT_EQ(machine->CurrentState(), 1);
    std::vector<size_t> counts;
    for (int half = 0; half < 4; ++half) {
        // Counted before stepping, so the first entry proves that the tap itself blows a bubble at
        // once: 1 at 0 s, 2 at 0.5 s, 3 at 1 s and 4 at 1.5 s.
        counts.push_back(Bubbles().size());
        StepSeconds(0.5f);
    }
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 4}));
    std::set<std::string> colours;
    for (IOBubble* bubble : Bubbles()) {
        EXPECT_EQ(bubble->GetISystem(), system) << "registered, so its Init ran";
        EXPECT_EQ(bubble->Position().z, -46);
        // The machine stands at x = 2; the wide tolerance leaves room for sideways spread or
        // drift.
        EXPECT_NEAR(bubble->Position().x, 2, 3);
        colours.insert(bubble->GetSceneObject()->Name());
    }
    EXPECT_GT(colours.size(), 1u) << "random entries of Items";
    const IOBubble* newest = Bubbles().back();
    // The machine's y is 1, so a bubble starts at 1.4 and anything above that means it has already
    // risen.
    EXPECT_GT(newest->Position().y, 1.4f) << "it floats up from y + 0.4";

    EXPECT_TRUE(machine->OnTap({}, 0));
    EXPECT_EQ(machine->CurrentState(), 0);
    const size_t out = Bubbles().size();
    // Longer than the half-second interval, so a machine still running would have added a bubble.
    // The check allows fewer than before, since a bubble may reach the end of its lifetime
    // meanwhile.
    StepSeconds(0.6f);
    EXPECT_LE(Bubbles().size(), out) << "none after it is switched off";
    EXPECT_FALSE(machine->Blowing());
    // The longest lifetime is 15 s and a burst bubble disappears 0.2 s later, so 16 s outlasts
    // even the newest one.
    StepSeconds(16);
    EXPECT_TRUE(Bubbles().empty()) << "those out burst by themselves";
    EXPECT_THAT(Played(), testing::Not(testing::Contains("bubble pop"))) << "a bubble bursting by itself is silent";
}

TEST_F(TapToysTest, AMachineRestoredOnBlowsAndItsNextTapSwitchesItOff) {
    IOBubbleMachine* machine = AddMachine("machine");
    machine->SetGUID("machine-guid");
    machine->OnTap({}, 0);
    // Goes through text and back rather than handing the Json object over directly, so the test
    // covers what a saved file would hold. The state is stored as a string.
    Json saved = *engine::json::Parse(engine::json::Dump(machine->ToJSON(Json())));
    EXPECT_EQ(saved["state"], "1");

    IOBubbleMachine* again = AddMachine("again");
    // Loading state 1 has to start the blowing without a tap. The next tap then wraps 1 back to 0,
    // which shows that the restored machine continues from the saved state rather than from its
    // default.
    again->FromJSON(saved);
    EXPECT_TRUE(again->Blowing());
    again->OnTap({}, 0);
    EXPECT_EQ(again->CurrentState(), 0);
    EXPECT_FALSE(again->Blowing());
}

TEST_F(TapToysTest, AMachineWithoutBubblesBlowsNothing) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<engine::Prefab>> items;
    };
    // Two different ways to have nothing to blow: no entry to choose from, and an entry that can
    // be chosen but holds no prefab.
    const Case cases[] = {{"no list", {}}, {"an empty entry", {nullptr}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* machine = Add<IOBubbleMachine>(std::string("machine ") + c.name, {}, {1, 1}, [&](IOBubbleMachine* m) {
            m->totalStates = 2;
            m->Items = c.items;
        });
        machine->OnTap({}, 0);
        // Covers the blow at the tap and the ones due at 0.5 s and 1 s, so the repeats are tested
        // with nothing to make as well as the first attempt.
        StepSeconds(1.2f);
        EXPECT_TRUE(Bubbles().empty());
        // Switches the machine off again, so that it does not keep running into the next case.
        machine->OnTap({}, 0);
    }
}

TEST_F(TapToysTest, ABubbleBurstsByATapWithItsSoundOrByItselfSilently) {
    struct Case {
        const char* name;
        bool tapped;
    };
    for (const Case& c : {Case{"tapped", true}, Case{"left alone", false}}) {
        SCOPED_TRACE(c.name);
        // The sound history outlasts a case. Without this the pop of the tapped bubble would still
        // be listed when the second case expects no sound.
        engine::AudioSystem::ClearHistory();
        IOBubble* bubble = Add<IOBubble>(std::string("bubble ") + c.name, {0, 0, 0}, {1, 1}, [&](IOBubble* b) {
            WithStates(b, 2);
            b->taptapSounds = Keys({"", "bubble pop"});
        });
        // The bubble destroys itself during the test, so its end is checked through this
        // reference, which turns false, and not through the raw pointer.
        engine::Ref<IOBubble> kept(bubble);
        EXPECT_GE(bubble->lifetime, 1);
        EXPECT_LE(bubble->lifetime, 15);
        Step(2);
        // Two frames add 0.002 in total to the starting 0.3, or about 0.001 a frame.
        EXPECT_NEAR(bubble->LocalScale().x, 0.302f, 1e-4f) << "it starts at 0.3 and grows each frame";
        const float y = bubble->Position().y;
        if (c.tapped) {
            EXPECT_TRUE(bubble->OnTap({}, 0));
        } else {
            // Two frames of the lifetime are already spent, so they are subtracted. This stops
            // 0.05 s before the end, with the bubble still whole, and the 0.1 s step below carries
            // it about 0.05 s past the end.
            StepSeconds(bubble->lifetime - 2 * kDt - 0.05f);
            EXPECT_EQ(Shown(bubble), 0);
            StepSeconds(0.1f);
        }
        EXPECT_EQ(Shown(bubble), 1) << "the burst";
        EXPECT_GT(bubble->Position().y, y - 1e-5f);
        EXPECT_EQ(Played(), c.tapped ? std::vector<std::string>{"bubble pop"} : std::vector<std::string>{});
        // The tapped bubble is now 0.1 s past its burst and the other about 0.15 s, both short of
        // the 0.2 s at which it is removed. The later 0.15 s step takes them to about 0.25 s and
        // 0.3 s, past it in both cases.
        StepSeconds(0.1f);
        EXPECT_TRUE(kept) << "still there 0.1 s later";
        IOBubble* restored = Add<IOBubble>(std::string("restored ") + c.name, {}, {1, 1}, [&](IOBubble* b) { WithStates(b, 2); });
        // State 1 is the burst. Restoring it as it stands would bring back a bubble already on its
        // way out, so loading is expected to show state 0 instead.
        restored->FromJSON(Json{{"state", "1"}});
        EXPECT_EQ(Shown(restored), 0) << "a bubble saved bursting comes back whole";
        StepSeconds(0.15f);
        EXPECT_FALSE(kept) << "gone 0.2 s after the burst";
    }
}

// Follows picture, tune, mute, notes and animation through a full round of four taps. The last of
// the four entries is the silent one: its clip is still assigned, but the source is muted, the
// notes are hidden and the animation goes idle.
TEST_F(TapToysTest, AMusicPlayerWithFourTunesCyclesThroughTheSilentOneBackToTheFirst) {
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    std::vector<std::shared_ptr<engine::AudioClip>> tunes;
    for (int i = 0; i < 4; ++i) {
        pictures.push_back(engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4), {0, 0, 4, 4}));
        // 441 samples in one channel at 44100 a second make a clip of 10 ms, enough to tell the
        // tunes apart by pointer.
        tunes.push_back(engine::AudioClip::Create("tune " + std::to_string(i), std::vector<std::int16_t>(441, 0), 1, 44100));
    }
    engine::SpriteRenderer* body = nullptr;
    engine::AudioSource* music = nullptr;
    engine::SceneObject* notes = nullptr;
    MusicSystem* player = Add<MusicSystem>("player", {}, {1, 1}, [&](MusicSystem* p) {
        WithStates(p, 1);
        AddAnimator(p->GetSceneObject(), {"anim0", "idle"});
        body = Make("Body", p->GetTransform())->AddComponent<engine::SpriteRenderer>();
        music = Make("Music", p->GetTransform())->AddComponent<engine::AudioSource>();
        // With automatic play off, the IsPlaying check after set-up can only pass if the player
        // itself started the source.
        music->playOnAwake = false;
        notes = Make("Notes", p->GetTransform());
        p->body = body->GetSceneObject();
        p->music = music->GetSceneObject();
        p->particals = notes;
        p->sp = pictures;
        p->audios = tunes;
    });
    // The first picture and tune are in place before any tap, so set-up has already applied index
    // 0.
    EXPECT_EQ(body->sprite, pictures[0]);
    EXPECT_EQ(music->clip, tunes[0]);
    EXPECT_TRUE(music->IsPlaying());

    // One snapshot for each tap. The defaulted comparison lets the whole round be checked against
    // a single expected list.
    struct Seen {
        int index;
        bool muted;
        bool notes;
        std::string anim;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    for (int tap = 0; tap < 4; ++tap) {
        EXPECT_TRUE(player->OnTap({}, 0));
        EXPECT_FALSE(player->TouchCollider()->Enabled()) << "untouchable for the delay";
        // The index still has its old value right after the tap: before tap 3 it is 3, and only
        // once the delay has passed does it wrap to 0.
        EXPECT_EQ(player->index, tap % 4) << "the tune changes only after the delay";
        StepSeconds(player->delay + 0.05f);
        EXPECT_TRUE(player->TouchCollider()->Enabled());
        EXPECT_EQ(body->sprite, pictures[player->index]);
        EXPECT_EQ(music->clip, tunes[player->index]);
        seen.push_back({player->index, music->mute, notes->ActiveSelf(), Playing(player->animator.Get(), {"anim0", "idle"})});
    }
    EXPECT_EQ(seen, (std::vector<Seen>{{1, false, true, "anim0"}, {2, false, true, "anim0"}, {3, true, false, "idle"},
                                       {0, false, true, "anim0"}}));
}

// Two pictures but one tune: the tap moves the index to 1, which is valid for sp and one past the
// end of audios. The source is then left with no clip instead of an element read out of range. The
// player also has no body or notes here.
TEST_F(TapToysTest, AMusicPlayerWithFewerTunesThanPicturesReadsNoTunePastItsEnd) {
    MusicSystem* player = Add<MusicSystem>("player", {}, {1, 1}, [&](MusicSystem* p) {
        WithStates(p, 1);
        auto* music = Make("Music", p->GetTransform())->AddComponent<engine::AudioSource>();
        p->music = music->GetSceneObject();
        p->sp = {engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4), {0, 0, 4, 4}),
                 engine::Sprite::Create(std::make_shared<engine::Texture>(4, 4), {0, 0, 4, 4})};
        p->audios = {engine::AudioClip::Create("only", std::vector<std::int16_t>(441, 0), 1, 44100)};
    });
    player->OnTap({}, 0);
    StepSeconds(player->delay + 0.05f);
    EXPECT_EQ(player->index, 1);
    EXPECT_EQ(player->music->GetComponent<engine::AudioSource>()->clip, nullptr);
}

// Taps toggle the animator's speed between 0 and 1, so the animation stops where it is and goes on
// from there. The sound is checked before the first tap because the test never sets it: it is the
// toy's own default.
TEST_F(TapToysTest, ASpinningTopPausesResumesAndPausesAgain) {
    IOCyclicAnim* top = Add<IOCyclicAnim>("top", {}, {1, 1}, [](IOCyclicAnim* t) { AddAnimator(t->GetSceneObject(), {"spin"}); });
    EXPECT_EQ(top->tapSound, "light tap on off 2");
    std::vector<float> speeds;
    for (int tap = 0; tap < 3; ++tap) {
        EXPECT_TRUE(top->OnTap({}, 0));
        speeds.push_back(top->animator->speed);
    }
    EXPECT_EQ(speeds, (std::vector<float>{0, 1, 0}));
    EXPECT_EQ(Played(), (std::vector<std::string>(3, "light tap on off 2")));
}

// Without totalStates the state keeps counting past the three pictures, to 3 and 4, so none is
// shown and Shown gives -1. With totalStates at 3 the third tap goes from 2 back to 0.
TEST_F(TapToysTest, ATelevisionWrapsOnlyWhenItsTemplateGivesTotalStates) {
    struct Case {
        const char* name;
        int totalStates;
        std::vector<int> shown; // before any step, then after each of four steps
    };
    const Case cases[] = {
        {"no totalStates", 0, {0, 1, 2, -1, -1}},
        {"totalStates 3", 3, {0, 1, 2, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IOTV* tv = Add<IOTV>(std::string("tv ") + c.name, {}, {1, 1}, [&](IOTV* t) {
            WithStates(t, 3);
            // Only the first child may be visible at the start, otherwise Shown would give -2 for
            // the entry taken before any tap.
            t->States[1]->SetActive(false);
            t->States[2]->SetActive(false);
            t->totalStates = c.totalStates;
        });
        EXPECT_EQ(tv->id, ID::TV);
        EXPECT_TRUE(tv->onReleaseFilter.IsEmpty());
        std::vector<int> shown{Shown(tv)};
        for (int tap = 0; tap < 4; ++tap) {
            EXPECT_TRUE(tv->OnTap({}, 0));
            shown.push_back(Shown(tv));
        }
        EXPECT_EQ(shown, c.shown);
    }
}

// The remote acts through its tv pointer, so the television can stand far away at x = -8 while the
// tap lands on the hand at x = 6.
TEST_F(TapToysTest, TheRemoteInAFiguresHandPlaysItsKeyAndStepsTheTelevision) {
    IOTV* tv = Add<IOTV>("tv", {-8, 0, 0}, {2, 2}, [&](IOTV* t) { WithStates(t, 3); t->totalStates = 3; });
    droptest::Scripted* hand = AddScripted("hand", ID::CHARACTER_HAND, {6, 2, 0});
    IOTVRemote* remote = Add<IOTVRemote>("remote", {6, 2, 0}, {0.5f, 0.5f}, [&](IOTVRemote* r) {
        r->tv = tv;
        r->pickSound = "beep";
    });
    remote->SetParent(hand);
    EXPECT_EQ(remote->id, ID::TV_REMOTE);
    EXPECT_TRUE(remote->onReleaseFilter.IsMatch(ID::CHARACTER_HAND));
    // pickSound is set to "beep", yet picking up must not play it; the key is kept for the tap
    // that follows.
    remote->PlayPickSound();
    EXPECT_TRUE(Played().empty()) << "silent when picked up";

    EXPECT_TRUE(remote->OnTap({6, 2}, 0));
    EXPECT_EQ(Played(), (std::vector<std::string>{"beep"}));
    EXPECT_EQ(tv->CurrentState(), 1);
    EXPECT_EQ(Shown(tv), 1);
    EXPECT_EQ(remote->Parent(), hand) << "it stays in the hand";

    remote->tv = nullptr;
    EXPECT_TRUE(remote->OnTap({6, 2}, 0)) << "without a television it only beeps";
}

// The cup's bottom is compared with the television's, at -1. A cup centred at 0.2 has its bottom
// at -0.3 and is taken; at -0.5 the two bottoms are level and it is still taken; at -1.2 its
// bottom is at -1.7 and it is refused.
TEST_F(TapToysTest, AnObjectDroppedOnTheTelevisionFromAboveSettlesAtItsBottomInFront) {
    struct Case {
        const char* name;
        float y;          // the cup's centre; the cup is 1 high, the television's bottom at -1
        bool handleObstruct;
        bool obstructed;
    };
    const Case cases[] = {
        {"from above", 0.2f, true, true},
        {"bottom just at the television's", -0.5f, true, true},
        {"from below its bottom", -1.2f, true, false},
        {"handleObstruct off", 0.2f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IOTV* tv = Add<IOTV>(std::string("tv ") + c.name, {0, 0, 5}, {2, 2}, [&](IOTV* t) { t->handleObstruct = c.handleObstruct; });
        droptest::Cup* cup = AddCup(std::string("cup ") + c.name, {0.3f, c.y, 0});
        EXPECT_EQ(tv->OnObstructInteractee(cup), c.obstructed);
        if (c.obstructed) {
            // Gives the cup time to settle. It ends at z = 4, one unit nearer than the television
            // at z = 5, so it is drawn in front.
            StepSeconds(2);
            EXPECT_NEAR(cup->Bottom(), -1, 1e-3f);
            EXPECT_NEAR(cup->Position().z, 4, 1e-3f);
        }
        // The next case puts its own pair in the same place, so this one must be out of the way
        // first.
        tv->GetSceneObject()->SetActive(false);
        cup->GetSceneObject()->SetActive(false);
    }
}

TEST_F(TapToysTest, TheTicketMachinePrintsOneTicketUnderItselfAfterItsDelay) {
    auto ticket = Template<IOSimple>("Ticket", "ticket-guid");
    TicketMachine* machine = Add<TicketMachine>("machine", {1, 2, 3}, {1, 2}, [&](TicketMachine* m) {
        WithStates(m, 2);
        m->ticket = ticket;
        m->delay = 1;
    });
    machine->SetGUID("machine-guid");
    EXPECT_TRUE(machine->OnTap({}, 0));
    EXPECT_FALSE(machine->TouchCollider()->Enabled()) << "neither tapped nor dragged meanwhile";
    // The two steps bracket the 1 s delay: nothing is printed at 0.9 s, and the ticket is there at
    // 1.1 s.
    StepSeconds(0.9f);
    EXPECT_EQ(Found(machine, "ticket"), nullptr);
    StepSeconds(0.2f);
    EXPECT_TRUE(machine->TouchCollider()->Enabled());
    engine::SceneObject* printed = Found(machine, "ticket");
    ASSERT_NE(printed, nullptr);
    // The ticket must be a full member of the room, with the machine as parent and the system set,
    // and not just a copy of the template. Its place is a fixed offset from the machine at (1, 2,
    // 3), which works out at (-0.01, 0.12, 2.9).
    auto* object = printed->GetComponent<IOSimple>();
    EXPECT_EQ(object->Parent(), machine);
    EXPECT_EQ(object->GetISystem(), system);
    const Vector3 at = object->Position();
    EXPECT_NEAR(at.x, 1 - 1.01f, 1e-4f);
    EXPECT_NEAR(at.y, 2 - 1.88f, 1e-4f);
    EXPECT_NEAR(at.z, 3 - 0.1f, 1e-4f);

    // Kept as it is: only the machine's state is saved, not the ticket waiting under it.
    Json room = system->ExportJSON();
    // One item means that the ticket is neither a separate entry nor, by the last check, a child
    // of the machine's entry.
    ASSERT_EQ(room["items"].size(), 1u) << room.dump();
    EXPECT_EQ(room["items"][0]["state"], "1");
    EXPECT_FALSE(room["items"][0].contains("children"));
}

// The toy finds the animator on its own object, since the test never assigns anim. It has no
// ticket, so this also checks that the collider comes back when there is nothing to print.
TEST_F(TapToysTest, TheCashMachinePrintsAndPlaysItsAnimation) {
    IOAnimatedATM* atm = Add<IOAnimatedATM>("atm", {}, {1, 2}, [&](IOAnimatedATM* m) {
        WithStates(m, 1);
        AddAnimator(m->GetSceneObject(), {"anim0", "anim1"});
    });
    ASSERT_TRUE(atm->anim);
    EXPECT_TRUE(atm->OnTap({}, 0));
    EXPECT_EQ(Playing(atm->anim.Get(), {"anim0", "anim1"}), "anim1");
    Step(2);
    EXPECT_TRUE(atm->TouchCollider()->Enabled()) << "no ticket template: nothing printed, touchable again";
}

// Each toy is tapped, saved through text and loaded into a fresh one of the same kind. The new toy
// must agree with the old one on the state number and, where there are state objects, on which
// child is visible.
TEST_F(TapToysTest, TapObjectsStatesRoundTripThroughTheRoomFile) {
    struct Case {
        const char* name;
        std::function<IOSimpleTap*(const std::string&)> make;
        int taps;
    };
    const Case cases[] = {
        {"ticket machine", [&](const std::string& n) { return WithStates(Add<TicketMachine>(n, {}, {1, 1}), 0); }, 1},
        {"television", [&](const std::string& n) { return static_cast<IOSimpleTap*>(Add<IOTV>(n, {}, {1, 1}, [&](IOTV* t) { WithStates(t, 3); })); }, 2},
        {"music player", [&](const std::string& n) { return static_cast<IOSimpleTap*>(Add<MusicSystem>(n, {}, {1, 1}, [&](MusicSystem* m) { WithStates(m, 1); })); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IOSimpleTap* tap = c.make(std::string(c.name));
        tap->SetGUID("guid");
        for (int i = 0; i < c.taps; ++i) tap->OnTap({}, 0);
        Json saved = *engine::json::Parse(engine::json::Dump(tap->ToJSON(Json())));
        IOSimpleTap* again = c.make(std::string(c.name) + " again");
        again->FromJSON(saved);
        EXPECT_EQ(again->CurrentState(), tap->CurrentState());
        EXPECT_EQ(saved["state"], std::to_string(tap->CurrentState()));
        // The ticket machine is built with no state objects, so there is no visible child to
        // compare.
        if (!tap->States.empty()) {
            EXPECT_EQ(Shown(again), Shown(tap));
        }
    }
}

// Records how often it heard its message.
class Listener : public engine::Behaviour {
    ENGINE_COMPONENT(Listener, engine::Behaviour)
public:
    void ShownOrHidden() { ++heard; }
    int heard = 0;
};
// The notifier knows its target only by the name in Callback_Function, so the listener's method
// has to be published as a message to be reached.
ENGINE_REGISTER(Listener)
ENGINE_MESSAGES(Listener, ENGINE_MESSAGE(ShownOrHidden))

TEST_F(TapToysTest, TheNotifierTellsItsParentsWhenShownAndHidden) {
    engine::SceneObject* parent = Make("parent");
    auto* listener = parent->AddComponent<Listener>();
    engine::SceneObject* child = Make("child", parent->GetTransform());
    // Hidden before the notifier is added, so the component does not become active until the loop.
    // Each change then sends exactly one message: show, hide, show gives 1, 2, 3.
    child->SetActive(false);
    auto* notifier = child->AddComponent<NotifyOnTap>();
    notifier->Callback_Function = "ShownOrHidden";
    std::vector<int> heard;
    for (bool on : {true, false, true}) {
        child->SetActive(on);
        heard.push_back(listener->heard);
    }
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
}

// Fingers on the toys.
class TapToysTouchTest : public touchtest::TouchScene {
protected:
    // Finger 0 goes down and up at the same point with no frame in between, so no time passes and
    // there is no drag.
    void Tap(Vector2 world) {
        Down(0, ScreenOf(world));
        Up(0, ScreenOf(world));
    }
};

// The first tap disables the collider for the delay, so a second one through the touch path must
// not reach the toy. Each case brings its own way of counting steps, because the music player
// moves its index while the ticket machine adds a child.
TEST_F(TapToysTouchTest, TwoTapsWithinTheDelayMakeOneStep) {
    auto ticketRoot = engine::SceneObject::CreateTemplate("Ticket");
    ticketRoot->AddComponent<engine::BoxCollider2D>();
    ticketRoot->AddComponent<IOSimple>();
    auto ticket = std::make_shared<engine::Prefab>(ticketRoot);

    struct Case {
        const char* name;
        std::function<IOSimpleTap*()> make;
        std::function<int(IOSimpleTap*)> steps;
    };
    const Case cases[] = {
        {"music player",
         [&] {
             auto* p = MakeEntity<MusicSystem>("player", nullptr, {0, 0, 0}, {2, 2});
             p->States.emplace_back(Make("s0", p->GetTransform()));
             // Four empty entries are enough: the index needs a range to move through, not real
             // pictures or tunes.
             p->sp.resize(4);
             p->audios.resize(4);
             // Joining the system comes last, once the fields that initialisation may read are
             // filled in.
             p->SetISystem(system);
             return static_cast<IOSimpleTap*>(p);
         },
         [](IOSimpleTap* t) { return static_cast<MusicSystem*>(t)->index; }},
        {"ticket machine",
         [&] {
             auto* m = MakeEntity<TicketMachine>("machine", nullptr, {0, 0, 0}, {2, 2});
             m->ticket = ticket;
             m->delay = 1;
             m->x = 4; // printed away from the machine, so the second tap cannot reach the ticket
             m->SetIsStatic(true);
             m->SetISystem(system);
             return static_cast<IOSimpleTap*>(m);
         },
         [](IOSimpleTap* t) {
             // The comparison counts as 1 or 0, so the sum is the number of tickets under the
             // machine. A second print would give 2.
             int tickets = 0;
             for (engine::Transform* c : t->GetTransform()->Children()) tickets += c->GetSceneObject()->Name() == "ticket";
             return tickets;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IOSimpleTap* tap = c.make();
        Step();
        Tap({0, 0});
        Step(10);
        Tap({0, 0});
        // Long enough for the first tap's delay to end and for a wrongly accepted second tap to
        // show its effect as well.
        StepSeconds(2.2f);
        EXPECT_EQ(c.steps(tap), 1);
        // The player has a single state object and stays at state 0, as its progress is in index;
        // the machine goes to 1. Wrapping the literal in a string compares the text and not two
        // pointers.
        EXPECT_EQ(tap->CurrentState(), c.name == std::string("music player") ? 0 : 1) << "one state step";
        tap->GetSceneObject()->SetActive(false);
    }
}

// Front to back the scene is the gift at z = 0, later the surprise at z = 1, and the cup at z = 2,
// all under the same tap point. What the journal lists therefore shows how far each tap travelled.
TEST_F(TapToysTouchTest, AGiftOpensOnceAndLetsTheTapThroughToTheObjectUnderIt) {
    touchtest::Cup* under = MakeCup("Under", {0, 0, 2}, {2, 2});
    auto teddyRoot = engine::SceneObject::CreateTemplate("Teddy");
    teddyRoot->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    teddyRoot->AddComponent<touchtest::Cup>();
    auto teddy = std::make_shared<engine::Prefab>(teddyRoot);

    NewGift* box = MakeEntity<NewGift>("Gift", nullptr, {0, 0, 0}, {1, 1});
    engine::SceneObject* puff = Make("Puff", box->GetTransform());
    AddAnimator(puff, {"none", "anim0"});
    box->PoofAnim = puff;
    box->gift = teddy;
    box->SetIsStatic(true); // picked up, it would open at the drag depth
    box->SetISystem(system);
    engine::Ref<NewGift> kept(box);
    EXPECT_EQ(box->id, ID::GIFT_BOX);
    Step();
    // Drops whatever was recorded during set-up, since the journal is later compared as an exact
    // list.
    coretest::Journal().clear();

    Tap({0, 0});
    EXPECT_TRUE(box->Opened());
    EXPECT_EQ(Playing(puff->GetComponent<engine::Animator>(), {"none", "anim0"}), "anim0");
    EXPECT_THAT(coretest::Journal(), testing::Contains("Under:OnTap")) << "the gift answered false";
    std::vector<touchtest::Cup*> surprises;
    for (auto* cup : engine::World::FindObjectsOfType<touchtest::Cup>())
        if (cup->GetSceneObject()->Name() == "Teddy") surprises.push_back(cup);
    ASSERT_EQ(surprises.size(), 1u);
    EXPECT_EQ(surprises[0]->Position(), (Vector3{0, 0, 1}));
    EXPECT_EQ(surprises[0]->GetISystem(), system);
    // Parented to the system and not to the box, so the surprise survives when the box is
    // destroyed.
    EXPECT_EQ(surprises[0]->GetTransform()->Parent(), system->GetTransform());

    Tap({0, 0}); // at once, while the box is still there
    int surprisesNow = 0;
    for (auto* cup : engine::World::FindObjectsOfType<touchtest::Cup>()) surprisesNow += cup->GetSceneObject()->Name() == "Teddy";
    EXPECT_EQ(surprisesNow, 1) << "no second surprise";
    EXPECT_EQ(coretest::Journal(), (std::vector<std::string>{"Under:OnTap", "Teddy:OnTap"}))
        << "the opened box lets the tap through again, now to the surprise in front of the object under it";
    EXPECT_TRUE(box->ToJSON(Json()).is_null()) << "an opened box is never saved, so it cannot come back closed";
    StepSeconds(0.35f);
    EXPECT_FALSE(kept) << "the box is gone after 0.3 s";
    EXPECT_THAT(coretest::Journal(), testing::Not(testing::Contains("Teddy:OnReleased"))) << "the surprise is not released";
    EXPECT_EQ(surprises[0]->Position(), (Vector3{0, 0, 1}));
    (void)under;
}

TEST_F(TapToysTouchTest, TheMagnifyingGlassIsDrawnOnTopWhileHeld) {
    // As content makes it: the group (on a child here) is there when the glass is created.
    engine::SceneObject* o = Make("Glass", room->GetTransform());
    o->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
    Make("Lens", o->GetTransform())->AddComponent<engine::SortingGroup>();
    AddAnimator(o, {"SmallToBig", "BigToSmall"});
    // Added last, because it looks up the animator and the child's sorting group when it is
    // created.
    auto* glass = o->AddComponent<IOMagnifyingGlass>();
    EXPECT_EQ(glass->_animator.Get(), o->GetComponent<engine::Animator>()) << "its own, when the template sets none";
    glass->SetISystem(system);
    ASSERT_TRUE(glass->_sortingOrder);
    Step();

    Down(0, ScreenOf({0, 0}));
    EXPECT_TRUE(glass->IsSelected());
    EXPECT_EQ(Playing(glass->_animator.Get(), {"SmallToBig", "BigToSmall"}), "SmallToBig");
    EXPECT_EQ(glass->_sortingOrder->sortingOrder, 0) << "not in the touch's own frame";
    Step();
    EXPECT_EQ(glass->_sortingOrder->sortingOrder, 100);

    // A drag step is clamped to the glass's own outline before the move.
    const Vector3 before = glass->Position();
    // Asks for a move of 5 each way but gets 0.5, which is half the glass's size of 1: the target
    // is first pulled back to the edge of its outline.
    glass->SetPosition({before.x + 5, before.y - 5, before.z});
    EXPECT_NEAR(glass->Position().x, before.x + 0.5f, 1e-4f);
    EXPECT_NEAR(glass->Position().y, before.y - 0.5f, 1e-4f);

    Up(0, ScreenOf({0.5f, -0.5f}));
    EXPECT_EQ(Playing(glass->_animator.Get(), {"SmallToBig", "BigToSmall"}), "BigToSmall");
    // The glass stays on top while it shrinks. The order is still 100 at 0.4 s after release and
    // back at 0 by 0.55 s, so the reset falls between the two.
    StepSeconds(0.4f);
    EXPECT_EQ(glass->_sortingOrder->sortingOrder, 100);
    StepSeconds(0.15f);
    EXPECT_EQ(glass->_sortingOrder->sortingOrder, 0);
}

} // namespace
