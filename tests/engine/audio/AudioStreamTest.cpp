// A stream of sound written in pieces (a video's sound track): mixed onto what the voices made at its
// volume times the listener's, clipped at full scale, bounded in what it keeps.
#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace engine;

namespace {

// The device buffer is taken by value, so each call mixes onto a fresh copy and returns it.
// MixInto wants its length in bytes: 6 samples are 12.
std::vector<std::int16_t> Mixed(AudioStream& stream, std::vector<std::int16_t> device, float listener) {
    stream.MixInto(reinterpret_cast<std::uint8_t*>(device.data()), int(device.size() * sizeof(std::int16_t)), listener);
    return device;
}

TEST(AudioStreamTest, MixesOntoTheVoicesAtItsVolumeTimesTheListenerAndClips) {
    AudioStream stream(100, 2);
    const std::int16_t piece[] = {1000, -1000, 30000, -30000};
    struct Case {
        float volume, listener;
        std::vector<std::int16_t> heard; // onto {100, 100, 10000, -10000, 7, 7}
    };
    // In the first case 100 + 1000 gives 1100, while 10000 + 30000 passes the 16-bit range and
    // stops at 32767. At half volume 10000 + 15000 fits as 25000.
    for (const Case& c : {Case{1, 1, {1100, -900, 32767, -32768, 7, 7}}, Case{0.5f, 1, {600, -400, 25000, -25000, 7, 7}},
                          Case{1, 0, {100, 100, 10000, -10000, 7, 7}}}) {
        stream.Clear();
        stream.SetVolume(c.volume);
        // The count is in frames, so 2 covers all four samples. The device buffer has three
        // frames, which leaves the closing 7, 7 untouched.
        stream.Write(piece, 2);
        EXPECT_EQ(Mixed(stream, {100, 100, 10000, -10000, 7, 7}, c.listener), c.heard)
            << "volume " << c.volume << ", listener " << c.listener << "; what is not there stays as it was";
        EXPECT_EQ(stream.QueuedSeconds(), 0.0) << "consumed, heard or muted";
    }
}

TEST(AudioStreamTest, KeepsAtMostASecondDroppingTheOldestWholeFrames) {
    AudioStream stream(100, 2);
    std::vector<std::int16_t> samples;
    for (int frame = 0; frame < 150; ++frame) samples.insert(samples.end(), {std::int16_t(frame), std::int16_t(-frame)});
    stream.Write(samples.data(), 150);
    // At 100 frames a second the 150 written are 1.5 s, of which the newest 100 stay queued.
    // WrittenSeconds still counts the dropped ones, and the first frame heard is number 50.
    EXPECT_DOUBLE_EQ(stream.QueuedSeconds(), AudioStream::MaxQueuedSeconds);
    EXPECT_DOUBLE_EQ(stream.WrittenSeconds(), 1.5);
    auto heard = Mixed(stream, {0, 0}, 1);
    EXPECT_EQ(heard, (std::vector<std::int16_t>{50, -50})) << "the oldest 50 frames went, channels in step";
}

TEST(AudioStreamTest, StreamsAreOnlyMadeWithADevice) {
    AudioSystem::Init(false);
    EXPECT_EQ(AudioSystem::OpenStream(), nullptr);
    // Init is called again with no Shutdown between, so it has to replace the running state by
    // itself.
    ASSERT_TRUE(AudioSystem::Init(true)) << "SDL_AUDIODRIVER=dummy should open";
    auto stream = AudioSystem::OpenStream();
    ASSERT_NE(stream, nullptr);
    EXPECT_GT(stream->Frequency(), 0);
    EXPECT_GT(stream->Channels(), 0);
    AudioSystem::Init(false);
}

} // namespace
