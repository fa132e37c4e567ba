#pragma once
// The video player: decodes its clip on a worker thread a few pictures ahead (FFmpeg's libraries),
// streams each due picture into one texture of its own, shown on a UI image, and plays the clip's
// sound through the audio layer, mixed with the game's other sounds at the listener volume (the
// game's sound switch). Without an audio device the sound is not decoded at all.
//
// Time runs on real (unscaled) frame time in the frame's Animation phase, starting with the frame
// after Play. The picture shown is the last one whose time is not after the player's time, waiting
// for the worker when it is behind, so a run with fixed frame times shows the same picture at the
// same time on every run, and a slow machine skips pictures rather than drifting. The end-of-clip
// event comes when the time reaches the clip's length (at each wrap when looping). Before its first
// picture, after Stop and for a clip that cannot be decoded the image shows the clip's poster (or
// its own sprite when the clip has none); the time still runs to the end. A player that is not
// active and enabled stops.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiImage.h" // the picture goes onto a UI image; the UI knows nothing of video
#include "engine/video/VideoClip.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioStream;
class Sprite;
class Texture;
class VideoPlayer;

namespace video {
class VideoDecoder;
}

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
    ~VideoPlayer() override;

    std::shared_ptr<VideoClip> clip;
    bool isLooping = false;
    bool playOnAwake = true;  // plays each time the player is enabled
    Ref<UiImage> targetImage; // shows the picture; when empty, the UiImage on the player's own object

    VideoEvent prepareCompleted; // the frame after Prepare (or a Play that had to prepare)
    VideoEvent loopPointReached; // the end of the clip: once, or at every wrap when looping

    // Starts decoding so that Play shows the first picture at once; completes in the next frame
    // (having waited for that picture), also for a clip that cannot be read.
    void Prepare();
    // Starts (or resumes after Pause) playing; after the end of a clip that does not loop it starts
    // again from 0. Without a clip it logs and ends in the next frame, as an unreadable clip does.
    void Play();
    // Holds the time and the picture; the sound stops.
    void Pause();
    // Stops decoding and playing, back to time 0, unprepared, showing the poster.
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsPaused() const { return paused; }
    bool IsPrepared() const { return prepared; }
    // True while a worker decodes the clip (from Prepare or Play until Stop, the end or a failure).
    bool IsDecoding() const;
    // Seconds into the clip.
    double GetTime() const { return time; }
    // Moves to a time in the clip; the picture due there shows in the next Animation phase.
    void SetTime(double seconds);
    double Length() const;
    // The clip's poster, null without clip or poster.
    std::shared_ptr<Texture> Poster() const;
    // The texture the clip's pictures stream into (one per player, kept across clips); null before the
    // first picture.
    std::shared_ptr<Texture> GetTexture() const { return frameTexture; }
    // What the image shows: the current picture once playing has begun, else the poster.
    std::shared_ptr<Texture> Picture() const;
    // Seconds into the clip of the picture in the texture; -1 before the first.
    double PictureTime() const { return pictureTime; }
    // The stream the clip's sound plays through while decoding; null without an audio device or a
    // sound track.
    std::shared_ptr<AudioStream> GetAudioStream() const { return sound; }

    void OnEnable() override;
    void OnDisable() override;

    // Moves every player on by real seconds and raises due events (the frame hook).
    static void AdvanceAll(float unscaledSeconds);

private:
    void Advance(double seconds);
    // A worker for the clip when it has pictures and none runs yet (nor failed on it).
    void StartDecoding();
    void StopDecoding(bool keepPicture);
    // Takes the picture due at the current time from the worker into the texture.
    void TakeDuePicture();
    // Puts Picture() onto the image.
    void ShowPicture();
    UiImage* Image();

    double time = 0;
    bool playing = false;
    bool paused = false;
    bool prepared = false;
    bool begun = false;    // played since the last Stop: pictures show instead of the poster
    int prepareFrame = -1; // frame of the pending preparation, -1 for none
    int playFrame = -1;    // time runs from the frame after this one
    int rounds = 0;        // wraps of a looping clip since decoding began
    double pictureTime = -1;
    bool hasPicture = false; // the texture holds a picture of the current decoding
    bool lateLogged = false;

    std::unique_ptr<video::VideoDecoder> decoder;
    std::shared_ptr<AudioStream> sound;
    std::shared_ptr<VideoClip> decodedClip;
    std::shared_ptr<VideoClip> failedClip; // the worker gave up on it: its poster shows until Stop
    std::shared_ptr<Texture> frameTexture;
    std::shared_ptr<Sprite> frameSprite;
    std::shared_ptr<Sprite> posterSprite;
    std::shared_ptr<Texture> posterOfSprite;
    Ref<UiImage> shownOn;               // the image last written
    std::shared_ptr<Sprite> imageSprite; // its own sprite before the player wrote it
    std::shared_ptr<Texture> shown;      // what it shows now
};

} // namespace engine
