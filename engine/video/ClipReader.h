#pragma once
// Internal to the video module: one pass over a clip's file held in memory, demuxed and decoded with
// FFmpeg's libraries. Only WebM/Matroska and MP4 containers and their usual codecs are opened, nothing
// outside the bytes is ever read. One thread at a time.
#include "engine/base/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::video {

using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// Largest picture side a clip may have.
inline constexpr int MaxSide = 4096;

// What a clip's file holds, found when it loads.
struct ClipFacts {
    bool readable = false;
    std::string problem; // why it is not, for the log
    double length = 0;   // seconds: as the container claims, else as its packets reach; 0 when unknown
    int width = 0, height = 0;
    bool sound = false;
};

class ClipReader {
public:
    // The form decoded sound is converted to: interleaved signed 16-bit samples.
    struct SoundFormat {
        int frequency = 44100;
        int channels = 2;
    };
    enum class Result { Picture, Sound, End, Error };

    // Opens the container and its picture stream (and the sound with a format for it); null and the
    // reason in problem when the bytes are not a clip this reader takes.
    static std::unique_ptr<ClipReader> Open(Bytes bytes, const SoundFormat* sound, std::string& problem);
    // Opens the clip, decodes its first picture and reads every packet through (no further decoding).
    static ClipFacts Inspect(const Bytes& bytes);
    ~ClipReader();

    // Decodes on until a picture or a piece of sound is ready, the clip ends or its data is damaged.
    Result Next();
    // Seconds from the clip's start of the picture Next gave.
    double PictureTime() const { return pictureTime; }
    // Keeps that picture (the one kept before is let go) so decoding can go on before it is converted.
    void Hold();
    int HeldWidth() const;
    int HeldHeight() const;
    // The kept picture as RGBA, rows bottom first (HeldWidth() * HeldHeight() pixels); false on failure.
    bool ConvertHeld(Color32* pixels);
    // The sound Next gave, in the sound format, and the seconds it starts at.
    const std::vector<std::int16_t>& Sound() const { return sound; }
    double SoundTime() const { return soundTime; }
    bool HasSound() const;
    // Back to the start of the clip; false (and a problem) when it cannot be read again.
    bool Rewind();
    const std::string& Problem() const { return problem; }

private:
    struct Impl;
    ClipReader();

    std::unique_ptr<Impl> impl;
    double pictureTime = 0;
    double soundTime = 0;
    std::vector<std::int16_t> sound;
    std::string problem;
};

} // namespace engine::video
