// Sound files (WAV, and Ogg without a device): every sound of the packs and the built-in resources goes through it.
#include "fuzz/FuzzTarget.h"

#include "engine/audio/AudioClip.h"

#include <span>

ISLES_FUZZ_TARGET(wav) {
    auto clip = engine::AudioClip::LoadFromBytes("fuzz", std::span<const std::uint8_t>(data, size));
    // Without a device an Ogg file gives its length only, with no samples.
    const bool lengthOnly = clip && clip->Data().empty();
    if (clip && (clip->Channels() < 1 || clip->Channels() > 8 || clip->Frequency() < 1 || clip->Samples() < 0 ||
                 (!lengthOnly && clip->Data().size() != static_cast<std::size_t>(clip->Samples()) * clip->Channels())))
        __builtin_trap();
}
