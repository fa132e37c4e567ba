// The feedback form from the built-in template, posting to a local server as the feedback host.
#include "DialogsFixture.h"

#include "plugin/ui/Feedback.h"

#include "support/TestHttpServer.h"

#include "engine/ui/UiButton.h"
#include "engine/ui/UiInputField.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using OvraPlugin::UI::Feedback;

class FeedbackTest : public plugintest::DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // An empty path gives the server's bare base address, to which the form's own path is
        // appended.
        engine::Device::Settings().hosts.feedback = server.Url("");
        engine::DeviceFacts& f = engine::Device::Settings().facts;
        // These eight values reappear, in this order, in the report that
        // AValidFormPostsOnceWithTheDeviceReportThenCloses compares word for word.
        f = engine::DeviceFacts{"Isles", "Pixel 9", "Handheld", "Android 15", 8192, "ARM64", "Adreno 750", 2048};
    }
    // Null means that no form came up, which NoNetworkNoForm expects; the other tests assert
    // against it before using the pointer.
    Feedback* Show() {
        UI().ShowFeedbackDialog();
        Step();
        return engine::World::FindObjectOfType<Feedback>();
    }
    // Waits, with frames that let real time pass, until the form is gone or about five seconds went by.
    void WaitForClose(engine::Ref<Feedback> form) {
        // The Ref turns false once the form is destroyed, where a raw pointer would dangle. 500
        // rounds of 10 ms make the five seconds. Running out of time is not reported here, so
        // callers check their own Ref afterwards.
        for (int i = 0; i < 500 && form; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    testsupport::TestHttpServer server;
};

TEST_F(FeedbackTest, AnEmptyMessageOrAddressSendsNothingAndKeepsTheButton) {
    server.Serve("/droid/zd_feedback.php", {200, "ok"});
    Feedback* form = Show();
    ASSERT_NE(form, nullptr);
    struct Case {
        const char* message;
        const char* mail;
    };
    for (const Case& c : {Case{"", "parent@example.org"}, Case{"Lovely game", ""}, Case{"", ""}}) {
        form->feedback->SetText(c.message);
        form->email->SetText(c.mail);
        Tap(At(form->GetSceneObject(), "Panel/Send"));
        EXPECT_TRUE(form->send->interactable) << c.message << "/" << c.mail;
    }
    // A post or a close begun by the last tap would not show at once, so frames run on before the
    // server and the scene are checked.
    StepSeconds(0.5f);
    EXPECT_TRUE(server.Posts().empty());
    EXPECT_EQ(engine::World::FindObjectOfType<Feedback>(), form);
}

TEST_F(FeedbackTest, AValidFormPostsOnceWithTheDeviceReportThenCloses) {
    // The 100 ms delay keeps the request open, and so the form alive, while the disabled button is
    // checked and Send is called again.
    server.Serve("/droid/zd_feedback.php", {200, "ok", std::chrono::milliseconds(100)});
    Feedback* form = Show();
    ASSERT_NE(form, nullptr);
    engine::Ref<Feedback> ref = form;
    form->feedback->SetText("The bus will not move");
    form->email->SetText("parent@example.org");
    Tap(At(form->GetSceneObject(), "Panel/Send"));
    EXPECT_FALSE(form->send->interactable);
    // Calling Send directly goes round the disabled button; the single post counted below shows
    // that the form itself refuses a second send.
    form->Send();
    WaitForClose(ref);
    EXPECT_FALSE(ref);
    auto posts = server.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/droid/zd_feedback.php");
    ASSERT_EQ(posts[0].fields.size(), 2u);
    EXPECT_EQ(posts[0].fields[0].first, "message");
    EXPECT_EQ(posts[0].fields[0].second,
              "The bus will not move\n\n\nApp Name - Isles\nDevice Model - Pixel 9\nDevice Type - Handheld"
              "\nOperating System - Android 15\nSystem Memory Size - 8192 MB\nProcessor Type - ARM64"
              "\nGraphics Device Name - Adreno 750\nGraphics Memory Size - 2048 MB");
    EXPECT_EQ(posts[0].fields[1], (std::pair<std::string, std::string>{"mail", "parent@example.org"}));
    // What the user typed must not reach the log, neither address nor message.
    EXPECT_FALSE(Logged("parent@example.org"));
    EXPECT_FALSE(Logged("The bus will not move"));
}

TEST_F(FeedbackTest, AFailedPostClosesTheFormToo) {
    // A 500 answer ends like a 200: the form closes, and the one post counted below shows no
    // retry.
    server.Serve("/droid/zd_feedback.php", {500, "down"});
    Feedback* form = Show();
    ASSERT_NE(form, nullptr);
    engine::Ref<Feedback> ref = form;
    form->feedback->SetText("Hello");
    form->email->SetText("parent@example.org");
    form->Send();
    WaitForClose(ref);
    EXPECT_FALSE(ref);
    EXPECT_EQ(server.Posts().size(), 1u);
}

TEST_F(FeedbackTest, NoNetworkNoForm) {
    engine::Device::Settings().network = false;
    EXPECT_EQ(Show(), nullptr);
}

} // namespace
