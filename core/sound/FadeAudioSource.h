#pragma once
// A volume ramp for audio sources: the menu music and FadeOutSound start it.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Routine.h"

class FadeAudioSource {
public:
    FadeAudioSource() = delete;

    // Timed routine: the volume goes from 0.2 (whatever it was) to targetVolume over duration
    // seconds, one step per frame, the first at once; nothing for a duration of 0 or less.
    static engine::Routine StartFade(engine::AudioSource* audioSource, float duration, float targetVolume);
};
