/*
 * Checks how a source component turns its clip, volume, mute and enable state into voices of the
 * shared audio system. The fixture starts that system without a device for every test, so sound
 * exists only as voices that end as frames are stepped. Sources come from one helper that sets
 * their fields before the object wakes, and the tests then alter fields or call methods, step, and
 * read back playing state and effective volume.
 */
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A silent clip of `seconds` at 1000 frames a second.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    return AudioClip::Create(name, std::vector<std::int16_t>(size_t(seconds * 1000), 0), 1, 1000);
}

// The base fixture is set up before the audio system and torn down before it too, so the base
// teardown still runs with audio available.
class AudioSourceTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        AudioSystem::Init(false);
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        AudioSystem::Shutdown();
    }
    AudioSource* Source(const char* name, std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
        auto* o = SceneObject::Create(name);
        // The object stays inactive while the clip and playOnAwake are set. Activating it last
        // makes the first enable see the final fields, so a playOnAwake source is already playing
        // on return.
        o->SetActive(false);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->playOnAwake = playOnAwake;
        o->SetActive(true);
        return s;
    }
};

TEST_F(AudioSourceTest, OneShotPlaysForItsLengthThenStops) {
    auto* s = Source("sfx", nullptr);
    s->PlayOneShot(Clip("pop", 0.5f), 0.5f);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->EffectiveVolume(), 0.5f);
    // At 60 frames a second 29 frames are 0.483 s, just short of the clip's 0.5 s; the next frame
    // reaches it.
    Step(29);
    EXPECT_TRUE(s->IsPlaying());
    Step();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_FLOAT_EQ(s->EffectiveVolume(), 0.0f);
}

TEST_F(AudioSourceTest, AudioClockIgnoresTimeScaleAndSurvivesEngineReset) {
    // The fixture has already started audio, so this reset comes after it. With scaled time
    // frozen, the 15 frames (0.25 s) can end the clip only if voices run on unscaled time.
    Engine::Reset();
    Time::SetTimeScale(0);
    auto* s = Source("sfx", Clip("pop", 0.25f));
    s->Play();
    Step(15);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, ListenerVolumeZeroMutesEverySourceAndRestores) {
    auto* music = Source("music", Clip("tune", 1));
    music->loop = true;
    music->volume = 0.8f;
    music->Play();
    auto* sfx = Source("sfx", nullptr);
    sfx->volume = 0.5f;
    sfx->PlayOneShot(Clip("ding", 2));

    AudioListener::SetVolume(0);
    EXPECT_FLOAT_EQ(AudioListener::GetVolume(), 0.0f);
    EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0.0f);
    EXPECT_FLOAT_EQ(sfx->EffectiveVolume(), 0.0f);
    EXPECT_TRUE(music->IsPlaying());

    AudioListener::SetVolume(1);
    EXPECT_FLOAT_EQ(music->EffectiveVolume(), 0.8f);
    EXPECT_FLOAT_EQ(sfx->EffectiveVolume(), 0.5f);
    // 90 frames are 1.5 s, past the 1 s tune but within the 2 s one-shot.
    Step(90);
    EXPECT_TRUE(music->IsPlaying()); // a loop outlives its clip's length
}

TEST_F(AudioSourceTest, VolumeAndMuteWrittenToFieldsReachPlayingVoicesWithinTheFrame) {
    auto* s = Source("sfx", Clip("tune", 1));
    s->loop = true;
    s->Play();
    s->PlayOneShot(Clip("ding", 1), 0.5f);
    s->volume = 0.4f;
    Step();
    // The clip's own voice is the one reported, 0.4, and not the one-shot's share of it, 0.5 * 0.4
    // = 0.2.
    EXPECT_FLOAT_EQ(s->EffectiveVolume(), 0.4f);
    s->mute = true;
    Step();
    EXPECT_FLOAT_EQ(s->EffectiveVolume(), 0.0f);
    s->SetMute(false);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying()); // the one-shot stops too
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtEachEnableAndDisablingStops) {
    auto* s = Source("loop", Clip("hum", 1), true);
    s->loop = true;
    EXPECT_TRUE(s->IsPlaying());
    s->PlayOneShot(Clip("ding", 1));
    s->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    s->GetSceneObject()->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());

    auto* quiet = Source("quiet", Clip("hum", 1), false);
    EXPECT_FALSE(quiet->IsPlaying());
    EXPECT_FLOAT_EQ(quiet->ClipLength(), 1.0f);
}

TEST_F(AudioSourceTest, PlayingAnInactiveSourceIsLoggedAndSilent) {
    auto* s = Source("sfx", Clip("pop", 1));
    s->SetEnabled(false);
    LogCapture log;
    s->Play();
    s->PlayOneShot(Clip("ding", 1));
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(log.Contains("sfx"));
    s->SetEnabled(true);
    s->clip = nullptr;
    s->Play(); // no clip: nothing
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsVoices) {
    auto* s = Source("sfx", Clip("tune", 1));
    s->loop = true;
    s->Play();
    // The voice id is taken beforehand because the source can't be asked once destroyed. The clip
    // loops, so the voice can't have ended by running out.
    VoiceId voice = AudioSystem::History().back().voice;
    DestroyImmediate(s->GetSceneObject());
    EXPECT_FALSE(AudioSystem::IsPlaying(voice));
    Step();
}

} // namespace
