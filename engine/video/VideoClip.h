#pragma once
// A video clip: a media file held in memory (WebM with VP8 pictures and Vorbis or Opus sound; MP4
// opens too), its length and its poster picture. A file that cannot be read (missing, cut off,
// damaged, not a clip, a picture beyond 4096 x 4096, no picture stream) is logged with its name; its
// clip keeps the poster and the length its container claims (0 when it claims none), so a player
// shows the poster and still ends it. A clip of a poster alone (no file) is a still of a given length.
#include "engine/base/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentPack;
class Texture;

class VideoClip {
public:
    // A still clip: the poster for `length` seconds; a negative or unreadable length counts as 0.
    static std::shared_ptr<VideoClip> Create(std::string name, double length, std::shared_ptr<Texture> poster);
    // A clip of a media file's bytes; `source` names the file in the log (the name when empty).
    static std::shared_ptr<VideoClip> FromMedia(std::string name, std::vector<std::uint8_t> bytes,
                                                std::shared_ptr<Texture> poster = nullptr, std::string source = {});
    // {"video": "intro.webm", "poster": "intro_poster.png"}, both plain file names in the clip's folder
    // of the pack (a name leaving it is refused and never read); the still form {"length": 3.5,
    // "poster": ...} has no "video". A missing or refused poster is logged and left empty.
    static std::shared_ptr<VideoClip> FromJson(std::string name, const Json& data,
                                               const std::shared_ptr<ContentPack>& pack = nullptr,
                                               std::string_view clipFolder = {});
    // A clip file as above (JSON, or a .webm or .mp4 media file), named after the file; null and a
    // log line when it cannot be read at all.
    static std::shared_ptr<VideoClip> LoadFromFile(const std::string& path);

    const std::string& Name() const { return name; }
    // Seconds; the end-of-clip event comes when a player's time reaches it.
    double Length() const { return length; }
    const std::shared_ptr<Texture>& Poster() const { return poster; }
    // The media file's bytes when its pictures can be decoded; null for a still or unreadable clip.
    const std::shared_ptr<const std::vector<std::uint8_t>>& Media() const { return media; }
    // False for a media file that cannot be read; Problem() says why.
    bool IsReadable() const { return problem.empty(); }
    const std::string& Problem() const { return problem; }
    // Picture size of a readable media clip (0 otherwise), and whether it has a sound track.
    int Width() const { return width; }
    int Height() const { return height; }
    bool HasSound() const { return sound; }

private:
    std::string name;
    double length = 0;
    std::shared_ptr<Texture> poster;
    std::shared_ptr<const std::vector<std::uint8_t>> media;
    std::string problem;
    int width = 0, height = 0;
    bool sound = false;
};

} // namespace engine
