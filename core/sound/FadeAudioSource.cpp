/*
 * Ramps an audio source's volume linearly, one step per frame.
 */
#include "core/sound/FadeAudioSource.h"

#include "engine/base/Math.h"
#include "engine/base/Time.h"

engine::Routine FadeAudioSource::StartFade(engine::AudioSource* audioSource, float duration, float targetVolume) {
    // Held as a reference and fetched again each pass, because the source can disappear while the
    // routine waits.
    engine::Ref<engine::AudioSource> source = audioSource;
    constexpr float start = 0.2f;
    float t = 0;
    while (t < duration) {
        t += engine::Time::DeltaTime();
        engine::AudioSource* s = source.Get();
        if (!s) co_return;
        // With target 1 and duration 1, t = 0.5 gives 0.2 + 0.5 * 0.8 = 0.6; the clamp makes an
        // overshooting last frame land exactly on the target.
        s->SetVolume(start + engine::Mathf::Clamp01(t / duration) * (targetVolume - start));
        co_await engine::WaitForNextFrame();
    }
}
