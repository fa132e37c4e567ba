/*
 * Tests clip decoding and encoding, then the voices that play clips. Small builders assemble WAV
 * files byte by byte, so each case can bend one header field and check either the decoded samples
 * or a null result with a log line. Voice tests run on a clock that moves only through Advance,
 * which makes ending times exact frame counts. The audio system is shared static state: the
 * fixture starts it without a device and shuts it down, while the device test does both itself.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float Frame = 1.0f / 60.0f;

using Bytes = std::vector<std::uint8_t>;

// Appends the low bytes of v, lowest first: 4000 (0x0FA0) in two bytes becomes A0 0F. At most 4
// bytes may be asked for, since a shift by 32 on a 32-bit value is undefined.
void PutLE(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// UINT32_MAX stands for the body's real size, so a test can declare a false size but not that
// exact one. An odd body gets a pad byte that the size leaves out: 3 bytes of body declare 3 and
// take 12 with the header.
Bytes Chunk(const char* tag, const Bytes& body, std::uint32_t declaredSize = UINT32_MAX) {
    Bytes out(tag, tag + 4);
    PutLE(out, declaredSize == UINT32_MAX ? std::uint32_t(body.size()) : declaredSize, 4);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
    return out;
}

// Builds the 16-byte format body, or 40 bytes when subFormat is non-zero. Byte rate and block
// align are derived: mono 16-bit at 8000 Hz gives 16000 and 2. For mono 4-bit data the integer
// division gives a block align of 0, so the ADPCM callers overwrite byte 12.
Bytes Fmt(int format, int channels, int rate, int bits, int subFormat = 0) {
    Bytes b;
    PutLE(b, std::uint32_t(format), 2);
    PutLE(b, std::uint32_t(channels), 2);
    PutLE(b, std::uint32_t(rate), 4);
    PutLE(b, std::uint32_t(rate * channels * bits / 8), 4);
    PutLE(b, std::uint32_t(channels * bits / 8), 2);
    PutLE(b, std::uint32_t(bits), 2);
    if (subFormat) {
        PutLE(b, 22, 2);                  // extension size
        PutLE(b, std::uint32_t(bits), 2); // valid bits
        PutLE(b, 0, 4);                   // channel mask
        PutLE(b, std::uint32_t(subFormat), 2);
        const Bytes guidTail{0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        b.insert(b.end(), guidTail.begin(), guidTail.end()); // rest of the standard sub-format GUID
    }
    return b;
}

Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes out{'R', 'I', 'F', 'F'};
    // The RIFF size covers "WAVE" and the chunks but not the 8 bytes of tag and size before them.
    PutLE(out, std::uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes FloatBytes(std::vector<float> values) {
    Bytes b;
    for (float v : values) {
        std::uint32_t u;
        // Copying the bits keeps the float's exact pattern, which PutLE then writes in file order
        // whatever the host's own byte order.
        std::memcpy(&u, &v, 4);
        PutLE(b, u, 4);
    }
    return b;
}

// The samples climb in steps of 97 from -10000 and wrap below 10000, so neighbours differ and a
// shifted or swapped channel shows in a comparison. The count is in frames: 100 stereo frames hold
// 200 samples.
std::shared_ptr<AudioClip> Tone(const std::string& name, int frames, int channels = 2, int frequency = 44100) {
    std::vector<std::int16_t> samples(std::size_t(frames) * channels);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t((i * 97) % 20000 - 10000);
    return AudioClip::Create(name, std::move(samples), channels, frequency);
}

// 0.25 s of a 440 Hz sine, mono, 22050 Hz, encoded once with libvorbisenc (5512 frames).
const std::filesystem::path OggTone = std::filesystem::path(ISLES_SOURCE_DIR) / "tests/engine/audio/data/tone.ogg";

// Number of 1/60 s frames after which IsPlaying first answers false.
int FramesUntilEnd(VoiceId voice, int limit = 1000) {
    // Counting starts at 1 because the voice is asked only after a step. A voice that outlasts the
    // limit gives -1, which keeps a loop from hanging the test.
    for (int n = 1; n <= limit; ++n) {
        AudioSystem::Advance(Frame);
        if (!AudioSystem::IsPlaying(voice)) return n;
    }
    return -1;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { AudioSystem::Init(false); }
    void TearDown() override { AudioSystem::Shutdown(); }
};

} // namespace

TEST(AudioClip, WavRoundTripKeepsSamplesLayoutAndLength) {
    auto clip = Tone("hop", 22050, 2, 22050);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);

    Bytes wav = clip->EncodeWav();
    // The header takes 44 bytes, and each frame has 2 channels of 2 bytes, so one second at 22050
    // Hz is 88200 bytes more.
    ASSERT_EQ(wav.size(), 44u + 22050u * 2 * 2);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(wav[24] | wav[25] << 8 | wav[26] << 16, 22050); // frequency, little-endian
    EXPECT_EQ(wav[34], 16);                                    // bits per sample

    auto back = AudioClip::LoadFromBytes("hop", wav);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Name(), "hop");
    EXPECT_EQ(back->Channels(), 2);
    EXPECT_EQ(back->Frequency(), 22050);
    EXPECT_EQ(back->Samples(), 22050);
    EXPECT_FLOAT_EQ(back->Length(), 1.0f);
    EXPECT_EQ(back->Data(), clip->Data());
}

TEST(AudioClip, DecodesTheWavEncodingsInUse) {
    struct Case {
        const char* what;
        Bytes file;
        std::vector<std::int16_t> expected;
        int channels;
    };
    // 8-bit samples are centred on 128, so 255 becomes 127 * 256. The 24-bit bytes 00 34 12 are
    // 0x123400 and lose their low byte. Floats scale by 32767, so 0.5 rounds to 16384 and 2.0 is
    // clipped. In the partial frame case five data bytes hold one 4-byte stereo frame and a stray
    // byte. An overlong data size yields just what the file has.
    const Case cases[] = {
        {"8-bit unsigned", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 8)), Chunk("data", {0, 128, 255})}),
         {-32768, 0, 127 * 256}, 1},
        {"24-bit keeps the top bits", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 24)), Chunk("data", {0x00, 0x34, 0x12, 0xFF, 0xFF, 0xFF})}),
         {0x1234, -1}, 1},
        {"float, clipped", Riff({Chunk("fmt ", Fmt(3, 2, 8000, 32)), Chunk("data", FloatBytes({0.5f, -1.0f, 2.0f, 0.0f}))}),
         {16384, -32767, 32767, 0}, 2},
        {"extensible 16-bit", Riff({Chunk("fmt ", Fmt(0xFFFE, 1, 8000, 16, 1)), Chunk("data", {0x01, 0x80})}),
         {-32767}, 1},
        {"odd chunk before the data, partial last frame dropped",
         Riff({Chunk("fmt ", Fmt(1, 2, 8000, 16)), Chunk("LIST", {'a', 'b', 'c'}), Chunk("data", {1, 0, 2, 0, 3})}),
         {1, 2}, 2},
        {"data size larger than the file", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16)), Chunk("data", {5, 0, 6, 0}, 0x7FFFFFFF)}),
         {5, 6}, 1},
        {"data size beyond what may be set aside", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16)), Chunk("data", {5, 0, 6, 0}, 0xFFFFFFF0)}),
         {5, 6}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto clip = AudioClip::LoadFromBytes("case", c.file);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Data(), c.expected);
        EXPECT_EQ(clip->Channels(), c.channels);
        // Samples() counts frames, not values: the four float values over two channels are 2.
        EXPECT_EQ(clip->Samples(), std::int64_t(c.expected.size()) / c.channels);
        EXPECT_EQ(clip->Frequency(), 8000);
    }
}

TEST(AudioClip, DecodesCompressedWavEncodings) {
    // IMA ADPCM, one block of 9 mono samples: the header's sample, then eight nibbles of zero (no step).
    Bytes ima = Fmt(0x11, 1, 8000, 4);
    // Fmt leaves 0 here for 4-bit mono. A block of 8 bytes is a 4-byte header and 4 bytes of
    // nibbles, which makes 1 + 8 = 9 samples.
    ima[12] = 8; // block align
    PutLE(ima, 2, 2); // extension size
    PutLE(ima, 9, 2); // samples per block
    Bytes block;
    PutLE(block, 1000, 2);
    // The first two zeros finish the block header, with a step index of 0; the other four are the
    // eight nibbles. At the smallest step a zero nibble adds nothing, so 1000 repeats nine times.
    block.insert(block.end(), {0, 0, 0, 0, 0, 0});
    auto clip = AudioClip::LoadFromBytes("ima", Riff({Chunk("fmt ", ima), Chunk("data", block)}));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Data(), std::vector<std::int16_t>(9, 1000));
    EXPECT_EQ(clip->Frequency(), 8000);

    // mu-law: 0xFF is silence, 0x80 the loudest positive sample.
    auto law = AudioClip::LoadFromBytes("law", Riff({Chunk("fmt ", Fmt(7, 1, 8000, 8)), Chunk("data", {0xFF, 0x80})}));
    ASSERT_TRUE(law);
    ASSERT_EQ(law->Samples(), 2);
    EXPECT_EQ(law->Data()[0], 0);
    // Only a lower bound is asked for, so the test doesn't tie itself to the decoder's exact peak
    // value.
    EXPECT_GT(law->Data()[1], 30000);
}

// The demo sounds are 16-bit files as the tool writes them: decoding keeps every sample, so writing a
// decoded clip again gives the same bytes.
TEST(AudioClip, EveryDemoSoundDecodesToItsOwnSamples) {
    const std::filesystem::path content = std::filesystem::path(ISLES_BINARY_DIR) / "content";
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".wav") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto clip = AudioClip::LoadFromBytes(entry.path().stem().string(), bytes);
        ASSERT_TRUE(clip) << entry.path();
        // Comparing whole files covers the header as well, so a sound with an extra chunk or
        // another encoding would fail here even if its samples were right.
        EXPECT_EQ(clip->EncodeWav(), bytes) << entry.path();
        ++checked;
    }
    // Without this count an empty content folder would pass with nothing checked.
    EXPECT_GT(checked, 0) << "no demo sounds under " << content;
}

TEST(AudioClip, BrokenBytesGiveNullAndALogLineNamingTheClip) {
    const Bytes fmt = Chunk("fmt ", Fmt(1, 1, 8000, 16));
    // The decoder in use overruns its buffer on blocks that claim fewer samples than they hold.
    Bytes shortIma = Fmt(0x11, 1, 8000, 4);
    // The 8-byte block has room for 9 samples, but the format below claims 2, and the loader has
    // to refuse it before decoding.
    shortIma[12] = 8; // block align
    PutLE(shortIma, 2, 2);
    PutLE(shortIma, 2, 2); // samples per block: 9 fit
    // Each entry breaks one thing. A format chunk running past the end is refused, unlike an
    // overlong data chunk, which is cut to what the file holds. The last entry is a proper Ogg
    // page start whose payload is an Opus header.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"riff header only", {'R', 'I', 'F', 'F', 4, 0, 0, 0}},
        {"no data chunk", Riff({fmt})},
        {"no format chunk", Riff({Chunk("data", {0, 0})})},
        {"short format chunk", Riff({Chunk("fmt ", {1, 0, 1, 0}), Chunk("data", {0, 0})})},
        {"compressed", Riff({Chunk("fmt ", Fmt(2, 1, 8000, 4)), Chunk("data", {0, 0})})},
        {"no channels", Riff({Chunk("fmt ", Fmt(1, 0, 8000, 16)), Chunk("data", {0, 0})})},
        {"zero rate", Riff({Chunk("fmt ", Fmt(1, 1, 0, 16)), Chunk("data", {0, 0})})},
        {"chunk past the end", Riff({Chunk("fmt ", Fmt(1, 1, 8000, 16), 4000), Chunk("data", {0, 0})})},
        {"not a sound", {'h', 'e', 'l', 'l', 'o'}},
        {"IMA ADPCM blocks claiming too few samples", Riff({Chunk("fmt ", shortIma), Chunk("data", Bytes(16, 0x11))})},
        {"ogg that is not vorbis", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0, 1, 8, 'O', 'p', 'u', 's', 'H', 'e', 'a', 'd'}},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // A fresh capture for each case, so a line logged for an earlier one can't satisfy this
        // check.
        LogCapture log;
        EXPECT_FALSE(AudioClip::LoadFromBytes("splash", bytes));
        EXPECT_TRUE(log.Contains("'splash'"));
    }
}

TEST(AudioClip, FilesAreNamedAfterTheirStemAndMissingOnesAreLogged) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("isles-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Bytes wav = Tone("x", 100, 1)->EncodeWav();
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the load below.
    std::ofstream(dir / "pick up.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());

    auto clip = AudioClip::LoadFromFile((dir / "pick up.wav").string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "pick up");
    EXPECT_EQ(clip->Samples(), 100);

    LogCapture log;
    EXPECT_FALSE(AudioClip::LoadFromFile((dir / "gone.wav").string()));
    EXPECT_TRUE(log.Contains("gone.wav"));
    std::filesystem::remove_all(dir);
}

TEST(AudioClip, CreateRejectsLayoutsItCannotHold) {
    LogCapture log;
    // Three samples over two channels make 1.5 frames.
    EXPECT_FALSE(AudioClip::Create("a", {1, 2, 3}, 2, 44100)); // half a frame
    EXPECT_FALSE(AudioClip::Create("b", {1, 2}, 0, 44100));
    EXPECT_FALSE(AudioClip::Create("c", {1, 2}, 1, 0));
    EXPECT_EQ(log.Lines().size(), 3u);
    // No samples at all is a valid clip of zero length, unlike the three layouts above. The line
    // count is checked before this call, so it covers the refusals alone.
    auto empty = AudioClip::Create("d", {}, 1, 44100);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Length(), 0.0f);
}

TEST(AudioClip, OggWithoutADeviceStillKnowsItsLength) {
    // Clip decoding depends on whether the mixer is open, so this precondition has to hold. An
    // earlier test that left a device open would change the results below.
    ASSERT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "no device is open in this test";
    auto clip = AudioClip::LoadFromFile(OggTone.string());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    // Integer division gives 5512 frames. The length is known although Data() stays empty, and
    // encoding then writes 44 + 11024 bytes.
    EXPECT_EQ(clip->Samples(), 22050 / 4);
    EXPECT_TRUE(clip->Data().empty());
    EXPECT_EQ(clip->EncodeWav().size(), 44u + 2u * (22050 / 4)); // silence of the same length
}

TEST_F(AudioTest, OneShotPlaysForItsLengthInFrameSteps) {
    struct Case {
        int frames;
        int frequency;
        int endsAfter;
    };
    // A voice ends on the first frame whose time reaches its length. One sample over half a second
    // costs a whole extra frame, 31, and 1000 samples at 44100 Hz last 0.0227 s, more than one
    // frame and less than two. The 8000 Hz clip shows that its own rate sets the length.
    const Case cases[] = {
        {22050, 44100, 30}, // 0.5 s: 30 frame sums land on the length
        {22051, 44100, 31},
        {1000, 44100, 2},
        {441, 44100, 1},
        {8000, 8000, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        VoiceId voice = AudioSystem::Play(Tone("one", c.frames, 1, c.frequency), 1, false);
        EXPECT_TRUE(AudioSystem::IsPlaying(voice));
        EXPECT_EQ(FramesUntilEnd(voice), c.endsAfter);
        // An ended voice's id can still be asked about and answers 0.
        EXPECT_EQ(AudioSystem::EffectiveVolume(voice), 0.0f);
    }
}

TEST_F(AudioTest, ZeroLengthClipEndsAtTheNextAdvance) {
    // The looping case matters because a loop of no length has nothing to wrap around; it ends
    // like a one-shot. Play itself doesn't end the voice, and even a step of zero seconds does.
    for (bool loop : {false, true}) {
        VoiceId voice = AudioSystem::Play(Tone("empty", 0), 1, loop);
        EXPECT_TRUE(AudioSystem::IsPlaying(voice));
        AudioSystem::Advance(0);
        EXPECT_FALSE(AudioSystem::IsPlaying(voice));
    }
}

TEST_F(AudioTest, LoopPlaysUntilStoppedAndStopEndsOnlyThatVoice) {
    auto clip = Tone("loop", 4410); // 0.1 s
    VoiceId loop = AudioSystem::Play(clip, 1, true);
    VoiceId other = AudioSystem::Play(clip, 1, true);
    EXPECT_NE(loop, other);
    // 0.1 s is 6 frames, so 18 frames take the loop through three lengths.
    for (int i = 0; i < 18; ++i) AudioSystem::Advance(Frame); // three lengths
    EXPECT_TRUE(AudioSystem::IsPlaying(loop));
    AudioSystem::Stop(loop);
    EXPECT_FALSE(AudioSystem::IsPlaying(loop));
    EXPECT_TRUE(AudioSystem::IsPlaying(other));
    // Neither the null id nor one that no voice here has may disturb anything; both calls simply
    // return.
    AudioSystem::Stop(NoVoice);
    AudioSystem::Stop(12345);
    AudioSystem::StopAll();
    EXPECT_FALSE(AudioSystem::IsPlaying(other));
}

TEST_F(AudioTest, BadFrameTimesDoNotMoveTheClock) {
    // The clip is shorter than a frame, so accepting the infinite step would end it. A NaN let
    // into the clock would stay in every later sum, hence the check for exactly zero.
    VoiceId voice = AudioSystem::Play(Tone("t", 441), 1, false); // 0.01 s
    for (float dt : {-1.0f, NAN, INFINITY}) AudioSystem::Advance(dt);
    EXPECT_TRUE(AudioSystem::IsPlaying(voice));
    EXPECT_EQ(AudioSystem::Time(), 0.0);
}

TEST_F(AudioTest, ListenerVolumeScalesEveryVoiceAndZeroMutesThem) {
    auto clip = Tone("music", 44100);
    VoiceId half = AudioSystem::Play(clip, 0.5f, true);
    VoiceId loud = AudioSystem::Play(clip, 1.5f, true); // clamped to 1
    AudioSystem::SetListenerVolume(0.5f);
    // Effective volume is the voice's volume, held to at most 1, times the listener's: 0.5 * 0.5 =
    // 0.25, and 1.5 counts as 1, giving 0.5.
    EXPECT_FLOAT_EQ(AudioSystem::EffectiveVolume(half), 0.25f);
    EXPECT_FLOAT_EQ(AudioSystem::EffectiveVolume(loud), 0.5f);

    AudioSystem::SetListenerVolume(0);
    EXPECT_EQ(AudioSystem::ListenerVolume(), 0.0f);
    EXPECT_EQ(AudioSystem::EffectiveVolume(half), 0.0f);
    VoiceId muted = AudioSystem::Play(clip, 1, false);
    EXPECT_EQ(AudioSystem::EffectiveVolume(muted), 0.0f);
    // The history keeps the volume in force when the play began, here 0 although the voice asked
    // for 1.
    EXPECT_EQ(AudioSystem::History().back().effectiveVolume, 0.0f);
    EXPECT_TRUE(AudioSystem::IsPlaying(muted)); // muted, not stopped

    AudioSystem::SetListenerVolume(1);
    EXPECT_FLOAT_EQ(AudioSystem::EffectiveVolume(half), 0.5f);
    AudioSystem::SetVolume(half, NAN);
    // NaN counts as silence instead of spreading into the mix, and a later proper volume brings
    // the voice back.
    EXPECT_EQ(AudioSystem::EffectiveVolume(half), 0.0f);
    AudioSystem::SetVolume(half, 0.75f);
    EXPECT_FLOAT_EQ(AudioSystem::EffectiveVolume(half), 0.75f);
    AudioSystem::SetListenerVolume(7);
    EXPECT_EQ(AudioSystem::ListenerVolume(), 1.0f);
}

TEST_F(AudioTest, HistoryRecordsEachPlayUntilClearedOrReinitialised) {
    LogCapture log;
    AudioSystem::Play(Tone("pick up", 100), 0.5f, false);
    for (int i = 0; i < 60; ++i) AudioSystem::Advance(Frame);
    AudioSystem::Play(Tone("pour", 100), 1, true);
    // A play without a clip logs and returns the null id, and it leaves no history entry, which is
    // why the size below is 2.
    EXPECT_EQ(AudioSystem::Play(nullptr), NoVoice);
    EXPECT_TRUE(log.Contains("without a clip"));

    // This is a reference to the live list, so its entries may be read only until ClearHistory
    // below.
    const auto& h = AudioSystem::History();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].clip, "pick up");
    EXPECT_EQ(h[0].volume, 0.5f);
    EXPECT_FALSE(h[0].loop);
    EXPECT_EQ(h[0].time, 0.0);
    EXPECT_EQ(h[1].clip, "pour");
    EXPECT_TRUE(h[1].loop);
    // Sixty float steps of 1/60 don't add up to exactly 1, so the time is compared with a
    // tolerance.
    EXPECT_NEAR(h[1].time, 1.0, 1e-6);
    EXPECT_TRUE(AudioSystem::IsPlaying(h[1].voice));

    AudioSystem::ClearHistory();
    EXPECT_TRUE(AudioSystem::History().empty());
    AudioSystem::Play(Tone("drop", 100));
    // Starting again without a Shutdown also drops the history and sets the clock back to zero.
    AudioSystem::Init(false);
    EXPECT_TRUE(AudioSystem::History().empty());
    EXPECT_EQ(AudioSystem::Time(), 0.0);
}

TEST(AudioDevice, DummyDeviceKeepsTheClockTimingAndDrivesMixerChannels) {
    ASSERT_TRUE(AudioSystem::Init(true)) << "SDL_AUDIODRIVER=dummy should open";
    EXPECT_TRUE(AudioSystem::HasDevice());

    // A mono 22050 Hz clip is converted for the 44100 Hz stereo device.
    VoiceId shot = AudioSystem::Play(Tone("shot", 11025, 1, 22050), 0.5f, false);
    VoiceId loop = AudioSystem::Play(Tone("loop", 4410), 1, true);
    int shotChannel = AudioSystem::MixerChannel(shot);
    int loopChannel = AudioSystem::MixerChannel(loop);
    ASSERT_GE(shotChannel, 0);
    ASSERT_GE(loopChannel, 0);
    EXPECT_NE(shotChannel, loopChannel);
    EXPECT_TRUE(Mix_Playing(loopChannel));
    // A volume of -1 only queries the channel. The mixer's scale ends at 128, so 0.5 reads as 64.
    EXPECT_EQ(Mix_Volume(shotChannel, -1), 64);

    AudioSystem::SetListenerVolume(0);
    EXPECT_EQ(Mix_Volume(shotChannel, -1), 0);
    EXPECT_EQ(Mix_Volume(loopChannel, -1), 0);
    AudioSystem::SetListenerVolume(1);
    EXPECT_EQ(Mix_Volume(loopChannel, -1), 128);

    // 11025 samples at 22050 Hz are 0.5 s, or 30 frames. The loop steps the clock without waiting,
    // so the voice ends by the clock and not when the mixer has finished the sound. Its channel is
    // then given up and reads -1.
    EXPECT_EQ(FramesUntilEnd(shot), 30);
    EXPECT_EQ(AudioSystem::MixerChannel(shot), -1);
    EXPECT_TRUE(AudioSystem::IsPlaying(loop));
    AudioSystem::Stop(loop);
    EXPECT_FALSE(Mix_Playing(loopChannel));

    // With a device the mixer decodes OGG, at the device's rate.
    auto ogg = AudioClip::LoadFromFile(OggTone.string());
    ASSERT_TRUE(ogg);
    // The file is 22050 Hz, so this rate shows the conversion. Resampling may change the frame
    // count slightly, hence the tolerance on the length.
    EXPECT_EQ(ogg->Frequency(), 44100);
    EXPECT_FALSE(ogg->Data().empty());
    EXPECT_NEAR(ogg->Length(), 0.25f, 0.01f);
    VoiceId music = AudioSystem::Play(ogg, 1, false);
    EXPECT_GE(AudioSystem::MixerChannel(music), 0);

    // Beyond the mixer's channels voices still play by the clock.
    LogCapture log;
    auto clip = Tone("many", 441);
    std::vector<VoiceId> voices;
    for (int i = 0; i < 80; ++i) voices.push_back(AudioSystem::Play(clip, 1, false));
    EXPECT_EQ(AudioSystem::MixerChannel(voices.back()), -1);
    EXPECT_TRUE(AudioSystem::IsPlaying(voices.back()));
    EXPECT_TRUE(log.Contains("no free mixer channel"));
    // The clip lasts 0.01 s, so one frame ends even a voice that has no channel.
    AudioSystem::Advance(Frame);
    EXPECT_FALSE(AudioSystem::IsPlaying(voices.back()));

    AudioSystem::Shutdown();
    EXPECT_FALSE(AudioSystem::HasDevice());
    // Shutdown has to close the mixer itself, since the Ogg test without a device requires this
    // query to give 0.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}
