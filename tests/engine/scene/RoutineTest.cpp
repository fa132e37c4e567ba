/*
 * Checks when routines run, wait and end, by comparing frame numbers. The routines of Runner log a
 * word with the current frame count, so an entry such as "half.end@31" pins down the moment of a
 * resume. The fixture has gone through frame 1 before a test starts, so a routine started right
 * away logs @1, and Step(n) then plays frames 2 to n + 1. Runner logs its LateUpdate into the same
 * list, and Without filters that out where the routine alone matters.
 */
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

class Runner : public Behaviour {
    ENGINE_COMPONENT(Runner, Behaviour)
public:
    std::vector<std::string> log;
    bool flag = false;
    std::shared_ptr<AsyncOperation> op = std::make_shared<AsyncOperation>();

    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::FrameCount())); }

    Routine Immediate() {
        Note("ran");
        // With no co_await in the body, the co_return is what makes this function a coroutine.
        co_return;
    }
    // Both parameters are taken by value and so live in the coroutine's own frame: tag is read
    // again after the wait, when a caller's temporary string would be gone.
    Routine Waits(Wait w, std::string tag) {
        Note(tag + ".start");
        co_await w;
        Note(tag + ".end");
    }
    Routine Child() {
        Note("child.start");
        co_await WaitForNextFrame();
        co_await WaitForNextFrame();
        Note("child.end");
    }
    Routine Parent() {
        Note("parent.start");
        co_await Child();
        Note("parent.after");
    }
    Routine Forever() {
        for (;;) {
            Note("tick");
            co_await WaitForNextFrame();
        }
    }
    Routine Throws() {
        co_await WaitForNextFrame();
        throw std::runtime_error("bad step");
    }
    void LateUpdate() override { Note("late"); }
};
ENGINE_REGISTER(Runner)

// Starts a routine as it wakes, then hides its object (before its OnEnable ever runs) and, when
// asked, shows it again at once.
class WakesHidden : public Behaviour {
    ENGINE_COMPONENT(WakesHidden, Behaviour)
public:
    // Static because Awake runs inside AddComponent, before a test could set a field of the new
    // instance.
    static inline bool showAgain = false;
    int ticks = 0;
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await WaitForNextFrame();
        }
    }
    void Awake() override {
        // Must come before the hiding, since StartRoutine on an inactive behaviour starts nothing.
        StartRoutine(Forever());
        GetSceneObject()->SetActive(false);
        if (showAgain) GetSceneObject()->SetActive(true);
    }
};
ENGINE_REGISTER(WakesHidden)

class RoutineTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        runner = Make("runner")->AddComponent<Runner>();
        Step(); // frame 1: Start done
        runner->log.clear();
    }
    std::vector<std::string> Without(const std::string& drop) {
        std::vector<std::string> out;
        // With start 0, rfind can match at the front alone, so this is a prefix test: "late" drops
        // "late@3" and keeps "real.end@7".
        for (auto& l : runner->log)
            if (l.rfind(drop, 0) != 0) out.push_back(l);
        return out;
    }
    Runner* runner = nullptr;
};

} // namespace

TEST_F(RoutineTest, FirstStepRunsAtOnceAndAFinishedRoutineHasNoHandle) {
    RoutineHandle h = runner->StartRoutine(runner->Immediate());
    EXPECT_THAT(runner->log, ElementsAre("ran@1"));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitsForSecondsAndAZeroWaitStillYieldsAFrame) {
    runner->StartRoutine(runner->Waits(WaitForSeconds(0), "zero"));
    runner->StartRoutine(runner->Waits(WaitForSeconds(0.5f), "half"));
    // The expected frames fit steps of 1/60 s: half a second is 30 of them, from frame 1 to frame
    // 31.
    Step(31);
    EXPECT_THAT(Without("late"), ElementsAre("zero.start@1", "half.start@1", "zero.end@2", "half.end@31"));
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTimeScale) {
    Time::SetTimeScale(0);
    runner->StartRoutine(runner->Waits(WaitForSecondsRealtime(0.1f), "real"));
    runner->StartRoutine(runner->Waits(WaitForSeconds(0.1f), "scaled"));
    // At 1/60 s a step, 0.1 s takes 6 steps, so the real-time wait ends at 1 + 6 = 7. The scaled
    // one sees no time pass and is still waiting after frame 11.
    Step(10);
    EXPECT_THAT(Without("late"), ElementsAre("real.start@1", "scaled.start@1", "real.end@7"));
    Time::SetTimeScale(1);
}

TEST_F(RoutineTest, ConditionsAreTestedAtOnceThenEveryFrame) {
    runner->flag = true;
    runner->StartRoutine(runner->Waits(WaitUntil([this] { return runner->flag; }), "now"));
    // The first routine has already passed its wait inside StartRoutine, so clearing the flag no
    // longer touches it. The next two find their conditions unmet and are parked.
    runner->flag = false;
    runner->StartRoutine(runner->Waits(WaitUntil([this] { return runner->flag; }), "soon"));
    runner->StartRoutine(runner->Waits(WaitWhile([this] { return !runner->flag; }), "while"));
    Step(3);
    runner->flag = true;
    Step();
    EXPECT_THAT(Without("late"),
                ElementsAre("now.start@1", "now.end@1", "soon.start@1", "while.start@1", "soon.end@5", "while.end@5"));
}

TEST_F(RoutineTest, WaitsForAnAsynchronousOperation) {
    runner->StartRoutine(runner->Waits(Wait::Operation(runner->op), "op"));
    Step(2);
    // Completing does not resume the routine on the spot, which would log @3; it goes on in the
    // next frame, 4.
    runner->op->Complete();
    Step();
    EXPECT_THAT(Without("late"), ElementsAre("op.start@1", "op.end@4"));
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdateInTheSameFrame) {
    Step(); // frame 2
    runner->log.clear();
    // Frame 2 is over by now, so the next end of a frame is that of frame 3.
    runner->StartRoutine(runner->Waits(WaitForEndOfFrame(), "eof"));
    Step();
    EXPECT_THAT(runner->log, ElementsAre("eof.start@2", "late@3", "eof.end@3"));
}

TEST_F(RoutineTest, NestedRoutineRunsAtOnceAndTheParentGoesOnWhenItEnds) {
    RoutineHandle parent = runner->StartRoutine(runner->Parent());
    EXPECT_TRUE(parent.IsRunning());
    // The child's two waits end in frames 2 and 3, and the parent goes on within frame 3, with no
    // extra frame lost.
    Step(2);
    EXPECT_THAT(Without("late"), ElementsAre("parent.start@1", "child.start@1", "child.end@3", "parent.after@3"));
    EXPECT_FALSE(parent.IsRunning());
}

TEST_F(RoutineTest, StopByHandleByNameAndAll) {
    RoutineHandle a = runner->StartRoutine(runner->Forever(), "a");
    runner->StartRoutine(runner->Forever(), "b");
    Step();
    runner->StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    Step();
    runner->StopRoutine("b");
    Step();
    // Two ticks at the start, two in frame 2, one in frame 3 after a is stopped, none in frame 4
    // after b is.
    EXPECT_THAT(Without("late"), ElementsAre("tick@1", "tick@1", "tick@2", "tick@2", "tick@3"));
    EXPECT_EQ(runner->RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, DisablingOrDestroyingTheOwnerEndsItsRoutinesWithoutResuming) {
    RoutineHandle h = runner->StartRoutine(runner->Forever());
    runner->SetEnabled(false);
    EXPECT_FALSE(h.IsRunning());
    runner->SetEnabled(true);
    Step(2);
    EXPECT_THAT(Without("late"), ElementsAre("tick@1"));

    runner->log.clear();
    runner->StartRoutine(runner->Forever());
    // No frame passes between hiding and showing, so the stop has to happen in SetActive(false)
    // itself, not in a later walk.
    runner->GetSceneObject()->SetActive(false);
    runner->GetSceneObject()->SetActive(true);
    Step();
    EXPECT_THAT(Without("late"), ElementsAre("tick@3"));

    runner->StartRoutine(runner->Forever());
    World::Destroy(runner->GetSceneObject());
    Step(2); // sanitizers check that nothing resumes on freed memory
    // Asked of Routines and not of the runner, which is freed by now.
    EXPECT_EQ(Routines::RunningCount(), 0);
}

// Hidden before it was ever enabled, a behaviour's routine is not stopped by a disable: the frame's walk
// finds its owner not active and stops it then; shown again before that walk, it goes on.
TEST_F(RoutineTest, ARoutineWhoseOwnerHidBeforeItsFirstEnableEndsAtTheNextWalk) {
    for (bool showAgain : {false, true}) {
        WakesHidden::showAgain = showAgain;
        auto* w = Make(showAgain ? "shown" : "hidden")->AddComponent<WakesHidden>();
        EXPECT_EQ(w->ticks, 1);
        EXPECT_EQ(w->RunningRoutineCount(), 1) << "nothing has stopped it yet";
        Step(3);
        EXPECT_EQ(w->RunningRoutineCount(), showAgain ? 1 : 0);
        // Awake gave one tick; for the object shown again the three steps add three, so 4, and the
        // Step below makes it 5.
        EXPECT_EQ(w->ticks, showAgain ? 4 : 1);
        w->GetSceneObject()->SetActive(true);
        Step();
        EXPECT_EQ(w->ticks, showAgain ? 5 : 1) << "a stopped routine stays stopped";
    }
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    LogCapture log;
    RoutineHandle bad = runner->StartRoutine(runner->Throws(), "bad");
    RoutineHandle good = runner->StartRoutine(runner->Forever());
    Step(2);
    EXPECT_TRUE(log.Contains("routine bad on runner threw: bad step"));
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
}

TEST_F(RoutineTest, AnInactiveBehaviourStartsNothing) {
    runner->SetEnabled(false);
    LogCapture log;
    RoutineHandle h = runner->StartRoutine(runner->Forever());
    // A handle comes back all the same; the empty log shows that not even the first step ran.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(runner->log.empty());
}
