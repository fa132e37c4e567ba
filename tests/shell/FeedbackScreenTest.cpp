// The demo's feedback screen with its scene-creator vote, posting to a local server as the maker's hosts.
#include "ShellFixture.h"

#include "shell/screens/FeedbackForm.h"
#include "shell/flow/ScreenManager.h"
#include "shell/screens/VoteForSceneCreator.h"

#include "support/TestHttpServer.h"

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/TextRenderer.h"
#include "engine/services/Device.h"
#include "engine/services/WebRequest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputField.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Opens the real feedback screen from the built demo content, but sends its posts to a server
// inside the test process and collects log lines in memory, so a test can compare what was sent
// with what was logged.
class FeedbackScreenTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::ContentPacks::SetRoot(std::filesystem::path(ISLES_BINARY_DIR) / "content" / "packs");
        engine::Resources::SetRoot(std::filesystem::path(ISLES_BINARY_DIR) / "content" / "resources");
        // Starts from the stored preferences instead of values an earlier test may have left in
        // memory.
        engine::Preferences::Reload();
        StartLoader({"demo"});
        manager = engine::Resources::Load<ScreenManager>("data/screens.json");
        ASSERT_NE(manager, nullptr);
        manager->Init(Make("Canvas")->AddComponent<engine::Canvas>());
        engine::DeviceSettings& device = engine::Device::Settings();
        // Both hosts lead to the local server, so the feedback post and the vote stay on this
        // machine. The screens add their own paths, which is why the URL is asked for with an
        // empty one.
        device.hosts.feedback = server.Url("");
        device.hosts.web = server.Url("");
        device.appVersion = "2.3";
        // Fixed facts make the report text the same on every machine, so a test can compare it
        // word for word.
        device.facts = engine::DeviceFacts{"Isles", "Pixel 9", "Handheld", "Android 15", 8192, "ARM64", "Adreno 750", 2048};
        // Lines may be logged from a thread other than the test's, hence the lock. The lambda
        // holds this fixture's address and must be taken out again before the fixture dies.
        engine::Log::SetSink([this](engine::LogLevel, const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines.push_back(line);
        });
    }
    void TearDown() override {
        // The sink goes first, so nothing logged during the rest of the tear-down reaches
        // logLines. Requests are cancelled next, while the server they talk to still exists.
        engine::Log::SetSink(nullptr);
        engine::WebRequest::CancelAll();
        // Lets go of this reference to the screen manager before the base fixture tears down, not
        // later when the members are destroyed.
        manager.reset();
        ShellTest::TearDown();
        engine::TextRenderer::Shutdown();
    }
    // Loads the form, makes it current and runs one frame. If the loaded screen is not a
    // FeedbackForm the cast gives null, so callers assert the result before using it.
    FeedbackForm* Open() {
        auto* form = dynamic_cast<FeedbackForm*>(ScreenManager::LoadScreen("Feedback"));
        ScreenManager::SetScreen(form);
        Step();
        return form;
    }
    VoteForSceneCreator* Vote(FeedbackForm* form) { return form->GetComponentInChildren<VoteForSceneCreator>(true); }
    // The path is followed from the screen's own transform. An unknown path gives null, which Tap
    // reports as a failure.
    static engine::SceneObject* At(engine::Component* screen, std::string_view path) {
        engine::Transform* t = screen->GetTransform()->Find(path);
        return t ? t->GetSceneObject() : nullptr;
    }
    // Clicks the middle of the element's screen rectangle, so the tests survive layout changes: x
    // = 100 and width = 60 give 130. A failed ASSERT leaves only this helper, and the calling test
    // goes on to its next line.
    void Tap(engine::SceneObject* element) {
        ASSERT_NE(element, nullptr);
        engine::Rect r = element->GetComponent<engine::RectTransform>()->GetScreenRect();
        engine::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
        engine::Input::InjectPointerDown(0, centre);
        engine::Input::InjectPointerUp(0, centre);
        Step();
    }
    // Frames that let real time pass, until done holds or about five seconds went by.
    void WaitUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            Step();
            // The answers come from a real server, so stepping frames alone is not enough: real
            // time has to pass as well. Running out of rounds is not reported here, which is why
            // callers check their condition again.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Looks for the text anywhere within a line. It takes logMutex itself, so it must not be
    // called by code that already holds it.
    bool Logged(const std::string& part) {
        std::lock_guard lock(logMutex);
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    testsupport::TestHttpServer server;
    std::shared_ptr<ScreenManager> manager;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

TEST_F(FeedbackScreenTest, SendPostsTheMessageWithEveryDeviceLineAndClosesAtOnce) {
    // The answer is held back for 100 ms, so the check right after the tap sees the screen closed
    // while the post is still unanswered.
    server.Serve("/droid/zd_feedback.php", {200, "ok", std::chrono::milliseconds(100)});
    // The report starts with three line breaks because it is appended to the typed message. With
    // an empty message the posted text begins with those breaks.
    const std::string report = "\n\n\nApp Name - Isles\nApp version - 2.3\nDevice Model - Pixel 9\nDevice Type - Handheld"
                               "\nOperating System - Android 15\nSystem Memory Size - 8192 MB\nProcessor Type - ARM64"
                               "\nGraphics Device Name - Adreno 750\nGraphics Memory Size - 2048 MB";
    for (const char* message : {"", "The boat will not float"}) {
        // Otherwise the completion line of the first round would end the second round's wait at
        // once.
        logLines.clear();
        FeedbackForm* form = Open();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(manager->CurrentScreen(), form);
        form->feedback->SetText(message);
        // Comparing with the count before the tap shows that one tap makes exactly one post.
        size_t before = server.Posts().size();
        Tap(At(form, "Panel/Send"));
        EXPECT_EQ(manager->CurrentScreen(), nullptr) << "closed before the answer";
        WaitUntil([&] { return Logged("Form upload complete!"); });
        EXPECT_TRUE(Logged("Form upload complete!")) << message;
        auto posts = server.Posts();
        ASSERT_EQ(posts.size(), before + 1) << message;
        EXPECT_EQ(posts.back().path, "/droid/zd_feedback.php");
        EXPECT_EQ(posts.back().fields, (Fields{{"message", message + report}}));
        // The empty message is left out because an empty string is found in every line.
        if (*message) EXPECT_FALSE(Logged(message)) << "what was typed is never logged";
    }
}

TEST_F(FeedbackScreenTest, AFailedPostIsOnlyLogged) {
    server.Serve("/droid/zd_feedback.php", {500, "broken"});
    struct Case {
        const char* host;
        const char* what;
    };
    // The host text is only a switch: any non-empty value selects the local server's URL, and an
    // empty one leaves the feedback host unset.
    for (const Case& c : {Case{"server", "an error answer"}, Case{"", "no feedback host"}}) {
        logLines.clear();
        engine::Device::Settings().hosts.feedback = *c.host ? server.Url("") : "";
        // An unrelated preference serves as a marker: a failed post must leave it at 7.
        engine::Preferences::SetInt("kept", 7);
        FeedbackForm* form = Open();
        ASSERT_NE(form, nullptr);
        form->Send();
        EXPECT_EQ(manager->CurrentScreen(), nullptr) << c.what;
        // The server's answer comes on its own time; without a host the failure is logged at once.
        if (*c.host) WaitUntil([&] { return Logged("HTTP 500"); });
        else WaitUntil([&] { std::lock_guard lock(logMutex); return !logLines.empty(); });
        EXPECT_FALSE(Logged("Form upload complete!")) << c.what;
        EXPECT_FALSE(logLines.empty()) << c.what << ": the failure is logged";
        EXPECT_EQ(engine::Preferences::GetInt("kept"), 7) << c.what;
    }
    // The list covers both rounds: one post from the round answered with 500, none from the round
    // without a host.
    EXPECT_EQ(server.Posts().size(), 1u) << "nothing is retried, and no host means no post";
}

TEST_F(FeedbackScreenTest, TheBackKeyAndTheBackButtonCloseTheScreenWithoutPosting) {
    for (bool button : {false, true}) {
        FeedbackForm* form = Open();
        ASSERT_NE(form, nullptr);
        if (button) Tap(At(form, "Panel/Back"));
        else EXPECT_TRUE(ScreenManager::OnBack());
        EXPECT_EQ(manager->CurrentScreen(), nullptr) << button;
    }
    // Gives a post that should not exist some frames to show up before the list is checked.
    StepSeconds(0.2f);
    EXPECT_TRUE(server.Posts().empty());
}

TEST_F(FeedbackScreenTest, AVoteOnRecordHidesTheVoteButtonAsThePanelIsMade) {
    for (int voted : {0, 1}) {
        // The preference is set before LoadScreen because the button's visibility is decided while
        // the panel is made. It is checked below before the form has even become the current
        // screen.
        engine::Preferences::SetInt(VoteForSceneCreator::VOTED, voted);
        auto* form = dynamic_cast<FeedbackForm*>(ScreenManager::LoadScreen("Feedback"));
        ASSERT_NE(form, nullptr);
        VoteForSceneCreator* vote = Vote(form);
        ASSERT_NE(vote, nullptr);
        EXPECT_EQ(vote->voteBtn->ActiveSelf(), voted == 0) << voted;
        ScreenManager::SetScreen(form);
        Step(2);
        EXPECT_TRUE(vote->videoPlayer->IsPlaying()) << voted << ": the preview plays while the panel shows";
        EXPECT_EQ(vote->videoPlayer->Picture(), vote->videoPlayer->GetTexture()) << "its clip's pictures, not the poster";
        // Stopping first clears the state left by the running preview, so whatever IsPrepared says
        // afterwards comes from checkVoted: true with 0 stored, false with 1.
        vote->videoPlayer->Stop();
        vote->checkVoted();
        Step();
        EXPECT_EQ(vote->videoPlayer->IsPrepared(), voted == 0) << voted << ": the preview is readied only for a vote";
        ScreenManager::SetScreen(nullptr);
        Step();
    }
}

TEST_F(FeedbackScreenTest, AVotePostsItsTwoFieldsAndIsRecordedWhateverTheOutcome) {
    struct Case {
        testsupport::TestHttpServer::Route route;
        const char* what;
    };
    // The third route sets drop, its last member, so that client gets no answer at all, whatever
    // status the route names.
    for (const Case& c : {Case{{200, "thanks"}, "accepted"}, Case{{500, "broken"}, "an error answer"},
                          Case{{200, "", {}, true}, "a dropped connection"}}) {
        server.Serve("/moreapps-survey/app-survey.php", c.route);
        // The deletion is saved too. Otherwise the Reload further down could read back the 1
        // stored by the previous round and pass without a new vote.
        engine::Preferences::DeleteKey(VoteForSceneCreator::VOTED);
        engine::Preferences::Save();
        FeedbackForm* form = Open();
        ASSERT_NE(form, nullptr);
        VoteForSceneCreator* vote = Vote(form);
        size_t before = server.Posts().size();
        Tap(At(form, "Panel/Vote/VoteButtons/Yes"));
        WaitUntil([] { return engine::Preferences::GetInt(VoteForSceneCreator::VOTED) == 1; });
        EXPECT_TRUE(vote->voteBtn->ActiveSelf()) << c.what << ": the button stays until the panel is made again";
        // Throws away the values in memory, so the 1 read next must have been written to storage.
        engine::Preferences::Reload();
        EXPECT_EQ(engine::Preferences::GetInt(VoteForSceneCreator::VOTED), 1) << c.what << ": stored and saved";
        auto posts = server.Posts();
        // For the dropped connection only the recorded vote is checked, not what the server noted
        // of the request.
        if (!c.route.drop) {
            ASSERT_EQ(posts.size(), before + 1) << c.what;
            EXPECT_EQ(posts.back().path, "/moreapps-survey/app-survey.php");
            EXPECT_EQ(posts.back().fields, (Fields{{"app_name", "mopo_gp"}, {"scene_creator_yes", "1"}})) << c.what;
        }
        ScreenManager::SetScreen(nullptr);
        Step();
    }
}

TEST_F(FeedbackScreenTest, TheSurveyFilterActsOnlyOnTheSurveyHostsBackAndVoted) {
    const std::string survey = server.Url("/moreapps-survey");
    struct Case {
        std::string url;
        // When followed is true RedirectURL must return the URL unchanged, otherwise it must
        // return no value. The records flag says whether a vote is stored.
        bool followed;
        bool records;
    };
    // On the survey host "back" in the path or query closes the page, and "voted" in the query
    // also records the vote. So /done?back=1&voted=1 is not followed and stores 1, while /back is
    // not followed and stores nothing.
    const Case cases[] = {
        {survey + "/app-survey.php?page=2", true, false},
        {survey + "/back", false, false},
        {survey + "/done?back=1&voted=1", false, true},
        {survey + "/back#voted", false, false},             // a fragment is not the page's answer
        {"https://other.example/feedback", true, false},    // "back" on another host is followed
        {"https://feedback.example/voted", true, false},    // so is a host name holding the words
        {"https://other.example/back?voted=1", true, false},
    };
    for (const Case& c : cases) {
        engine::Preferences::DeleteKey(VoteForSceneCreator::VOTED);
        FeedbackForm* form = Open();
        ASSERT_NE(form, nullptr);
        VoteForSceneCreator* vote = Vote(form);
        std::optional<std::string> answer;
        // The web view asks on a thread of its own; the game's part waits for the main thread.
        std::thread([&] { answer = vote->RedirectURL(c.url); }).join();
        EXPECT_EQ(answer.has_value(), c.followed) << c.url;
        if (c.followed) EXPECT_EQ(*answer, c.url);
        EXPECT_FALSE(engine::Preferences::HasKey(VoteForSceneCreator::VOTED)) << c.url << ": nothing before the main thread";
        EXPECT_TRUE(vote->voteBtn->ActiveSelf()) << c.url;
        // This one frame must carry out the part left to the main thread: storing the vote and
        // checking the button again.
        Step();
        EXPECT_EQ(engine::Preferences::GetInt(VoteForSceneCreator::VOTED), c.records ? 1 : 0) << c.url;
        EXPECT_EQ(vote->voteBtn->ActiveSelf(), !c.records) << c.url << ": checked again after a close";
        ScreenManager::SetScreen(nullptr);
        Step();
    }
}

} // namespace
