#pragma once
// Video without decoding: a clip is a length and a poster picture. The player shows the poster and
// keeps the clip's time, raising its end-of-clip event when the time reaches the length (at each
// wrap when looping). Time runs on real (unscaled) frame time in the frame's Animation phase,
// starting with the frame after Play; a player that is not active and enabled stops.
#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ContentPack;
class Texture;
class VideoPlayer;

class VideoClip {
public:
    // A negative or unreadable length counts as 0.
    static std::shared_ptr<VideoClip> Create(std::string name, double length, std::shared_ptr<Texture> poster);
    // {"length": 3.5, "poster": "<png name, relative to the clip's folder in pack>"}; the poster loads through
    // the pack, so a name leaving it is refused. A missing or refused poster is logged and left empty.
    static std::shared_ptr<VideoClip> FromJson(std::string name, const Json& data,
                                               const std::shared_ptr<ContentPack>& pack = nullptr,
                                               std::string_view clipFolder = {});
    // A JSON file as above, named after the file; null and a log line when it cannot be read.
    static std::shared_ptr<VideoClip> LoadFromFile(const std::string& path);

    const std::string& Name() const { return name; }
    double Length() const { return length; }
    const std::shared_ptr<Texture>& Poster() const { return poster; }

private:
    std::string name;
    double length = 0;
    std::shared_ptr<Texture> poster;
};

// Handlers of one player event; tokens unsubscribe. Safe to (un)subscribe from inside a handler.
class VideoEvent {
public:
    using Handler = std::function<void(VideoPlayer&)>;
    int Subscribe(Handler handler);
    void Unsubscribe(int token);
    int Count() const { return int(handlers.size()); }
    // Calls the handlers subscribed now, in subscription order, skipping any unsubscribed meanwhile.
    void Raise(VideoPlayer& player);

private:
    std::vector<std::pair<int, Handler>> handlers;
    int nextToken = 1;
};

class VideoPlayer : public Behaviour {
    ENGINE_COMPONENT(VideoPlayer, Behaviour)
public:
    std::shared_ptr<VideoClip> clip;
    bool isLooping = false;
    bool playOnAwake = true; // plays each time the player is enabled

    VideoEvent prepareCompleted; // the frame after Prepare (or a Play that had to prepare)
    VideoEvent loopPointReached; // the end of the clip: once, or at every wrap when looping

    // Gets the clip ready; completes in the next frame.
    void Prepare();
    // Starts (or resumes after Pause) playing; after the end of a clip that does not loop it starts
    // again from 0. Nothing without a clip (a log line).
    void Play();
    void Pause();
    // Stops, back to time 0 and unprepared.
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsPaused() const { return paused; }
    bool IsPrepared() const { return prepared; }
    // Seconds into the clip.
    double GetTime() const { return time; }
    void SetTime(double seconds);
    double Length() const;
    // The picture to show: the clip's poster, null without clip or poster.
    std::shared_ptr<Texture> Poster() const;

    void OnEnable() override;
    void OnDisable() override;

    // Moves every player on by real seconds and raises due events (the frame hook).
    static void AdvanceAll(float unscaledSeconds);

private:
    void Advance(double seconds);

    double time = 0;
    bool playing = false;
    bool paused = false;
    bool prepared = false;
    int prepareFrame = -1; // frame of the pending preparation, -1 for none
    int playFrame = -1;    // time runs from the frame after this one
};

} // namespace engine
