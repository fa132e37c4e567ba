// Video clips (shipped, or downloaded for the cross-promotion banner): the container read as a clip
// loads, then its first pictures and sound decoded and converted as a player's worker does, and a
// rewind as a loop makes.
#include "fuzz/FuzzHost.h"
#include "fuzz/FuzzTarget.h"

#include "engine/video/ClipReader.h"
#include "engine/video/VideoClip.h"

#include <memory>
#include <string>
#include <vector>

ISLES_FUZZ_TARGET(video_clip) {
    static const bool quiet [[maybe_unused]] = [] {
        fuzz::QuietLogs();
        return true;
    }();
    using engine::video::ClipReader;
    using engine::video::MaxSide;
    auto clip = engine::VideoClip::FromMedia("fuzz", std::vector<std::uint8_t>(data, data + size));
    if (clip->IsReadable() && (clip->Width() <= 0 || clip->Height() <= 0 || clip->Width() > MaxSide ||
                               clip->Height() > MaxSide || !(clip->Length() > 0)))
        __builtin_trap();
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    const ClipReader::SoundFormat sound{44100, 2};
    std::string problem;
    auto reader = ClipReader::Open(bytes, &sound, problem);
    if (!reader) return;
    std::vector<engine::Color32> pixels;
    int pictures = 0;
    for (int round = 0; round < 2; ++round) {
        for (int step = 0; step < 64 && pictures < 8; ++step) {
            ClipReader::Result result = reader->Next();
            if (result == ClipReader::Result::End || result == ClipReader::Result::Error) break;
            if (result == ClipReader::Result::Sound && reader->Sound().size() % 2 != 0) __builtin_trap();
            if (result != ClipReader::Result::Picture) continue;
            reader->Hold();
            const int w = reader->HeldWidth(), h = reader->HeldHeight();
            if (w <= 0 || h <= 0 || w > MaxSide || h > MaxSide) __builtin_trap();
            pixels.resize(std::size_t(w) * std::size_t(h));
            reader->ConvertHeld(pixels.data());
            ++pictures;
        }
        if (!reader->Rewind()) break;
    }
}
