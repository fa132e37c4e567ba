/*
 * Queues PCM from a writer and adds it to the device buffer as the mixer asks for it. One mutex
 * guards the queue, the written count and the volume, because writing and mixing may run on
 * different threads. The rate and channel count are fixed at construction and are read without it.
 */
#include "engine/audio/AudioStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

AudioStream::AudioStream(int frequency, int channels)
    : frequency(std::max(frequency, 1)), channels(std::max(channels, 1)) {}

void AudioStream::Write(const std::int16_t* samples, std::size_t frames) {
    if (!samples || frames == 0) return;
    // Counted in samples, not frames: 1 second at 44100 Hz in stereo is 88200.
    const std::size_t limit = std::size_t(MaxQueuedSeconds * frequency) * std::size_t(channels);
    std::lock_guard lock(mutex);
    written += frames;
    queued.insert(queued.end(), samples, samples + frames * std::size_t(channels));
    if (queued.size() > limit) {
        // Whole frames only, so the channels stay in step.
        std::size_t drop = queued.size() - limit;
        // Rounds up to a multiple of the channel count: in stereo a drop of 3 becomes 4, while 4
        // stays 4 thanks to the outer remainder.
        drop += (std::size_t(channels) - drop % std::size_t(channels)) % std::size_t(channels);
        queued.erase(queued.begin(), queued.begin() + std::ptrdiff_t(std::min(drop, queued.size())));
    }
}

double AudioStream::QueuedSeconds() const {
    std::lock_guard lock(mutex);
    return double(queued.size()) / channels / frequency;
}

double AudioStream::WrittenSeconds() const {
    std::lock_guard lock(mutex);
    return double(written) / frequency;
}

void AudioStream::Clear() {
    std::lock_guard lock(mutex);
    queued.clear();
}

void AudioStream::SetVolume(float value) {
    std::lock_guard lock(mutex);
    volume = value == value ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

float AudioStream::Volume() const {
    std::lock_guard lock(mutex);
    return volume;
}

void AudioStream::MixInto(std::uint8_t* buffer, int bytes, float listener) {
    if (!buffer || bytes <= 0) return;
    std::size_t count = std::size_t(bytes) / sizeof(std::int16_t);
    std::lock_guard lock(mutex);
    // With too little queued, the rest of the buffer keeps what the voices put there.
    count = std::min(count, queued.size());
    const float gain = volume * (listener == listener ? std::clamp(listener, 0.0f, 1.0f) : 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        std::int16_t mixed;
        std::memcpy(&mixed, buffer + i * sizeof mixed, sizeof mixed);
        // Summed in float so it can pass the 16-bit range before clamping: 30000 + 10000 * 0.5
        // gives 35000, stored as 32767.
        float sum = float(mixed) + float(queued[i]) * gain;
        mixed = std::int16_t(std::lround(std::clamp(sum, -32768.0f, 32767.0f)));
        std::memcpy(buffer + i * sizeof mixed, &mixed, sizeof mixed);
    }
    // Consumed even when muted: the sound keeps time with its picture.
    queued.erase(queued.begin(), queued.begin() + std::ptrdiff_t(count));
}

} // namespace engine
