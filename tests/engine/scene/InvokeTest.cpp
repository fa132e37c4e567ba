/*
 * Checks calls that are scheduled by method name and run later on scaled time. A ticker component
 * notes when it is called, the headless fixture advances the frames, and the tests compare the
 * noted times or the number of calls with what the delay and period allow.
 */
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Invoke.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Reflection.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace engine;

namespace {

// Notes the scaled time of every call of Tick.
class InvokeTicker : public Behaviour {
    ENGINE_COMPONENT(InvokeTicker, Behaviour)
public:
    // Stored relative to startedAt, because the clock keeps running from one ticker to the next
    // within a test.
    void Tick() { at.push_back(Time::TimeSinceStart() - startedAt); }
    std::vector<double> at;
    double startedAt = 0;
};
// Tick is listed here as callable by name; Tock is not, and the last test expects it to be
// refused.
ENGINE_REGISTER(InvokeTicker)
ENGINE_MESSAGES(InvokeTicker, ENGINE_MESSAGE(Tick))

class InvokeTest : public testsupport::HeadlessTest {
protected:
    InvokeTicker* NewTicker() {
        auto* t = Make("Ticker")->AddComponent<InvokeTicker>();
        t->startedAt = Time::TimeSinceStart();
        return t;
    }
    // Call times rounded to the frame they fell in.
    static std::vector<int> Frames(const InvokeTicker* t, float dt) {
        std::vector<int> frames;
        // With dt 0.25 a call at 1.75 s falls in frame 7.
        for (double s : t->at) frames.push_back(static_cast<int>(std::lround(s / dt)));
        return frames;
    }
};

// A delay of 1 and a period of 0.75 give calls at 1, 1.75 and 2.5 s, so frames 4, 7 and 10; the
// next, at 3.25 s, is past the end.
TEST_F(InvokeTest, OnceAfterTheDelayAndRepeatingAfterTheDelayThenEveryPeriod) {
    const float dt = 0.25f;
    struct Case {
        const char* name;
        bool repeat;
        float delay, period;
        std::vector<int> frames; // of dt, over 3 s
    } cases[] = {
        {"once after 0.5 s", false, 0.5f, 0, {2}},
        {"after 1 s, every 0.75 s", true, 1, 0.75f, {4, 7, 10}},
        {"after 0.5 s, every 1 s", true, 0.5f, 1, {2, 6, 10}},
    };
    for (const Case& c : cases) {
        InvokeTicker* t = NewTicker();
        ASSERT_TRUE(c.repeat ? InvokeRepeating(t, "Tick", c.delay, c.period) : Invoke(t, "Tick", c.delay)) << c.name;
        EXPECT_TRUE(IsInvoking(t, "Tick")) << c.name;
        StepSeconds(3, dt);
        // Times are of the frame in which the wait ended; rounding to whole quarters removes float drift.
        std::vector<int> got = Frames(t, dt);
        EXPECT_EQ(got, c.frames) << c.name;
        EXPECT_EQ(IsInvoking(t, "Tick"), c.repeat) << c.name;
        // Ends a repeating call before the next case steps the same world.
        World::DestroyImmediate(t->GetSceneObject());
    }
}

TEST_F(InvokeTest, RunsOnScaledTime) {
    InvokeTicker* t = NewTicker();
    Time::SetTimeScale(0.5f);
    InvokeRepeating(t, "Tick", 1, 1);
    // Calls are due at 1 and 2 scaled seconds, so 1.5 allows one.
    StepSeconds(1.5f); // scaled seconds: 3 s of frames at half speed
    Time::SetTimeScale(1);
    EXPECT_EQ(t->at.size(), 1u);
}

TEST_F(InvokeTest, EndsWhenCancelledDisabledOrDestroyed) {
    InvokeTicker* a = NewTicker();
    InvokeTicker* b = NewTicker();
    InvokeTicker* c = NewTicker();
    for (InvokeTicker* t : {a, b, c}) InvokeRepeating(t, "Tick", 0.1f, 0.1f);
    Step(10);
    CancelInvoke(a, "Tick");
    b->SetEnabled(false);
    World::DestroyImmediate(c->GetSceneObject());
    // Counted after all three were ended; c is destroyed and must not be read again.
    const size_t aCalls = a->at.size(), bCalls = b->at.size();
    Step(60);
    EXPECT_EQ(a->at.size(), aCalls);
    EXPECT_EQ(b->at.size(), bCalls);
    EXPECT_FALSE(IsInvoking(a));
    // Disabling drops the pending call and does not merely pause it.
    EXPECT_FALSE(IsInvoking(b));
}

TEST_F(InvokeTest, AnUnknownMethodIsRefusedWithALogLine) {
    InvokeTicker* t = NewTicker();
    LogCapture log;
    EXPECT_FALSE(Invoke(t, "Tock", 1));
    EXPECT_TRUE(log.Contains("Tock"));
    EXPECT_FALSE(IsInvoking(t));
}

} // namespace
