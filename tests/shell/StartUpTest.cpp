// The start-up scenes: the intro's end loads build scene 1 unless the expansion file is missing (then the
// native alert asks), and the second video's skip loads the home scene once.
#include "ShellFixture.h"

#include "shell/flow/SkipVideo.h"
#include "shell/flow/SplashScreen.h"

#include "engine/content/SceneManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "support/TestClips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using engine::Json;

// Only the length matters to the tests: the recorded call reports 392 for it.
const std::string kKey(392, 'A');

// Without a component the reference means the object itself, as in Ref("Video/Skip"). With one, as
// in Ref("Intro", "VideoPlayer"), it means that component on the object.
Json Ref(const std::string& path, const std::string& component = {}) {
    Json r = {{"ref", path}};
    if (!component.empty()) r["component"] = component;
    return r;
}

// Sets up a build of three scenes, the intro, the second video and home, and records the name of
// every scene that loads. The tests move time forward and compare the active scene, this record
// and the calls made to the device.
class StartUpTest : public shelltest::ShellTest {
protected:
    // The file of scene 0 is listed but not written here, so a test must write it, mostly through
    // WriteIntro, before loading that scene. The other two scenes are ready.
    void SetUp() override {
        ShellTest::SetUp();
        engine::SceneManager::Reset();
        auto pack = testsupport::WritePack(packsDir, "demo");
        // These clips are only a length without a picture, which is enough for tests that depend
        // on when a clip ends.
        testsupport::WriteJson(pack, "videos/intro.json", Json{{"length", 0.5}});
        testsupport::WriteJson(pack, "videos/second.json", Json{{"length", 10}});
        testsupport::WriteJson(pack, "scenes/home.json", Json{{"objects", Json::array({{{"name", "HomeThing"}}})}});
        testsupport::WriteJson(pack, "scenes/second.json", SecondScene());
        engine::SceneManager::SetBuildList({{0, "IntroVideo", "demo", "scenes/intro.json"},
                                            {1, "SplashScreenWithVideo", "demo", "scenes/second.json"},
                                            {2, "HomeScreen", "demo", "scenes/home.json"}});
        // The listener holds a pointer to this fixture, and its id is kept so that TearDown can
        // remove it before anything else is reset.
        loadedListener = engine::SceneManager::OnSceneLoaded([this](engine::Scene* s) { loaded.push_back(s->Name()); });
    }
    void TearDown() override {
        engine::SceneManager::RemoveSceneLoaded(loadedListener);
        engine::Engine::Reset();
        engine::SceneManager::Reset();
        ShellTest::TearDown();
    }

    // The first scene: a looping intro of half a second, the splash with the given settings, a loading screen.
    void WriteIntro(bool onlyAPK) {
        // The clip does not start by itself, and the splash is given a reference to it. It loops,
        // so its end comes round every half second, and the tests of the missing file count on
        // that.
        Json intro = {{"name", "Intro"},
                      {"components", Json::array({{{"type", "VideoPlayer"},
                                                   {"fields", {{"clip", "videos/intro.json"}, {"isLooping", true},
                                                               {"playOnAwake", false}}}}})}};
        Json loading = {{"name", "Loading"}, {"components", Json::array({{{"type", "SceneTransition"}}})}};
        Json splash = {{"name", "Splash"},
                       {"components", Json::array({{{"type", "SplashScreen"},
                                                    {"fields", {{"vp", Ref("Intro", "VideoPlayer")},
                                                                {"loadingTransition", Ref("Loading", "SceneTransition")},
                                                                {"onlyAPK", onlyAPK},
                                                                {"publicKey", kKey}}}}})}};
        // Replaces the file of an earlier call, so one test can run several settings, each
        // followed by a new load of scene 0.
        testsupport::WriteJson(packsDir / "demo", "scenes/intro.json", Json{{"objects", Json::array({intro, loading, splash})}});
    }
    // The player and the skip behaviour sit on the same object, with the button and the panel as
    // its children. The panel starts inactive, so a test can tell that the skip showed it.
    static Json SecondScene() {
        Json video = {{"name", "Video"},
                      {"components", Json::array({{{"type", "VideoPlayer"}, {"fields", {{"clip", "videos/second.json"}}}},
                                                  {{"type", "SkipVideo"},
                                                   {"fields", {{"vp", Ref("Video", "VideoPlayer")}, {"skipBtn", Ref("Video/Skip")},
                                                               {"loadingPanel", Ref("Video/LoadingPanel")}}}}})},
                      {"children", Json::array({{{"name", "Skip"}}, {{"name", "LoadingPanel"}, {"active", false}}})}};
        return {{"objects", Json::array({video})}};
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene()->Name(); }
    // Returns copies of the matching calls in the order they were made, so the size of the result
    // tells how often a call happened.
    static std::vector<engine::Device::Call> Calls(const std::string& service, const std::string& call) {
        std::vector<engine::Device::Call> found;
        for (const auto& c : engine::Device::Calls())
            if (c.service == service && c.call == call) found.push_back(c);
        return found;
    }

    std::vector<std::string> loaded;
    int loadedListener = 0;
};

// Covers the three ways past the check for the file. The clip lasts 0.5 s: at 0.3 s the intro is
// still active, and at 0.8 s the second scene has taken over.
TEST_F(StartUpTest, TheIntrosEndLoadsTheSecondVideoWhenNothingIsMissing) {
    struct Case {
        const char* what;
        bool onlyAPK, available, present;
    };
    // In the first case the downloader is available and reports the file as not present, yet the
    // game goes on because onlyAPK is set.
    for (const Case& c : {Case{"a build with everything in its package, whatever the downloader says", true, true, false},
                          Case{"a device without a downloader", false, false, false},
                          Case{"a downloader with the file present", false, true, true}}) {
        SCOPED_TRACE(c.what);
        // Each case starts from a reset device, so the calls counted below belong to that case
        // alone.
        engine::Device::Reset();
        engine::Device::Settings().expansion = {c.available, c.present, false};
        WriteIntro(c.onlyAPK);
        engine::SceneManager::LoadScene(0);
        StepSeconds(0.3f);
        EXPECT_EQ(Active(), "IntroVideo") << "the clip is still playing";
        auto* splash = engine::World::FindObjectOfType<SplashScreen>();
        ASSERT_NE(splash, nullptr);
        EXPECT_FALSE(splash->loadingTransition->GetSceneObject()->ActiveSelf()) << "the first scene's loading screen is hidden";
        StepSeconds(0.5f);
        EXPECT_EQ(Active(), "SplashScreenWithVideo");
        EXPECT_EQ(engine::World::Find("Splash"), nullptr) << "the splash goes once the second scene is in";
        EXPECT_TRUE(Calls("alerts", "show").empty());
        // Only a downloader the build needs gets the key.
        const auto keys = Calls("expansion", "publicKey");
        // Only the third case has a downloader and onlyAPK off, so it expects one key and the
        // other two expect none.
        ASSERT_EQ(keys.size(), c.available && !c.onlyAPK ? 1u : 0u);
        if (!keys.empty()) EXPECT_EQ(keys[0].args["length"], 392);
    }
}

// The clip ends at 0.5 s and again at 1 s. The checks at 0.7 s and 1.2 s fall just after these two
// ends: the first brings the question, the second the next scene.
TEST_F(StartUpTest, AMissingFileAsksAndDownloadWaitsForALaterEndOfTheClip) {
    engine::Device::Settings().expansion = {true, false, true};
    // The prepared answer is an index into the alert's labels: 0 is "Download" and 1 is "Exit".
    engine::Device::Settings().alerts = {0};
    WriteIntro(false);
    engine::SceneManager::LoadScene(0);
    StepSeconds(0.7f);
    const auto alerts = Calls("alerts", "show");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].args, (Json{{"title", "Mopo World"},
                                    {"message", "Need to download missing data files."},
                                    {"labels", {"Download", "Exit"}}}));
    EXPECT_EQ(Calls("expansion", "fetch").size(), 1u) << "\"Download\" asks the downloader";
    EXPECT_EQ(Active(), "IntroVideo") << "the game waits in the first scene";
    StepSeconds(0.5f);
    EXPECT_EQ(Active(), "SplashScreenWithVideo") << "the next end of the looping clip finds the file";
    EXPECT_EQ(Calls("alerts", "show").size(), 1u);
    EXPECT_FALSE(engine::Engine::QuitRequested());
}

// No answer is prepared, so the alert stays open. Each further end of the clip finds the file
// still missing and must not add a second alert.
TEST_F(StartUpTest, AnOpenQuestionIsNotAskedAgainAtTheNextEndsOfTheClip) {
    engine::Device::Settings().expansion = {true, false, false};
    WriteIntro(false);
    engine::SceneManager::LoadScene(0);
    StepSeconds(2); // four ends of the looping clip, no answer
    EXPECT_EQ(Calls("alerts", "show").size(), 1u);
    EXPECT_EQ(Active(), "IntroVideo");
}

TEST_F(StartUpTest, ExitQuitsAfterTheFrameAndNeverLoadsOn) {
    engine::Device::Settings().expansion = {true, false, true};
    // Chooses the second label, "Exit".
    engine::Device::Settings().alerts = {1};
    WriteIntro(false);
    engine::SceneManager::LoadScene(0);
    StepSeconds(0.7f);
    EXPECT_TRUE(engine::Engine::QuitRequested());
    EXPECT_TRUE(Calls("expansion", "fetch").empty());
    EXPECT_EQ(Active(), "IntroVideo");
    // Looks through every scene loaded so far, so a second scene that came and went would be
    // noticed as well.
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "SplashScreenWithVideo"), 0);
}

// Uses a clip with real pictures, since the decoding can only be seen to stop if it was running.
TEST_F(StartUpTest, TheSkipPressedTwiceStopsTheClipAndLoadsTheHomeSceneOnceBehindTheLoadingPanel) {
    testsupport::TestClip clip;
    clip.frames = 100; // 10 s
    testsupport::WriteTestClip(packsDir / "demo", "videos/second.webm", clip);
    // Replaces the length-only clip before scene 1 loads. The video's name is relative to this
    // file's folder, so "second.webm" is the file just written under videos.
    testsupport::WriteJson(packsDir / "demo", "videos/second.json", Json{{"video", "second.webm"}});
    engine::SceneManager::LoadScene(1);
    Step(3);
    auto* skip = engine::World::FindObjectOfType<SkipVideo>();
    ASSERT_NE(skip, nullptr);
    ASSERT_TRUE(skip->vp->IsDecoding()) << "the second clip plays for real";
    EXPECT_EQ(skip->vp->Picture(), skip->vp->GetTexture());
    engine::SceneObject* panel = skip->loadingPanel.Get();
    // Both presses come in the same frame, before the load can finish, and the second must not
    // start another. The checks up to the panel's also run before the next frame, so they show
    // what the press does at once.
    skip->NextLevel();
    skip->NextLevel();
    EXPECT_FALSE(skip->skipBtn->ActiveSelf()) << "the skip button goes as the load begins";
    EXPECT_FALSE(skip->vp->IsPlaying());
    EXPECT_FALSE(skip->vp->IsDecoding()) << "the skip stops the decoding at once";
    EXPECT_TRUE(panel->ActiveSelf()) << "the load is still running after its first test";
    StepSeconds(0.5f);
    EXPECT_EQ(Active(), "HomeScreen");
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "HomeScreen"), 1);
}

// Nobody presses skip here. The clip is shortened from 10 s to 0.4 s, so its own end falls within
// the second that is run, and home must again be loaded exactly once.
TEST_F(StartUpTest, TheSecondClipsEndLeadsHomeToo) {
    testsupport::WriteJson(packsDir / "demo", "videos/second.json", Json{{"length", 0.4}});
    engine::SceneManager::LoadScene(1);
    StepSeconds(1);
    EXPECT_EQ(Active(), "HomeScreen");
    EXPECT_EQ(std::count(loaded.begin(), loaded.end(), "HomeScreen"), 1);
}

// This splash has no clip and goes by its delay of 0.5 s alone: at 0.4 s the first scene is still
// active, and at 0.7 s the second one is.
TEST_F(StartUpTest, TheLegacySplashWaitsItsDelayThenLoadsTheSecondScene) {
    Json legacy = {{"name", "Legacy"},
                   {"components", Json::array({{{"type", "SplashScreenLegacy"}, {"fields", {{"loadingDelay", 0.5}}}}})}};
    // Takes the place of WriteIntro, as this scene needs only the one object.
    testsupport::WriteJson(packsDir / "demo", "scenes/intro.json", Json{{"objects", Json::array({legacy})}});
    engine::SceneManager::LoadScene(0);
    StepSeconds(0.4f);
    EXPECT_EQ(Active(), "IntroVideo");
    StepSeconds(0.3f);
    EXPECT_EQ(Active(), "SplashScreenWithVideo");
}

} // namespace
