#include "core/LoopParticleEffect.h"

#include "engine/Time.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

namespace {

class FakeParticles : public ParticleEffect {
    ENGINE_COMPONENT(FakeParticles, ParticleEffect)
public:
    void Play() override { plays.push_back(engine::Time::TimeSinceStart()); }
    std::vector<double> plays;
};
ENGINE_REGISTER(FakeParticles)

class LoopParticleEffectTest : public testsupport::HeadlessTest {};

TEST_F(LoopParticleEffectTest, PlaysTheOwnEffectAfterEachFixedInterval) {
    engine::SceneObject* object = Make("sparkles");
    auto* particles = object->AddComponent<FakeParticles>();
    object->SetActive(false);
    auto* loop = object->AddComponent<LoopParticleEffect>();
    loop->interval = 0.5f;
    object->SetActive(true);

    StepSeconds(0.49f);
    EXPECT_TRUE(particles->plays.empty()); // the first play comes after the first wait
    StepSeconds(1.5f);
    ASSERT_EQ(particles->plays.size(), 3u);
    EXPECT_EQ(loop->particle.Get(), particles);
}

TEST_F(LoopParticleEffectTest, RandomPausesLieBetweenOneAndFiveSeconds) {
    engine::SceneObject* object = Make("bubbles");
    auto* particles = object->AddComponent<FakeParticles>();
    object->SetActive(false);
    auto* loop = object->AddComponent<LoopParticleEffect>();
    loop->random = true;
    loop->interval = 100;
    object->SetActive(true);

    StepSeconds(60);
    ASSERT_GE(particles->plays.size(), 12u);
    double previous = 0;
    for (double at : particles->plays) {
        EXPECT_GE(at - previous, 1.0 - 1e-3);
        EXPECT_LE(at - previous, 5.0 + 2 * kDt);
        previous = at;
    }
    EXPECT_GE(loop->interval, 1.0f);
    EXPECT_LE(loop->interval, 5.0f);
}

} // namespace
