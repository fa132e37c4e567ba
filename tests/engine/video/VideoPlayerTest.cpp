/*
 * Checks the player's clock, states and events with clips that have a length and perhaps a poster
 * but no video, then the loading of such clips from JSON. The fixture's Player builds a player
 * that waits for Play and counts its end events in ends. Tests then step frames of kDt, or one
 * long frame, and compare the count and the clock with the clip's length. A Play called between
 * frames has the next Step counted, while one posted into a frame counts from the frame after.
 */
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/content/ContentPack.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoPlayer.h"
#include "support/ContentFiles.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class VideoPlayerTest : public testsupport::HeadlessTest {
protected:
    VideoPlayer* Player(double length, bool looping = false) {
        auto* o = Make("video");
        auto* p = o->AddComponent<VideoPlayer>();
        p->playOnAwake = false;
        p->isLooping = looping;
        p->clip = VideoClip::Create("intro", length, std::make_shared<Texture>(4, 2, "poster"));
        ends = 0;
        // The token is kept so that a test can take this counter off the event again.
        token = p->loopPointReached.Subscribe([this](VideoPlayer&) { ++ends; });
        return p;
    }
    int ends = 0;
    int token = 0;
};

// 3.5 s at 60 frames a second are 210 frames: nothing after 209, the event in the next. The clock
// then stays at the length, and 300 more frames raise nothing.
TEST_F(VideoPlayerTest, EndEventIsRaisedOnceAfterTheClipLength) {
    auto* p = Player(3.5);
    p->Play();
    EXPECT_TRUE(p->IsPlaying());
    Step(209);
    EXPECT_EQ(ends, 0);
    Step();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_DOUBLE_EQ(p->GetTime(), 3.5);
    Step(300);
    EXPECT_EQ(ends, 1);
    ASSERT_NE(p->Poster(), nullptr);
    EXPECT_EQ(p->Poster()->Width(), 4);
}

// The second handler shows that the event itself was raised, so a count of 0 in ends comes from
// the unsubscribing alone.
TEST_F(VideoPlayerTest, UnsubscribedHandlerIsNotCalled) {
    auto* p = Player(1);
    int other = 0;
    p->loopPointReached.Subscribe([&](VideoPlayer&) { ++other; });
    p->loopPointReached.Unsubscribe(token);
    p->Play();
    Step(61);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(other, 1);
}

TEST_F(VideoPlayerTest, LoopingRaisesTheEventAtEachWrap) {
    auto* p = Player(1, true);
    p->Play();
    Step(60);
    EXPECT_EQ(ends, 1);
    Step(60);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(p->IsPlaying());
    // The clock is at a wrap after 120 frames, so 2.5 s more pass two ends and leave 0.5 s.
    Step(1, 2.5f); // one long frame wraps twice
    EXPECT_EQ(ends, 4);
    EXPECT_NEAR(p->GetTime(), 0.5, 1e-4);
}

TEST_F(VideoPlayerTest, TimeIsRealTimeAndStartsWithTheFrameAfterPlay) {
    auto* p = Player(1);
    // With a time scale of 0 the scaled game time stands still, so any progress below has to come
    // from real time.
    Time::SetTimeScale(0);
    p->Play();
    Step();
    EXPECT_NEAR(p->GetTime(), kDt, 1e-6);
    p->Pause();
    Step(10);
    EXPECT_NEAR(p->GetTime(), kDt, 1e-6);
    EXPECT_TRUE(p->IsPaused());
    p->Play();
    // One frame before the pause and 59 after it make the 60 frames of the 1 s clip; the 10 paused
    // frames do not count.
    Step(59);
    EXPECT_EQ(ends, 1);
    Engine::PostToMainThread([p] { p->Play(); }); // played inside a frame: after the end it starts over
    Step();
    EXPECT_DOUBLE_EQ(p->GetTime(), 0.0);
    Step();
    EXPECT_NEAR(p->GetTime(), kDt, 1e-6);
}

// Prepare does not complete within the call, so a handler subscribed just after it would still be
// in time. IsPrepared is already true when the handler runs, and Stop clears it without raising
// the event again.
TEST_F(VideoPlayerTest, PrepareCompletesTheNextFrame) {
    auto* p = Player(1);
    int prepared = 0;
    p->prepareCompleted.Subscribe([&](VideoPlayer& v) {
        ++prepared;
        EXPECT_TRUE(v.IsPrepared());
    });
    p->Prepare();
    EXPECT_FALSE(p->IsPrepared());
    EXPECT_EQ(prepared, 0);
    Step();
    EXPECT_EQ(prepared, 1);
    p->Stop();
    EXPECT_FALSE(p->IsPrepared());
    Step(3);
    EXPECT_EQ(prepared, 1);
}

TEST_F(VideoPlayerTest, HandlersMayUnsubscribeAndDestroyDuringTheEvent) {
    auto* p = Player(0.5, true);
    p->loopPointReached.Subscribe([&](VideoPlayer& v) { v.loopPointReached.Unsubscribe(token); });
    p->loopPointReached.Subscribe([&](VideoPlayer& v) { DestroyImmediate(v.GetSceneObject()); });
    // p dangles once the handler has destroyed the object; the Ref turns false instead and can
    // still be asked.
    Ref<VideoPlayer> ref(p);
    p->Play();
    Step(1, 2.0f); // four wraps due; the player goes at the first
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ref);
}

TEST_F(VideoPlayerTest, PlayOnAwakeAndDisabling) {
    auto* o = Make("video");
    // While the object is inactive the component does not wake, which leaves time to set the clip.
    // Waking with playOnAwake at its default then starts playback.
    o->SetActive(false);
    auto* p = o->AddComponent<VideoPlayer>();
    p->clip = VideoClip::Create("intro", 2, nullptr);
    o->SetActive(true);
    EXPECT_TRUE(p->IsPlaying());
    Step(30);
    // Disabling acts as a stop, not a pause: the clock goes from 0.5 s back to 0.
    p->SetEnabled(false);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_DOUBLE_EQ(p->GetTime(), 0.0);
}

TEST_F(VideoPlayerTest, ClipFromJsonLoadsItsPoster) {
    Texture picture(3, 5);
    auto png = picture.EncodeToPNG();
    ASSERT_TRUE(Files::WriteBytesAtomic(dataDir / "intro.png", png));
    ASSERT_TRUE(Files::WriteTextAtomic(dataDir / "intro.json", R"({"length": 3.5, "poster": "intro.png"})"));
    auto clip = VideoClip::LoadFromFile((dataDir / "intro.json").string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "intro");
    EXPECT_DOUBLE_EQ(clip->Length(), 3.5);
    ASSERT_NE(clip->Poster(), nullptr);
    EXPECT_EQ(clip->Poster()->Height(), 5);

    LogCapture log;
    // Bad values do not lose the clip: a negative length becomes 0 and a missing poster becomes
    // null with a log line. Only a missing clip file gives a null clip.
    auto bare = VideoClip::FromJson("bare", *json::Parse(R"({"length": -2, "poster": "gone.png"})"),
                                    ContentPack::FromFolder("test", dataDir));
    EXPECT_DOUBLE_EQ(bare->Length(), 0.0);
    EXPECT_EQ(bare->Poster(), nullptr);
    EXPECT_TRUE(log.Contains("gone.png"));
    EXPECT_EQ(VideoClip::LoadFromFile((dataDir / "none.json").string()), nullptr);
}

TEST_F(VideoPlayerTest, APosterNameLeavingThePackIsRefusedAndNeverRead) {
    ContentPacks::SetRoot(dataDir / "packs");
    fs::path folder = testsupport::WritePack(dataDir / "packs", "films");
    testsupport::WritePng(folder, "clips/poster.png", 3, 5);
    // This picture exists, and "../../../outside.png" counted from clips leads to it, so a null
    // poster there means the name was refused and not that nothing was found.
    testsupport::WritePng(dataDir, "outside.png", 7, 7);
    ASSERT_TRUE(Files::WriteTextAtomic(folder / "clips" / "good.json", R"({"length": 1, "poster": "poster.png"})"));
    auto pack = ContentPacks::RetrieveNow("films");
    ASSERT_NE(pack, nullptr);
    auto good = pack->LoadAsset<VideoClip>("clips/good.json");
    ASSERT_NE(good, nullptr);
    ASSERT_NE(good->Poster(), nullptr) << "the poster is found beside the clip";
    EXPECT_EQ(good->Poster()->Height(), 5);

    // Absolute paths, parent steps, backslashes and drive letters. "../poster.png" is refused too,
    // although from clips it would only reach the pack's own folder.
    const std::string names[] = {(dataDir / "outside.png").string(), "../../../outside.png", "../poster.png",
                                 "..\\..\\outside.png", "C:/outside.png"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        LogCapture log;
        auto clip = VideoClip::FromJson("bad", Json{{"length", 1}, {"poster", name}}, pack, "clips");
        ASSERT_NE(clip, nullptr) << "the clip itself still loads";
        EXPECT_DOUBLE_EQ(clip->Length(), 1.0);
        EXPECT_EQ(clip->Poster(), nullptr);
        EXPECT_TRUE(log.Contains("refused"));
    }
    ContentPacks::Reset();
}

} // namespace
