/*
 * Checks the component that replays a particle effect on its own object after a fixed or random
 * pause. The tests step the engine clock and note the moments when the effect goes from still to
 * playing, then compare their number and spacing.
 */
#include "core/util/LoopParticleEffect.h"

#include "engine/base/Time.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

namespace {

// A short one-shot effect: every play shows as the moment it starts playing again.
engine::ParticleSystem* ShortEffect(engine::SceneObject* object) {
    auto* p = object->AddComponent<engine::ParticleSystem>();
    // Without this the effect could start by itself and be counted as a play of the loop.
    p->main.playOnAwake = false;
    p->main.looping = false;
    p->main.duration = 0.1f;
    p->main.startLifetime = 0.05f;
    p->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
    return p;
}

class LoopParticleEffectTest : public testsupport::HeadlessTest {
protected:
    // Steps for `seconds`, noting each time the effect starts playing.
    void Watch(engine::ParticleSystem* p, float seconds) {
        // The small margin keeps rounding in the summed frame times from adding one more step at
        // the end.
        double end = engine::Time::TimeSinceStart() + seconds - 1e-6;
        while (engine::Time::TimeSinceStart() < end) {
            Step();
            bool now = p->IsPlaying();
            // Only the change from still to playing counts. The effect is short (0.1 s of
            // emission, 0.05 s of lifetime) so that it has stopped before the next play is due.
            if (now && !wasPlaying) plays.push_back(engine::Time::TimeSinceStart());
            wasPlaying = now;
        }
    }
    std::vector<double> plays;
    // Kept between calls of Watch, so an effect still playing at the end of one call is not
    // counted again by the next.
    bool wasPlaying = false;
};

TEST_F(LoopParticleEffectTest, PlaysTheOwnEffectAfterEachFixedInterval) {
    engine::SceneObject* object = Make("sparkles");
    auto* particles = ShortEffect(object);
    // The object is inactive while the component is set up, so its routine starts with the chosen
    // interval and not the default.
    object->SetActive(false);
    auto* loop = object->AddComponent<LoopParticleEffect>();
    loop->interval = 0.5f;
    object->SetActive(true);

    Watch(particles, 0.49f);
    EXPECT_TRUE(plays.empty()); // the first play comes after the first wait
    // Brings the total to 1.99 s: plays at about 0.5, 1.0 and 1.5 s, with the fourth at 2.0 s
    // still to come.
    Watch(particles, 1.5f);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(loop->particle.Get(), particles);
}

TEST_F(LoopParticleEffectTest, RandomPausesLieBetweenOneAndFiveSeconds) {
    engine::SceneObject* object = Make("bubbles");
    auto* particles = ShortEffect(object);
    object->SetActive(false);
    auto* loop = object->AddComponent<LoopParticleEffect>();
    loop->random = true;
    // Longer than the whole watch, so any play at all proves that the random pause replaced it.
    loop->interval = 100;
    object->SetActive(true);

    Watch(particles, 60);
    // Even with the longest pause of 5 s, 60 s hold 12 plays.
    ASSERT_GE(plays.size(), 12u);
    double previous = 0;
    for (double at : plays) {
        EXPECT_GE(at - previous, 1.0 - 1e-3);
        EXPECT_LE(at - previous, 5.0 + 2 * kDt);
        previous = at;
    }
    EXPECT_GE(loop->interval, 1.0f);
    EXPECT_LE(loop->interval, 5.0f);
}

} // namespace
