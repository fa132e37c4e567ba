/*
 * Checks how sounds are found, muted and played, using real WAV files in a temporary resources
 * folder and a temporary content pack. A key is first resolved to a clip, which the manager
 * caches, and PlayOneShot then plays only keys that have been resolved. What was heard is read
 * back from the audio system's history, so no sound device is listened to. The clip finder is
 * static and the pack and resource roots are shared, so the fixture resets them after each test.
 * The remaining tests cover the volume fades and sounds described in scene content.
 */
#include "core/sound/AudioObject.h"
#include "core/sound/FadeAudioSource.h"
#include "core/sound/FadeOutSound.h"
#include "core/sound/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFile.h"
#include "engine/scene/SceneObject.h"
#include "support/ContentFiles.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

#include <fstream>

using engine::AudioSystem;
using testing::ElementsAre;

namespace {

// A short silent WAV file (0.5 s) at folder/relative.
void WriteClip(const std::filesystem::path& folder, const std::string& relative) {
    // One channel of 22050 samples at 44100 per second makes the half second.
    auto clip = engine::AudioClip::Create("clip", std::vector<std::int16_t>(22050, 0), 1, 44100);
    std::vector<std::uint8_t> bytes = clip->EncodeWav();
    std::filesystem::path path = folder / relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before anything lists or loads it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// An object that describes its sound in the editor.
class TapSoundHolder : public engine::Behaviour {
    ENGINE_COMPONENT(TapSoundHolder, engine::Behaviour)
public:
    AudioObject tap;
};
// Registering the field is what lets scene content fill it by the name "tap".
ENGINE_REGISTER(TapSoundHolder, ENGINE_FIELD(tap))

class SoundManagerTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        AudioSystem::Init(false);
        engine::ContentPacks::Reset();
        engine::ContentPacks::SetRoot(dataDir / "packs");
        engine::Resources::SetRoot(dataDir / "resources");
        WriteClip(dataDir / "resources", "pick up.wav");
        // Two entries of different types: "groundHit" is a sound whose file is called "ground",
        // and "release" is a prefab, there to show that a name in the catalogue alone does not
        // make a sound.
        testsupport::WritePack(dataDir / "packs", "sounds",
                               {{{"name", "groundHit"}, {"guid", "s1"}, {"path", "audio/ground.wav"}, {"type", "audio"}},
                                {{"name", "release"}, {"guid", "s2"}, {"path", "prefabs/release.json"}, {"type", "prefab"}}});
        WriteClip(dataDir / "packs" / "sounds", "audio/ground.wav");
        testsupport::WriteText(dataDir / "packs" / "sounds", "prefabs/release.json", "{}");
        // The pack can be retrieved only when its listing and files are on disk, and the tests
        // need its sounds from the start.
        ASSERT_TRUE(engine::ContentPacks::RetrieveNow("sounds"));

        engine::SceneObject* audioSystem = Make("AudioSystem");
        // Added before the manager's Init, which looks for an audio source and logs when there is
        // none.
        source = audioSystem->AddComponent<engine::AudioSource>();
        sounds = audioSystem->AddComponent<SoundManager>();
        Step(); // a frame time for the routines to step by
        sounds->Init();
    }
    void TearDown() override {
        // A test's finder may capture its local variables by reference, so it must not stay set
        // once the test is over.
        SoundManager::SetClipFinder(nullptr);
        engine::ContentPacks::Reset();
        engine::Resources::Reset();
        HeadlessTest::TearDown();
        AudioSystem::Init(false);
    }
    std::vector<std::pair<std::string, float>> Played() const {
        std::vector<std::pair<std::string, float>> played;
        // The history names the clip, not the key it was asked for by: "groundHit" appears here as
        // "ground".
        for (const auto& r : AudioSystem::History()) played.emplace_back(r.clip, r.volume);
        return played;
    }

    engine::AudioSource* source = nullptr;
    SoundManager* sounds = nullptr;
};

TEST_F(SoundManagerTest, KeysFallBackToTheirDefaults) {
    struct Case {
        const char* id;
        const char* defaultID;
        const char* key;
    };
    // The cases in turn: the key itself, its default, neither found and so an empty key, an empty
    // key with a good default, and a prefab that is refused.
    for (Case c : {Case{"groundHit", "pick up", "groundHit"}, Case{"missing", "pick up", "pick up"},
                   Case{"missing", "gone", ""}, Case{"", "groundHit", "groundHit"},
                   Case{"release", "", ""}}) // a catalogued template of that name is no sound
        EXPECT_EQ(sounds->GetAudioKey(c.id, c.defaultID), c.key) << c.id << " / " << c.defaultID;

    EXPECT_EQ(sounds->GetAudioClip("missing", "groundHit"), sounds->GetAudioClip("groundHit"));
    EXPECT_EQ(sounds->GetAudioClip("missing", "gone"), nullptr);
}

TEST_F(SoundManagerTest, FoundClipsAreCachedAndMissingOnesLookedUpAgain) {
    auto hit = sounds->GetAudioClip("groundHit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(sounds->GetAudioClip("missing"), nullptr);
    // Only a hit is stored. A miss leaves no entry, so a sound that becomes available later can
    // still be found.
    EXPECT_EQ(sounds->Sounds.count("groundHit"), 1u);
    EXPECT_EQ(sounds->Sounds.count("missing"), 0u);

    // A finder that knows nothing: cached keys still answer; "missing" is asked for again.
    int asked = 0;
    SoundManager::SetClipFinder([&](const std::string&) {
        ++asked;
        return std::shared_ptr<engine::AudioClip>();
    });
    EXPECT_EQ(sounds->GetAudioClip("groundHit"), hit);
    sounds->GetAudioClip("missing");
    sounds->GetAudioClip("missing");
    // Two requests for the missing key make two calls; the cached "groundHit" made none.
    EXPECT_EQ(asked, 2);

    // A new scene's Init empties the cache.
    sounds->Init();
    EXPECT_TRUE(sounds->Sounds.empty());
    // The clip was cached a moment ago, so the null shows that the finder was asked again after
    // Init.
    EXPECT_EQ(sounds->GetAudioClip("groundHit"), nullptr);
}

// Built-in sounds come from a listing of the resources folder made once, not from a file look-up per key.
TEST_F(SoundManagerTest, ResourceSoundsComeFromAListingMadeOncePerFolder) {
    WriteClip(dataDir / "resources", "sfx/tap.wav");
    // Only the last extension is removed, so this sound's key is "sfx/notes.txt".
    WriteClip(dataDir / "resources", "sfx/notes.txt.wav");
    testsupport::WriteText(dataDir / "resources", "sfx/readme.txt", "not a sound");
    // These files were written after SetUp and are still found, so the listing is made at the
    // first look-up that needs it and not at Init.
    EXPECT_NE(sounds->GetAudioClip("sfx/tap"), nullptr);
    EXPECT_NE(sounds->GetAudioClip("sfx/notes.txt"), nullptr);
    EXPECT_EQ(sounds->GetAudioClip("sfx/readme"), nullptr);
    EXPECT_EQ(sounds->GetAudioClip("tap"), nullptr) << "keys are paths inside the folder";

    WriteClip(dataDir / "resources", "late.wav");
    EXPECT_EQ(sounds->GetAudioClip("late"), nullptr) << "written after the listing";
    // The same folder is set again; setting the root is what drops the old listing, even when the
    // path has not changed.
    engine::Resources::SetRoot(dataDir / "resources");
    EXPECT_NE(sounds->GetAudioClip("late"), nullptr) << "a new resources folder is listed again";
}

TEST_F(SoundManagerTest, EffectsAreMutedForTheFirstSecondsOfAScene) {
    // Resolves the key first, so the silence that follows can come only from the muting and not
    // from an unknown key.
    ASSERT_EQ(sounds->GetAudioKey("pick up", ""), "pick up");
    EXPECT_TRUE(sounds->audioDisabled);
    EXPECT_EQ(source->volume, 0);
    sounds->PlayOneShot("pick up", 1);
    // Still muted after 2.4 seconds and open after 2.4 + 0.2 = 2.6, so the end of the muting lies
    // between the two.
    StepSeconds(2.4f);
    sounds->PlayOneShot("pick up", 1);
    EXPECT_TRUE(Played().empty()); // dropped, not delayed

    StepSeconds(0.2f);
    EXPECT_FALSE(sounds->audioDisabled);
    EXPECT_EQ(source->volume, 1);
    sounds->PlayOneShot("pick up", 1);
    EXPECT_THAT(Played(), ElementsAre(std::pair<std::string, float>{"pick up", 1}));
}

TEST_F(SoundManagerTest, OnlyResolvedKeysSoundAndEachPlaySetsTheVolume) {
    // Waits until the muting at the start of a scene is over, otherwise each play would be dropped
    // for that reason.
    StepSeconds(3);
    sounds->PlayOneShot("groundHit", 1); // exists in the pack, but nothing resolved it here
    sounds->PlayOneShot("", 1);
    sounds->PlayOneShot(std::shared_ptr<engine::AudioClip>(), 1);
    EXPECT_TRUE(Played().empty());

    // The returned key is not needed; resolving it puts the clip in the cache, and from here on
    // the same key sounds.
    sounds->GetAudioKey("groundHit", "pick up");
    sounds->PlayOneShot("groundHit", 0.5f);
    EXPECT_TRUE(sounds->IsPlaying());
    sounds->PlayOneShot("groundHit", 1);
    EXPECT_THAT(Played(), ElementsAre(std::pair<std::string, float>{"ground", 0.5f},
                                      std::pair<std::string, float>{"ground", 1}));
    // One clip at a time: the second play stopped the first.
    EXPECT_FALSE(AudioSystem::IsPlaying(AudioSystem::History()[0].voice));

    sounds->Stop();
    EXPECT_FALSE(sounds->IsPlaying());
    sounds->SFXSounds(false);
    EXPECT_EQ(source->volume, 0);
}

TEST_F(SoundManagerTest, WithoutAnAudioSourceItStaysSilent) {
    engine::LogCapture log;
    auto* bare = Make("Bare")->AddComponent<SoundManager>();
    bare->Init();
    EXPECT_TRUE(log.Contains("no audio source"));
    // Past the muting time, and the clip itself can be found, so the missing source is the only
    // reason left for the silence.
    StepSeconds(3);
    bare->PlayOneShot(bare->GetAudioClip("pick up"), 1);
    EXPECT_FALSE(bare->IsPlaying());
    EXPECT_TRUE(Played().empty());
}

TEST_F(SoundManagerTest, StartFadeRampsFromAFifthToTheTarget) {
    source->SetVolume(1);
    source->StartRoutine(FadeAudioSource::StartFade(source, 0.5f, 1));
    // The fade starts at 0.2 and has 0.8 to go in half a second. One frame of 1/60 s adds about
    // 0.027, giving 0.227 here and 0.253 after the next frame.
    EXPECT_NEAR(source->volume, 0.2f + 0.8f * (1 / 60.0f) / 0.5f, 1e-5); // the first step at once
    Step();
    EXPECT_NEAR(source->volume, 0.2f + 0.8f * (2 / 60.0f) / 0.5f, 1e-5);
    StepSeconds(0.5f);
    EXPECT_EQ(source->volume, 1);

    source->SetVolume(0.7f);
    // With no duration the fade does nothing: the volume stays at 0.7 and neither drops to a fifth
    // nor jumps to the target.
    source->StartRoutine(FadeAudioSource::StartFade(source, 0, 1));
    EXPECT_EQ(source->volume, 0.7f);
}

TEST_F(SoundManagerTest, FadeOutSoundBringsItsSourceInOverASecond) {
    engine::SceneObject* music = Make("music");
    auto* own = music->AddComponent<engine::AudioSource>();
    auto* fade = music->AddComponent<FadeOutSound>();
    // Nothing starts the fade by hand: one frame is enough for the component to find the source on
    // its own object and turn it down.
    Step();
    EXPECT_EQ(fade->audioSource.Get(), own);
    // A rise from 0.2 to 1 over a second gains about 0.013 a frame, so after the first frames it
    // is still well below 0.25.
    EXPECT_LT(own->volume, 0.25f);
    StepSeconds(1.05f);
    EXPECT_EQ(own->volume, 1);
}

TEST_F(SoundManagerTest, AudioObjectsComeFromContentWithVolumeOneByDefault) {
    // The content gives "Key" and "loop" but no volume, so the 1 checked below is the default kept
    // by the object and not a value that was read.
    engine::Json scene = {{"objects",
                           {{{"name", "bell"},
                             {"components", {{{"type", "TapSoundHolder"},
                                              {"fields", {{"tap", {{"Key", "ding"}, {"loop", true}}}}}}}}}}}};
    auto roots = engine::SceneFile::Instantiate(scene, nullptr, "bell.json", engine::World::ActiveScene());
    ASSERT_EQ(roots.size(), 1u);
    const AudioObject& tap = roots[0]->GetComponent<TapSoundHolder>()->tap;
    EXPECT_EQ(tap.Key, "ding");
    EXPECT_TRUE(tap.Loop());
    EXPECT_EQ(tap.volume, 1);
}

} // namespace
