// The bridge to the native side: the alert callback's label table, answers handed to the main thread,
// the web view's redirect question answered where it is asked, and the handles made once.
#include "DialogsFixture.h"

#include "plugin/native/DialogCallback.h"
#include "plugin/native/WebViewCallback.h"
#include "plugin/native/WebViewUI.h"

#include "engine/ui/Canvas.h"

#include "engine/services/NativeDialogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

using OvraPlugin::UI::DialogCallback;

class BridgeTest : public plugintest::DialogsTest {};

TEST_F(BridgeTest, TheTappedLabelBecomesItsButtonIndexOnTheMainThreadAtTheNextFrame) {
    // The table holds the title, the message and then the buttons, so a button's index is its
    // place less 2: "Yes" at 2 gives 0 and "Cancel" at 3 gives 1. The title at 0 gives -2, and a
    // label not found counts as -1, giving -3. Handlers must expect negative numbers.
    const std::vector<std::string> strings{"Mopo", "msg", "Yes", "Cancel"};
    struct Case {
        std::string label;
        int index;
    };
    for (const Case& c : {Case{"Cancel", 1}, Case{"Yes", 0}, Case{"Mopo", -2}, Case{"Nope", -3}}) {
        std::vector<std::pair<int, std::thread::id>> got;
        auto callback = std::make_shared<DialogCallback>(strings, [&](int index) { got.emplace_back(index, std::this_thread::get_id()); });
        // Joining makes sure the tap has been reported, so an empty list afterwards means the
        // answer is waiting for the frame, not still on its way.
        std::thread([&] { callback->onButtonTapped(c.label); }).join();
        EXPECT_TRUE(got.empty()) << c.label << ": before the next frame";
        Step();
        ASSERT_EQ(got.size(), 1u) << c.label;
        EXPECT_EQ(got[0].first, c.index) << c.label;
        EXPECT_EQ(got[0].second, std::this_thread::get_id()) << c.label;
    }
    EXPECT_TRUE(Logged("Button tapped: Cancel"));
}

TEST_F(BridgeTest, ATextHandlerGetsTheLabelAndAnIntHandlerWithoutButtonsGetsNothing) {
    std::vector<std::string> labels;
    auto text = std::make_shared<DialogCallback>([&](const std::string& label) { labels.push_back(label); });
    text->onButtonTapped("Agree");
    int calls = 0;
    // With an empty table the handler is not called at all, whereas an unknown label in a filled
    // table still brings -3.
    auto empty = std::make_shared<DialogCallback>(std::vector<std::string>{}, [&](int) { ++calls; });
    empty->onButtonTapped("Yes");
    Step();
    EXPECT_EQ(labels, std::vector<std::string>{"Agree"});
    EXPECT_EQ(calls, 0);
}

TEST_F(BridgeTest, AnAlertsAnswerFromTheNativeSideReachesTheHandlerAsTheButtonsIndex) {
    // The prepared answers are used in order: the first alert is answered with 1, its "Cancel",
    // the second with 0, its "Yes".
    engine::Device::Settings().alerts = {1, 0};
    std::vector<int> answers;
    UI().showDialog("Mopo", "Do you want to reset this room?", {"Yes", "Cancel"}, [&](int i) { answers.push_back(i); });
    UI().showDialog("Mopo", "Do you want to exit?", {"Yes"}, [&](int i) { answers.push_back(i); });
    Step(3);
    EXPECT_EQ(answers, (std::vector<int>{1, 0}));
    // Two alerts: the class looked up once and its instance asked for once.
    EXPECT_EQ(CallsOf("nativePlugin", "findClass"), 1);
    EXPECT_EQ(CallsOf("nativePlugin", "callStatic"), 1);
    EXPECT_EQ(CallsOf("nativePlugin", "setStatic"), 1);
    // The web view keeps a copy of its own.
    manager->WebView->closeWebView();
    // These counts include the alerts' own lookup, so 2 means the web view added exactly one, even
    // though the alerts had already found theirs.
    EXPECT_EQ(CallsOf("nativePlugin", "findClass"), 2);
    EXPECT_EQ(CallsOf("nativePlugin", "callStatic"), 2);
}

TEST_F(BridgeTest, AnAlertWithoutButtonsIsLoggedAndNotShown) {
    bool called = false;
    // The alert is turned down before it reaches the native side, and the handler is never told. A
    // caller that waits for an answer here would get none.
    UI().showDialog("Mopo", "msg", {}, [&](int) { called = true; });
    Step(3);
    EXPECT_TRUE(Logged("Alert requires at least 1 button"));
    EXPECT_EQ(CallsOf("alerts", "show"), 0);
    EXPECT_EQ(CallsOf("nativePlugin", "showDialog"), 0);
    EXPECT_FALSE(called);
}

TEST_F(BridgeTest, TheRedirectIsAnsweredAtOnceOnTheAskingThreadAndNoAnswerLoadsNothing) {
    const auto main = std::this_thread::get_id();
    std::optional<std::thread::id> askedOn;
    // The loading side needs the returned link before it can go on, so this handler cannot be
    // queued like a button's answer. It runs on the asking thread, not the main one, and whatever
    // it touches has to allow for that.
    manager->WebView->loadWebView("https://example.org/survey", [&](const std::string& link) -> std::optional<std::string> {
        askedOn = std::this_thread::get_id();
        return link + "?from=game";
    }, {});
    Step(2);
    ASSERT_TRUE(askedOn.has_value());
    EXPECT_NE(*askedOn, main);
    EXPECT_EQ(engine::NativeDialogs::WebViewPage(), "https://example.org/survey?from=game");
    EXPECT_TRUE(Logged("Redirecting to https://example.org/survey"));

    manager->WebView->loadWebView("https://example.org/back", [](const std::string&) -> std::optional<std::string> {
        return std::nullopt;
    }, {});
    Step(2);
    EXPECT_EQ(engine::NativeDialogs::WebViewPage(), "");
    // Showing is separate from loading: the panel can be displayed and closed although the last
    // page was turned down.
    manager->WebView->displayWebView();
    EXPECT_TRUE(engine::NativeDialogs::WebViewShown());
    manager->WebView->closeWebView();
    EXPECT_FALSE(engine::NativeDialogs::WebViewShown());
}

TEST_F(BridgeTest, TheWebViewIsLoadedWithPixelShiftZeroAndTheBrowsersCloseReportIsQueued) {
    manager->WebView->loadWebView("https://example.org/a", [](const std::string& l) { return std::optional<std::string>(l); }, {});
    // The lookup below falls back to -1, so a call that leaves pixelShift out fails the check and
    // is not taken for 0.
    bool sawLoad = false;
    for (const auto& c : engine::Device::Calls())
        if (c.service == "nativePlugin" && c.call == "loadWebView") sawLoad = c.args.value("pixelShift", -1) == 0;
    EXPECT_TRUE(sawLoad);

    std::vector<std::pair<int, std::thread::id>> closed;
    // Closing does not call back from within the call: the list is still empty on the next line,
    // and the result 1 comes on the main thread once frames have passed.
    manager->WebView->webView.closeWebView([&](int result) { closed.emplace_back(result, std::this_thread::get_id()); });
    EXPECT_TRUE(closed.empty());
    Step(3);
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_EQ(closed[0].first, 1);
    EXPECT_EQ(closed[0].second, std::this_thread::get_id());
}

TEST_F(BridgeTest, TheStandByWebPanelOpensAndItsCloseButtonClosesItWithAReport) {
    Make("Canvas")->AddComponent<engine::Canvas>();
    auto* ui = Make("WebViewUI")->AddComponent<OvraPlugin::WebView::WebViewUI>();
    // The panel is there as soon as the component is added, but hidden. Opening it makes no
    // report; the event is raised on closing.
    ASSERT_TRUE(ui->webPanel);
    EXPECT_FALSE(ui->webPanel->ActiveSelf());
    ui->CreateButtonStrip();
    // The button has to exist before the tap below, which goes through closeButton.
    ui->CreateCloseButton();
    std::vector<bool> reports;
    ui->webViewClosed.AddListener([&](bool closed) { reports.push_back(closed); });
    ui->OpenWebView();
    Step();
    EXPECT_TRUE(ui->webPanel->ActiveSelf());
    EXPECT_TRUE(reports.empty());
    Tap(ui->closeButton->GetSceneObject());
    Step();
    EXPECT_FALSE(ui->webPanel->ActiveSelf());
    EXPECT_EQ(reports, std::vector<bool>{true});
}

} // namespace
