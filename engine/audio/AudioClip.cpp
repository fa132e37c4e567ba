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

std::int16_t FloatToPcm(double v) {
    if (!(v == v)) return 0; // NaN
    v = std::clamp(v, -1.0, 1.0);
    return static_cast<std::int16_t>(std::lround(v * 32767.0));
}

std::int16_t SampleAt(std::span<const std::uint8_t> b, std::size_t at, int format, int bits) {
    if (format == 3) {
        if (bits == 32) {
            std::uint32_t u = ReadLE(b, at, 4);
            float f;
            std::memcpy(&f, &u, 4);
            return FloatToPcm(f);
        }
        std::uint64_t u = ReadLE(b, at, 4) | (std::uint64_t(ReadLE(b, at + 4, 4)) << 32);
        double d;
        std::memcpy(&d, &u, 8);
        return FloatToPcm(d);
    }
    switch (bits) {
    case 8: return static_cast<std::int16_t>((int(b[at]) - 128) * 256);
    case 16: return static_cast<std::int16_t>(ReadLE(b, at, 2));
    default: // 24 and 32 bits: keep the top 16 bits
        return static_cast<std::int16_t>(ReadLE(b, at + bits / 8 - 2, 2));
    }
}

Decoded DecodeWav(std::span<const std::uint8_t> b) {
    if (b.size() < 12 || !HasTag(b, 8, "WAVE")) return Fail("not a WAVE file");
    std::optional<std::size_t> fmtAt, dataAt;
    std::size_t fmtSize = 0, dataSize = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::size_t size = ReadLE(b, at + 4, 4);
        std::size_t body = at + 8;
        std::size_t left = b.size() - body;
        if (HasTag(b, at, "data")) {
            // Streaming writers leave the size unset: take what the file holds.
            dataAt = body;
            dataSize = std::min(size, left);
        } else if (size > left) {
            return Fail("chunk runs past the end of the file");
        } else if (HasTag(b, at, "fmt ")) {
            fmtAt = body;
            fmtSize = size;
        }
        if (size > left) break;
        at = body + size + (size & 1);
    }
    if (!fmtAt || fmtSize < 16) return Fail("no format chunk");
    if (!dataAt) return Fail("no data chunk");

    std::size_t f = *fmtAt;
    int format = int(ReadLE(b, f, 2));
    int channels = int(ReadLE(b, f + 2, 2));
    std::uint32_t frequency = ReadLE(b, f + 4, 4);
    int bits = int(ReadLE(b, f + 14, 2));
    if (format == 0xFFFE && fmtSize >= 26) format = int(ReadLE(b, f + 24, 2)); // extensible: sub-format tag
    bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool real = format == 3 && (bits == 32 || bits == 64);
    if (!pcm && !real) return Fail("unsupported encoding " + std::to_string(format) + "/" + std::to_string(bits));
    if (!ValidLayout(channels, frequency)) return Fail("unsupported layout");

    std::size_t frameBytes = std::size_t(channels) * bits / 8;
    Decoded d;
    d.channels = channels;
    d.frequency = int(frequency);
    d.frames = std::int64_t(dataSize / frameBytes);
    d.data.resize(std::size_t(d.frames) * channels);
    for (std::size_t i = 0; i < d.data.size(); ++i) d.data[i] = SampleAt(b, *dataAt + i * bits / 8, format, bits);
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

void PutTag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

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
