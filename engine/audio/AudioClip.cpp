#include "engine/audio/AudioClip.h"
#include "engine/content/ContentPack.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

namespace engine {
namespace {

constexpr int MaxChannels = 8;
constexpr int MaxFrequency = 768000;

bool ValidLayout(int channels, std::int64_t frequency) {
    return channels >= 1 && channels <= MaxChannels && frequency >= 1 && frequency <= MaxFrequency;
}

std::uint32_t ReadLE(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
    return v;
}

bool HasTag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// Outcome of a decoder: a clip's contents, or a reason for the log.
struct Decoded {
    std::vector<std::int16_t> data;
    std::int64_t frames = 0;
    int channels = 0;
    int frequency = 0;
    std::string error;
};

Decoded Fail(std::string why) {
    Decoded d;
    d.error = std::move(why);
    return d;
}

// Rounded, so a float file's samples match what a 16-bit writer of the same sound would store.
std::int16_t FloatToPcm(float v) {
    if (!(v == v)) return 0; // NaN
    v = std::clamp(v, -1.0f, 1.0f);
    return static_cast<std::int16_t>(std::lround(v * 32767.0f));
}

// A file cut to fit the reader, or why it is refused.
struct PreparedWav {
    std::vector<std::uint8_t> bytes;
    std::string error;
};

// SDL's IMA ADPCM decoder writes past its buffer when a block claims fewer samples than it holds;
// the encoders in use always write the count the block size gives, so any other count is refused.
std::string CheckImaLayout(std::span<const std::uint8_t> fmt) {
    if (fmt.size() < 16) return {};
    std::uint32_t tag = ReadLE(fmt, 0, 2);
    if (tag == 0xFFFE && fmt.size() >= 26) tag = ReadLE(fmt, 24, 2); // the sub-format's own tag
    if (tag != 0x11) return {};
    const std::uint32_t channels = ReadLE(fmt, 2, 2);
    const std::uint32_t blockAlign = ReadLE(fmt, 12, 2);
    if (channels == 0 || blockAlign < 4 * channels) return "IMA ADPCM block smaller than its headers";
    const std::uint32_t fits = (blockAlign - 4 * channels) * 2 / channels + 1;
    const std::uint32_t claimed = fmt.size() >= 20 ? ReadLE(fmt, 18, 2) : 0; // 0: the reader works it out
    if (claimed != 0 && claimed != fits)
        return "IMA ADPCM samples per block (" + std::to_string(claimed) + ") do not fill its " +
               std::to_string(blockAlign) + "-byte blocks";
    return {};
}

// SDL sets aside as much memory as a chunk claims before it reads it, so a few bytes claiming
// gigabytes would take them: each chunk is cut to what the file holds, as a streaming writer's
// unset sizes are read anyway.
PreparedWav PrepareWav(std::span<const std::uint8_t> b) {
    PreparedWav out{std::vector<std::uint8_t>(b.begin(), b.end()), {}};
    auto& copy = out.bytes;
    for (std::size_t at = 12; at + 8 <= copy.size();) {
        const std::size_t room = copy.size() - (at + 8);
        std::size_t length = ReadLE(copy, at + 4, 4);
        if (length > room) {
            length = room;
            for (int i = 0; i < 4; ++i) copy[at + 4 + i] = std::uint8_t(length >> (8 * i));
        }
        if (HasTag(copy, at, "fmt ")) {
            out.error = CheckImaLayout(std::span<const std::uint8_t>(copy).subspan(at + 8, length));
            if (!out.error.empty()) return out;
        }
        at += 8 + length + (length & 1);
    }
    return out;
}

// SDL reads the chunks and expands the compressed encodings (ADPCM, mu-law, A-law); what it hands
// back is 8-bit, 16-bit, 32-bit (24-bit files too) or float samples, brought to 16 bits here.
Decoded DecodeWav(std::span<const std::uint8_t> b) {
    // Streaming writers leave the sizes unset: take what the file holds, dropping a partial frame.
    SDL_SetHint(SDL_HINT_WAVE_RIFF_CHUNK_SIZE, "ignore");
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "dropframe");
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    const PreparedWav file = PrepareWav(b);
    if (!file.error.empty()) return Fail(file.error);
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), int(file.bytes.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return Fail(SDL_GetError());
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
    if (!ValidLayout(spec.channels, spec.freq)) return Fail("unsupported layout");

    const int sampleBytes = SDL_AUDIO_BITSIZE(spec.format) / 8;
    const std::size_t count = length / std::size_t(sampleBytes) / spec.channels * spec.channels;
    Decoded d;
    d.channels = spec.channels;
    d.frequency = spec.freq;
    d.frames = std::int64_t(count / spec.channels);
    d.data.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Uint8* at = buffer + i * sampleBytes;
        switch (spec.format) {
        case AUDIO_U8: d.data[i] = std::int16_t((int(*at) - 128) * 256); break;
        case AUDIO_S16LSB: d.data[i] = std::int16_t(ReadLE({at, 2}, 0, 2)); break;
        case AUDIO_S32LSB: d.data[i] = std::int16_t(ReadLE({at, 4}, 2, 2)); break; // the top 16 bits
        case AUDIO_F32LSB: {
            const std::uint32_t u = ReadLE({at, 4}, 0, 4);
            float f;
            std::memcpy(&f, &u, 4);
            d.data[i] = FloatToPcm(f);
            break;
        }
        default: return Fail("unsupported sample format " + std::to_string(spec.format));
        }
    }
    return d;
}

// Without a device nothing here decodes Vorbis, but the headers give the length: the identification
// packet holds rate and channels, and the last page's granule position is the stream's frame count.
Decoded OggLength(std::span<const std::uint8_t> b) {
    if (b.size() < 28) return Fail("truncated Ogg page");
    std::size_t body = 27 + std::size_t(b[26]);
    if (body + 16 > b.size() || b[body] != 1 || !HasTag(b, body + 1, "vorbis")) return Fail("not Ogg Vorbis");
    int channels = b[body + 11];
    std::uint32_t frequency = ReadLE(b, body + 12, 4);
    if (!ValidLayout(channels, frequency)) return Fail("unsupported layout");
    std::uint32_t serial = ReadLE(b, 14, 4);
    for (std::size_t at = b.size() - 27; at > 0; --at) {
        if (!HasTag(b, at, "OggS") || b[at + 4] != 0 || ReadLE(b, at + 14, 4) != serial) continue;
        std::int64_t granule = std::int64_t(ReadLE(b, at + 6, 4) | (std::uint64_t(ReadLE(b, at + 10, 4)) << 32));
        if (granule < 0) continue; // -1: no packet ends on this page
        Decoded d;
        d.channels = channels;
        d.frequency = int(frequency);
        d.frames = granule;
        return d;
    }
    return Fail("no audio pages");
}

// Decodes through the mixer into the open device's format.
Decoded MixerDecode(std::span<const std::uint8_t> b, int frequency, Uint16 format, int channels) {
    if (format != AUDIO_S16SYS || !ValidLayout(channels, frequency)) return Fail("unsupported device format");
    SDL_RWops* rw = SDL_RWFromConstMem(b.data(), int(b.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) return Fail(std::string("mixer: ") + Mix_GetError());
    Decoded d;
    d.channels = channels;
    d.frequency = frequency;
    d.frames = std::int64_t(chunk->alen / (2 * std::size_t(channels)));
    d.data.resize(std::size_t(d.frames) * channels);
    std::memcpy(d.data.data(), chunk->abuf, d.data.size() * 2);
    Mix_FreeChunk(chunk);
    return d;
}

void PutLE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> data, std::int64_t frames, int channels,
                     int frequency)
    : name(std::move(name)), data(std::move(data)), frames(frames), channels(channels), frequency(frequency) {}

float AudioClip::Length() const { return float(double(frames) / frequency); }

std::shared_ptr<AudioClip> AudioClip::LoadFromBytes(std::string name, std::span<const std::uint8_t> bytes) {
    Decoded d;
    int devFrequency = 0, devChannels = 0;
    Uint16 devFormat = 0;
    if (HasTag(bytes, 0, "RIFF")) d = DecodeWav(bytes);
    else if (Mix_QuerySpec(&devFrequency, &devFormat, &devChannels) != 0)
        d = MixerDecode(bytes, devFrequency, devFormat, devChannels);
    else if (HasTag(bytes, 0, "OggS")) d = OggLength(bytes);
    else d = Fail("unknown format");
    if (!d.error.empty()) {
        LogLine(LogLevel::Warning) << "AudioClip: cannot load '" << name << "': " << d.error;
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(d.data), d.frames, d.channels,
                                                    d.frequency));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogLine(LogLevel::Warning) << "AudioClip: cannot open '" << path << "'";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadFromBytes(std::filesystem::path(path).stem().string(), bytes);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples, int channels,
                                             int frequency) {
    if (!ValidLayout(channels, frequency) || samples.size() % std::size_t(channels) != 0) {
        LogLine(LogLevel::Warning) << "AudioClip: cannot create '" << name << "': " << samples.size()
                                   << " samples, " << channels << " channels, " << frequency << " Hz";
        return nullptr;
    }
    std::int64_t frames = std::int64_t(samples.size() / std::size_t(channels));
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), frames, channels, frequency));
}

std::vector<std::uint8_t> AudioClip::EncodeWav() const {
    std::uint32_t dataBytes = std::uint32_t(frames * channels * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutLE(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2); // integer PCM
    PutLE(out, std::uint32_t(channels), 2);
    PutLE(out, std::uint32_t(frequency), 4);
    PutLE(out, std::uint32_t(frequency * channels * 2), 4);
    PutLE(out, std::uint32_t(channels * 2), 2);
    PutLE(out, 16, 2);
    PutTag(out, "data");
    PutLE(out, dataBytes, 4);
    std::size_t count = std::size_t(frames) * channels;
    for (std::size_t i = 0; i < count; ++i) PutLE(out, std::uint16_t(data.empty() ? 0 : data[i]), 2);
    return out;
}

} // namespace engine

namespace engine {
namespace {
// Sound clips in packs and the built-in resources.
const bool clipLoaderRegistered [[maybe_unused]] = [] {
    AssetLoaders::Register<AudioClip>(
        [](const LoadRequest& r) -> std::shared_ptr<AudioClip> { return AudioClip::LoadFromBytes(r.Name(), r.bytes); },
        {".wav", ".ogg"});
    return true;
}();
} // namespace
} // namespace engine
