/*
 * Exercises particle emission, lifetimes, playback control, template copying and drawing by
 * stepping simulated time and reading the particle list or the screen. The headless fixture's
 * System helper gives a stopped, empty emitter with still, long-lived particles, so a test turns
 * on just the setting it is about and the counts stay predictable. Particles appear either at once
 * through Emit or over time after Play, and they age only while time is stepped. Random choices
 * come from a shared generator, which matters where two runs are compared. The drawing tests at
 * the end use a screen fixture and set up their emitters by hand.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/base/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace engine;
using testsupport::ExpectColour;

namespace {

class ParticleSystemTest : public testsupport::HeadlessTest {
protected:
    // A stopped, empty system whose particles stand still and live long, emitting from a point.
    ParticleSystem* System(const char* name, Vector3 at = {}) {
        auto* ps = Make(name, nullptr, at)->AddComponent<ParticleSystem>();
        // Comes before the settings, so that anything the component started or emitted on being
        // added is gone and counts begin at zero.
        ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
        ps->main.startSpeed = 0;
        ps->main.startLifetime = 100;
        // In world space a particle's position does not depend on the emitter once it is emitted.
        // Tests about following the emitter switch this to Local.
        ps->main.simulationSpace = ParticleSimulationSpace::World;
        ps->emission.rateOverTime = 0;
        return ps;
    }
};

TEST_F(ParticleSystemTest, EmitParamsPositionOverridesTheShapeUntilReset) {
    auto* ps = System("bubbles", {5, 0, 0});
    ps->shape.shapeType = ParticleShapeType::Circle;
    ps->shape.radius = 0.5f;

    ParticleSystem::EmitParams params;
    params.position = Vector3(1, 2, 0);
    ps->Emit(params, 3);
    ASSERT_EQ(ps->ParticleCount(), 3);
    // The given point is taken exactly: neither the emitter's x of 5 nor the circle's radius is
    // added to it.
    for (const auto& p : ps->Particles()) EXPECT_EQ(ps->WorldPosition(p), Vector3(1, 2, 0));

    // The same params object is used again, so without this the next 20 particles would also land
    // on (1, 2, 0).
    params.ResetPosition();
    ps->Emit(params, 20);
    ASSERT_EQ(ps->ParticleCount(), 23);
    std::set<float> xs;
    // No time has passed, so the first three particles still hold indices 0 to 2 and the new ones
    // start at 3.
    for (int i = 3; i < 23; ++i) {
        Vector3 p = ps->WorldPosition(ps->Particles()[i]);
        EXPECT_LE(Vector3::Distance(p, {5, 0, 0}), 0.5f + 1e-4f) << "inside the circle around the emitter";
        xs.insert(p.x);
    }
    // Checking only the distance would also pass if all the particles sat on one spot, so distinct
    // x values are counted as well.
    EXPECT_GT(xs.size(), 10u) << "spread over the circle";
    EXPECT_FALSE(ps->IsPlaying()) << "emitting by hand does not start the system";
}

TEST_F(ParticleSystemTest, EmitParamsOverrideVelocityLifetimeSizeAndColour) {
    auto* ps = System("puff");
    ParticleSystem::EmitParams params;
    params.velocity = Vector3(2, 0, 0);
    params.startLifetime = 0.5f;
    params.startSize = 3;
    params.startColor = Color(1, 0, 0, 1);
    ps->Emit(params, 1);
    ASSERT_EQ(ps->ParticleCount(), 1);
    // These values are read before time moves. The later check asks Particles() again, because
    // stepping moves particles and removes dead ones.
    const auto& p = ps->Particles()[0];
    EXPECT_EQ(p.velocity, Vector3(2, 0, 0));
    EXPECT_FLOAT_EQ(p.lifetime, 0.5f);
    EXPECT_FLOAT_EQ(p.startSize, 3);
    EXPECT_EQ(p.startColor, Color(1, 0, 0, 1));
    StepSeconds(0.25f);
    // 2 units per second for 0.25 s gives 0.5. The tolerance leaves room for how the time divides
    // into frames.
    EXPECT_NEAR(ps->WorldPosition(ps->Particles()[0]).x, 0.5f, 0.05f);
    // Brings the age to 0.55 s, past the lifetime of 0.5 s given in the params and far below the
    // system's own 100 s.
    StepSeconds(0.3f);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetime) {
    auto* ps = System("sparks");
    // Two numbers make a range from which a value is drawn for a particle; a single number, as in
    // System, is a fixed value.
    ps->main.startLifetime = ParticleValue(0.5f, 1.0f);
    ps->Emit(50);
    std::set<float> lifetimes;
    for (const auto& p : ps->Particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
        lifetimes.insert(p.lifetime);
    }
    EXPECT_GT(lifetimes.size(), 10u) << "each particle picks its own lifetime";

    // 0.45 s is below the shortest possible lifetime, so none may be missing. The next wait
    // reaches 1.05 s, past the longest, so none may be left.
    StepSeconds(0.45f);
    EXPECT_EQ(ps->ParticleCount(), 50);
    EXPECT_TRUE(ps->IsAlive());
    StepSeconds(0.6f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingSystemKeepsEmittingAtItsRate) {
    auto* looping = System("snow");
    looping->main.duration = 1;
    looping->emission.rateOverTime = 20;
    looping->Play();
    auto* once = System("once");
    once->main.duration = 1;
    once->main.looping = false;
    // Short enough for the particles to die within the test, yet long enough that all of them are
    // still there at the first check after 3 s.
    once->main.startLifetime = 5;
    once->emission.rateOverTime = 20;
    once->Play();

    StepSeconds(3);
    // Particles live 100 s here, so none has died and the count is the rate times the time: 20 * 3
    // = 60. The margin of 1 absorbs frame rounding.
    EXPECT_NEAR(looping->ParticleCount(), 60, 1);
    EXPECT_TRUE(looping->IsEmitting());
    EXPECT_NEAR(once->ParticleCount(), 20, 1) << "a single cycle";
    EXPECT_FALSE(once->IsEmitting());
    EXPECT_TRUE(once->IsPlaying()) << "playing while its particles live";
    // Emission ended at 1 s and a particle lives 5 s, so the last one dies by about 6 s, which is
    // where this wait ends.
    StepSeconds(3);
    EXPECT_EQ(once->ParticleCount(), 0);
    EXPECT_FALSE(once->IsPlaying()) << "done once the last particle died";
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesInEveryCycle) {
    auto* ps = System("poof");
    ps->main.duration = 1;
    // A burst holds its time, particle count, number of firings and the interval between them. The
    // first fires 5 particles at 0 and 0.5 s, the second fires 1 particle at 0.8 s. The rate over
    // time is 0, so nothing else adds to the counts.
    ps->emission.bursts = {{0, 5, 2, 0.5f}, {0.8f, 1, 1, 0.01f}};
    ps->Play();
    Step();
    EXPECT_EQ(ps->ParticleCount(), 5) << "the burst at 0 fires with the first frame";
    StepSeconds(0.6f);
    EXPECT_EQ(ps->ParticleCount(), 10) << "its repeat after 0.5 s";
    StepSeconds(0.3f);
    // About 0.9 s in: the single burst at 0.8 s has added one particle.
    EXPECT_EQ(ps->ParticleCount(), 11);
    StepSeconds(0.2f);
    // About 1.1 s in: the cycle of 1 s has wrapped, and the burst at time 0 adds 5 to the 11.
    EXPECT_EQ(ps->ParticleCount(), 16) << "the next cycle starts with the burst again";
}

TEST_F(ParticleSystemTest, StopPauseAndClear) {
    auto* ps = System("steam");
    ps->emission.rateOverTime = 60;
    // Moving particles are needed here, as still ones would pass the check for no motion while
    // paused even if they were simulated.
    ps->main.startSpeed = 1;
    ps->Play();
    StepSeconds(0.5f);
    int count = ps->ParticleCount();
    // 60 per second for half a second gives about 30, so 20 is a loose lower limit. It also
    // guarantees that Particles()[0] exists below.
    ASSERT_GT(count, 20);

    ps->Pause();
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_FALSE(ps->IsPlaying());
    Vector3 before = ps->WorldPosition(ps->Particles()[0]);
    StepSeconds(0.5f);
    EXPECT_EQ(ps->ParticleCount(), count) << "paused: no emission";
    EXPECT_EQ(ps->WorldPosition(ps->Particles()[0]), before) << "paused: no motion";
    // Play after Pause continues from where it was; the particles from before the pause stay and
    // still count.
    ps->Play();
    StepSeconds(0.5f);
    EXPECT_GT(ps->ParticleCount(), count + 20) << "resumed";

    // Without arguments Stop ends emission only. Removing the living particles takes
    // StopEmittingAndClear or a separate Clear.
    ps->Stop();
    count = ps->ParticleCount();
    EXPECT_FALSE(ps->IsPlaying());
    StepSeconds(0.5f);
    EXPECT_EQ(ps->ParticleCount(), count) << "stopped emitting; the particles live on";
    EXPECT_TRUE(ps->IsAlive());

    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    // Emit works on a stopped system too, which gives Clear something to remove.
    ps->Emit(3);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildSystemsUnlessAskedNot) {
    auto* parent = System("effect");
    auto* child = System("sparkle");
    // The link between the systems is the transform hierarchy, so it has to be in place before
    // Play is called on the parent.
    child->GetTransform()->SetParent(parent->GetTransform());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    // Passing false keeps the call to this one system, so the child goes on playing.
    parent->Stop(false);
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_TRUE(child->IsPlaying());
    child->Emit(2);
    EXPECT_TRUE(parent->IsAlive()) << "a child still emitting";
    // By default IsAlive also asks the children. With false only the parent counts, and it is
    // stopped and has no particles.
    EXPECT_FALSE(parent->IsAlive(false));
    parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child->IsPlaying());
    EXPECT_EQ(child->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsOnEveryActivation) {
    auto* source = SceneObject::CreateTemplate("flash");
    auto* tpl = source->AddComponent<ParticleSystem>();
    tpl->emission.rateOverTime = 10;
    tpl->main.startLifetime = 100;
    EXPECT_FALSE(tpl->IsPlaying()) << "a template never plays";

    auto* copy = World::Instantiate(tpl);
    EXPECT_TRUE(copy->IsPlaying());
    StepSeconds(1);
    // 10 per second for 1 s, with lifetimes too long for a particle to have died.
    EXPECT_NEAR(copy->ParticleCount(), 10, 1);

    copy->GetSceneObject()->SetActive(false);
    EXPECT_EQ(copy->ParticleCount(), 0) << "hiding clears";
    EXPECT_FALSE(copy->IsPlaying());
    // Playback starts on activation, not just once at creation, so an object that is hidden and
    // shown again restarts its effect from empty.
    copy->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(copy->IsPlaying()) << "showing plays again";

    // The template is changed after the first copy was made, so only the next copy takes this
    // setting. That copy still has a rate of 10, so its zero count shows that it never started.
    tpl->main.playOnAwake = false;
    auto* quiet = World::Instantiate(tpl);
    StepSeconds(1);
    EXPECT_FALSE(quiet->IsPlaying());
    EXPECT_EQ(quiet->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, InstantiatingATemplateCopiesEverySetting) {
    auto* source = SceneObject::CreateTemplate("portalSwirl");
    auto* tpl = source->AddComponent<ParticleSystem>();
    tpl->main.duration = 2;
    tpl->main.looping = false;
    tpl->main.startLifetime = ParticleValue(1, 3);
    tpl->main.startSpeed = 4;
    tpl->main.startSize = 0.25f;
    tpl->main.startColor = Color(0, 1, 0, 1);
    tpl->main.gravityModifier = 0.5f;
    tpl->main.maxParticles = 7;
    tpl->main.simulationSpace = ParticleSimulationSpace::World;
    tpl->emission.rateOverTime = 3;
    tpl->emission.bursts = {{0.5f, 4, 2, 0.25f}};
    tpl->shape.shapeType = ParticleShapeType::Box;
    tpl->shape.boxSize = {2, 3, 0};
    tpl->shape.direction = {1, 0, 0};
    tpl->shape.spreadAngle = 30;
    tpl->colorOverLifetime.enabled = true;
    tpl->colorOverLifetime.endColor = Color(1, 1, 1, 0);
    tpl->sizeOverLifetime.enabled = true;
    // The curve has a multiplier of 9 and keys of time and value. It reaches 1 at 0.025 and holds
    // it after that, so 0.5 gives 9, while 0.0125 is halfway up and gives 4.5.
    tpl->sizeOverLifetime.size = ParticleCurve(9, {{0, 0}, {0.025f, 1}});
    tpl->texture = std::make_shared<Texture>(4, 4, "swirl");
    tpl->sortingLayerName = "Effects";
    tpl->sortingOrder = 3;

    auto* parent = Make("portal", nullptr, {2, 0, 0});
    auto* copy = World::Instantiate(tpl, parent->GetTransform(), false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_FLOAT_EQ(copy->main.duration, 2);
    EXPECT_FALSE(copy->main.looping);
    EXPECT_TRUE(copy->main.startLifetime.randomBetween);
    EXPECT_FLOAT_EQ(copy->main.startLifetime.max, 3);
    // A value set from a single number is read back through min.
    EXPECT_FLOAT_EQ(copy->main.startSpeed.min, 4);
    EXPECT_FLOAT_EQ(copy->main.startSize.min, 0.25f);
    EXPECT_EQ(copy->main.startColor, Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(copy->main.gravityModifier, 0.5f);
    EXPECT_EQ(copy->main.maxParticles, 7);
    EXPECT_EQ(copy->main.simulationSpace, ParticleSimulationSpace::World);
    EXPECT_FLOAT_EQ(copy->emission.rateOverTime, 3);
    ASSERT_EQ(copy->emission.bursts.size(), 1u);
    EXPECT_EQ(copy->emission.bursts[0].count, 4);
    EXPECT_FLOAT_EQ(copy->emission.bursts[0].repeatInterval, 0.25f);
    EXPECT_EQ(copy->shape.shapeType, ParticleShapeType::Box);
    EXPECT_EQ(copy->shape.boxSize, Vector3(2, 3, 0));
    EXPECT_FLOAT_EQ(copy->shape.spreadAngle, 30);
    EXPECT_EQ(copy->colorOverLifetime.endColor, Color(1, 1, 1, 0));
    EXPECT_TRUE(copy->sizeOverLifetime.enabled);
    EXPECT_FLOAT_EQ(copy->sizeOverLifetime.size.Evaluate(0.5f), 9);
    EXPECT_FLOAT_EQ(copy->sizeOverLifetime.size.Evaluate(0.0125f), 4.5f);
    // The texture pointer is shared with the template, not duplicated.
    EXPECT_EQ(copy->texture, tpl->texture);
    EXPECT_EQ(copy->sortingLayerName, "Effects");
    EXPECT_EQ(copy->sortingOrder, 3);

    copy->Emit(20);
    // 20 particles were asked for, and emission stops at the limit of 7 that came from the
    // template.
    EXPECT_EQ(copy->ParticleCount(), 7) << "maxParticles holds";
}

TEST_F(ParticleSystemTest, GravityAndSimulationSpace) {
    auto* world = System("world", {0, 0, 0});
    world->main.gravityModifier = 1;
    auto* local = System("local", {0, 0, 0});
    local->main.simulationSpace = ParticleSimulationSpace::Local;
    world->Emit(1);
    local->Emit(1);
    StepSeconds(1);
    float fallen = world->WorldPosition(world->Particles()[0]).y;
    // Falling from rest for 1 s covers half of g, about 4.9 units for g near 9.8. The band allows
    // for the error of adding up motion frame by frame.
    EXPECT_LT(fallen, -4.5f);
    EXPECT_GT(fallen, -5.5f);

    // The emitters move after emission and no time is stepped, so the difference below comes only
    // from how WorldPosition treats the two spaces.
    world->GetTransform()->SetPosition({3, 0, 0});
    local->GetTransform()->SetPosition({3, 0, 0});
    EXPECT_NEAR(world->WorldPosition(world->Particles()[0]).x, 0, 1e-5f) << "world particles stay behind";
    EXPECT_NEAR(local->WorldPosition(local->Particles()[0]).x, 3, 1e-5f) << "local particles follow";

    // Turned upside down, the emitter heads its particles down: the snowfall's set-up.
    auto* snow = System("snowfall", {0, 0, 0});
    // Half a turn about x flips the y axis, so a start speed of 2 along the emitter's up becomes a
    // velocity of -2 in y.
    snow->GetTransform()->SetRotation(Quaternion::Euler(180, 0, 0));
    snow->main.startSpeed = 2;
    snow->Emit(1);
    EXPECT_NEAR(snow->Particles()[0].velocity.y, -2, 1e-4f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto run = [this](const char* name) {
        // Seeded inside the lambda, before the system is made, so both runs draw the same sequence
        // from its start. Seeding once outside would let the second run continue where the first
        // stopped.
        Random::Seed(7);
        auto* ps = System(name);
        ps->shape.shapeType = ParticleShapeType::Circle;
        ps->shape.spreadAngle = 90;
        ps->main.startSpeed = ParticleValue(1, 2);
        ps->Emit(10);
        std::vector<Vector3> out;
        for (const auto& p : ps->Particles()) {
            // Position and velocity are both kept and compared exactly. The shape's radius, its
            // spread and the speed range all draw random numbers, and a change in the order of
            // draws within one run would show here.
            out.push_back(p.position);
            out.push_back(p.velocity);
        }
        return out;
    };
    EXPECT_EQ(run("a"), run("b"));
}

class ParticleDrawTest : public testsupport::ScreenTest {};

TEST_F(ParticleDrawTest, ParticlesAreDrawnInTheirColourAndFadeOut) {
    auto* ps = Make("dots", nullptr, {1, 0, 0})->AddComponent<ParticleSystem>();
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    ps->main.startSpeed = 0;
    ps->main.startLifetime = 1;
    ps->main.startSize = 1.5f;
    ps->main.startColor = Color(1, 0, 0, 1);
    ps->emission.rateOverTime = 0;
    ps->colorOverLifetime.enabled = true;
    // The colour over lifetime multiplies the start colour, so white with alpha 0 keeps the dot
    // red and only fades it.
    ps->colorOverLifetime.endColor = Color(1, 1, 1, 0);
    ps->Emit(1);
    Step();
    Color32 middle = At(1, 0);
    EXPECT_GT(middle.r, 220) << "the dot's middle is its colour";
    EXPECT_LT(middle.g, 10);
    ExpectColour(At(-1, 0), kBackground, "away from the dot");
    // The dot is 1.5 wide and centred on x 1, so it ends at 1.75. This point, 0.6 from the centre,
    // is inside it but near the rim.
    Color32 rim = At(1.6f, 0);
    EXPECT_LT(rim.r, 200) << "the default dot is soft towards its rim";
    StepSeconds(0.95f);
    // With at most about 5% of its life left, little red remains: 255 * 0.05 is about 13, well
    // under the limit.
    EXPECT_LT(At(1, 0).r, 60) << "nearly faded out";
    StepSeconds(0.1f);
    ExpectColour(At(1, 0), kBackground, "gone");
}

TEST_F(ParticleDrawTest, SizeOverLifetimeGrowsTheParticles) {
    auto* ps = Make("swirl", nullptr, {0, 0, 0})->AddComponent<ParticleSystem>();
    ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    ps->main.startSpeed = 0;
    ps->main.startLifetime = 1;
    ps->main.startSize = 0.5f;
    // A solid texture has hard edges, unlike the soft default dot, so exact colours can be
    // expected close to the rim.
    ps->texture = Solid({0, 0, 255});
    ps->sizeOverLifetime.enabled = true;
    // Size is start size times the curve: 0.5 * 4 * age. At age 0.25 the particle is 0.5 wide and
    // reaches x 0.25, short of 0.4. At 0.75 it is 1.5 wide and reaches 0.75.
    ps->sizeOverLifetime.size = ParticleCurve(4, {{0, 0}, {1, 1}});
    ps->Emit(1);
    StepSeconds(0.25f);
    ExpectColour(At(0, 0), {0, 0, 255}, "centre");
    ExpectColour(At(0.4f, 0), kBackground, "0.5 units wide after a quarter of its life");
    StepSeconds(0.5f);
    ExpectColour(At(0.4f, 0), {0, 0, 255}, "1.5 units wide after three quarters");
}

} // namespace
