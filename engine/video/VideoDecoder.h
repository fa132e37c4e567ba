#pragma once
// Internal to the video module: one playing of a clip, decoded on a worker thread a few pictures ahead
// of its player's clock, with the sound fed to an audio stream a little ahead of it.
//
// Times are on the decoder's timeline: a looping clip's second round starts at its length, the third
// at twice that. The player asks for the picture due at its clock and gets the last one whose time is
// not after it, once the worker has decoded that far, so the same clock shows the same picture on
// every run; pictures overtaken by the clock are decoded but never converted.
#include "engine/audio/AudioStream.h"
#include "engine/base/Math.h"
#include "engine/video/ClipReader.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::video {

// A converted picture.
struct Frame {
    double time = 0; // on the decoder's timeline
    int width = 0, height = 0;
    std::vector<Color32> pixels; // rows bottom first
};

class VideoDecoder {
public:
    static constexpr int Ahead = 4;           // converted pictures kept ready at most
    static constexpr size_t ReadyBytes = size_t(32) << 20; // and no more memory than this, but one picture
    static constexpr double SoundLead = 0.15; // seconds of sound queued ahead of the clock
    static constexpr double MaxPendingSound = 5; // seconds of decoded sound kept for later at most

    // Starts decoding at the clip's start. Pictures from `length` on are left out: a loop wraps there.
    // Without a sound stream the sound is not decoded at all.
    VideoDecoder(Bytes bytes, double length, bool looping, std::shared_ptr<AudioStream> sound);
    // Stops the worker and waits for it.
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    void SetLooping(bool looping);
    // The sound is written only while the clock runs; stopping it silences what was queued.
    void SetClockRunning(bool running);
    // The last picture whose time is not after `time`, waiting up to maxWait for the worker to decode
    // that far (late tells when it did not); null when no picture became due since the last call.
    std::unique_ptr<Frame> FrameAt(double time, std::chrono::milliseconds maxWait, bool& late);
    // Gives a frame's memory back for the next pictures.
    void Recycle(std::unique_ptr<Frame> frame);
    // The clip could not be decoded on; the pictures given before stay valid.
    bool Failed() const;
    std::string Problem() const;

private:
    struct Sound {
        double time;
        std::vector<std::int16_t> samples;
    };

    void Run();
    void Fail(const std::string& why);
    // Converts the reader's kept picture into a frame and queues it; false when it cannot.
    bool Push(ClipReader& reader, double time);
    // Writes the pending sound that is due by the clock; call without the lock (it takes it).
    void WriteDueSound(std::deque<Sound>& pending, double& pendingSeconds, double clock);
    double SecondsOf(const Sound& piece) const;
    bool SoundDue(const std::deque<Sound>& pending) const; // under the lock

    const Bytes bytes;
    const double length;
    const std::shared_ptr<AudioStream> sound;

    mutable std::mutex mutex;
    std::condition_variable workerWake; // room in the queue, a new clock, a stop
    std::condition_variable playerWake; // a new picture, the end, a failure
    std::deque<std::unique_ptr<Frame>> ready;
    std::vector<std::unique_ptr<Frame>> spare;
    int capacity = Ahead;        // pictures kept ready, fewer for big pictures
    double target = 0;           // the player's clock, as far as the worker knows
    double decodedTo = -1;       // every picture before this time is queued or passed over
    bool looping = false;
    bool clockRunning = false;
    bool finished = false;       // no picture will come any more
    bool failed = false;
    bool stopping = false;
    std::string problem;
    std::thread worker;
};

} // namespace engine::video
