/*
 * Decodes one clip on a worker thread and hands converted pictures to the player's thread through
 * a short queue. The player moves target forward in FrameAt; the worker decodes towards it,
 * converts a picture only when its successor is not yet due or the data stops, and publishes its
 * progress in decodedTo. Sound waits in a list local to the worker and is written once the clock
 * runs and comes near it. One mutex guards the state both threads use, workerWake and playerWake
 * signal changes in each direction, and the slow work of decoding and converting is done without
 * the lock.
 */
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::video {
namespace {
constexpr double kNever = std::numeric_limits<double>::infinity();
}

VideoDecoder::VideoDecoder(Bytes bytes, double length, bool looping, std::shared_ptr<AudioStream> sound)
    : bytes(std::move(bytes)), length(length), sound(std::move(sound)), looping(looping) {
    // Started in the body, when every member Run uses has been initialised.
    worker = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
    {
        // The flag is set under the lock, so the worker cannot test it, miss the change and then
        // sleep through the notify.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    workerWake.notify_all();
    if (worker.joinable()) worker.join();
    // Only after the join: the worker could otherwise write more sound behind this clear.
    if (sound) sound->Clear();
}

void VideoDecoder::SetLooping(bool value) {
    std::lock_guard lock(mutex);
    looping = value;
}

void VideoDecoder::SetClockRunning(bool running) {
    {
        // Under the lock the worker writes with: nothing it writes can land after this clear.
        std::lock_guard lock(mutex);
        if (clockRunning == running) return;
        clockRunning = running;
        if (!running && sound) sound->Clear();
    }
    workerWake.notify_all();
}

std::unique_ptr<Frame> VideoDecoder::FrameAt(double time, std::chrono::milliseconds maxWait, bool& late) {
    late = false;
    std::unique_ptr<Frame> due;
    std::unique_lock lock(mutex);
    // The clock only moves forward here. An earlier time, such as the -1 used while preparing,
    // leaves target alone.
    if (time > target) target = time;
    workerWake.notify_all();
    const auto deadline = std::chrono::steady_clock::now() + maxWait;
    for (;;) {
        bool taken = false;
        while (!ready.empty() && ready.front()->time <= time) {
            // A picture overtaken by a later due one goes back to the spares unseen.
            if (due) spare.push_back(std::move(due));
            due = std::move(ready.front());
            ready.pop_front();
            taken = true;
        }
        if (taken) workerWake.notify_all(); // room for the worker again
        // Strictly greater, because decodedTo is the time of the picture the worker still holds.
        // With pictures at 0, 0.04 and 0.08 and the clock at 0.05, the wait ends when 0.08 is
        // decoded; 0.04 was queued before that and has just been taken above.
        if (decodedTo > time || finished || failed) break;
        if (playerWake.wait_until(lock, deadline) == std::cv_status::timeout) {
            // Tested again, since the worker may have got there just as the wait timed out.
            late = !(decodedTo > time || finished || failed);
            // What arrived with the timeout still counts.
            while (!ready.empty() && ready.front()->time <= time) {
                if (due) spare.push_back(std::move(due));
                due = std::move(ready.front());
                ready.pop_front();
            }
            break;
        }
    }
    return due;
}

void VideoDecoder::Recycle(std::unique_ptr<Frame> frame) {
    if (!frame) return;
    std::lock_guard lock(mutex);
    // The pool is bounded here; a frame beyond the bound is simply freed.
    if (spare.size() < size_t(capacity) + 1) spare.push_back(std::move(frame));
}

bool VideoDecoder::Failed() const {
    std::lock_guard lock(mutex);
    return failed;
}

std::string VideoDecoder::Problem() const {
    std::lock_guard lock(mutex);
    return problem;
}

void VideoDecoder::Fail(const std::string& why) {
    {
        std::lock_guard lock(mutex);
        failed = true;
        problem = why.empty() ? "cannot be decoded" : why;
    }
    // Wakes a player waiting in FrameAt, which would otherwise sit out its full maxWait.
    playerWake.notify_all();
}

// Takes the lock only to fetch a spare and to queue the result; the conversion between runs
// without it, so the player is not held up. A reused frame's vector keeps its storage when the
// size fits.
bool VideoDecoder::Push(ClipReader& reader, double time) {
    std::unique_ptr<Frame> frame;
    {
        std::lock_guard lock(mutex);
        if (!spare.empty()) {
            frame = std::move(spare.back());
            spare.pop_back();
        }
    }
    if (!frame) frame = std::make_unique<Frame>();
    frame->time = time;
    frame->width = reader.HeldWidth();
    frame->height = reader.HeldHeight();
    frame->pixels.resize(size_t(frame->width) * size_t(frame->height));
    if (frame->pixels.empty() || !reader.ConvertHeld(frame->pixels.data())) return false;
    {
        std::lock_guard lock(mutex);
        const size_t bytes = frame->pixels.size() * sizeof(Color32);
        // At four bytes a pixel, 1920 x 1080 takes about 8.3 MB and gives 4; 2560 x 1440 takes
        // about 14.7 MB and gives 2; 4096 x 4096 is 64 MiB, which divides to 0 and is raised to 1.
        capacity = int(std::clamp<size_t>(ReadyBytes / std::max<size_t>(bytes, 1), 1, size_t(Ahead)));
        ready.push_back(std::move(frame));
    }
    playerWake.notify_all();
    return true;
}

bool VideoDecoder::SoundDue(const std::deque<Sound>& pending) const {
    return sound && clockRunning && !pending.empty() && pending.front().time <= target + SoundLead;
}

double VideoDecoder::SecondsOf(const Sound& piece) const {
    // Samples are interleaved, so 88200 of them in two channels at 44100 Hz last one second.
    return sound ? double(piece.samples.size()) / sound->Channels() / sound->Frequency() : 0.0;
}

void VideoDecoder::WriteDueSound(std::deque<Sound>& pending, double& pendingSeconds, double clock) {
    if (!sound) return;
    std::lock_guard lock(mutex);
    // Checked again under this lock, as the clock may have stopped since the worker's wait ended.
    if (!clockRunning) return;
    while (!pending.empty() && pending.front().time <= clock + SoundLead) {
        const auto& piece = pending.front().samples;
        // The length is passed in sample frames, one sample per channel, not in single samples.
        sound->Write(piece.data(), piece.size() / size_t(sound->Channels()));
        pendingSeconds -= SecondsOf(pending.front());
        pending.pop_front();
    }
}

// The reader is opened and used on this thread alone, so a slow open does not block the
// constructor and the reader's one-thread rule holds.
void VideoDecoder::Run() {
    std::string why;
    ClipReader::SoundFormat format;
    if (sound) format = {sound->Frequency(), sound->Channels()};
    auto reader = ClipReader::Open(bytes, sound ? &format : nullptr, why);
    if (!reader) {
        Fail(why);
        return;
    }
    std::deque<Sound> pending;
    double pendingSeconds = 0;
    double offset = 0;         // where this round of a looping clip starts
    double last = -kNever;     // the latest picture's time, to leave out any that go backwards
    bool holding = false;      // the reader keeps a decoded picture not yet queued or passed over
    double held = 0;           // its time on the timeline
    bool picturesThisRound = false;
    bool ended = false;
    for (;;) {
        double clock;
        {
            std::unique_lock lock(mutex);
            // Due sound wakes the worker even when the picture queue is full. After the clip's end
            // only sound or a stop does.
            workerWake.wait(lock, [&] {
                return stopping || SoundDue(pending) || (!ended && int(ready.size()) < capacity);
            });
            if (stopping) return;
            clock = target;
        }
        WriteDueSound(pending, pendingSeconds, clock);
        {
            std::lock_guard lock(mutex);
            if (ended) {
                if (pending.empty()) return; // all said: nothing left to do
                continue;
            }
            // Woken for sound alone. Each Next queues at most one picture, so testing for room
            // once before it is enough.
            if (int(ready.size()) >= capacity) continue;
        }
        switch (reader->Next()) {
        case ClipReader::Result::Picture: {
            const double inClip = reader->PictureTime();
            const double t = offset + inClip;
            // The negated test also drops equal times and NaN. Cutting at the length keeps rounds
            // apart: with a length of 10, a picture at 10.02 would make the next round's first
            // one, at 10, look out of order.
            if ((length > 0 && inClip >= length) || inClip < 0 || !(t > last)) break; // outside the clip, or out of order
            last = t;
            picturesThisRound = true;
            // The picture held so far is needed only when this one is not yet due.
            if (holding && t > clock && !Push(*reader, held)) {
                Fail(reader->Problem());
                return;
            }
            // Must follow the Push above, which converts the picture held before; Hold lets that
            // one go.
            reader->Hold();
            holding = true;
            held = t;
            {
                std::lock_guard lock(mutex);
                decodedTo = t;
            }
            playerWake.notify_all();
            break;
        }
        case ClipReader::Result::Sound: {
            if (!sound) break;
            pending.push_back({offset + reader->SoundTime(), reader->Sound()});
            pendingSeconds += SecondsOf(pending.back());
            // The oldest pieces go first, which bounds the memory used while the clock stands
            // still and nothing is written.
            while (pendingSeconds > MaxPendingSound && !pending.empty()) {
                pendingSeconds -= SecondsOf(pending.front());
                pending.pop_front();
            }
            break;
        }
        case ClipReader::Result::End: {
            // The last picture has no successor to push it out, so it is queued here.
            if (holding && !Push(*reader, held)) {
                Fail(reader->Problem());
                return;
            }
            holding = false;
            bool again;
            {
                std::lock_guard lock(mutex);
                // Without a length the offset would not advance, and a round without pictures
                // would never fill the queue, so either would keep the worker rewinding without a
                // rest.
                again = looping && length > 0 && picturesThisRound;
            }
            if (again) {
                if (!reader->Rewind()) {
                    Fail(reader->Problem());
                    return;
                }
                offset += length;
                picturesThisRound = false;
                break;
            }
            {
                std::lock_guard lock(mutex);
                finished = true;
                // Infinity is greater than any clock, so FrameAt no longer waits.
                decodedTo = kNever;
                ended = true;
            }
            playerWake.notify_all();
            break;
        }
        case ClipReader::Result::Error:
            // The picture decoded before the damage is still good and is queued first. Its result
            // is not needed, as Fail follows either way.
            if (holding) Push(*reader, held);
            Fail(reader->Problem());
            return;
        }
    }
}

} // namespace engine::video
