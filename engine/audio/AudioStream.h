#pragma once
// A sound made while it plays (a video's sound track): PCM written in pieces from any thread and mixed
// with the voices on the audio device, at its own volume times the listener volume. Samples are
// interleaved signed 16-bit at the device's rate and channel count. AudioSystem::OpenStream makes one.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

namespace engine {

class AudioStream {
public:
    // Beyond this much queued sound the oldest is dropped: a writer running ahead never grows it further.
    static constexpr double MaxQueuedSeconds = 1.0;

    AudioStream(int frequency, int channels);
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    int Frequency() const { return frequency; }
    int Channels() const { return channels; }

    // Appends `frames` frames (frames * Channels() samples). Any thread.
    void Write(const std::int16_t* samples, std::size_t frames);
    double QueuedSeconds() const;
    // Seconds of sound written since the stream was made, dropped or not.
    double WrittenSeconds() const;
    // Drops everything queued (a pause or a stop is heard at once).
    void Clear();
    // 0..1, times the listener volume when mixed.
    void SetVolume(float volume);
    float Volume() const;

    // The mixer's side: adds up to `bytes` bytes of the queued sound into a device buffer of signed
    // 16-bit samples at Volume() times `listener`, clipping at full scale; what is not there stays silent.
    void MixInto(std::uint8_t* buffer, int bytes, float listener);

private:
    const int frequency;
    const int channels;
    mutable std::mutex mutex;
    std::deque<std::int16_t> queued;
    std::uint64_t written = 0; // frames
    float volume = 1;
};

} // namespace engine
