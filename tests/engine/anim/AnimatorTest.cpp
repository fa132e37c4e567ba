/*
 * Steps an Animator through simulated frames in a headless scene and compares its state,
 * normalised time, track values, parameters and sent events with values worked out by hand. The
 * fixture gives a "door" object an Animator, a controller parsed from JSON and a receiver that
 * logs the messages animation events send. A test then keeps that controller, wraps it in an
 * override or puts another in its place, calls Play or sets parameters, and steps. Expectations
 * rest on exact frame counts, so a change to a clip length, key or frame time in the test data
 * changes the numbers below it. Later tests add a scene built from a document and sound clips read
 * from a content pack.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/content/SceneFile.h"
#include "engine/scene/Messages.h"
#include "support/ContentFiles.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace engine;
using testing::ElementsAre;

namespace {

// Thirty frames of this length make 0.5 s and sixty make 1 s, which is how the Step counts below
// are to be read.
constexpr float Dt = 1.0f / 60.0f;

// Logs each event handler call in order, so a test can compare the whole sequence and not just the
// number of calls. Its two switches let a handler change or destroy the Animator that is still in
// the middle of sending events.
class AnimEventReceiver : public Behaviour {
    ENGINE_COMPONENT(AnimEventReceiver, Behaviour)
public:
    std::vector<std::string> got;
    std::string playOnHit; // a state to play from inside the handler
    bool destroyOnHit = false;
    void OnHit(const std::string& arg) {
        got.push_back("hit:" + arg);
        if (!playOnHit.empty()) GetComponent<Animator>()->Play(playOnHit);
        // Destruction comes last because it takes this component with it: no member may be touched
        // after it.
        if (destroyOnHit) DestroyImmediate(GetSceneObject());
    }
    // OnLoop and OnLate take no argument while OnHit takes a string, so both handler shapes are
    // covered by the same kind of event.
    void OnLoop() { got.push_back("loop"); }
    void OnLate() { got.push_back("late"); }
};
// The registered name is what the Machine document further down uses as a component type. Events
// name their handler by string, so a new handler has to be added to the message list as well.
ENGINE_REGISTER(AnimEventReceiver)
ENGINE_MESSAGES(AnimEventReceiver, ENGINE_MESSAGE(OnHit) ENGINE_MESSAGE(OnLoop) ENGINE_MESSAGE(OnLate))

class Recorder : public StateBehaviour {
public:
    // One instance can be attached to several states; their calls then share this log, which shows
    // the order of an exit and the enter that follows it.
    std::vector<std::string> log;
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override {
        log.push_back("enter " + Name(s) + "@" + std::to_string(layer));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int layer) override {
        log.push_back("exit " + Name(s) + "@" + std::to_string(layer));
    }
    // The info is asked about one candidate name after another, so a state that is not in this
    // list is logged as "?". Extend the list when a recorded state gets a new name.
    static std::string Name(const AnimatorStateInfo& s) {
        for (const char* n : {"Idle", "Open", "Long"})
            if (s.IsName(n)) return n;
        return "?";
    }
};

// Idle (looping, 1 s) -> Open (0.5 s) on the trigger "open"; Open goes back to Idle at its end.
const char* DoorJson = R"({
  "parameters": [{"name": "open", "type": "trigger"}, {"name": "lit", "type": "bool"},
                 {"name": "count", "type": "int", "default": 2}, {"name": "level", "type": "float"}],
  "layers": [{"name": "Base", "default": "Idle",
    "states": [
      {"name": "Long", "length": 2.5},
      {"name": "Idle", "length": 1, "loop": true},
      {"name": "Open", "length": 0.5, "next": "Idle",
       "tracks": [{"path": "Lid", "property": "localPosition.y",
                   "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 2}]}]}],
    "transitions": [{"from": "Any", "to": "Open", "conditions": [{"param": "open", "mode": "trigger"}]}]}]
})";

// Each test gets a fresh door, controller and receiver, so a test may alter the controller in
// place, as the state behaviour test does.
class AnimatorTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        door = Make("door");
        // The name and the parent both matter: the tracks in the JSON address this object by the
        // path "Lid", relative to the object that holds the Animator.
        lid = Make("Lid", door->GetTransform());
        animator = door->AddComponent<Animator>();
        animator->controller = AnimatorController::FromJson("door", *json::Parse(DoorJson));
        receiver = door->AddComponent<AnimEventReceiver>();
    }
    bool In(const char* state, int layer = 0) { return animator->GetCurrentStateInfo(layer).IsName(state); }
    float Normalized(int layer = 0) { return animator->GetCurrentStateInfo(layer).normalizedTime; }

    // Plain pointers that keep nothing alive. A test that destroys the door must ask a Ref whether
    // it still exists and leave these alone afterwards.
    SceneObject* door = nullptr;
    SceneObject* lid = nullptr;
    Animator* animator = nullptr;
    AnimEventReceiver* receiver = nullptr;
};

// Covers both ways out of a state: a condition that is met, and the "next" state taken when a clip
// ends.
TEST_F(AnimatorTest, TriggerMovesToItsStateAndBackAtTheStateEnd) {
    Step();
    EXPECT_TRUE(In("Idle"));
    animator->SetTrigger("open");
    Step();
    EXPECT_TRUE(In("Open"));
    EXPECT_FALSE(animator->GetBool("open")); // used up by the transition
    // The frame that takes the transition also advances the new state, so Open already stands at
    // (1/60) / 0.5 = 1/30 and not at 0.
    EXPECT_NEAR(Normalized(), Dt / 0.5f, 1e-4);
    // With the frame already spent, this makes 29 frames or 0.483 s, just short of Open's 0.5 s.
    // The single step after it reaches 30 frames and the end.
    Step(28);
    EXPECT_TRUE(In("Open"));
    Step();
    EXPECT_TRUE(In("Idle"));
    // Two seconds are four times Open's length, so a trigger that stayed set would have moved the
    // door again.
    Step(120);
    EXPECT_TRUE(In("Idle")); // the trigger fired once
}

// The Lid track climbs from 0 to 2 in 0.5 s, or 4 units a second: 15 frames are 0.25 s and give 1.
TEST_F(AnimatorTest, TrackMovesTheChildAndHoldsItsLastKey) {
    animator->Play("Open");
    Step(15);
    EXPECT_NEAR(lid->GetTransform()->LocalPosition().y, 1.0f, 1e-4);
    // Speed 0 freezes the state's time but does not leave the state, so the value stays where it
    // was and play resumes from there.
    animator->speed = 0;
    Step(30);
    EXPECT_NEAR(lid->GetTransform()->LocalPosition().y, 1.0f, 1e-4);
    EXPECT_TRUE(In("Open"));
    animator->speed = 1;
    // This stops at frame 29 of 30 because one more would end Open and move on to Idle, which has
    // no track for the lid.
    Step(14);
    EXPECT_NEAR(lid->GetTransform()->LocalPosition().y, 2.0f * 29 / 30, 1e-3);
}

// A track finds its object by its path when its state starts, not every frame: a renamed object is
// still driven, and the next entry looks the path up anew. A path that finds nothing is looked for
// again until an object joins there; one destroyed is left alone.
TEST_F(AnimatorTest, TrackTargetsAreBoundWhenTheirStateStarts) {
    auto y = [](SceneObject* o) { return o->GetTransform()->LocalPosition().y; };
    animator->Play("Open");
    Step(15);
    EXPECT_NEAR(y(lid), 1.0f, 1e-4);
    lid->SetName("Hatch");
    Step(5);
    EXPECT_NEAR(y(lid), 4.0f * 20 / 60, 1e-3);

    // The explicit time 0 forces a new entry into Open, and with it a new lookup. Without it the
    // running state would go on and keep driving the renamed object.
    animator->Play("Open", 0, 0.0f);
    Step(2);
    // The value is still the one from frame 20, 4 * 20 / 60 = 1.333, since nothing is named "Lid"
    // now and the track drives no object.
    EXPECT_NEAR(y(lid), 4.0f * 20 / 60, 1e-3) << "no longer at the path";
    SceneObject* late = Make("Lid", door->GetTransform());
    // Two frames ran before the object joined, so this is frame 15 since the restart: the late
    // object gets the value for 0.25 s, not one counted from its own arrival.
    Step(13);
    EXPECT_NEAR(y(late), 1.0f, 1e-4);
    // The object goes away while its track is running; the state must play on without it.
    DestroyImmediate(late);
    Step(5);
    EXPECT_TRUE(In("Open"));
}

TEST_F(AnimatorTest, ClipLengthAnswersForTheNewStateRightAfterPlay) {
    // Long is listed first in the JSON, so the length of 1 shows that the layer's "default" entry
    // decides, and that it can be read before any frame has run.
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(0), 1.0f); // the default state
    animator->Play("Long");
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(0), 2.5f);
    AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Long"));
    // A state answers to its short name and to its layer's name, a dot and the state name.
    EXPECT_TRUE(info.IsName("Base.Long"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Long"));
    EXPECT_FLOAT_EQ(info.length, 2.5f);
    EXPECT_FALSE(info.loop);
}

// Play without a time leaves a state that is already current untouched; a given time, even 0,
// always counts as a restart.
TEST_F(AnimatorTest, PlayingTheCurrentStateContinuesAndAnExplicitTimeRestarts) {
    animator->Play("Long");
    Step(75); // 1.25 s of 2.5
    EXPECT_NEAR(Normalized(), 0.5f, 1e-4);
    animator->Play("Long");
    EXPECT_NEAR(Normalized(), 0.5f, 1e-4);
    animator->Play("Long", 0, 0.0f);
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);
    // Here the state is given by hash and the layer as -1, and the state is still found on layer
    // 0.
    animator->Play(Animator::StringToHash("Long"), -1, 0.2f);
    EXPECT_NEAR(Normalized(), 0.2f, 1e-6);
    // 150 frames are 2.5 s, one full length of Long, so the time goes from 0.2 to 1.2.
    Step(150);
    EXPECT_NEAR(Normalized(), 1.2f, 1e-4); // past its end, a clip that does not loop keeps counting
}

TEST_F(AnimatorTest, LoopingNormalisedTimeCountsPasses) {
    animator->Play("Idle", 0, 0.0f);
    // 135 frames are 2.25 s of a 1 s loop: the whole part counts finished passes and the fraction
    // is the place within the current one.
    Step(135);
    EXPECT_NEAR(Normalized(), 2.25f, 1e-4);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).loop);
}

TEST_F(AnimatorTest, EventsFireOncePerPassWithTheirArgument) {
    auto clip = AnimationClip::Create("Idle", 1, true);
    clip->events = {{0.0f, "OnLoop", ""}, {0.25f, "OnHit", "bam"}};
    // The override swaps only the clip of Idle; states and transitions still come from the wrapped
    // controller.
    auto over = AnimatorOverride::Create(animator->controller);
    over->SetClip("Idle", clip);
    animator->controller = over;
    // Passes start at 0, 1 and 2 s, so 2.9 s hold three events at the start of a pass and three at
    // 0.25 s. The event at time 0 must also fire on first entry.
    StepSeconds(2.9f);
    EXPECT_THAT(receiver->got, ElementsAre("loop", "hit:bam", "loop", "hit:bam", "loop", "hit:bam"));

    receiver->got.clear();
    animator->Play("Idle", 0, 0.5f);
    // Time runs from 0.5 to 3.5 and crosses 1, 1.25, 2, 2.25, 3 and 3.25. Each event is sent in
    // time order, none merged or lost in the long frame.
    Step(1, 3.0f); // one long frame crosses three passes
    EXPECT_THAT(receiver->got, ElementsAre("loop", "hit:bam", "loop", "hit:bam", "loop", "hit:bam"));
}

TEST_F(AnimatorTest, EventOfAClipThatDoesNotLoopFiresOnceAndMissingReceiverIsLogged) {
    auto clip = AnimationClip::Create("Long", 2.5f, false);
    clip->events = {{1.0f, "OnHit", "once"}, {2.0f, "NoSuchHandler", ""}};
    auto over = AnimatorOverride::Create(animator->controller);
    over->SetClip("Long", clip);
    animator->controller = over;
    animator->Play("Long");
    LogCapture log;
    // Five seconds take Long to a normalised time of 2. The time keeps counting past the end, yet
    // the event at 1 s must not come round again.
    StepSeconds(5);
    EXPECT_THAT(receiver->got, ElementsAre("hit:once"));
    EXPECT_TRUE(log.Contains("NoSuchHandler"));
}

TEST_F(AnimatorTest, HandlerThatSwitchesOrDestroysStopsTheRestOfTheSpan) {
    auto clip = AnimationClip::Create("Idle", 1, true);
    clip->events = {{0.1f, "OnHit", "a"}, {0.2f, "OnLate", ""}};
    auto over = AnimatorOverride::Create(animator->controller);
    over->SetClip("Idle", clip);
    animator->controller = over;
    receiver->playOnHit = "Long";
    // A single 0.5 s frame spans both events, at 0.1 and 0.2 s. The first handler switches to
    // Long, so "late" belongs to a state that is no longer playing and must not be sent.
    Step(1, 0.5f);
    EXPECT_THAT(receiver->got, ElementsAre("hit:a"));
    EXPECT_TRUE(In("Long"));

    // Cleared so that the second half tests destruction alone; otherwise the handler would also
    // call Play first.
    receiver->playOnHit.clear();
    receiver->destroyOnHit = true;
    animator->Play("Idle");
    // The Ref is taken before the frame because the raw door pointer cannot tell whether its
    // object was destroyed.
    Ref<SceneObject> ref(door);
    Step(1, 0.5f);
    EXPECT_FALSE(ref);
}

TEST_F(AnimatorTest, OverrideReplacesAStateClip) {
    auto over = AnimatorOverride::FromJson("chest", animator->controller, *json::Parse(R"({"clips": {"Long": {"length": 4}}})"));
    animator->controller = over;
    animator->Play("Long");
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(0), 4.0f);
    // A null clip removes the replacement, so the controller's own length of 2.5 shows again,
    // without another Play.
    over->SetClip("Long", nullptr);
    EXPECT_FLOAT_EQ(animator->GetCurrentClipLength(0), 2.5f);
    LogCapture log;
    EXPECT_FALSE(over->SetClip("Nowhere", AnimationClip::Create("x", 1, false)));
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(AnimatorTest, ParametersByNameAndHash) {
    EXPECT_EQ(animator->GetInteger("count"), 2); // its default
    animator->SetInteger(Animator::StringToHash("count"), 7);
    EXPECT_EQ(animator->GetInteger("count"), 7);
    animator->SetBool("lit", true);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("lit")));
    animator->SetFloat("level", 0.75f);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("level")), 0.75f);
    animator->SetTrigger(Animator::StringToHash("open"));
    // A trigger can be read like a bool while it waits for a transition to use it up.
    EXPECT_TRUE(animator->GetBool("open"));
    animator->ResetTrigger("open");
    EXPECT_FALSE(animator->GetBool("open"));

    LogCapture log;
    // An unknown parameter is logged and reads as false; setting it does not create it.
    animator->SetBool("nothing", true);
    EXPECT_FALSE(animator->GetBool("nothing"));
    EXPECT_TRUE(log.Contains("nothing"));
    EXPECT_TRUE(animator->HasState("Open"));
    EXPECT_TRUE(animator->HasState(Animator::StringToHash("Idle"), 0));
    EXPECT_FALSE(animator->HasState("Closed"));
}

// One row sets a condition, the value it is tested against and whether the transition is taken.
// The rows with value equal to threshold pin down that "greater" and "less" are strict.
struct ConditionCase {
    const char* mode;
    float threshold;
    float value;
    bool moves;
};

TEST_F(AnimatorTest, ConditionModesDecideTransitions) {
    const ConditionCase cases[] = {
        {"true", 0, 1, true},     {"true", 0, 0, false},   {"false", 0, 0, true},     {"false", 0, 1, false},
        {"greater", 2, 3, true},  {"greater", 2, 2, false}, {"less", 2, 1, true},      {"less", 2, 2, false},
        {"equals", 4, 4, true},   {"equals", 4, 5, false}, {"notEqual", 4, 5, true},  {"notEqual", 4, 4, false},
    };
    for (const auto& c : cases) {
        // A new controller for each row starts again in A, so a row that moved to B has no effect
        // on the next.
        auto controller = AnimatorController::Create("c");
        controller->AddParameter("p", AnimatorParameterType::Float);
        controller->AddState("A", 1, true);
        controller->AddState("B", 1, true);
        // The mode name is turned into its enum and dereferenced without a check, so a row must
        // spell an existing mode exactly.
        controller->AddTransition("A", "B").conditions.push_back(
            {"p", *json::EnumFromName<AnimatorConditionMode>(c.mode), c.threshold});
        animator->controller = controller;
        animator->SetFloat("p", c.value);
        Step();
        EXPECT_EQ(In("B"), c.moves) << c.mode << " " << c.threshold << " with " << c.value;
    }
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForItsTimeAndCondition) {
    auto controller = AnimatorController::Create("c");
    controller->AddParameter("go", AnimatorParameterType::Bool);
    controller->AddState("A", 1, true);
    controller->AddState("B", 1, false);
    // The reference is to the transition inside the controller; with a copy, the exit time and
    // condition set below would be lost.
    auto& t = controller->AddTransition("A", "B");
    t.exitTime = 0.5f;
    t.conditions.push_back({"go", AnimatorConditionMode::True, 0});
    animator->controller = controller;
    animator->SetBool("go", true);
    // The condition holds from the start, so only the exit time keeps A playing: 29 frames are
    // 0.483 of its 1 s, and the 30th reaches 0.5.
    Step(29);
    EXPECT_TRUE(In("A"));
    Step(1);
    EXPECT_TRUE(In("B"));
}

TEST_F(AnimatorTest, StateBehavioursSeeEnterAndExit) {
    auto recorder = std::make_shared<Recorder>();
    ASSERT_TRUE(animator->controller->AddStateBehaviour("Open", recorder));
    ASSERT_TRUE(animator->controller->AddStateBehaviour("Idle", recorder));
    animator->SetTrigger("open");
    // Open lasts 30 frames, so 31 are enough for the whole round from Idle through Open and back
    // to Idle.
    Step(31);
    animator->Play("Idle", 0, 0.0f); // a restart leaves and enters again
    EXPECT_THAT(recorder->log, ElementsAre("enter Idle@0", "exit Idle@0", "enter Open@0", "exit Open@0",
                                           "enter Idle@0", "exit Idle@0", "enter Idle@0"));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndStartsOverWhenEnabledAgain) {
    animator->SetInteger("count", 9);
    animator->Play("Long");
    Step(30);
    animator->SetEnabled(false);
    Step(60);
    // Enabling again resets parameters as well as the state: "count" falls from 9 to its default
    // of 2, and Idle replaces Long.
    animator->SetEnabled(true);
    EXPECT_TRUE(In("Idle"));
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);
    EXPECT_EQ(animator->GetInteger("count"), 2);

    // Played while its object is inactive: kept for when it shows.
    door->SetActive(false);
    animator->Play("Long");
    Step(30);
    door->SetActive(true);
    EXPECT_TRUE(In("Long"));
    // The 30 frames spent inactive do not count, so Long starts from 0 when the door shows.
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);
}

TEST_F(AnimatorTest, ActiveTrackAndLayerWeightBlend) {
    auto controller = AnimatorController::Create("c");
    auto& blink = controller->AddState("Blink", 1, true);
    blink.clip->tracks.push_back({"Lid", "active", true, {{0, 1, {}}, {0.5f, 0, {}}}});
    // The layer's weight of 0.5 mixes its tracks half and half with the rest value.
    controller->AddLayer("Hands", 0.5f);
    auto& raise = controller->AddState("Raise", 1, false, 1);
    // An empty path means the Animator's own object, here the door.
    raise.clip->tracks.push_back({"", "localScale.x", false, {{0, 3, {}}}});
    animator->controller = controller;
    Step();
    EXPECT_TRUE(lid->ActiveSelf());
    EXPECT_NEAR(door->GetTransform()->LocalScale().x, 2.0f, 1e-5); // halfway from 1 to 3
    // This is frame 31, or 0.517 s, past the key at 0.5 that turns the lid off. Thirty more reach
    // 1.017 s, where the loop has wrapped to the first key; the track still reaches the lid
    // although it is inactive.
    Step(30);
    EXPECT_FALSE(lid->ActiveSelf());
    // The result stays 1 + (3 - 1) * 0.5 = 2. Mixing with the last frame's result would give 2.5
    // on the second frame and creep towards 3.
    EXPECT_NEAR(door->GetTransform()->LocalScale().x, 2.0f, 1e-5); // blends over the rest value, not over itself
    Step(30);
    EXPECT_TRUE(lid->ActiveSelf());
    EXPECT_EQ(animator->GetLayerIndex("Hands"), 1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
}

// Each faulty entry is dropped on its own while the state and layer around it survive: a negative
// length becomes 0, and an event without a function is left out.
TEST_F(AnimatorTest, BadContentIsLoggedAndSkipped) {
    LogCapture log;
    auto controller = AnimatorController::FromJson("bad", *json::Parse(R"({
      "parameters": [{"name": "p", "type": "colour"}],
      "layers": [{"states": [{"name": "A", "length": -1,
                              "tracks": [{"path": "x", "property": "wobble", "keys": []}],
                              "events": [{"time": 0.1}]}],
                  "transitions": [{"from": "A", "to": "Nowhere"}]}]})"));
    EXPECT_TRUE(log.Contains("colour"));
    EXPECT_TRUE(log.Contains("wobble"));
    EXPECT_TRUE(log.Contains("Nowhere"));
    // An ASSERT, because the lines below index the first layer and could not run without it.
    ASSERT_EQ(controller->layers.size(), 1u);
    EXPECT_TRUE(controller->parameters.empty());
    const AnimatorState& a = controller->layers[0].states.at(0);
    EXPECT_EQ(a.clip->length, 0.0f);
    EXPECT_TRUE(a.clip->tracks.empty());
    EXPECT_TRUE(a.clip->events.empty());
    EXPECT_TRUE(controller->layers[0].transitions.empty());

    animator->controller = nullptr;
    animator->Play("A");
    EXPECT_TRUE(log.Contains("no controller"));
    EXPECT_EQ(AnimatorController::LoadFromFile((dataDir / "missing.json").string()), nullptr);
    // A frame with no controller at all must pass without a crash.
    Step();
}

} // namespace

TEST_F(AnimatorTest, ALoopOfAlmostNoLengthFiresABoundedNumberOfEvents) {
    // Its pass count per frame is far beyond any integer.
    auto clip = AnimationClip::Create("Idle", 1e-30f, true);
    clip->events = {{0.0f, "OnLoop", ""}};
    auto over = AnimatorOverride::Create(animator->controller);
    over->SetClip("Idle", clip);
    animator->controller = over;
    // A frame of 1/60 s divided by 1e-30 is about 1.7e28 passes. Converting such a float to an
    // integer is undefined in C++, so the count has to be capped before any conversion.
    Step(3);
    EXPECT_FALSE(receiver->got.empty()) << "the events still fire";
    EXPECT_LE(receiver->got.size(), 3u * 101u) << "at most one hundred passes a frame";
}

TEST_F(AnimatorTest, EventsBoundInAFileSendTheirMessagesToTheirTargetsAndCopiesToTheirOwn) {
    Json action = {{"event", "OnHit"}, {"target", {{"ref", "Machine/Bell"}}}, {"message", "OnHit"}};
    // This action differs from the plain one only in its argument. A bound argument replaces the
    // event's own string, so Bell gets "ring" from this one and "tick" from the other.
    Json withArgument = action;
    withArgument["argument"] = "ring";
    Json toSpare = {{"event", "OnHit"}, {"target", {{"ref", "Machine/Spare"}}}, {"message", "OnLoop"}};
    // Nothing in the clip sends OnLate, so this action must stay silent; a "late" in the log would
    // mean actions are not matched by event name.
    Json other = {{"event", "OnLate"}, {"target", {{"ref", "Machine/Bell"}}}, {"message", "OnLate"}};
    Json doc = {{"objects",
                 {{{"name", "Machine"},
                   {"components", {{{"type", "Animator"}, {"fields", {{"eventActions", {withArgument, action, toSpare, other}}}}}}},
                   {"children", {{{"name", "Bell"}, {"components", {{{"type", "AnimEventReceiver"}}}}},
                                 {{"name", "Spare"}}}}}}}};
    auto roots = SceneFile::Instantiate(doc, nullptr, "machine.json", World::ActiveScene());
    ASSERT_EQ(roots.size(), 1u);
    auto clip = AnimationClip::Create("Long", 2.5f, false);
    clip->events = {{0.1f, "OnHit", "tick"}};
    auto over = AnimatorOverride::Create(animator->controller);
    over->SetClip("Long", clip);
    auto fire = [&](SceneObject* machine) {
        auto* a = machine->GetComponent<Animator>();
        // The document gives the machine no controller, so the override built on the door's
        // controller is set here, for the original and the copy alike.
        a->controller = over;
        a->Play("Long");
        Step(1, 0.5f);
        return machine->GetTransform()->Find("Bell")->GetSceneObject()->GetComponent<AnimEventReceiver>();
    };

    // The copy is made before Spare is destroyed, so only the original is left with an action that
    // has lost its target.
    SceneObject* copy = World::Instantiate(roots[0]);
    World::DestroyImmediate(roots[0]->GetTransform()->Find("Spare")->GetSceneObject());
    LogCapture log;
    EXPECT_THAT(fire(roots[0])->got, ElementsAre("hit:ring", "hit:tick"));
    EXPECT_TRUE(log.Contains("no target")) << "the destroyed target is logged";
    EXPECT_FALSE(log.Contains("Message 'OnHit'")) << "a bound event needs no handler on its own object";

    log.Clear();
    // The original is stepped here too, but its Long is already at 0.5 s, past the event at 0.1,
    // so it logs nothing more.
    EXPECT_THAT(fire(copy)->got, ElementsAre("hit:ring", "hit:tick")) << "the copy's actions point at the copy";
    EXPECT_FALSE(log.Contains("no target")) << "the copy keeps its own spare";
}

namespace {

// Stand -> Idle (looping, 2 s, a track from 0 to 2) on the trigger "idle"; Idle starts at "offset".
const char* IdleJson = R"({
  "parameters": [{"name": "idle", "type": "trigger"}, {"name": "offset", "type": "float"}],
  "layers": [{"name": "Base", "default": "Stand",
    "states": [
      {"name": "Stand", "length": 1, "loop": true},
      {"name": "Idle", "length": 2, "loop": true, "cycleOffsetParameter": "offset",
       "tracks": [{"path": "Lid", "property": "localPosition.y",
                   "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 2}]}]}],
    "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"param": "idle", "mode": "trigger"}]}]}]
})";

} // namespace

TEST_F(AnimatorTest, AStateStartsAtThePhaseItsParameterHolds) {
    animator->controller = AnimatorController::FromJson("idle", *json::Parse(IdleJson));
    for (float offset : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(offset);
        // Back to Stand before each entry, since Play on a state that is already current would
        // just continue it and not read the offset.
        animator->Play("Stand", 0, 0.0f);
        // The offset has to be set before the state is entered, as the phase is read on entry.
        animator->SetFloat("offset", offset);
        animator->Play("Idle");
        EXPECT_FLOAT_EQ(Normalized(), offset) << "played by name";

        animator->Play("Stand", 0, 0.0f);
        animator->SetTrigger("idle");
        Step(1, 0.2f);
        ASSERT_TRUE(In("Idle"));
        // A frame of 0.2 s is 0.1 of Idle's 2 s, added on top of the phase.
        EXPECT_NEAR(Normalized(), offset + 0.1f, 1e-5f) << "entered by its transition, then a frame of 0.2 s";
        // The track's value equals its time in seconds: an offset of 0.5 starts at 1 s and gives
        // 1.2. An offset of 1 counts as a normalised time of 1.1 but wraps to 0.2 s and gives 0.2.
        EXPECT_NEAR(lid->GetTransform()->LocalPosition().y, offset < 1 ? 2 * offset + 0.2f : 0.2f, 1e-4f)
            << "the track shows the phase (a whole cycle in is its start again)";
    }
    animator->SetFloat("offset", 0.5f);
    animator->Play("Idle", 0, 0.25f);
    EXPECT_FLOAT_EQ(Normalized(), 0.25f) << "a time given to Play wins over the phase";
}

TEST_F(AnimatorTest, APhaseParameterThatIsNoFloatIsLoggedAndTheStateStartsAtZero) {
    LogCapture log;
    Json doc = *json::Parse(IdleJson);
    // Names a parameter that does exist but is a trigger, so it is the type that is refused and
    // not the name. The state itself is kept and plays from 0.
    doc["layers"][0]["states"][1]["cycleOffsetParameter"] = "idle";
    animator->controller = AnimatorController::FromJson("idle", doc);
    EXPECT_TRUE(log.Contains("no float parameter"));
    animator->Play("Idle");
    EXPECT_FLOAT_EQ(Normalized(), 0);
}

namespace {

// Logs clip and string messages in one list. A call with a null clip is logged as "none", which
// sets it apart from no call at all.
class SoundReceiver : public Behaviour {
    ENGINE_COMPONENT(SoundReceiver, Behaviour)
public:
    std::vector<std::string> got;
    void PlaySoundClip(std::shared_ptr<AudioClip> clip) { got.push_back(clip ? clip->Name() : "none"); }
    void Say(const std::string& text) { got.push_back("say:" + text); }
};
ENGINE_REGISTER(SoundReceiver)
ENGINE_MESSAGES(SoundReceiver, ENGINE_MESSAGE(PlaySoundClip) ENGINE_MESSAGE(Say))

} // namespace

TEST_F(AnimatorTest, EventsHandTheirSoundClipsToTheirReceiversAndAMissingClipCallsNothing) {
    ContentPacks::SetRoot(dataDir / "packs");
    std::filesystem::path pack = testsupport::WritePack(dataDir / "packs", "sounds");
    // Both files hold the same silent samples, so only the clip name, the file name without its
    // extension, tells them apart.
    std::vector<std::uint8_t> wav = AudioClip::Create("x", std::vector<std::int16_t>(100, 0), 1, 8000)->EncodeWav();
    testsupport::WriteText(pack, "step.wav", std::string(wav.begin(), wav.end()));
    testsupport::WriteText(pack, "bell.wav", std::string(wav.begin(), wav.end()));

    // An action's clip replaces the event's for its target only. A clip that is named but cannot
    // be found is logged and its call skipped, with no fallback to the event's clip; a clip that
    // was never named still makes the call, with null.
    struct Case {
        const char* what;
        EventClip eventClip;
        EventClip actionClip;
        std::vector<std::string> own, bound; // what the animator's object and the action's target got
        bool logged;
    } cases[] = {
        {"the event's clip", {"sounds", "step.wav"}, {}, {"step"}, {"step"}, false},
        {"the action's own clip", {"sounds", "step.wav"}, {"sounds", "bell.wav"}, {"step"}, {"bell"}, false},
        {"a missing event clip", {"sounds", "nothing.wav"}, {}, {}, {}, true},
        {"a missing event clip, the action's own", {"sounds", "nothing.wav"}, {"sounds", "bell.wav"}, {}, {"bell"}, true},
        {"a missing action clip", {"sounds", "step.wav"}, {"sounds", "gone.wav"}, {"step"}, {}, true},
        {"a pack that is not there", {"elsewhere", "step.wav"}, {}, {}, {}, true},
        {"no clip", {}, {}, {"none"}, {"none"}, false},
    };
    for (const Case& c : cases) {
        SceneObject* rig = Make("Rig");
        SceneObject* speaker = Make("Speaker", rig->GetTransform());
        auto* a = rig->AddComponent<Animator>();
        auto controller = AnimatorController::Create("steps");
        AnimatorState& state = controller->AddState("Walk", 1, false);
        state.clip->events = {{0.1f, "PlaySoundClip", "", c.eventClip}};
        a->controller = controller;
        AnimationEventAction action;
        action.event = "PlaySoundClip";
        action.target = Ref<SceneObject>(speaker);
        action.message = "PlaySoundClip";
        action.clip = c.actionClip;
        a->eventActions = {action};
        auto* own = rig->AddComponent<SoundReceiver>();
        auto* target = speaker->AddComponent<SoundReceiver>();
        LogCapture log;
        // No Play is needed: the controller's only state starts by itself, and half a second
        // passes its event at 0.1 s. Both receivers must be in place before this frame.
        Step(1, 0.5f);
        EXPECT_EQ(own->got, c.own) << c.what;
        EXPECT_EQ(target->got, c.bound) << c.what;
        EXPECT_EQ(log.Contains("no sound clip"), c.logged) << c.what;
        // Removes the rig so that the frames of later rows do not step it as well.
        World::DestroyImmediate(rig);
    }
    // The pack root is set for the whole program, not for this fixture, so it is put back. The
    // loop uses only EXPECT, so a failed row still gets here.
    ContentPacks::Reset();
}

TEST_F(AnimatorTest, AClipInAControllerFileReachesTheEventsHandler) {
    ContentPacks::SetRoot(dataDir / "packs");
    std::filesystem::path pack = testsupport::WritePack(dataDir / "packs", "sounds");
    std::vector<std::uint8_t> wav = AudioClip::Create("x", std::vector<std::int16_t>(100, 0), 1, 8000)->EncodeWav();
    testsupport::WriteText(pack, "hop.wav", std::string(wav.begin(), wav.end()));
    // Neither a layer name nor a default state is given, and the only state still starts. Both
    // events sit at time 0 and must fire within the first frame, in the order of the file.
    animator->controller = AnimatorController::FromJson("dance", *json::Parse(R"({"layers": [{"states": [
        {"name": "Dance.Hop", "length": 1, "events": [
          {"time": 0, "function": "PlaySoundClip", "clip": {"pack": "sounds", "path": "hop.wav"}},
          {"time": 0, "function": "Say", "string": "hop", "clip": {"pack": "sounds", "path": "hop.wav"}}]}]}]})"));
    auto* sounds = door->AddComponent<SoundReceiver>();
    Step();
    // Both events name the same clip; the handler's parameter type decides whether it receives the
    // clip or the string.
    EXPECT_THAT(sounds->got, ElementsAre("hop", "say:hop")) << "a string handler of a clip event gets the string";
    ContentPacks::Reset();
}
