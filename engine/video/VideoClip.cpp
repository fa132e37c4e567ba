/*
 * Builds clips from ready parts, from a media file's bytes, from a JSON description or from a
 * path. LoadFromFile and the asset loader both split on the extension: media files go to
 * FromMedia, anything else is parsed as JSON and goes to FromJson, which itself ends in FromMedia
 * once it has read the file named by "video". These routes all meet in Create, so its length check
 * covers each of them. Bad media contents still give a clip that carries a problem text, while an
 * unreadable path or text that does not parse gives null.
 */
#include "engine/video/VideoClip.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "engine/render/Texture.h"
#include "engine/video/ClipReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

namespace engine {
namespace {

bool IsMediaName(std::string_view path) {
    // The extension is compared in lower case, so "Intro.WEBM" counts as media. The lambda takes
    // unsigned char because tolower is undefined for negative char values.
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".webm" || ext == ".mp4";
}

// A file name taken from content: joined to the clip's folder, "../x" could still land inside the pack.
std::shared_ptr<Texture> LoadPoster(const std::string& name, const std::string& picture,
                                    const std::shared_ptr<ContentPack>& pack, std::string_view clipFolder) {
    // Having no poster name is normal and gives null without a log line; a name that leads to no
    // texture is logged below.
    if (picture.empty()) return nullptr;
    std::shared_ptr<Texture> poster;
    if (!pack || !DataPaths::IsSafeName(picture))
        LogLine(LogLevel::Warning) << "VideoClip '" << name << "': refused poster '" << picture << "'";
    else
        poster = pack->LoadAsset<Texture>((std::filesystem::path(clipFolder) / picture).generic_string());
    if (!poster) LogLine(LogLevel::Warning) << "VideoClip '" << name << "': no poster '" << picture << "'";
    return poster;
}

} // namespace

std::shared_ptr<VideoClip> VideoClip::Create(std::string name, double length, std::shared_ptr<Texture> poster) {
    auto clip = std::make_shared<VideoClip>();
    clip->name = std::move(name);
    // NaN and infinity become 0 just like negatives, so the stored length is finite and not below
    // 0. VideoPlayer relies on that when it clamps its time between 0 and the length.
    clip->length = std::isfinite(length) && length > 0 ? length : 0.0;
    clip->poster = std::move(poster);
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::FromMedia(std::string name, std::vector<std::uint8_t> bytes,
                                                std::shared_ptr<Texture> poster, std::string source) {
    // Has to happen before name is moved into Create.
    if (source.empty()) source = name;
    auto data = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    video::ClipFacts facts = video::ClipReader::Inspect(data);
    auto clip = Create(std::move(name), facts.length, std::move(poster));
    clip->width = facts.width;
    clip->height = facts.height;
    clip->sound = facts.sound;
    if (facts.readable) {
        // Only readable bytes are kept. A player starts a decoder only when Media() is set, so an
        // unreadable clip runs on its poster and length alone.
        clip->media = std::move(data);
    } else {
        clip->problem = facts.problem.empty() ? "cannot be read" : facts.problem;
        clip->width = clip->height = 0;
        LogLine(LogLevel::Warning) << "VideoClip '" << clip->name << "': '" << source << "' " << clip->problem
                                   << "; its poster shows for " << clip->length << " s";
    }
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::FromJson(std::string name, const Json& data,
                                               const std::shared_ptr<ContentPack>& pack, std::string_view clipFolder) {
    auto poster = LoadPoster(name, json::AsString(json::Get(data, "poster")), pack, clipFolder);
    const Json& video = json::Get(data, "video");
    if (video.is_null()) {
        double length = json::AsDouble(json::Get(data, "length"), 0);
        // The negated test catches NaN as well as negative values; Create turns both into 0.
        if (!(length >= 0)) LogLine(LogLevel::Warning) << "VideoClip '" << name << "': bad length, using 0";
        return Create(std::move(name), length, std::move(poster));
    }
    const std::string file = json::AsString(video);
    std::optional<std::vector<std::uint8_t>> bytes;
    // A refused name leaves bytes empty and so ends in the same branch as a failed read: a clip of
    // length 0 with its problem set. The JSON's "length" is not consulted once "video" has a
    // value.
    if (!pack || file.empty() || !DataPaths::IsSafeName(file) || !IsMediaName(file))
        LogLine(LogLevel::Warning) << "VideoClip '" << name << "': refused video '" << file << "'";
    else
        bytes = pack->ReadBytes((std::filesystem::path(clipFolder) / file).generic_string());
    if (!bytes) {
        auto clip = Create(std::move(name), 0, std::move(poster));
        clip->problem = "no video file '" + file + "'";
        LogLine(LogLevel::Warning) << "VideoClip '" << clip->name << "': " << clip->problem << "; its poster shows";
        return clip;
    }
    return FromMedia(std::move(name), std::move(*bytes), std::move(poster), file);
}

std::shared_ptr<VideoClip> VideoClip::LoadFromFile(const std::string& path) {
    std::filesystem::path p(path);
    if (IsMediaName(path)) {
        auto bytes = Files::ReadBytes(p);
        if (!bytes) {
            LogLine(LogLevel::Warning) << "VideoClip: cannot read '" << path << "'";
            return nullptr;
        }
        return FromMedia(p.stem().string(), std::move(*bytes), nullptr, path);
    }
    auto text = Files::ReadText(p);
    auto data = text ? json::Parse(*text) : std::nullopt;
    // Covers a file that could not be read, text that does not parse, and valid JSON whose top
    // level is not an object, such as [1].
    if (!data || !data->is_object()) {
        LogLine(LogLevel::Warning) << "VideoClip: cannot read '" << path << "'";
        return nullptr;
    }
    // The clip's own folder is the pack its poster and video come from.
    return FromJson(p.stem().string(), *data, ContentPack::FromFolder("clip", p.parent_path()));
}

} // namespace engine

namespace engine {
namespace {
// Clips load from a pack as JSON clip files or as the media files themselves; what a JSON file names
// is found beside it.
const bool clipLoaderRegistered [[maybe_unused]] = [] {
    AssetLoaders::Register<VideoClip>(
        [](const LoadRequest& r) -> std::shared_ptr<VideoClip> {
            if (IsMediaName(r.path)) return VideoClip::FromMedia(r.Name(), r.bytes, nullptr, r.path);
            auto doc = json::Parse(r.Text());
            if (!doc) {
                LogLine(LogLevel::Warning) << "video clip " << r.path << ": not valid JSON";
                return nullptr;
            }
            // The description's own folder is passed on: for "intro/clip.json" a video named
            // "a.webm" is looked up as "intro/a.webm".
            return VideoClip::FromJson(r.Name(), *doc, r.pack, std::filesystem::path(r.path).parent_path().generic_string());
        },
        {".json", ".webm", ".mp4"});
    return true;
}();
} // namespace
} // namespace engine
