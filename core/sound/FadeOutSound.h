#pragma once
// Brings its own audio source in softly: when it starts, the volume ramps from 0.2 to 1 in a second.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Reflection.h"

class FadeOutSound : public engine::Behaviour {
    ENGINE_COMPONENT(FadeOutSound, engine::Behaviour)
public:
    // Takes the audio source of its scene object and starts the ramp on it.
    void Start() override;

    engine::Ref<engine::AudioSource> audioSource;
};
