// The cross-promotion strip against a local content host: the version check, the cached list and
// icons, the buttons, and the checks on what the host sends.
#include "DialogsFixture.h"

#include "plugin/manager/OvraPluginConfig.h"
#include "plugin/moreapps/MoreAppsThumb.h"
#include "plugin/moreapps/MoreAppsVideo.h"
#include "plugin/ui/ParentalGateAge.h"

#include "support/ContentFiles.h"
#include "support/TestClips.h"
#include "support/TestHttpServer.h"

#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/services/WebRequest.h"
#include "engine/content/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using OvraPlugin::Modules::MoreApps::Thumbs::MoreAppsThumb;
using testing::ElementsAre;

// The paths the plug-in itself asks the content host for. The record in fetched keeps just the
// last segments, so the tests list Skyhop_Android.txt and MopoTown-Airport_Android.xml.
constexpr const char* kVersionPath = "/versionInfo/Skyhop_Android.txt";
constexpr const char* kXmlPath = "/xmlForThumbs/MopoTown-Airport_Android.xml";

// Serves a version, a list and three square icons with sides of 10, 20 and 30, so the width of a
// button's picture tells which icon it carries. Display runs one showing to its end and refills
// fetched; Buttons then reads the result from the scene. Tests change what the server answers
// between two displays to see what is taken from the cache.
class MoreAppsThumbTest : public plugintest::DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        engine::Device::Settings().hosts.content = server.Url("");
        server.Serve(kVersionPath, {200, "1.4"});
        for (auto [name, side] : {std::pair{"a.png", 10}, {"b.png", 20}, {"c.png", 30}}) Icon(name, side);
        List({"a.png", "b.png", "c.png"});
    }
    void TearDown() override {
        // Requests still open are dropped before the base fixture destroys the manager, so none
        // finishes against a manager or a server that is gone.
        engine::WebRequest::CancelAll();
        DialogsTest::TearDown();
    }
    void Icon(const std::string& name, int side) {
        auto png = testsupport::TinyPng(side, side);
        server.Serve("/icons/" + name, {200, std::string(png.begin(), png.end())});
    }
    // The list with one Bottom entry per icon link (a bare name is served by the local host).
    void List(const std::vector<std::string>& icons, const std::string& extra = "") {
        // The Img entry is for the single thumbnail. The strip takes the Bottom entries: a list of
        // c.png and a.png is fetched in that order, with nothing ahead of it for the Img.
        std::string xml = "<LOAD><Img priority=\"3\" scale=\"0.2\" Align=\"bottom-left\" Imagelink=\"" +
                          server.Url("/icons/a.png") + "\" ImageClicklink=\"https://web.test/page\"/><Icon>";
        for (const std::string& icon : icons) {
            // A colon marks a full link, which is used as it stands; without one the name goes
            // under the local server's icons folder. The store link takes the same text as its id,
            // so b.png gives id=b.png.
            std::string link = icon.find(':') == std::string::npos ? server.Url("/icons/" + icon) : icon;
            xml += "<Bottom Imagelink=\"" + link + "\" ImageClicklink=\"https://store.test/details?id=" + icon + "\"" +
                   extra + "/>";
        }
        server.Serve(kXmlPath, {200, xml + "</Icon></LOAD>"});
    }
    // A home scene's strip: a canvas object with the content under it; runs the strip to its end.
    engine::SceneObject* Display() {
        engine::SceneObject* canvasObject = Make("MoreAppsCanvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        engine::SceneObject* content = Make("Content", canvasObject->GetTransform());
        content->AddComponent<engine::RectTransform>();
        // The device keeps its calls for the whole test; remembering the count here limits fetched
        // to the requests of this display.
        const size_t before = engine::Device::Calls().size();
        manager->MoreAppsThumb->DisplayMoreAppsThumb_Scroll(content, canvasObject, 2);
        // The strip runs as routines on the host and waits for a real server, so the limit is in
        // real time. After 20 seconds the loop gives up and the check below fails, where the test
        // would otherwise hang.
        const auto start = std::chrono::steady_clock::now();
        while (host->RunningRoutineCount() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) Step();
        EXPECT_EQ(host->RunningRoutineCount(), 0);
        fetched.clear();
        const auto calls = engine::Device::Calls();
        for (size_t i = before; i < calls.size(); ++i)
            if (calls[i].service == "web") {
                // Keeps what follows the last slash, so a link ending in /icons/a.png becomes
                // a.png. Without a slash, npos + 1 wraps to 0 and the whole text is kept.
                std::string url = calls[i].args.value("url", "");
                fetched.push_back(url.substr(url.find_last_of('/') + 1));
            }
        return content;
    }
    // The strip's buttons in child order: name and the picture's side.
    static std::vector<std::string> Buttons(engine::SceneObject* content) {
        std::vector<std::string> out;
        for (engine::Transform* t : content->GetTransform()->Children()) {
            auto* image = t->GetSceneObject()->GetComponent<engine::UiImage>();
            // A button without a picture is reported with side 0, so it fails a comparison instead
            // of crashing the test.
            int side = image && image->sprite ? image->sprite->texture->Width() : 0;
            out.push_back(t->GetSceneObject()->Name() + ":" + std::to_string(side));
        }
        return out;
    }
    static bool Cached(const std::string& name) {
        return engine::Files::IsRegularFile(MoreAppsThumb::ImageCacheFolder() / name);
    }

    testsupport::TestHttpServer server;
    std::vector<std::string> fetched; // last segments of the links the latest display fetched
};

TEST_F(MoreAppsThumbTest, AFirstStartFetchesEverythingThenASecondOnlyTheVersion) {
    engine::SceneObject* content = Display();
    EXPECT_THAT(fetched, ElementsAre("Skyhop_Android.txt", "MopoTown-Airport_Android.xml", "a.png", "b.png", "c.png"));
    EXPECT_THAT(Buttons(content), ElementsAre("MoreApps1:10", "MoreApps2:20", "MoreApps3:30"));
    EXPECT_TRUE(content->GetTransform()->Parent()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(manager->MoreAppsThumb->count, 3);
    EXPECT_EQ(engine::Preferences::GetString("version"), "1.4");
    EXPECT_TRUE(engine::Files::IsRegularFile(MoreAppsThumb::XmlCacheFile()));

    // Each Display builds a new canvas, so the buttons seen here are new ones, filled from the
    // files the first run stored.
    content = Display();
    EXPECT_THAT(fetched, ElementsAre("Skyhop_Android.txt"));
    EXPECT_THAT(Buttons(content), ElementsAre("MoreApps1:10", "MoreApps2:20", "MoreApps3:30"));

    // A new version: the whole cache goes and is fetched again, once.
    server.Serve(kVersionPath, {200, "1.5"});
    // The new list drops b.png and changes the order. That b.png is gone from the cache afterwards
    // shows that the old files were cleared, not just overwritten.
    List({"c.png", "a.png"});
    content = Display();
    EXPECT_THAT(fetched, ElementsAre("Skyhop_Android.txt", "MopoTown-Airport_Android.xml", "c.png", "a.png"));
    EXPECT_THAT(Buttons(content), ElementsAre("MoreApps1:30", "MoreApps2:10"));
    EXPECT_FALSE(Cached("b.png"));
    // The new version was stored along with the refresh; had it not been, this display would fetch
    // everything again.
    content = Display();
    EXPECT_THAT(fetched, ElementsAre("Skyhop_Android.txt"));

    // Offline: the version check fails and the cache shows the strip.
    server.Stop();
    content = Display();
    EXPECT_THAT(Buttons(content), ElementsAre("MoreApps1:30", "MoreApps2:10"));
    EXPECT_EQ(engine::Preferences::GetString("version"), "1.5");
}

TEST_F(MoreAppsThumbTest, AStripStartedForAnEarlierHomeSceneStopsWhenANewOneStarts) {
    engine::SceneObject* canvasObject = Make("OldCanvas");
    canvasObject->AddComponent<engine::RectTransform>();
    engine::SceneObject* old = Make("OldContent", canvasObject->GetTransform());
    old->AddComponent<engine::RectTransform>();
    // No frame runs between this start and the one inside Display, so the older run is still
    // pending when the newer one begins. It has to end without adding a button to its old content.
    manager->MoreAppsThumb->DisplayMoreAppsThumb_Scroll(old, canvasObject, 2);
    engine::SceneObject* content = Display();
    EXPECT_TRUE(Buttons(old).empty());
    EXPECT_THAT(Buttons(content), ElementsAre("MoreApps1:10", "MoreApps2:20", "MoreApps3:30"));
}

TEST_F(MoreAppsThumbTest, TheSingleThumbnailRotatesByIndexAndItsPageHandsLinksToTheGate) {
    // The size is fixed because the thumbnail is scaled from the screen: 0.25 of the height of 720
    // gives the 180 checked below.
    engine::Screen::SetSize(1280, 720);
    server.Serve(kXmlPath, {200, "<LOAD><Img priority=\"1\" scale=\"0.25\" Align=\"bottom-left\" Imagelink=\"" +
                                     server.Url("/icons/b.png") + "\" ImageClicklink=\"https://web.test/page\"/></LOAD>"});
    engine::SceneObject* canvasObject = Make("Canvas");
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    MoreAppsThumb& thumb = *manager->MoreAppsThumb;
    thumb.DisplayMoreAppsThumb(canvas, engine::SceneManager::GetActiveScene()->BuildIndex());
    const auto start = std::chrono::steady_clock::now();
    while (host->RunningRoutineCount() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) Step();
    engine::Transform* shown = canvasObject->GetTransform()->Find("MoreApps");
    ASSERT_NE(shown, nullptr);
    auto* rect = shown->GetSceneObject()->GetComponent<engine::RectTransform>();
    // The Align value "bottom-left" becomes an anchor at the parent's lower left corner.
    EXPECT_EQ(rect->anchorMin, (engine::Vector2{0, 0}));
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 180);
    // The page is loaded when the thumbnail is shown, before anyone presses it; the press below
    // then displays it.
    EXPECT_EQ(CallsOf("nativePlugin", "loadWebView"), 1);
    EXPECT_TRUE(Cached("b.png")); // the refreshed cache

    shown->GetSceneObject()->GetComponent<engine::UiButton>()->onClick.Invoke();
    EXPECT_EQ(engine::Preferences::GetInt("index"), 1);
    EXPECT_EQ(CallsOf("nativePlugin", "displayWebView"), 1);

    // Asked from another thread, as the web view asks; the answer comes at once.
    std::optional<std::string> page, back;
    // The join directly after the lambda makes both answers readable here without a lock.
    std::thread([&] {
        // Getting the link back means that the web view may go on and load it; an empty answer
        // means that the plug-in has dealt with the link and nothing is to be loaded.
        page = thumb.RedirectURL("https://web.test/page");
        back = thumb.RedirectURL("https://web.test/back");
    }).join();
    EXPECT_EQ(page, std::optional<std::string>("https://web.test/page"));
    EXPECT_EQ(back, std::nullopt);
    // Gives work queued by the two answers a frame to run before gates are looked for; neither the
    // page link nor the back link may raise one.
    Step();
    EXPECT_TRUE(engine::World::FindObjectsOfType<OvraPlugin::UI::ParentalGateAge>().empty());
    // The answer is empty at once, before any gate exists; the gate appears with the next frame,
    // and the link is opened after it is passed.
    EXPECT_EQ(thumb.RedirectURL("https://store.test/details?id=z"), std::nullopt);
    EXPECT_EQ(CallsOf("openUrl", "open"), 0);
    Step();
    auto gates = engine::World::FindObjectsOfType<OvraPlugin::UI::ParentalGateAge>();
    ASSERT_EQ(gates.size(), 1u);
    // These four digits pass the gate, and two seconds of frames let it finish before the opened
    // links are counted.
    for (int d : {1, 9, 8, 0}) gates[0]->ButtonPressed(d);
    StepSeconds(2);
    EXPECT_EQ(CallsOf("openUrl", "open"), 1);
    EXPECT_EQ(thumb.targetUrl, "https://store.test/details?id=z");
    for (const auto& c : engine::Device::Calls())
        if (c.service == "openUrl") EXPECT_EQ(c.args.value("url", ""), "https://store.test/details?id=z");
    // Counts the closes of the whole test, over the page, back and store links together.
    EXPECT_EQ(CallsOf("nativePlugin", "closeWebView"), 2);
}

TEST_F(MoreAppsThumbTest, OfflineWithoutACacheShowsNothing) {
    server.Stop();
    engine::SceneObject* content = Display();
    EXPECT_TRUE(Buttons(content).empty());
    // With 0.0 as the default, this holds as long as no fetched version was recorded; a failed
    // check must not store one.
    EXPECT_EQ(engine::Preferences::GetString("version", "0.0"), "0.0");
}

TEST_F(MoreAppsThumbTest, AFailedOrBrokenIconIsSkippedAndTriedAgainNextTime) {
    // Two kinds of failure that have to end alike: an error status, and a good status whose body
    // is no picture. Neither may leave a file in the cache.
    server.Serve("/icons/b.png", {404, ""});
    server.Serve("/icons/c.png", {200, "<html>not a picture</html>"});
    engine::SceneObject* content = Display();
    EXPECT_THAT(Buttons(content), ElementsAre("MoreApps1:10"));
    EXPECT_FALSE(Cached("b.png"));
    EXPECT_FALSE(Cached("c.png"));

    Icon("b.png", 20);
    Icon("c.png", 30);
    content = Display();
    // The version is unchanged and the list is cached, so the two icons without a file are all
    // that is fetched besides the version.
    EXPECT_THAT(fetched, ElementsAre("Skyhop_Android.txt", "b.png", "c.png"));
    EXPECT_THAT(Buttons(content), ElementsAre("MoreApps1:10", "MoreApps2:20", "MoreApps3:30"));

    // A cached icon that no longer decodes is deleted and fetched at the next display.
    engine::Files::WriteTextAtomic(MoreAppsThumb::ImageCacheFolder() / "b.png", "broken");
    content = Display();
    // Buttons are numbered by what is shown, not by place in the list: without b.png, the third
    // icon becomes MoreApps2.
    EXPECT_THAT(Buttons(content), ElementsAre("MoreApps1:10", "MoreApps2:30"));
    EXPECT_FALSE(Cached("b.png"));
    content = Display();
    EXPECT_THAT(fetched, ElementsAre("Skyhop_Android.txt", "b.png"));

    // So is a cached list that no longer reads.
    engine::Files::WriteTextAtomic(MoreAppsThumb::XmlCacheFile(), "<LOAD><Icon>");
    content = Display();
    // Unlike a broken icon, a broken list is replaced within the same display. The icons are not
    // fetched again, since their cached files are still good.
    EXPECT_THAT(fetched, ElementsAre("Skyhop_Android.txt", "MopoTown-Airport_Android.xml"));
    EXPECT_THAT(Buttons(content), ElementsAre("MoreApps1:10", "MoreApps2:20", "MoreApps3:30"));
}

TEST_F(MoreAppsThumbTest, LinksThatNameNoPlainFileOrLeaveTheLoopbackAreSkipped) {
    // The second link ends in "..", which gives no file name, and the third names another host.
    // Both are left out and the other two are shown, numbered without a gap.
    List({"a.png", server.Url("/icons/.."), "http://example.org/icons/b.png", "c.png"});
    engine::SceneObject* content = Display();
    EXPECT_THAT(Buttons(content), ElementsAre("MoreApps1:10", "MoreApps2:30"));
    EXPECT_FALSE(engine::Files::Exists(MoreAppsThumb::CacheRoot() / "b.png"));
    EXPECT_TRUE(Logged("names no plain file"));

    struct Case {
        const char* link;
        const char* name; // none: refused
    };
    // The name becomes a file under the image cache folder, so it has to be a single plain
    // segment. From /i/a-b_c.1.png the part after the last slash is taken. An empty part, one or
    // two dots, and parts with a query, a percent sign, a space or a backslash give no name; a
    // link without any slash is taken whole.
    for (const Case& c : {Case{"https://h.test/icons/a.png", "a.png"}, Case{"https://h.test/i/a-b_c.1.png", "a-b_c.1.png"},
                          Case{"https://h.test/icons/", nullptr}, Case{"https://h.test/icons/..", nullptr},
                          Case{"https://h.test/.", nullptr}, Case{"https://h.test/a.png?v=2", nullptr},
                          Case{"https://h.test/a%2F..%2Fprefs.json", nullptr}, Case{"https://h.test/a b.png", nullptr},
                          Case{"https://h.test/a\\..\\b.png", nullptr}, Case{"plain.png", "plain.png"}}) {
        auto name = MoreAppsThumb::CacheName(c.link);
        if (c.name) EXPECT_EQ(name, std::optional<std::string>(c.name)) << c.link;
        else EXPECT_FALSE(name) << c.link;
    }
}

TEST_F(MoreAppsThumbTest, AListLackingAnAttributeStopsTheDisplayAndIsNotCached) {
    List({"a.png", "b.png"}, " Extra=\"1\"");
    // The entry has its picture link but no ImageClicklink. The whole list is refused for that, so
    // not even a.png, which the server has, is fetched.
    server.Serve(kXmlPath, {200, "<LOAD><Icon><Bottom Imagelink=\"" + server.Url("/icons/a.png") + "\"/></Icon></LOAD>"});
    engine::SceneObject* content = Display();
    EXPECT_THAT(fetched, ElementsAre("Skyhop_Android.txt", "MopoTown-Airport_Android.xml"));
    EXPECT_TRUE(Buttons(content).empty());
    EXPECT_FALSE(engine::Files::Exists(MoreAppsThumb::XmlCacheFile()));
    EXPECT_TRUE(Logged("lacks a required attribute"));
    // Not XML at all: the same.
    server.Serve(kXmlPath, {200, "<LOAD><Icon>"});
    // As the refused list was not stored, this display asks the host again and meets the unclosed
    // XML.
    content = Display();
    EXPECT_TRUE(Buttons(content).empty());
    EXPECT_FALSE(engine::Files::Exists(MoreAppsThumb::XmlCacheFile()));
}

TEST_F(MoreAppsThumbTest, ThePoolHoldsEachPriorityAsOftenAsItsWeightShuffled) {
    // The pool holds the priority values themselves, each as often as its own number: 3 and 1 give
    // three 3s and one 1, four entries in all, which is totalDisplay.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<LOAD><Img priority=\"3\" scale=\"0.2\" Align=\"left\" Imagelink=\"https://h.test/a.png\" "
                                "ImageClicklink=\"https://h.test/a\"/><Img priority=\"1\" scale=\"0.25\" Align=\"bottom\" "
                                "Imagelink=\"https://h.test/b.png\" ImageClicklink=\"https://h.test/b\"/></LOAD>"));
    MoreAppsThumb& thumb = *manager->MoreAppsThumb;
    ASSERT_TRUE(thumb.ReadXml(doc));
    EXPECT_EQ(thumb.totalDisplay, 4);
    std::set<std::vector<int>> orders;
    // Fixed seeds make the shuffles repeatable. The three 3s look alike, so there are four
    // different orders, one for each place of the 1, and twenty seeds have to produce them all.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        thumb.BuildPool();
        // Sorts a copy, because the shuffled order itself is what goes into the set below.
        std::vector<int> sorted = thumb.priorities;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_THAT(sorted, ElementsAre(1, 3, 3, 3));
        orders.insert(thumb.priorities);
    }
    EXPECT_EQ(orders.size(), 4u); // the 1 lands in each of the four slots
}

TEST_F(MoreAppsThumbTest, AnIconOpensItsStorePageWithTheReferralOnceAfterTheGate) {
    engine::SceneObject* content = Display();
    // Has to be an ASSERT: the next line indexes the second child and would read past the end of a
    // shorter strip.
    ASSERT_EQ(content->GetTransform()->Children().size(), 3u);
    content->GetTransform()->Children()[1]->GetSceneObject()->GetComponent<engine::UiButton>()->onClick.Invoke();
    Step();
    // The press alone opens nothing; it raises the gate, and the link follows once the digits are
    // entered.
    EXPECT_EQ(CallsOf("openUrl", "open"), 0);
    auto gates = engine::World::FindObjectsOfType<OvraPlugin::UI::ParentalGateAge>();
    ASSERT_EQ(gates.size(), 1u);
    for (int d : {1, 9, 8, 0}) gates[0]->ButtonPressed(d);
    StepSeconds(2);
    const std::string ref = OvraPlugin::OvraPluginConfig::MORE_APP_BANNER_REF;
    // Called directly, OpenLink opens without a gate, as the gate belongs to the button's path.
    // This link already ends in the referral, which must not be added a second time.
    MoreAppsThumb::OpenLink("https://store.test/details?id=x" + ref);
    // None of these is an https link, and none may reach the device, so the record below holds two
    // entries and not six.
    for (const char* other : {"market://details?id=x", "http://example.org/x", "javascript:alert(1)", "file:///etc/passwd"})
        MoreAppsThumb::OpenLink(other);
    std::vector<std::string> opened;
    for (const auto& c : engine::Device::Calls())
        if (c.service == "openUrl") opened.push_back(c.args.value("url", ""));
    EXPECT_THAT(opened, ElementsAre("https://store.test/details?id=b.png" + ref, "https://store.test/details?id=x" + ref));
    // Letters and dots are dropped and the text from the question mark on is ignored: v1.2.3?x=9
    // gives 123, where keeping the 9 would give 1239.
    EXPECT_EQ(MoreAppsThumb::ConvertStringtoInt("v1.2.3?x=9"), 123);
}

TEST_F(MoreAppsThumbTest, TheVideoBannerSkipsClipsThatDoNotLoadAndOpensItsAppAfterTheGate) {
    const auto clip = testsupport::TestClipBytes();
    server.Serve("/clips/good.webm", {200, std::string(clip.begin(), clip.end())});
    server.Serve("/clips/broken.webm", {200, "not a clip at all"});
    // One round of the test: whether there is a network, the clips in list order, and the clip
    // that should end up playing.
    struct Case {
        bool network;
        std::vector<const char*> clips;
        const char* shown; // none: the banner stays hidden
    };
    // "missing" is a path the server does not know and "broken" is served but is no clip, so the
    // first round has to pass over both to reach "good". The last round has a good clip but no
    // network.
    for (const Case& c : {Case{true, {"missing", "broken", "good", "missing"}, "good"}, Case{true, {"missing", "broken"}, nullptr},
                          Case{false, {"good"}, nullptr}}) {
        engine::Device::Settings().network = c.network;
        std::string xml = "<LOAD>";
        for (const char* clip : c.clips)
            xml += std::string("<Link AppName=\"") + clip + "\" VideoLink=\"" + server.Url(std::string("/clips/") + clip + ".webm") +
                   "\" AppLink=\"https://store.test/details?id=" + clip + "\"/>";
        server.Serve("/VideoMoreapps/xmlForVideos/SkyhopVideo.xml", {200, xml + "</LOAD>"});
        engine::SceneObject* banner = Make("Banner");
        // The children are built before the component is added; the test never assigns GameText or
        // ImageObj, so the component has to find them itself.
        Make("Label", banner->GetTransform())->AddComponent<engine::UiText>();
        Make("Image", banner->GetTransform())->AddComponent<engine::UiImage>();
        auto* player = Make("Player", banner->GetTransform())->AddComponent<engine::VideoPlayer>();
        auto* video = banner->AddComponent<OvraPlugin::Modules::MoreApps::MoreAppsVideo>();
        const auto start = std::chrono::steady_clock::now();
        // Routines may run on the plug-in's host as well as on the banner, so the wait lasts until
        // both are idle, for at most 20 seconds of real time.
        while ((host->RunningRoutineCount() > 0 || video->RunningRoutineCount() > 0) &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
            Step();
        Step(3);
        const bool shown = c.shown != nullptr;
        EXPECT_EQ(player->IsPlaying(), shown);
        EXPECT_EQ(video->GameText->GetSceneObject()->ActiveSelf(), shown);
        // The rounds without a clip end here; what follows reads the sprite and presses the
        // banner.
        if (!shown) continue;
        EXPECT_EQ(video->GameText->text, c.shown);
        ASSERT_NE(video->ImageObj->sprite, nullptr);
        EXPECT_EQ(video->ImageObj->sprite->texture, player->GetTexture()) << "the banner's image shows the clip's pictures";
        engine::PointerEventData tap;
        video->OnPointerClick(tap);
        Step();
        // Calls are recorded for the whole test, so this zero holds because one round alone gets
        // this far. A second round with a visible banner would also count the link opened by the
        // first.
        EXPECT_EQ(CallsOf("openUrl", "open"), 0);
        auto gates = engine::World::FindObjectsOfType<OvraPlugin::UI::ParentalGateAge>();
        ASSERT_EQ(gates.size(), 1u);
        for (int d : {1, 9, 8, 0}) gates[0]->ButtonPressed(d);
        StepSeconds(2);
        std::string opened;
        for (const auto& call : engine::Device::Calls())
            if (call.service == "openUrl") opened = call.args.value("url", "");
        // The link is that of the clip that played, not of the first entry in the list, with the
        // video banner's own referral added at the end.
        EXPECT_EQ(opened, std::string("https://store.test/details?id=good") + OvraPlugin::Modules::MoreApps::MoreAppsVideo::ReferalID);
    }
}

} // namespace
