#pragma once
// Encodes generated clips with FFmpeg's libraries, as WebM (VP8 picture, Opus sound) or MP4 (H.264,
// AAC): the demo clips at build time, and the clips tests and benchmarks make for themselves.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace cliptool {

// One picture of a clip: RGBA bytes, rows top first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    void Fill(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void Set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b); // outside: nothing
};

struct ClipSpec {
    int width = 320, height = 180; // even
    int framesPerSecond = 30;
    int frames = 60;
    // Paints frame `index` (shown from index / framesPerSecond seconds) into a picture of the clip's size;
    // without it the clip has no picture stream (the sound then lasts frames / framesPerSecond).
    std::function<void(int index, Picture& picture)> paint;
    // The sound at a time in seconds, stereo, each in -1..1; without it the clip has no sound track.
    std::function<void(double seconds, float& left, float& right)> sound;
    int videoBitRate = 0; // bits per second; 0 picks one for the size
    bool mp4 = false;     // MP4 with H.264 and AAC instead of WebM
};

// Writes the clip to file (whole or not at all); false and the reason in error on failure.
bool Encode(const std::filesystem::path& file, const ClipSpec& spec, std::string* error = nullptr);

} // namespace cliptool
