/*
 * Turns functions of time into mono 16-bit WAV clips. Sound and LoopSound each sample the wave
 * into a buffer and pass it to Write, which encodes it and reports a failure on stderr and in the
 * result.
 */
#include "tools/sounds/SoundSynth.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace sounds {
namespace {

constexpr int kRate = 22050;

bool Write(const std::string& dir, const std::string& name, std::vector<std::int16_t> samples) {
    auto clip = engine::AudioClip::Create(name, std::move(samples), 1, kRate);
    bool ok = clip && engine::Files::WriteBytesAtomic(dir + "/sounds/" + name + ".wav", clip->EncodeWav());
    if (!ok) std::fprintf(stderr, "demo sounds: could not write %s\n", name.c_str());
    return ok;
}

}  // namespace

bool Sound(const std::string& dir, const std::string& name, float seconds, const std::function<float(float)>& wave) {
    int n = static_cast<int>(seconds * kRate);
    std::vector<std::int16_t> samples(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        // Rises over 5 ms, so the start has no click, while the decay leaves about 0.018 (e^-4) of
        // the level at the end.
        float env = std::min(1.0f, t / 0.005f) * std::exp(-4.0f * t / seconds);
        float v = std::clamp(wave(t) * env, -1.0f, 1.0f);
        samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(v * 20000);
    }
    return Write(dir, name, std::move(samples));
}

bool LoopSound(const std::string& dir, const std::string& name, float seconds, const std::function<float(float)>& wave) {
    // 0.5 s gives 11025 samples; a 120 Hz tone then makes exactly 60 periods, so the last sample
    // leads smoothly back into the first.
    int n = static_cast<int>(seconds * kRate);
    std::vector<std::int16_t> samples(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(std::clamp(wave(float(i) / kRate), -1.0f, 1.0f) * 12000);
    return Write(dir, name, std::move(samples));
}

float Sweep(float t, float f0, float f1, float seconds) {
    float f = f0 + (f1 - f0) * std::min(t / seconds, 1.0f);
    return std::sin(2 * 3.14159265f * f * t);
}

}  // namespace sounds
