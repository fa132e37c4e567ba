#pragma once
// What the core asks of a particle effect: to play it. The engine's particle renderer takes this place;
// until then tests and content derive from it.
#include "engine/Reflection.h"

class ParticleEffect : public engine::Behaviour {
    ENGINE_COMPONENT(ParticleEffect, engine::Behaviour)
public:
    virtual void Play() = 0;
};
