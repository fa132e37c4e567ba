/*
 * Fetches the audio source beside it at start and hands it to the shared volume ramp; without a
 * source it logs a warning and starts nothing.
 */
#include "core/sound/FadeOutSound.h"

#include "core/sound/FadeAudioSource.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(FadeOutSound, ENGINE_FIELD(audioSource))

void FadeOutSound::Start() {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) {
        engine::LogLine(engine::LogLevel::Warning) << "FadeOutSound: " << GetSceneObject()->Name() << " has no audio source";
        return;
    }
    StartRoutine(FadeAudioSource::StartFade(audioSource.Get(), 1, 1));
}
