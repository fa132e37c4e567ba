/*
 * Starts voices in the audio service for a scene object and holds on to their ids: one for the
 * clip, and a list for the one-shots laid over it. Starting a voice puts the source in a shared
 * list of sounding sources. Once a frame, ahead of the animators, the hook moves the audio clock
 * on, then goes through that list, forgets voices that have ended and passes the current volume to
 * the rest. Stopping, disabling or destroying a source takes it off the list.
 */
#include "engine/audio/AudioSource.h"

#include "engine/base/IdOrderedList.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(AudioSource, ENGINE_FIELD(clip) ENGINE_FIELD(volume) ENGINE_FIELD(loop) ENGINE_FIELD(playOnAwake)
                                 ENGINE_FIELD(mute))
ENGINE_REGISTER(AudioListener)

namespace {

// The sources with a voice playing, in id order: the frame brings only those up to date. Never freed:
// sources freed at exit still leave it.
IdOrderedList<AudioSource>& Sounding() {
    static auto* sources = new IdOrderedList<AudioSource>();
    return *sources;
}

// Before the animators, so a sound an animation event starts keeps its whole first frame.
const int frameHook [[maybe_unused]] =
    Engine::AddHook(FramePhase::Animation, [] { AudioSource::AdvanceAll(Time::UnscaledDeltaTime()); }, -10);

// NaN fails v == v and becomes 0, since std::clamp would let it through.
float Clamp01(float v) { return v == v ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

} // namespace

void AudioSource::Play() {
    if (!clip) return;
    if (!IsActiveAndEnabled()) {
        LogLine(LogLevel::Warning) << "AudioSource on '" << GetSceneObject()->Name()
                                   << "': cannot play while not active and enabled";
        return;
    }
    // The old voice has to go first: its id is overwritten next, and without it nothing here could
    // stop a looping clip.
    AudioSystem::Stop(main);
    main = AudioSystem::Play(clip, Level(), loop);
    if (main != NoVoice) Sounding().Add(this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!IsActiveAndEnabled()) {
        LogLine(LogLevel::Warning) << "AudioSource on '" << GetSceneObject()->Name()
                                   << "': cannot play a one-shot while not active and enabled";
        return;
    }
    // Ended one-shots are dropped here too, so a source that only plays one-shots stays small.
    oneShots.erase(std::remove_if(oneShots.begin(), oneShots.end(),
                                  [](const OneShot& s) { return !AudioSystem::IsPlaying(s.voice); }),
                   oneShots.end());
    // The scale is kept beside the voice so later volume changes can be reapplied to it: a
    // one-shot at scale 0.5 starts at 0.2 when the volume is 0.4, and moves to 0.5 when the volume
    // becomes 1.
    float scale = Clamp01(volumeScale);
    VoiceId voice = AudioSystem::Play(std::move(oneShot), Level() * scale, false);
    if (voice != NoVoice) {
        oneShots.push_back({voice, scale});
        Sounding().Add(this);
    }
}

void AudioSource::Stop() {
    AudioSystem::Stop(main);
    main = NoVoice;
    for (const auto& s : oneShots) AudioSystem::Stop(s.voice);
    oneShots.clear();
    Sounding().Remove(this);
}

bool AudioSource::IsPlaying() const {
    if (AudioSystem::IsPlaying(main)) return true;
    return std::any_of(oneShots.begin(), oneShots.end(), [](const OneShot& s) { return AudioSystem::IsPlaying(s.voice); });
}

float AudioSource::ClipLength() const { return clip ? clip->Length() : 0.0f; }

void AudioSource::SetVolume(float value) {
    volume = Clamp01(value);
    ApplyVolume();
}

// Muting only takes the level to 0; the voices run on by the clock, so unmuting picks the sound up
// further along.
void AudioSource::SetMute(bool value) {
    mute = value;
    ApplyVolume();
}

float AudioSource::EffectiveVolume() const {
    if (AudioSystem::IsPlaying(main)) return AudioSystem::EffectiveVolume(main);
    // One-shots are appended as they start, so walking backwards finds the latest one still
    // playing.
    for (auto it = oneShots.rbegin(); it != oneShots.rend(); ++it)
        if (AudioSystem::IsPlaying(it->voice)) return AudioSystem::EffectiveVolume(it->voice);
    return 0;
}

void AudioSource::ApplyVolume() {
    float level = Level();
    if (AudioSystem::IsPlaying(main)) AudioSystem::SetVolume(main, level);
    // A voice that has already ended is ignored by the service, so ended one-shots need no check
    // here.
    for (const auto& s : oneShots) AudioSystem::SetVolume(s.voice, level * s.scale);
}

AudioSource::~AudioSource() { Sounding().Remove(this); }

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::AdvanceAll(float unscaledSeconds) {
    // The clock moves first, so voices that end in this frame are already gone when the sources
    // are looked at.
    AudioSystem::Advance(unscaledSeconds);
    Sounding().ForEach([](AudioSource* s) {
        if (s->main != NoVoice && !AudioSystem::IsPlaying(s->main)) s->main = NoVoice;
        auto& shots = s->oneShots;
        shots.erase(std::remove_if(shots.begin(), shots.end(),
                                   [](const OneShot& o) { return !AudioSystem::IsPlaying(o.voice); }),
                    shots.end());
        // Reapplied every frame because volume and mute are public fields that can be written
        // without the setters; the service skips a voice whose volume is unchanged.
        if (s->main != NoVoice || !shots.empty()) s->ApplyVolume();
        else Sounding().Remove(s);
    });
}

} // namespace engine
