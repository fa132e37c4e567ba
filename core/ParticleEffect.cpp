/*
 * Registers ParticleEffect, an abstract component, with the engine's reflection.
 */
#include "core/ParticleEffect.h"

ENGINE_REGISTER(ParticleEffect)
