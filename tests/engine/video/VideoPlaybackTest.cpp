// Clips decoded for real: pictures at the right times, loops, pause and stop, the sound's stream,
// and clips that cannot be read, which show their poster and still end.
#include "engine/audio/AudioSystem.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/content/ContentPack.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiImage.h"
#include "engine/video/VideoPlayer.h"
#include "support/ContentFiles.h"
#include "support/HeadlessFixture.h"
#include "support/TestClips.h"
#include "tools/ClipEncoder.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <random>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Plays clips on a UiImage and works out which picture is showing from its colour. Frames are
// stepped by hand at 1/60 s each, so clip times are frame counts: 30 frames after time 0 the clock
// reads 0.5 s.
class VideoPlaybackTest : public testsupport::HeadlessTest {
protected:
    // One test opens the audio system with Init(true). Init(false) runs here rather than at that
    // test's end, so it is also reached when an ASSERT leaves the test early.
    void TearDown() override {
        AudioSystem::Init(false);
        HeadlessTest::TearDown();
    }
    // A player on an object with a UI image showing the object's own picture until the player writes it.
    VideoPlayer* Player(std::shared_ptr<VideoClip> clip, bool looping = false) {
        auto* o = Make("screen");
        image = o->AddComponent<UiImage>();
        // The name "own" lets a test tell whether the player has replaced the image's picture yet.
        image->sprite = Sprite::Create(std::make_shared<Texture>(2, 2, "own"), Rect(0, 0, 2, 2));
        auto* p = o->AddComponent<VideoPlayer>();
        p->playOnAwake = false;
        p->isLooping = looping;
        p->clip = std::move(clip);
        // A test may make several players in turn, so the record starts empty for each. An entry
        // is the clock as the handler sees it, which shows where the clock stands at the end and
        // not just that the end came.
        ends.clear();
        p->loopPointReached.Subscribe([this](VideoPlayer& v) { ends.push_back(v.GetTime()); });
        return p;
    }
    std::shared_ptr<VideoClip> Clip(const testsupport::TestClip& spec = {}) {
        // The clip is built from bytes in memory. A clip that cannot be read fails here with its
        // own reason, before the picture checks can fail less clearly.
        auto clip = VideoClip::FromMedia("test", testsupport::TestClipBytes(spec), poster);
        // The colours repeat after 8 pictures, so 1.2 s gives picture 12 and index 4. The 1e-6
        // keeps a clock summed from frames, say 0.49999999 s, from being rounded down to picture 4
        // when 5 is due.
        EXPECT_TRUE(clip->IsReadable()) << clip->Problem();
        return clip;
    }
    // Plays from inside a frame, as game code does: that frame shows the picture at time 0.
    void PlayInAFrame(VideoPlayer* p) {
        // The posted call runs inside the next Step, and the clock moves from the frame after
        // that. A Play called between frames would already have the next Step counted, putting
        // every later time one frame further on.
        Engine::PostToMainThread([p] { p->Play(); });
        Step();
    }
    // The index of the picture in the player's texture, from its colour (-1 for none).
    static int Shown(const VideoPlayer& p) {
        // Gives -1 also when the player has a texture but Picture() is something else, such as the
        // poster. The test pictures are told apart by colour, so one pixel from the middle is
        // enough.
        auto texture = p.GetTexture();
        if (!texture || p.Picture() != texture) return -1;
        return testsupport::TestClipIndexOf(texture->GetPixel(texture->Width() / 2, texture->Height() / 2));
    }
    // The picture due at a clip time of a 10-pictures-a-second clip, as an index into the colours.
    static int DueAt(double seconds) { return int(std::floor(seconds * 10 + 1e-6)) % 8; }

    std::shared_ptr<Texture> poster = std::make_shared<Texture>(4, 2, "poster");
    UiImage* image = nullptr;
    std::vector<double> ends;
};

TEST_F(VideoPlaybackTest, PicturesShowInOrderAtTheirTimes) {
    auto clip = Clip(); // 20 pictures, 10 a second
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0) << "the length the container gives";
    EXPECT_EQ(clip->Width(), 64);
    auto* p = Player(clip);
    EXPECT_EQ(p->Picture(), poster) << "the poster before the first picture";
    EXPECT_EQ(image->sprite->texture->name, "own");
    PlayInAFrame(p);
    EXPECT_DOUBLE_EQ(p->GetTime(), 0.0) << "time runs from the frame after Play";
    ASSERT_NE(p->GetTexture(), nullptr);
    EXPECT_EQ(image->sprite->texture, p->GetTexture()) << "the image shows the player's texture";
    EXPECT_EQ(Shown(*p), testsupport::TestClipIndexOf(testsupport::TestClipColour(0)));
    // Every frame up to 1.2 s shows the last picture whose time is not after the clock.
    for (int frame = 1; frame <= 72; ++frame) {
        Step();
        SCOPED_TRACE("at " + std::to_string(p->GetTime()) + " s");
        ASSERT_EQ(Shown(*p), DueAt(p->GetTime()));
        // PictureTime is the start of the picture shown, not the clock: at 0.55 s it is 0.5.
        EXPECT_NEAR(p->PictureTime(), std::floor(p->GetTime() * 10 + 1e-6) / 10, 1e-6);
        if (frame == 30) {
            EXPECT_EQ(Shown(*p), 5 % 8) << "0.5 s";
        } else if (frame == 60) {
            EXPECT_EQ(Shown(*p), 10 % 8) << "1 s";
        }
    }
    const auto texture = p->GetTexture();
    // 72 + 60 frames make 2.2 s, past the 2 s clip. The one end event sees the clock at exactly
    // the clip's length, and picture 19 (index 3) stays.
    Step(60);
    EXPECT_EQ(ends, (std::vector<double>{2.0}));
    EXPECT_EQ(p->GetTexture(), texture) << "one texture for all the pictures";
    EXPECT_EQ(Shown(*p), 19 % 8) << "the last picture stays after the end";
    EXPECT_FALSE(p->IsDecoding());
}

// Wraps carry the remainder over instead of restarting at 0. After 60 + 60 + 15 frames the clock
// reads 0.25 s, and the long frame brings it to 2.75 s: two more wraps, 0.75 s left and picture 7
// due.
TEST_F(VideoPlaybackTest, ALoopWrapsToItsFirstPicturesAndRaisesTheEventEachTime) {
    testsupport::TestClip spec;
    spec.frames = 10; // 1 s
    auto* p = Player(Clip(spec), true);
    PlayInAFrame(p);
    Step(60);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(Shown(*p), DueAt(p->GetTime()));
    EXPECT_LT(p->GetTime(), 0.1);
    Step(60);
    EXPECT_EQ(ends.size(), 2u);
    Step(15); // 0.25 s into the third round
    EXPECT_EQ(Shown(*p), 2);
    Step(1, 2.5f); // one long frame wraps twice more
    EXPECT_EQ(ends.size(), 4u);
    EXPECT_EQ(Shown(*p), DueAt(p->GetTime()));
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_TRUE(p->IsDecoding());
}

// Walks one player through its states in order, each step relying on the one before: prepared,
// playing, paused, resumed, moved to a new time, stopped and played again.
TEST_F(VideoPlaybackTest, PrepareDecodesAheadPauseHoldsAndStopGoesBackToThePoster) {
    auto* p = Player(Clip());
    int prepared = 0;
    p->prepareCompleted.Subscribe([&](VideoPlayer&) { ++prepared; });
    p->Prepare();
    EXPECT_TRUE(p->IsDecoding());
    Step();
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(p->Picture(), poster) << "prepared, not yet playing";
    PlayInAFrame(p);
    Step(30);
    const int shown = Shown(*p);
    EXPECT_EQ(shown, 5);
    p->Pause();
    Step(30);
    EXPECT_EQ(Shown(*p), shown);
    EXPECT_NEAR(p->GetTime(), 0.5, 1e-3);
    PlayInAFrame(p);
    // The picture is compared with the player's own clock here, as the wanted point is that both
    // went on together from 0.5 s.
    Step(29);
    EXPECT_EQ(Shown(*p), DueAt(p->GetTime()));
    p->SetTime(1.5);
    // One frame after the jump the clock is at about 1.517 s, still within picture 15, which has
    // index 7.
    Step();
    EXPECT_EQ(Shown(*p), 15 % 8) << "the picture of the new time";
    p->Stop();
    EXPECT_FALSE(p->IsDecoding());
    EXPECT_EQ(p->Picture(), poster);
    // Stop leaves the clip's poster in the image; the "own" picture from before Play does not come
    // back.
    EXPECT_EQ(image->sprite->texture, poster);
    EXPECT_DOUBLE_EQ(p->GetTime(), 0.0);
    PlayInAFrame(p);
    EXPECT_EQ(Shown(*p), 0) << "played again from the start";
}

// The same clip is played twice, first without an audio device and then with one. The second part
// makes a new player, so its stream can only come from a Play made with the device open.
TEST_F(VideoPlaybackTest, TheSoundGoesToAStreamOnlyWithADevice) {
    testsupport::TestClip spec;
    spec.sound = true;
    auto clip = Clip(spec);
    EXPECT_TRUE(clip->HasSound());
    auto* silent = Player(clip);
    silent->Play();
    Step(10);
    EXPECT_EQ(silent->GetAudioStream(), nullptr) << "no device: the sound is not decoded";
    EXPECT_EQ(Shown(*silent), DueAt(silent->GetTime())) << "the picture keeps time without it";
    silent->Stop();

    ASSERT_TRUE(AudioSystem::Init(true)) << "SDL_AUDIODRIVER=dummy should open";
    auto* p = Player(clip);
    p->Play();
    Step(10);
    auto stream = p->GetAudioStream();
    ASSERT_NE(stream, nullptr);
    // The worker writes as the clock goes, a little ahead of it, never the whole clip at once.
    for (int i = 0; i < 500 && stream->WrittenSeconds() <= 0; ++i) SDL_Delay(10);
    EXPECT_GT(stream->WrittenSeconds(), 0.1);
    // Ten frames are about 0.167 s, so the limit is about 0.467 s, well short of the 2 s clip.
    EXPECT_LT(stream->WrittenSeconds(), 10 / 60.0 + 0.3);
    p->Pause();
    EXPECT_EQ(stream->QueuedSeconds(), 0.0) << "a pause is heard at once";
    p->Stop();
}

// Goes through a file on disk and LoadFromFile instead of bytes in memory. Each picture is filled
// with one colour so that Shown can read its index; 30 frames are 0.5 s, which is picture 5.
TEST_F(VideoPlaybackTest, AnMp4ClipPlaysToo) {
    cliptool::ClipSpec spec;
    spec.width = 64;
    spec.height = 36;
    spec.framesPerSecond = 10;
    spec.frames = 10;
    spec.mp4 = true;
    spec.paint = [](int index, cliptool::Picture& picture) {
        auto c = testsupport::TestClipColour(index);
        picture.Fill(c.r, c.g, c.b);
    };
    std::string error;
    ASSERT_TRUE(cliptool::Encode(dataDir / "clip.mp4", spec, &error)) << error;
    auto clip = VideoClip::LoadFromFile((dataDir / "clip.mp4").string());
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->IsReadable()) << clip->Problem();
    auto* p = Player(clip);
    PlayInAFrame(p);
    Step(30);
    EXPECT_EQ(Shown(*p), 5);
}

// Each broken clip logs a line naming its file, shows the poster and ends after the length its
// container claims, or in the frame after Play when it claims none.
TEST_F(VideoPlaybackTest, ClipsThatCannotBeReadShowThePosterAndStillEnd) {
    const auto good = testsupport::TestClipBytes(); // claims 2 s
    std::vector<std::uint8_t> random(20000);
    // A fixed seed gives the same noise on each run.
    std::mt19937 rng(7);
    for (auto& b : random) b = std::uint8_t(rng());
    testsupport::TestClip big;
    // 4100 is just over the 4096 limit that the log line names, and the small height keeps the
    // clip cheap to make.
    big.width = 4100;
    big.height = 16;
    big.frames = 5;
    cliptool::ClipSpec soundOnly;
    soundOnly.framesPerSecond = 10;
    soundOnly.frames = 10;
    soundOnly.sound = [](double, float& l, float& r) { l = r = 0; };
    std::string error;
    // The table below dereferences what is read back from this file, so a failed encode has to end
    // the test here.
    ASSERT_TRUE(cliptool::Encode(dataDir / "sound.webm", soundOnly, &error)) << error;

    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes; // none: the file is missing
        double claimed;                  // when the end comes
        const char* says;
    };
    // The cut clip keeps the first 60 percent of its bytes and still claims the full 2 s. The huge
    // one claims 0.5 s, from 5 pictures at 10 a second.
    const std::vector<Case> cases = {
        {"cut.webm", std::vector<std::uint8_t>(good.begin(), good.begin() + std::ptrdiff_t(good.size() * 6 / 10)), 2.0,
         "claims"},
        {"noise.webm", random, 0, "not a clip"},
        {"photo.webm", testsupport::TinyPng(16, 16), 0, "not a clip"},
        {"gone.webm", {}, 0, "no video file"},
        {"huge.webm", testsupport::TestClipBytes(big), 0.5, "beyond 4096x4096"},
        {"sound.webm", *Files::ReadBytes(dataDir / "sound.webm"), 1.0, "no picture"},
    };
    auto pack = ContentPack::FromFolder("test", dataDir);
    testsupport::WritePng(dataDir, "clips/poster.png", 8, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (!c.bytes.empty()) {
            ASSERT_TRUE(Files::WriteBytesAtomic(dataDir / "clips" / c.file, c.bytes));
        }
        // A fresh capture for each case, so a line logged for an earlier clip cannot satisfy this
        // one.
        LogCapture log;
        auto clip = VideoClip::FromJson("broken", Json{{"video", c.file}, {"poster", "poster.png"}}, pack, "clips");
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->IsReadable());
        EXPECT_TRUE(log.Contains(c.file)) << "the log names the file";
        EXPECT_TRUE(log.Contains(c.says)) << (log.Lines().empty() ? "" : log.Lines().back());
        EXPECT_NEAR(clip->Length(), c.claimed, 0.02);
        auto* p = Player(clip);
        PlayInAFrame(p);
        ASSERT_NE(p->Picture(), nullptr);
        // Height 8 marks the poster written above; the fixture's own poster and the image's first
        // picture are both 2 high.
        EXPECT_EQ(p->Picture()->Height(), 8) << "the poster shows";
        EXPECT_EQ(image->sprite->texture, p->Picture());
        EXPECT_FALSE(p->IsDecoding());
        // The frame in which the end is due: 0.5 s gives 30, so 29 frames pass without an end and
        // the next brings it. The 1e-6 keeps a length a hair over 2 s from giving 121. A length of
        // 0 gives 0, and the single Step below is the frame after Play.
        const int frames = int(std::ceil(clip->Length() * 60 - 1e-6));
        if (frames > 1) {
            Step(frames - 1);
            EXPECT_TRUE(ends.empty()) << "not before the claimed length";
        }
        Step();
        EXPECT_EQ(ends.size(), 1u) << "the end still comes";
        DestroyImmediate(p->GetSceneObject());
    }
}

// With no clip there is no poster either, so the image is left alone, yet code waiting for the end
// event still gets it.
TEST_F(VideoPlaybackTest, APlayerWithoutAClipEndsAtOnce) {
    auto* p = Player(nullptr);
    LogCapture log;
    p->Play();
    EXPECT_TRUE(log.Contains("no clip"));
    Step(2);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_EQ(image->sprite->texture->name, "own") << "the image keeps its own picture";
}

} // namespace
