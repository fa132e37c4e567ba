#pragma once
// Plays a particle effect again and again, with a fixed pause or a random one of 1 to 5 seconds.
#include "engine/render/ParticleSystem.h"

#include "engine/scene/Routine.h"

class LoopParticleEffect : public engine::Behaviour {
    ENGINE_COMPONENT(LoopParticleEffect, engine::Behaviour)
public:
    // Takes the effect on its own object when none is set and starts the loop.
    void Start() override;

    // The effect to play; when empty, the one on the same scene object.
    engine::Ref<engine::ParticleSystem> particle;
    // Picks a new random pause before every play.
    bool random = false;
    // Seconds between plays; overwritten by each random pick.
    float interval = 0;

private:
    engine::Routine Loop();
};
