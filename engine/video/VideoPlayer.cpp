/*
 * Plays clips on scene objects: a frame hook calls AdvanceAll, which advances each enabled
 * player's time, takes the due picture from its decoder, copies it into one reused texture and
 * shows that through a UI image. Play and Prepare start the decoder, and Stop, SetTime, a clip
 * change, the end or a failure drop it. The player's time stays within the clip while rounds
 * counts the loops, and the two together give the clock on the decoder's ever-growing timeline.
 * Event handlers may stop or destroy the player, so code after a Raise checks for that or returns
 * at once.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioSystem.h" // the clip's sound is a stream of the audio layer
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

namespace engine {

ENGINE_REGISTER(VideoPlayer, ENGINE_FIELD(clip) ENGINE_FIELD(isLooping) ENGINE_FIELD(playOnAwake)
                                 ENGINE_FIELD(targetImage))

namespace {

constexpr double EndTolerance = 1e-6; // sums of frame times that land on the length count as reaching it
// Bounds the work and the number of events when a very short clip meets a very long frame.
constexpr int MaxWrapsPerFrame = 100;
// How long a frame waits for the worker to reach the clock: far beyond a picture's decoding, so only a
// machine that cannot keep up at all ever shows a picture late.
constexpr std::chrono::milliseconds MaxWait{2000};

std::map<int, Ref<VideoPlayer>>& Players() {
    // A function-local static is built on first use, so it does not depend on the order in which
    // static objects are initialised. The map is sorted by instance id, which sets the order
    // players advance in.
    static std::map<int, Ref<VideoPlayer>> players;
    return players;
}

const int frameHook [[maybe_unused]] =
    Engine::AddHook(FramePhase::Animation, [] { VideoPlayer::AdvanceAll(Time::UnscaledDeltaTime()); }, 10);

std::string Where(const VideoPlayer& p) { return p.GetSceneObject() ? p.GetSceneObject()->Name() : std::string("?"); }

} // namespace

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
    // Handlers may subscribe and unsubscribe while they run, so the loop goes over a copy of the
    // tokens: one added now waits for the next Raise, and one removed before its turn is skipped.
    std::vector<int> tokens;
    for (const auto& h : handlers) tokens.push_back(h.first);
    for (int token : tokens) {
        auto it = std::find_if(handlers.begin(), handlers.end(), [token](const auto& h) { return h.first == token; });
        if (it == handlers.end()) continue;
        // Copied so that a handler which unsubscribes itself does not destroy the function being
        // run.
        Handler call = it->second;
        SafeCall("video event", player.GetSceneObject(), [&] { call(player); });
        if (!self) return;
    }
}

// ---- player ----

VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::IsDecoding() const { return decoder != nullptr; }

void VideoPlayer::StartDecoding() {
    // A Play after Prepare keeps the decoder that is already under way.
    if (decoder && decodedClip == clip) return;
    StopDecoding(false);
    // A clip that failed is not tried again until Stop clears failedClip; until then the player
    // runs on its poster.
    if (!clip || !clip->Media() || clip == failedClip) return;
    // Without a device there is no stream, and the worker leaves the sound undecoded.
    sound = clip->HasSound() ? AudioSystem::OpenStream() : nullptr;
    decoder = std::make_unique<video::VideoDecoder>(clip->Media(), clip->Length(), isLooping, sound);
    decodedClip = clip;
    rounds = 0;
}

void VideoPlayer::StopDecoding(bool keepPicture) {
    // Destroying the decoder joins its worker, so this waits for whatever decoding step is in
    // progress.
    decoder.reset();
    sound.reset();
    decodedClip = nullptr;
    if (!keepPicture) hasPicture = false;
    rounds = 0;
}

void VideoPlayer::Prepare() {
    if (!clip) {
        LogLine(LogLevel::Warning) << "VideoPlayer on '" << Where(*this) << "': no clip to prepare";
        return;
    }
    StartDecoding();
    // Advance completes the preparation in a later frame, so prepareCompleted is not raised from
    // inside this call.
    prepareFrame = Time::FrameCount();
}

void VideoPlayer::Play() {
    if (!IsActiveAndEnabled()) {
        LogLine(LogLevel::Warning) << "VideoPlayer on '" << Where(*this) << "': cannot play while not active and enabled";
        return;
    }
    if (!clip) LogLine(LogLevel::Warning) << "VideoPlayer on '" << Where(*this) << "': no clip to play; it ends at once";
    if (playing) return;
    // Playing without Prepare counts as preparing, so prepareCompleted still comes.
    if (!prepared && prepareFrame < 0) prepareFrame = Time::FrameCount();
    if (!paused && time + EndTolerance >= Length()) {
        // From the start again: a worker that went past it begins anew.
        time = 0;
        // The worker cannot go back, so one whose pictures have been taken is replaced. A decoder
        // that was only prepared is still at the start and is kept. The old picture stays up until
        // the new one arrives.
        if (decoder && (rounds > 0 || hasPicture)) StopDecoding(true);
    }
    StartDecoding();
    paused = false;
    playing = true;
    begun = true;
    // Time does not advance in the frame Play is called, so the clip's opening picture is shown
    // first.
    playFrame = Time::FrameCount();
}

void VideoPlayer::Pause() {
    if (!playing) return;
    playing = false;
    paused = true;
    if (decoder) decoder->SetClockRunning(false);
}

void VideoPlayer::Stop() {
    playing = paused = prepared = begun = false;
    prepareFrame = -1;
    time = 0;
    // Lets the next Play try a failed clip again.
    failedClip = nullptr;
    StopDecoding(false);
    // Comes after the resets because Picture() reads them; with begun false it gives the poster.
    ShowPicture();
}

void VideoPlayer::SetTime(double seconds) {
    time = std::isfinite(seconds) ? std::clamp(seconds, 0.0, Length()) : 0.0;
    // With no decoder only the time changes, and the worker the next Play starts catches up to it.
    if (!decoder) return;
    // The worker only runs forward: it starts again and passes over what comes before the new time.
    StopDecoding(true);
    StartDecoding();
}

double VideoPlayer::Length() const { return clip ? clip->Length() : 0.0; }

std::shared_ptr<Texture> VideoPlayer::Poster() const { return clip ? clip->Poster() : nullptr; }

std::shared_ptr<Texture> VideoPlayer::Picture() const {
    // The test for a null clip is needed because failedClip is usually null too, and the two would
    // compare as equal.
    if (begun && hasPicture && frameTexture && (!clip || clip != failedClip)) return frameTexture;
    return Poster();
}

void VideoPlayer::OnEnable() {
    Players()[GetInstanceID()] = Ref<VideoPlayer>(this);
    if (playOnAwake && clip) Play();
}

void VideoPlayer::OnDisable() {
    Players().erase(GetInstanceID());
    Stop();
}

UiImage* VideoPlayer::Image() {
    if (UiImage* image = targetImage.Get()) return image;
    return GetSceneObject() ? GetSceneObject()->GetComponent<UiImage>() : nullptr;
}

void VideoPlayer::ShowPicture() {
    UiImage* image = Image();
    if (!image) return;
    if (shownOn != image) {
        shownOn = Ref<UiImage>(image);
        // The sprite the image had before is remembered, to be put back when there is neither
        // picture nor poster.
        imageSprite = image->sprite;
        shown = nullptr;
    }
    std::shared_ptr<Texture> picture = Picture();
    // New video pictures are written into the same texture, so usually nothing needs to change.
    // The sprite is compared as well because a change of picture size makes a new sprite on that
    // same texture.
    if (picture == shown && (picture != frameTexture || image->sprite == frameSprite)) return;
    shown = picture;
    if (!picture) {
        image->sprite = imageSprite;
    } else if (picture == frameTexture) {
        image->sprite = frameSprite;
    } else {
        // The poster's sprite is made once and reused until the poster is a different texture.
        if (posterOfSprite != picture) {
            posterSprite = Sprite::Create(picture, Rect(0, 0, float(picture->Width()), float(picture->Height())));
            posterOfSprite = picture;
        }
        image->sprite = posterSprite ? posterSprite : imageSprite;
    }
}

void VideoPlayer::TakeDuePicture() {
    if (!decoder) return;
    decoder->SetLooping(isLooping);
    decoder->SetClockRunning(playing);
    bool late = false;
    const double length = Length();
    // In the third round of a 10 second clip, rounds is 2 and a time of 1.5 asks for 21.5.
    auto frame = decoder->FrameAt(rounds * length + time, MaxWait, late);
    if (late && !lateLogged) {
        LogLine(LogLevel::Warning) << "VideoPlayer on '" << Where(*this) << "': decoding '" << clip->Name()
                                   << "' falls behind; pictures show late";
        lateLogged = true;
    }
    if (frame) {
        if (!frameTexture) frameTexture = std::make_shared<Texture>(frame->width, frame->height, clip->Name());
        // The sprite's rectangle is fixed when it is made, so a new picture size needs a new
        // sprite as well as a resized texture.
        if (frameTexture->Width() != frame->width || frameTexture->Height() != frame->height || !frameSprite) {
            frameTexture->Reinitialize(frame->width, frame->height);
            frameSprite = Sprite::Create(frameTexture, Rect(0, 0, float(frame->width), float(frame->height)));
        }
        frameTexture->name = clip->Name();
        frameTexture->SetPixels(frame->pixels);
        frameTexture->Apply();
        // Back to time within the clip: a frame at 21.48 after two rounds of 10 seconds becomes
        // 1.48.
        pictureTime = frame->time - rounds * length;
        hasPicture = true;
        decoder->Recycle(std::move(frame));
    }
    if (decoder->Failed()) {
        LogLine(LogLevel::Warning) << "VideoPlayer on '" << Where(*this) << "': '" << clip->Name()
                                   << "' cannot be decoded on (" << decoder->Problem() << "); its poster shows";
        // Stops StartDecoding from retrying and makes Picture() give the poster. The player keeps
        // playing without a decoder, so its time still runs to the length and the end event still
        // comes.
        failedClip = clip;
        StopDecoding(false);
    }
}

void VideoPlayer::Advance(double seconds) {
    Ref<VideoPlayer> self(this);
    if (decoder && decodedClip != clip) StopDecoding(false); // the clip was swapped under the player
    if (prepareFrame >= 0 && Time::FrameCount() > prepareFrame) {
        prepareFrame = -1;
        prepared = true;
        // The first picture is decoded by now, so a Play shows it at once.
        if (decoder && !playing) {
            bool late = false;
            // No picture is due at -1, so nothing is taken. The call returns once decodedTo leaves
            // its initial -1, which is when the worker has its first picture, or on the end, a
            // failure or the timeout.
            decoder->FrameAt(-1, MaxWait, late);
        }
        prepareCompleted.Raise(*this);
        if (!self) return;
    }
    // Read after the event, so a Play called by a prepareCompleted handler shows its picture in
    // this same frame.
    if (!playing) return;
    if (Time::FrameCount() > playFrame) {
        double length = Length();
        time += std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
        if (time + EndTolerance >= length) {
            // A clip without length ends even when looping, since taking 0 off the time would
            // never bring it below the length.
            if (!isLooping || length <= 0) {
                time = length;
                // Cleared first, so TakeDuePicture stops the sound and a handler of the end event
                // can call Play again.
                playing = false;
                TakeDuePicture();
                StopDecoding(true); // the last picture stays on show
                ShowPicture();
                // Raised last, with nothing touched afterwards, since a handler may destroy the
                // player.
                loopPointReached.Raise(*this);
                return;
            }
            int wraps = 0;
            // With a length of 2 and a time of 4.5 this wraps twice, leaves 0.5, and the event
            // below is raised twice.
            while (time + EndTolerance >= length && wraps < MaxWrapsPerFrame) {
                time -= length;
                ++wraps;
            }
            // The tolerance can leave a remainder just below 0, which is lifted to 0. When the
            // wrap limit is hit, the rest is cut: 5 seconds on a 0.01 second clip leave about 4
            // after 100 wraps, which becomes 0.01.
            time = std::clamp(time, 0.0, length);
            // Must be updated before TakeDuePicture, which builds the decoder's clock from it.
            rounds += wraps;
            TakeDuePicture();
            ShowPicture();
            for (int i = 0; i < wraps; ++i) {
                loopPointReached.Raise(*this);
                if (!self || !playing) return; // a handler stopped or removed the player
            }
            return;
        }
    }
    TakeDuePicture();
    ShowPicture();
}

void VideoPlayer::AdvanceAll(float unscaledSeconds) {
    // Handlers may enable, disable or destroy players, which changes the map, so the pass runs
    // over copied references and checks each one at its turn. A player enabled during the pass
    // waits for the next frame.
    std::vector<Ref<VideoPlayer>> all;
    for (auto& [id, ref] : Players()) all.push_back(ref);
    for (auto& ref : all)
        if (VideoPlayer* p = ref.Get(); p && p->IsActiveAndEnabled()) p->Advance(unscaledSeconds);
}

} // namespace engine
