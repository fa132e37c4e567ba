#pragma once
// The audio service: voices playing clips, timed by the engine clock (Advance), not by the mixer, so
// that what is playing is the same with a real device, the dummy driver or none at all. With a
// device each voice also sounds on a mixer channel. Knows nothing of scene objects.
// Main thread only: every call, including clip loading while a device is open.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using VoiceId = std::uint32_t;
inline constexpr VoiceId NoVoice = 0;

// One call to Play, as the recording back end keeps it.
struct PlayRecord {
    VoiceId voice = NoVoice;
    std::string clip;
    float volume = 1;          // as asked
    float effectiveVolume = 1; // clamped volume times listener volume at the time of the call
    bool loop = false;
    double time = 0;           // AudioSystem::Time() at the call
};

class AudioSystem {
public:
    // Resets every voice, the clock, the history and the listener volume. With realDevice opens the
    // mixer (44100 Hz, stereo, 16-bit, 64 channels); answers whether a device is open (when opening
    // fails it logs and runs without one).
    static bool Init(bool realDevice);
    // Stops every voice and closes the device.
    static void Shutdown();
    static bool HasDevice();

    // Starts a voice; NoVoice (and a log line) for no clip.
    static VoiceId Play(std::shared_ptr<AudioClip> clip, float volume = 1, bool loop = false);
    static void Stop(VoiceId voice);
    static void StopAll();
    // True from Play until the clip's length has elapsed (never for a loop) or the voice is stopped.
    static bool IsPlaying(VoiceId voice);
    static void SetVolume(VoiceId voice, float volume);
    // Volume clamped to 0..1 times the listener volume; 0 for a voice that is not playing.
    static float EffectiveVolume(VoiceId voice);
    // Mixer channel of a voice, -1 when it has none (no device, no free channel, clip without PCM).
    static int MixerChannel(VoiceId voice);

    // Moves the clock on by unscaled seconds; ends the one-shots whose length has elapsed. The frame
    // loop calls it each frame (the Animation hook of AudioSource).
    static void Advance(float deltaSeconds);
    // Seconds advanced since Init.
    static double Time();

    // A stream mixed with the voices (after them, on the device's thread) while someone holds it; null
    // without a device, so nothing need be made for it.
    static std::shared_ptr<AudioStream> OpenStream();

    // Global volume 0..1 multiplying every voice and stream; 0 mutes them all.
    static void SetListenerVolume(float volume);
    static float ListenerVolume();

    // Every Play since Init or ClearHistory, oldest first (the most recent 4096).
    static const std::vector<PlayRecord>& History();
    static void ClearHistory();
};

} // namespace engine
