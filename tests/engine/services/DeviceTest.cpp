/*
 * Runs the engine's device-facing services against the settings held by Device, and checks both
 * what the caller gets back and what is recorded. A test changes the settings, directly or through
 * Device::Apply, calls a service such as Adverts or UrlOpener, and then reads the answer, the log
 * or the newest matching entry among the recorded calls. Answers that come by callback need frames
 * to arrive, so those tests step between the call and the check. Settings and records are reached
 * through static functions, so the order of statements within a test matters.
 */
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/services/Adverts.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/Device.h"
#include "engine/services/ExpansionFile.h"
#include "engine/services/NativeDialogs.h"
#include "engine/services/UrlOpener.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

#include <sstream>
#include <thread>

using namespace engine;
using testing::ElementsAre;

namespace {

// Adds a lookup in the recorded calls to the headless fixture, and the id of the thread the test
// runs on, for callbacks to compare themselves with.
class DeviceTest : public testsupport::HeadlessTest {
protected:
    // The last recorded call of a service and call name.
    Device::Call Last(const std::string& service, const std::string& call) {
        // Held in one local value, so that both ends of the loop below belong to the same
        // container.
        auto calls = Device::Calls();
        // Goes from the newest entry backwards, so when a call was made several times the first
        // match is the latest one.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->service == service && it->call == call) return *it;
        // A function that returns a value can't use the ASSERT macros. ADD_FAILURE marks the test
        // as failed and lets it run on, so the caller's own checks then see the empty Call.
        ADD_FAILURE() << "no " << service << "." << call << " recorded";
        return {};
    }
    const std::thread::id mainThread = std::this_thread::get_id();
};

} // namespace

TEST_F(DeviceTest, ASettingsFileSetsEveryStandIn) {
    std::string error;
    // ASSERT, because every check below reads what this call stores. The parse result is
    // dereferenced directly, so the text has to be valid JSON.
    ASSERT_TRUE(Device::Apply(*json::Parse(R"({
        "network": false,
        "hosts": {"content": "https://content.test", "feedback": "https://feedback.test"},
        "expansion": {"available": true, "present": false, "fetch": true},
        "adverts": {"ready": false, "outcome": "skipped"},
        "analyticsStatus": "updateRequired",
        "alerts": [1, 0],
        "webView": {"navigations": ["https://web.test/back"]},
        "openUrls": false,
        "language": "French",
        "appVersion": "2.3",
        "device": {"model": "Tablet 7", "type": "Handheld", "systemMemoryMB": 2048}
    })"), error)) << error;
    EXPECT_FALSE(Device::IsNetworkReachable());
    EXPECT_EQ(Device::Host("content"), "https://content.test");
    // The settings above name only content and feedback. Asking for a host they leave out still
    // gets an answer.
    EXPECT_EQ(Device::Host("store"), "");
    EXPECT_TRUE(ExpansionFile::IsAvailable());
    // The text "updateRequired" in the file becomes a value of the enum.
    EXPECT_EQ(Device::Settings().analyticsStatus, AnalyticsStatus::UpdateRequired);
    EXPECT_FALSE(Device::Settings().adverts.ready);
    // The outcome "skipped" is kept as watched = false, the same flag the advert test further down
    // sets by hand.
    EXPECT_FALSE(Device::Settings().adverts.watched);
    EXPECT_THAT(Device::Settings().alerts, ElementsAre(1, 0));
    EXPECT_THAT(Device::Settings().webViewNavigations, ElementsAre("https://web.test/back"));
    EXPECT_EQ(Device::Language(), "French");
    EXPECT_EQ(Device::AppVersion(), "2.3");
    DeviceFacts facts = Device::Facts();
    EXPECT_EQ(facts.model, "Tablet 7");
    EXPECT_EQ(facts.type, "Handheld");
    EXPECT_EQ(facts.systemMemoryMB, 2048);
    EXPECT_EQ(facts.productName, "Isles") << "keys left out keep the system's facts";
}

TEST_F(DeviceTest, ABadSettingsFileIsRefusedWithItsKeyAndChangesNothing) {
    // Each text must make Apply fail with an error that contains the fragment beside it. A nested
    // key is reported with its path, so a wrong cdn inside hosts shows up as hosts.cdn. The quotes
    // around a key belong to the fragment, which keeps a longer key from matching by accident.
    struct Case {
        const char* text;
        const char* named;
    } cases[] = {
        {"[1, 2]", "one JSON object"},
        {R"({"netwrok": true})", "\"netwrok\""},
        {R"({"network": "yes"})", "\"network\""},
        {R"({"hosts": {"cdn": "https://x"}})", "\"hosts.cdn\""},
        {R"({"adverts": {"outcome": "maybe"}})", "\"adverts.outcome\""},
        {R"({"analyticsStatus": 3})", "\"analyticsStatus\""},
        {R"({"alerts": [0, "Yes"]})", "\"alerts\""},
        {R"({"device": {"systemMemoryMB": -5}})", "\"device.systemMemoryMB\""},
        {R"({"language": "German", "expansion": {"present": 1}})", "\"expansion.present\""},
    };
    // Noted before the loop because of the last case, which pairs a valid language with a bad
    // expansion.present. If Apply stored keys as it read them, the language would be German
    // afterwards.
    const std::string language = Device::Settings().language;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Device::Apply(*json::Parse(c.text), error)) << c.text;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.text << ": " << error;
    }
    EXPECT_EQ(Device::Settings().language, language) << "a refused file changes nothing";

    std::string error;
    auto file = dataDir / "device.json";
    // The text breaks off in the middle of a word, so here the parse fails. The second Load is
    // given a path at which this test wrote no file.
    Files::WriteTextAtomic(file, "{\"network\": tru");
    EXPECT_FALSE(Device::Load(file, error));
    EXPECT_FALSE(Device::Load(dataDir / "missing.json", error));
}

TEST_F(DeviceTest, DefaultsKeepEverythingOnTheMachine) {
    EXPECT_TRUE(Device::IsNetworkReachable());
    for (const char* host : {"content", "feedback", "web", "store"}) EXPECT_EQ(Device::Host(host), "") << host;
    EXPECT_FALSE(ExpansionFile::IsAvailable());
    EXPECT_FALSE(Device::Settings().openUrls);
    // Language, operating system and processor can differ from one machine to the next, so the
    // test only asks that they are filled in.
    EXPECT_FALSE(Device::Language().empty());
    DeviceFacts facts = Device::Facts();
    EXPECT_EQ(facts.type, "Desktop");
    EXPECT_FALSE(facts.operatingSystem.empty());
    EXPECT_FALSE(facts.processor.empty());
    // The loop over the hosts ends with "store", so the newest host record carries that name. A
    // lookup is recorded even when no address is set for the host.
    EXPECT_EQ(Last("network", "host").args["name"], "store");
}

TEST_F(DeviceTest, TheExpansionFileAnswersAsSet) {
    // The last two flags say whether MainFilePath() has a value before and after Fetch(). A fetch
    // makes a difference in one row only: {true, false, true} goes from no path to a path. With
    // fetch off the missing file stays missing, and with available off there is no path even
    // though present is true.
    struct Case {
        bool available, present, fetch;
        bool pathBefore, pathAfterFetch;
    } cases[] = {
        {false, true, true, false, false},
        {true, true, false, true, true},
        {true, false, false, false, false},
        {true, false, true, false, true},
    };
    for (const auto& c : cases) {
        // Each row starts from a reset device, so a file fetched in one row can't turn up in the
        // next. The reset comes before the assignment so that the row's own settings are the ones
        // in force.
        Device::Reset();
        // Filled by position, so the values must keep the order available, present, fetch.
        Device::Settings().expansion = {c.available, c.present, c.fetch};
        EXPECT_EQ(ExpansionFile::IsAvailable(), c.available);
        ExpansionFile::SetPublicKey(std::string(392, 'A'));
        EXPECT_EQ(ExpansionFile::MainFilePath().has_value(), c.pathBefore);
        ExpansionFile::Fetch();
        EXPECT_EQ(ExpansionFile::MainFilePath().has_value(), c.pathAfterFetch);
    }
    // The key is recorded by its length, here the 392 characters passed in. Both records come from
    // the last row, whose fetch succeeds, so another row at the end could change the answer
    // checked below.
    EXPECT_EQ(Last("expansion", "publicKey").args["length"], 392);
    EXPECT_EQ(Last("expansion", "fetch").answer, true);
}

TEST_F(DeviceTest, AnAdvertAtOnePlacementEndsWhileAnotherKeepsItsState) {
    std::vector<std::string> reports;
    // Both reports write to one list. The checks on it therefore also show that a finished advert
    // gives one of the two reports and not both, and in which order they came.
    Adverts::SetRewardedCompletedReport([&](const std::string&, const std::string& placement) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        reports.push_back("completed " + placement);
    });
    Adverts::SetRewardedSkippedReport([&](const std::string&, const std::string& placement) { reports.push_back("skipped " + placement); });

    EXPECT_FALSE(Adverts::Show(AdvertKind::Rewarded, "Character")) << "nothing loaded yet";
    Adverts::Load(AdvertKind::Rewarded, Adverts::DefaultPlacement());
    Adverts::Load(AdvertKind::Rewarded, "Character");
    EXPECT_TRUE(Adverts::IsReady(AdvertKind::Rewarded, "Character"));
    EXPECT_FALSE(Adverts::IsReady(AdvertKind::Interstitial, "Character")) << "each kind loads on its own";

    ASSERT_TRUE(Adverts::Show(AdvertKind::Rewarded, "Character"));
    EXPECT_FALSE(Adverts::IsReady(AdvertKind::Rewarded, "Character")) << "a shown advert is used up";
    Step();
    EXPECT_TRUE(reports.empty()) << "the report comes a little later";
    // One frame was too short for the report and 0.6 seconds are enough, so the delay lies
    // somewhere between the two.
    StepSeconds(0.6f);
    EXPECT_THAT(reports, ElementsAre("completed Character"));
    EXPECT_TRUE(Adverts::IsReady(AdvertKind::Rewarded, Adverts::DefaultPlacement())) << "the other placement keeps its advert";

    // The default placement's advert was loaded while watched was still true, yet it ends as
    // skipped. The outcome is not fixed at the time of loading.
    Device::Settings().adverts.watched = false;
    ASSERT_TRUE(Adverts::Show(AdvertKind::Rewarded, Adverts::DefaultPlacement()));
    StepSeconds(0.6f);
    EXPECT_THAT(reports, ElementsAre("completed Character", "skipped Default"));
    // Default is listed first although the failed Show at the start had already named Character.
    EXPECT_THAT(Adverts::Placements(), ElementsAre("Default", "Character"));

    // Character's earlier advert was used up by its Show, so if it were ready now, that could only
    // come from this Load.
    Device::Settings().adverts.ready = false;
    Adverts::Load(AdvertKind::Rewarded, "Character");
    EXPECT_FALSE(Adverts::IsReady(AdvertKind::Rewarded, "Character"));
    // The newest show is the one at the default placement. The loads and readiness checks made
    // since are not recorded as shows.
    EXPECT_EQ(Last("adverts", "show").answer, "skipped");
}

TEST_F(DeviceTest, TheAnalyticsStartUpCheckAnswersAsSetOnALaterFrame) {
    // Two different statuses prove that the answer follows the setting and isn't a fixed value.
    for (AnalyticsStatus status : {AnalyticsStatus::Available, AnalyticsStatus::Missing}) {
        Device::Settings().analyticsStatus = status;
        // An empty optional tells "no answer yet" apart from every real status. It is declared
        // inside the loop so that the second pass starts without the first one's answer.
        std::optional<AnalyticsStatus> answer;
        AnalyticsService::CheckDependencies([&](AnalyticsStatus s) { answer = s; });
        EXPECT_FALSE(answer.has_value());
        Step();
        EXPECT_EQ(answer, status);
    }
    // The record holds the status as text, and the newest one belongs to the second pass.
    EXPECT_EQ(Last("analytics", "checkDependencies").answer, "missing");
}

TEST_F(DeviceTest, AlertAnswersComeBackAsLabelsFromAnotherThreadAndReachTheMainThread) {
    // Each number is the index of the button to tap, counted from 0, and the alerts use them up in
    // order. 1 picks Cancel from Yes and Cancel, 0 picks Download from Download and Exit, and 7
    // goes to an alert with a single button.
    Device::Settings().alerts = {1, 0, 7};
    // What the plug-in's bridge does with an answer: hand it to the main thread.
    std::vector<std::string> answers;
    // Noted in the bridge itself, because after the hand-over the thread that gave the answer can
    // no longer be seen.
    std::vector<bool> onOtherThread;
    auto bridge = [&](const std::string& label) {
        onOtherThread.push_back(std::this_thread::get_id() != mainThread);
        // The label is copied into the posted work, since the bridge's reference need not outlive
        // the call while the work runs in a later frame. The list of answers is captured by
        // reference and outlives the steps below.
        Engine::PostToMainThread([&, label] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answers.push_back(label);
        });
    };
    NativeDialogs::ShowAlert({"Mopo", "Do you want to reset this room?", "Yes", "Cancel"}, bridge);
    NativeDialogs::ShowAlert({"Mopo World", "Need to download missing data files.", "Download", "Exit"}, bridge);
    EXPECT_TRUE(answers.empty());
    Step();
    EXPECT_TRUE(answers.empty()) << "the bridge's work runs on the frame after the tap";
    Step();
    EXPECT_THAT(answers, ElementsAre("Cancel", "Download"));
    EXPECT_THAT(onOtherThread, ElementsAre(true, true));

    // Opened only now, so the messages looked for below come from the three alerts that follow.
    LogCapture log;
    NativeDialogs::ShowAlert({"Mopo", "Out of range", "Yes"}, bridge);   // answer 7: no such button
    NativeDialogs::ShowAlert({"Mopo", "No answer left", "Yes"}, bridge); // headless: stays open
    NativeDialogs::ShowAlert({"Mopo", "No buttons"}, bridge);
    // Three frames are more than the two an answer needed above, so a late answer would show in
    // the count.
    Step(3);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_TRUE(log.Contains("no button 7"));
    EXPECT_TRUE(log.Contains("stays open"));
    EXPECT_TRUE(log.Contains("at least one button"));
    // An alert without buttons is recorded too, with an empty list of labels.
    EXPECT_EQ(Last("alerts", "show").args["labels"], Json::array());
    // The newest tap is still the one on Download, because none of the three alerts after it had a
    // button tapped.
    EXPECT_EQ(Last("alerts", "tapped").answer, "Download");
}

TEST_F(DeviceTest, TheWebViewAsksTheRedirectFunctionOnAnotherThreadBeforeEachNavigation) {
    // The last address must stay unreached: the one before it contains "back", at which the
    // redirect function closes the view.
    Device::Settings().webViewNavigations = {"https://web.test/page2", "https://web.test/back?voted", "https://web.test/never"};
    std::vector<std::string> asked;
    bool allOnOtherThreads = true;
    // The survey's redirect filter: follows links unless they say "back", which closes the view.
    auto redirect = [&](const std::string& link) -> std::optional<std::string> {
        asked.push_back(link);
        // Once one call comes on the main thread the flag stays false, whatever the later calls
        // do.
        allOnOtherThreads = allOnOtherThreads && std::this_thread::get_id() != mainThread;
        // Returning the link lets the navigation go on, and an empty optional stops it.
        if (link.find("back") == std::string::npos) return link;
        // Called from within the redirect function, so closing has to work from a thread other
        // than the main one.
        NativeDialogs::CloseWebView();
        return std::nullopt;
    };
    NativeDialogs::LoadWebView("https://web.test/survey", redirect);
    NativeDialogs::DisplayWebView();
    EXPECT_TRUE(NativeDialogs::WebViewShown());
    // Being shown and having a page are separate states: the view is up at once, and the page
    // follows with a frame.
    EXPECT_EQ(NativeDialogs::WebViewPage(), "");
    // The view moves on by one address a frame, first the survey, then page2, then the link that
    // closes it.
    Step();
    EXPECT_EQ(NativeDialogs::WebViewPage(), "https://web.test/survey");
    Step();
    EXPECT_EQ(NativeDialogs::WebViewPage(), "https://web.test/page2");
    Step(3);
    EXPECT_FALSE(NativeDialogs::WebViewShown());
    EXPECT_EQ(NativeDialogs::WebViewPage(), "");
    // The page given to LoadWebView is put to the redirect function as well, not just the
    // navigations after it.
    EXPECT_THAT(asked, ElementsAre("https://web.test/survey", "https://web.test/page2", "https://web.test/back?voted"));
    EXPECT_TRUE(allOnOtherThreads);
    // The redirect that returned nothing is recorded as a JSON null.
    EXPECT_EQ(Last("webView", "redirect").answer, nullptr);

    NativeDialogs::SendEmail("typed words", "Hello", "parent@example.org");
    auto email = Last("email", "send");
    EXPECT_EQ(email.args["to"], "parent@example.org");
    // "typed words" has 11 characters. The record keeps that length in place of the text, and the
    // next check searches all the arguments to prove the text isn't there.
    EXPECT_EQ(email.args["bodyLength"], 11);
    EXPECT_EQ(json::Dump(email.args).find("typed"), std::string::npos);
}

TEST_F(DeviceTest, TheOpenerTakesOnlySafeLinksAndRecordsThem) {
    // Accepted are https, market and mailto with an address behind it, and plain http only to this
    // machine, by name or by number. A space or a line break spoils an https link that would
    // otherwise pass.
    struct Case {
        const char* url;
        bool taken;
    } cases[] = {
        {"https://store.test/details?id=com.ovra.mopo.glimmer&referrer=utm_source%3DSkytown", true},
        {"market://details?id=com.ovra.mopo.glimmer", true},
        {"mailto:parent@example.org", true},
        {"http://127.0.0.1:8080/page", true},
        {"http://localhost/page", true},
        {"http://example.com/page", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},
        {"https://store.test/a b", false},
        {"https://store.test/\n--evil", false},
        {"mailto:", false},
        {"", false},
    };
    LogCapture log;
    for (const auto& c : cases) {
        EXPECT_EQ(UrlOpener::Open(c.url), c.taken) << c.url;
        // An accepted link is answered with "recorded" because openUrls is off by default, so
        // nothing is really opened. Refused links are recorded as well, so Last finds an entry for
        // each row.
        EXPECT_EQ(Last("openUrl", "open").answer, c.taken ? "recorded" : "refused") << c.url;
    }
    EXPECT_TRUE(log.Contains("refused file:///etc/passwd"));
}

TEST_F(DeviceTest, CallsAreAppendedToTheDeviceLogAsJsonLines) {
    // The file log is on for two calls only, which is why two lines are expected.
    Device::SetLogToFile(true);
    Device::IsNetworkReachable();
    ExpansionFile::IsAvailable();
    Device::SetLogToFile(false);
    auto text = Files::ReadText(Device::LogFilePath());
    // ASSERT, since the text is dereferenced on the next line.
    ASSERT_TRUE(text.has_value());
    std::istringstream lines(*text);
    std::string line;
    std::vector<Json> parsed;
    while (std::getline(lines, line)) parsed.push_back(*json::Parse(line));
    ASSERT_EQ(parsed.size(), 2u);
    // Compares the whole object, so an extra or a missing key fails too. The second line is
    // checked by single keys.
    EXPECT_EQ(parsed[0], Json::parse(R"({"service":"network","call":"reachable","args":{},"answer":true})"));
    EXPECT_EQ(parsed[1]["service"], "expansion");
    EXPECT_EQ(parsed[1]["answer"], false);
}
