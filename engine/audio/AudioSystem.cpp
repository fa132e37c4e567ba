#include "engine/audio/AudioSystem.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

constexpr int DeviceFrequency = 44100;
constexpr int DeviceChannels = 2;
constexpr int DeviceChunkFrames = 1024;
constexpr int MixerChannels = 64;
constexpr std::size_t MaxHistory = 4096;
// Sums of frame times that land on a clip's length count as having reached it.
constexpr double EndTolerance = 1e-6;
// A one-shot that has ended by the clock may still be sounding its last device buffer: its channel
// is kept this long (or until the mixer is done with it) instead of cutting the tail.
constexpr double DrainSeconds = 0.5;

struct Voice {
    std::shared_ptr<AudioClip> clip;
    double length = 0;
    double elapsed = 0;
    float volume = 1;
    bool loop = false;
    int channel = -1;
};

// A mixer channel still finishing a voice that has ended.
struct Drain {
    int channel = -1;
    std::shared_ptr<AudioClip> clip; // keeps the cached chunk's clip alive while the mixer reads it
    float volume = 1;
    double left = DrainSeconds;
};

// A clip's PCM in the device's format, made once per clip.
struct CachedChunk {
    std::weak_ptr<AudioClip> clip;
    std::vector<std::uint8_t> pcm;
    Mix_Chunk* chunk = nullptr; // null when the clip cannot sound on this device
};

struct State {
    bool device = false;
    int deviceFrequency = 0;
    int deviceChannels = 0;
    Uint16 deviceFormat = 0;
    float listener = 1;
    double time = 0;
    VoiceId nextId = 1;
    // In id order; ids grow, so a new voice nearly always goes at the end.
    std::vector<std::pair<VoiceId, Voice>> voices;
    std::vector<Drain> drains;
    std::vector<VoiceId> channelOwner;
    std::unordered_map<const AudioClip*, CachedChunk> chunks;
    std::vector<PlayRecord> history;
};

// Never destroyed: its chunks must not be freed after the mixer has gone at exit.
State& S() {
    static State* s = new State();
    return *s;
}

// The streams the device's thread mixes, and the listener volume as that thread reads it.
struct Streams {
    std::mutex mutex;
    std::vector<std::weak_ptr<AudioStream>> open;
    std::atomic<float> listener{1};
};

Streams& Mixed() {
    static Streams* streams = new Streams();
    return *streams;
}

// Mixer's post-mix hook (the device's thread): every open stream is added to what the voices made.
void MixStreams(void*, Uint8* buffer, int bytes) {
    Streams& streams = Mixed();
    std::lock_guard lock(streams.mutex);
    const float listener = streams.listener.load();
    for (auto it = streams.open.begin(); it != streams.open.end();) {
        if (auto stream = it->lock()) {
            stream->MixInto(buffer, bytes, listener);
            ++it;
        } else {
            it = streams.open.erase(it);
        }
    }
}

float ClampVolume(float v) { return v == v ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

float Effective(float volume) { return ClampVolume(volume) * S().listener; }

int MixerVolume(float volume) { return int(std::lround(Effective(volume) * MIX_MAX_VOLUME)); }

void FreeChunks() {
    for (auto& [clip, entry] : S().chunks)
        if (entry.chunk) Mix_FreeChunk(entry.chunk); // quick-loaded: the PCM stays ours
    S().chunks.clear();
}

// Drops the chunks of clips nobody holds; no channel plays them, as voices and drains hold their clips.
void PruneChunks() {
    auto& chunks = S().chunks;
    for (auto it = chunks.begin(); it != chunks.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
        it = chunks.erase(it);
    }
}

Mix_Chunk* ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    State& s = S();
    auto found = s.chunks.find(clip.get());
    if (found != s.chunks.end() && !found->second.clip.expired()) return found->second.chunk;
    PruneChunks(); // also drops an entry left by an earlier clip at this address

    CachedChunk& entry = s.chunks[clip.get()];
    entry.clip = clip;
    const auto& data = clip->Data();
    std::size_t bytes = data.size() * sizeof(std::int16_t);
    if (bytes == 0) return nullptr;
    SDL_AudioCVT cvt;
    int convert = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(clip->Channels()), clip->Frequency(), s.deviceFormat,
                                    Uint8(s.deviceChannels), s.deviceFrequency);
    if (convert < 0 || bytes > std::size_t(INT_MAX) / std::size_t(std::max(cvt.len_mult, 1))) {
        LogLine(LogLevel::Warning) << "AudioSystem: clip '" << clip->Name() << "' cannot be converted for the device: "
                                   << SDL_GetError();
        return nullptr;
    }
    entry.pcm.resize(convert ? bytes * std::size_t(cvt.len_mult) : bytes);
    std::memcpy(entry.pcm.data(), data.data(), bytes);
    if (convert) {
        cvt.buf = entry.pcm.data();
        cvt.len = int(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            LogLine(LogLevel::Warning) << "AudioSystem: converting clip '" << clip->Name() << "' failed: "
                                       << SDL_GetError();
            entry.pcm.clear();
            return nullptr;
        }
        entry.pcm.resize(std::size_t(cvt.len_cvt));
    }
    if (!entry.pcm.empty()) entry.chunk = Mix_QuickLoad_RAW(entry.pcm.data(), Uint32(entry.pcm.size()));
    return entry.chunk;
}

void EndDrain(std::size_t index, bool halt) {
    auto& drains = S().drains;
    if (halt) Mix_HaltChannel(drains[index].channel);
    drains.erase(drains.begin() + std::ptrdiff_t(index));
}

// A channel no voice owns and the mixer has finished with; any drain on it is over.
int FreeChannel() {
    State& s = S();
    for (int ch = 0; ch < int(s.channelOwner.size()); ++ch) {
        if (s.channelOwner[ch] != NoVoice || Mix_Playing(ch)) continue;
        for (std::size_t i = s.drains.size(); i-- > 0;)
            if (s.drains[i].channel == ch) EndDrain(i, false);
        return ch;
    }
    return -1;
}

void StartChannel(VoiceId id, Voice& voice) {
    Mix_Chunk* chunk = ChunkFor(voice.clip);
    if (!chunk) return;
    int ch = FreeChannel();
    if (ch < 0) {
        LogLine(LogLevel::Warning) << "AudioSystem: no free mixer channel for '" << voice.clip->Name() << "'";
        return;
    }
    Mix_Volume(ch, MixerVolume(voice.volume));
    if (Mix_PlayChannel(ch, chunk, voice.loop ? -1 : 0) < 0) {
        LogLine(LogLevel::Warning) << "AudioSystem: mixer cannot play '" << voice.clip->Name()
                                   << "': " << Mix_GetError();
        return;
    }
    S().channelOwner[ch] = id;
    voice.channel = ch;
}

// Releases a voice's channel: halted at once, or left to finish its tail.
void ReleaseChannel(Voice& voice, bool drain) {
    if (voice.channel < 0) return;
    S().channelOwner[voice.channel] = NoVoice;
    if (drain) S().drains.push_back({voice.channel, voice.clip, voice.volume, DrainSeconds});
    else Mix_HaltChannel(voice.channel);
    voice.channel = -1;
}

void HaltEverything() {
    State& s = S();
    for (auto& [id, voice] : s.voices) ReleaseChannel(voice, false);
    s.voices.clear();
    for (std::size_t i = s.drains.size(); i-- > 0;) EndDrain(i, true);
}

auto Place(VoiceId id) {
    auto& voices = S().voices;
    return std::lower_bound(voices.begin(), voices.end(), id, [](const auto& v, VoiceId at) { return v.first < at; });
}

Voice* Find(VoiceId id) {
    auto it = Place(id);
    return it == S().voices.end() || it->first != id ? nullptr : &it->second;
}

} // namespace

bool AudioSystem::Init(bool realDevice) {
    Shutdown();
    State& s = S();
    s.listener = 1;
    Mixed().listener = 1;
    s.time = 0;
    s.history.clear();
    if (!realDevice) return false;

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogLine(LogLevel::Warning) << "AudioSystem: no audio, running silent: " << SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(DeviceFrequency, AUDIO_S16SYS, DeviceChannels, DeviceChunkFrames) != 0) {
        LogLine(LogLevel::Warning) << "AudioSystem: cannot open the audio device, running silent: " << Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_QuerySpec(&s.deviceFrequency, &s.deviceFormat, &s.deviceChannels);
    int channels = Mix_AllocateChannels(MixerChannels);
    s.channelOwner.assign(std::size_t(std::max(channels, 0)), NoVoice);
    s.device = true;
    Mixed().listener = s.listener;
    Mix_SetPostMix(MixStreams, nullptr);
    return true;
}

void AudioSystem::Shutdown() {
    State& s = S();
    HaltEverything();
    if (!s.device) return;
    FreeChunks();
    Mix_SetPostMix(nullptr, nullptr);
    {
        std::lock_guard lock(Mixed().mutex);
        Mixed().open.clear();
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.channelOwner.clear();
    s.device = false;
}

bool AudioSystem::HasDevice() { return S().device; }

VoiceId AudioSystem::Play(std::shared_ptr<AudioClip> clip, float volume, bool loop) {
    if (!clip) {
        Log::Warning("AudioSystem: Play without a clip");
        return NoVoice;
    }
    State& s = S();
    VoiceId id = s.nextId++;
    if (s.nextId == NoVoice) s.nextId = 1;
    if (s.history.size() >= MaxHistory) s.history.erase(s.history.begin());
    s.history.push_back({id, clip->Name(), volume, Effective(volume), loop, s.time});

    Voice voice;
    voice.length = double(clip->Samples()) / clip->Frequency();
    voice.volume = volume;
    voice.loop = loop;
    voice.clip = std::move(clip);
    Voice& placed = s.voices.insert(Place(id), {id, std::move(voice)})->second;
    if (s.device) StartChannel(id, placed);
    return id;
}

void AudioSystem::Stop(VoiceId id) {
    auto it = Place(id);
    if (it == S().voices.end() || it->first != id) return;
    ReleaseChannel(it->second, false);
    S().voices.erase(it);
}

void AudioSystem::StopAll() { HaltEverything(); }

bool AudioSystem::IsPlaying(VoiceId id) { return Find(id) != nullptr; }

void AudioSystem::SetVolume(VoiceId id, float volume) {
    Voice* voice = Find(id);
    // The channel follows every change of the voice's or the listener's volume: an unchanged one is on it already.
    if (!voice || voice->volume == volume) return;
    voice->volume = volume;
    if (voice->channel >= 0) Mix_Volume(voice->channel, MixerVolume(volume));
}

float AudioSystem::EffectiveVolume(VoiceId id) {
    Voice* voice = Find(id);
    return voice ? Effective(voice->volume) : 0.0f;
}

int AudioSystem::MixerChannel(VoiceId id) {
    Voice* voice = Find(id);
    return voice ? voice->channel : -1;
}

void AudioSystem::Advance(float deltaSeconds) {
    State& s = S();
    double dt = std::isfinite(deltaSeconds) && deltaSeconds > 0 ? deltaSeconds : 0.0;
    s.time += dt;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < s.voices.size(); ++i) {
        Voice& voice = s.voices[i].second;
        voice.elapsed += dt;
        // A clip of length 0 has nothing to loop either.
        bool ended = voice.length <= 0 || (!voice.loop && voice.elapsed + EndTolerance >= voice.length);
        if (ended) {
            ReleaseChannel(voice, !voice.loop);
            continue;
        }
        if (kept != i) s.voices[kept] = std::move(s.voices[i]);
        ++kept;
    }
    s.voices.erase(s.voices.begin() + std::ptrdiff_t(kept), s.voices.end());
    for (std::size_t i = s.drains.size(); i-- > 0;) {
        Drain& drain = s.drains[i];
        drain.left -= dt;
        if (!Mix_Playing(drain.channel)) EndDrain(i, false);
        else if (drain.left <= 0) EndDrain(i, true);
    }
}

double AudioSystem::Time() { return S().time; }

std::shared_ptr<AudioStream> AudioSystem::OpenStream() {
    State& s = S();
    if (!s.device) return nullptr;
    if (s.deviceFormat != AUDIO_S16SYS) {
        Log::Warning("AudioSystem: the device does not take 16-bit samples; streams stay silent");
        return nullptr;
    }
    auto stream = std::make_shared<AudioStream>(s.deviceFrequency, s.deviceChannels);
    std::lock_guard lock(Mixed().mutex);
    Mixed().open.push_back(stream);
    return stream;
}

void AudioSystem::SetListenerVolume(float volume) {
    State& s = S();
    s.listener = ClampVolume(volume);
    Mixed().listener = s.listener;
    for (auto& [id, voice] : s.voices)
        if (voice.channel >= 0) Mix_Volume(voice.channel, MixerVolume(voice.volume));
    for (auto& drain : s.drains) Mix_Volume(drain.channel, MixerVolume(drain.volume));
}

float AudioSystem::ListenerVolume() { return S().listener; }

const std::vector<PlayRecord>& AudioSystem::History() { return S().history; }

void AudioSystem::ClearHistory() { S().history.clear(); }

} // namespace engine
