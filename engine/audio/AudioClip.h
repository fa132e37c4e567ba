#pragma once
// A sound held in memory as interleaved signed 16-bit PCM at the clip's own rate and channel count.
// Shared by every voice that plays it. Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Decodes WAV (PCM 8/16/24/32-bit, 32-bit float, IMA and MS ADPCM, mu-law, A-law) through SDL;
    // other formats (OGG) through the mixer when an audio device is open. With no device an Ogg Vorbis file yields a clip with its length
    // but no PCM. Broken or unknown bytes: nullptr and a log line naming the clip.
    static std::shared_ptr<AudioClip> LoadFromBytes(std::string name, std::span<const std::uint8_t> bytes);
    // Reads a file and loads it as above; the clip is named after the file name without extension.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::string& path);
    // A clip made in code from interleaved samples (1 to 8 channels, a whole number of frames).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<std::int16_t> samples, int channels,
                                             int frequency);

    const std::string& Name() const { return name; }
    // Sample frames per second.
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    // Number of sample frames (one sample per channel each).
    std::int64_t Samples() const { return frames; }
    // Seconds: Samples() / Frequency().
    float Length() const;
    // Interleaved PCM, Samples() * Channels() values; empty when the sound could not be decoded here.
    const std::vector<std::int16_t>& Data() const { return data; }
    // 16-bit PCM WAV file bytes (silence where the clip holds no PCM).
    std::vector<std::uint8_t> EncodeWav() const;

private:
    AudioClip(std::string name, std::vector<std::int16_t> data, std::int64_t frames, int channels, int frequency);

    std::string name;
    std::vector<std::int16_t> data;
    std::int64_t frames = 0;
    int channels = 1;
    int frequency = 44100;
};

} // namespace engine
