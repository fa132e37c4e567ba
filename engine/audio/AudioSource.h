#pragma once
// Sound on scene objects: an audio source plays its clip (optionally looping) and one-shots over it
// through the audio service; the audio listener holds the one global volume.
//
// The audio clock moves on by real (unscaled) frame time in the frame's Animation phase, before the
// animators, so what is playing is the same with or without a device. A source plays only while it
// is active and enabled: disabling it stops every voice it started. Volume and mute written to the
// fields reach the playing voices within the frame; `loop` and `clip` take effect at the next Play.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <vector>

namespace engine {

class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource, Behaviour)
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1; // 0..1
    bool loop = false;
    bool playOnAwake = true; // plays the clip each time the source is enabled
    bool mute = false;

    // Starts the clip from its beginning, replacing the one playing (one-shots go on).
    // Nothing without a clip; a log line when the source is not active and enabled.
    void Play();
    // Plays a clip once at volume * volumeScale over whatever plays; nothing for no clip.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    // True while the clip or any one-shot is still playing by the audio clock.
    bool IsPlaying() const;
    // Seconds of `clip`; 0 without one.
    float ClipLength() const;
    // Sets the volume and applies it to the playing voices at once.
    void SetVolume(float value);
    void SetMute(bool value);
    // What the listener hears of the clip (else of the latest one-shot): 0 when nothing plays.
    float EffectiveVolume() const;

    ~AudioSource() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Moves the audio clock on and brings every playing source's voices up to date (the frame hook).
    static void AdvanceAll(float unscaledSeconds);

private:
    struct OneShot {
        VoiceId voice = NoVoice;
        float scale = 1;
    };
    void ApplyVolume();
    float Level() const { return mute ? 0.0f : volume; }

    VoiceId main = NoVoice;
    std::vector<OneShot> oneShots;
};

// Marks the object that hears the scene; the global volume is the listener's.
class AudioListener : public Behaviour {
    ENGINE_COMPONENT(AudioListener, Behaviour)
public:
    // Volume 0..1 multiplying every sound; 0 mutes them all.
    static void SetVolume(float value) { AudioSystem::SetListenerVolume(value); }
    static float GetVolume() { return AudioSystem::ListenerVolume(); }
};

} // namespace engine
