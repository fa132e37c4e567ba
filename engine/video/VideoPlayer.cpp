#include "engine/content/ContentPack.h"
#include "engine/video/VideoPlayer.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

ENGINE_REGISTER(VideoPlayer, ENGINE_FIELD(clip) ENGINE_FIELD(isLooping) ENGINE_FIELD(playOnAwake))

namespace {

constexpr double EndTolerance = 1e-6; // sums of frame times that land on the length count as reaching it
constexpr int MaxWrapsPerFrame = 100;

std::map<int, Ref<VideoPlayer>>& Players() {
    static std::map<int, Ref<VideoPlayer>> players;
    return players;
}

const int frameHook [[maybe_unused]] =
    Engine::AddHook(FramePhase::Animation, [] { VideoPlayer::AdvanceAll(Time::UnscaledDeltaTime()); }, 10);

std::string Where(const VideoPlayer& p) { return p.GetSceneObject() ? p.GetSceneObject()->Name() : std::string("?"); }

} // namespace

// ---- clip ----

std::shared_ptr<VideoClip> VideoClip::Create(std::string name, double length, std::shared_ptr<Texture> poster) {
    auto clip = std::make_shared<VideoClip>();
    clip->name = std::move(name);
    clip->length = std::isfinite(length) && length > 0 ? length : 0.0;
    clip->poster = std::move(poster);
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::FromJson(std::string name, const Json& data,
                                               const std::shared_ptr<ContentPack>& pack, std::string_view clipFolder) {
    double length = json::AsDouble(json::Get(data, "length"), 0);
    if (!(length >= 0)) LogLine(LogLevel::Warning) << "VideoClip '" << name << "': bad length, using 0";
    std::shared_ptr<Texture> poster;
    std::string picture = json::AsString(json::Get(data, "poster"));
    if (!picture.empty()) {
        // The name alone must be safe: joined to the clip's folder, "../x" could still land inside the pack.
        if (!pack || !DataPaths::IsSafeName(picture))
            LogLine(LogLevel::Warning) << "VideoClip '" << name << "': refused poster '" << picture << "'";
        else
            poster = pack->LoadAsset<Texture>((std::filesystem::path(clipFolder) / picture).generic_string());
        if (!poster) LogLine(LogLevel::Warning) << "VideoClip '" << name << "': no poster '" << picture << "'";
    }
    return Create(std::move(name), length, std::move(poster));
}

std::shared_ptr<VideoClip> VideoClip::LoadFromFile(const std::string& path) {
    auto text = Files::ReadText(path);
    auto data = text ? json::Parse(*text) : std::nullopt;
    if (!data || !data->is_object()) {
        LogLine(LogLevel::Warning) << "VideoClip: cannot read '" << path << "'";
        return nullptr;
    }
    std::filesystem::path p(path);
    // The clip's own folder is the pack its poster comes from.
    return FromJson(p.stem().string(), *data, ContentPack::FromFolder("clip", p.parent_path()));
}

// ---- event ----

int VideoEvent::Subscribe(Handler handler) {
    if (!handler) return 0;
    int token = nextToken++;
    handlers.emplace_back(token, std::move(handler));
    return token;
}

void VideoEvent::Unsubscribe(int token) {
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [token](const auto& h) { return h.first == token; }),
                   handlers.end());
}

void VideoEvent::Raise(VideoPlayer& player) {
    // This event lives in the player: once the player is gone, so is the list.
    Ref<VideoPlayer> self(&player);
    std::vector<int> tokens;
    for (const auto& h : handlers) tokens.push_back(h.first);
    for (int token : tokens) {
        auto it = std::find_if(handlers.begin(), handlers.end(), [token](const auto& h) { return h.first == token; });
        if (it == handlers.end()) continue;
        Handler call = it->second;
        SafeCall("video event", player.GetSceneObject(), [&] { call(player); });
        if (!self) return;
    }
}

// ---- player ----

void VideoPlayer::Prepare() {
    if (!clip) {
        LogLine(LogLevel::Warning) << "VideoPlayer on '" << Where(*this) << "': no clip to prepare";
        return;
    }
    prepareFrame = Time::FrameCount();
}

void VideoPlayer::Play() {
    if (!clip) {
        LogLine(LogLevel::Warning) << "VideoPlayer on '" << Where(*this) << "': no clip to play";
        return;
    }
    if (!IsActiveAndEnabled()) {
        LogLine(LogLevel::Warning) << "VideoPlayer on '" << Where(*this) << "': cannot play while not active and enabled";
        return;
    }
    if (playing) return;
    if (!prepared && prepareFrame < 0) prepareFrame = Time::FrameCount();
    if (!paused && time + EndTolerance >= Length()) time = 0;
    paused = false;
    playing = true;
    playFrame = Time::FrameCount();
}

void VideoPlayer::Pause() {
    if (!playing) return;
    playing = false;
    paused = true;
}

void VideoPlayer::Stop() {
    playing = paused = prepared = false;
    prepareFrame = -1;
    time = 0;
}

void VideoPlayer::SetTime(double seconds) { time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, Length()) : 0.0; }

double VideoPlayer::Length() const { return clip ? clip->Length() : 0.0; }

std::shared_ptr<Texture> VideoPlayer::Poster() const { return clip ? clip->Poster() : nullptr; }

void VideoPlayer::OnEnable() {
    Players()[GetInstanceID()] = Ref<VideoPlayer>(this);
    if (playOnAwake && clip) Play();
}

void VideoPlayer::OnDisable() {
    Players().erase(GetInstanceID());
    Stop();
}

void VideoPlayer::Advance(double seconds) {
    Ref<VideoPlayer> self(this);
    if (prepareFrame >= 0 && Time::FrameCount() > prepareFrame) {
        prepareFrame = -1;
        prepared = true;
        prepareCompleted.Raise(*this);
        if (!self) return;
    }
    if (!playing || Time::FrameCount() <= playFrame) return;
    double length = Length();
    time += std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    if (time + EndTolerance < length) return;
    if (!isLooping || length <= 0) {
        time = length;
        playing = false;
        loopPointReached.Raise(*this);
        return;
    }
    int wraps = 0;
    while (time + EndTolerance >= length && wraps < MaxWrapsPerFrame) {
        time -= length;
        ++wraps;
    }
    time = std::clamp(time, 0.0, length);
    for (int i = 0; i < wraps; ++i) {
        loopPointReached.Raise(*this);
        if (!self || !playing) return; // a handler stopped or removed the player
    }
}

void VideoPlayer::AdvanceAll(float unscaledSeconds) {
    std::vector<Ref<VideoPlayer>> all;
    for (auto& [id, ref] : Players()) all.push_back(ref);
    for (auto& ref : all)
        if (VideoPlayer* p = ref.Get(); p && p->IsActiveAndEnabled()) p->Advance(unscaledSeconds);
}

} // namespace engine

namespace engine {
namespace {
// Video clips are JSON files inside a pack; the poster is found beside the clip.
const bool clipLoaderRegistered [[maybe_unused]] = [] {
    AssetLoaders::Register<VideoClip>(
        [](const LoadRequest& r) -> std::shared_ptr<VideoClip> {
            auto doc = json::Parse(r.Text());
            if (!doc) {
                LogLine(LogLevel::Warning) << "video clip " << r.path << ": not valid JSON";
                return nullptr;
            }
            return VideoClip::FromJson(r.Name(), *doc, r.pack, std::filesystem::path(r.path).parent_path().generic_string());
        },
        {".json"});
    return true;
}();
} // namespace
} // namespace engine
