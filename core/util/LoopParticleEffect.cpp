/*
 * Runs an endless routine that waits, then plays a particle effect.
 */
#include "core/util/LoopParticleEffect.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"

ENGINE_REGISTER(LoopParticleEffect, ENGINE_FIELD(particle) ENGINE_FIELD(random) ENGINE_FIELD(interval))

void LoopParticleEffect::Start() {
    if (!particle) particle = GetComponent<engine::ParticleSystem>();
    if (!particle) engine::LogLine(engine::LogLevel::Warning) << "LoopParticleEffect: no particle effect on "
                                                              << GetSceneObject()->Name();
    StartRoutine(Loop(), "Loop");
}

engine::Routine LoopParticleEffect::Loop() {
    while (true) {
        // Drawn inside the loop so each pause differs; the pick replaces the configured interval.
        if (random) interval = engine::Random::Range(1.0f, 5.0f);
        // Waiting comes first, so the effect does not play at once on start.
        co_await engine::WaitForSeconds(interval);
        // Checked on every pass because the effect can vanish during the wait.
        if (particle) particle->Play();
    }
}
