// WAV decoding: every sound of the packs and the built-in resources goes through it.
#include "fuzz/FuzzTarget.h"

#include "engine/audio/AudioClip.h"

#include <span>

ISLES_FUZZ_TARGET(wav) {
    auto clip = engine::AudioClip::LoadFromBytes("fuzz", std::span<const std::uint8_t>(data, size));
    if (clip && (clip->Channels() < 1 || clip->Channels() > 8 || clip->Frequency() < 1 ||
                 clip->Data().size() != static_cast<std::size_t>(clip->Samples()) * clip->Channels()))
        __builtin_trap();
}
