/*
 * Checks how the plug-in's manager starts up, and the addresses, resource lookups and player form
 * that go with it. A start-up test makes a manager with Fresh, changes its modules or the device
 * settings if needed, and then calls Init with a host behaviour and a resources component. The
 * results are read from the manager, the world, the log and the list of device calls. Init
 * publishes the manager through a static Instance, so the fixture has to destroy it at the end of
 * each test. Analytics becomes ready only after some steps, which is why some tests step the world
 * before they look.
 */
#include "PluginTestHost.h"

#include "plugin/manager/OvraPluginConfig.h"
#include "plugin/entry/PluginManager.h"

#include "support/HeadlessFixture.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Log.h"
#include "engine/services/Device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// Registered once in this source file, while the header that declares the class can be included by
// several.
ENGINE_REGISTER_NAMED(plugintest::Host, "plugintest::Host", plugintest_Host)

namespace {

using OvraPlugin::PluginResources;
using OvraPlugin::Core::PluginManager;

// Owns the manager under test. The host and the resources belong to their scene object and are
// only pointed to.
class PluginManagerTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // These calls are static: what they drop is shared by all tests in the process and would
        // otherwise reach the next one.
        OvraPlugin::Modules::Ads::RewardedAdDelegate::ForgetAll();
        OvraPlugin::Modules::Ads::InterstitialAdDelegate::ForgetAll();
        // Matches the English column of the table below, and is also the value expected in the
        // player's form.
        engine::Device::Settings().language = "English";
        engine::SceneObject* object = Make("GameManager");
        // The version test unloads the active scene and then runs another case with the same host
        // and resources, so their object must survive that.
        engine::World::DontDestroyOnLoad(object); // as the game manager's object
        host = object->AddComponent<plugintest::Host>();
        resources = object->AddComponent<PluginResources>();
        // One row per line with ~ between the columns. The first row names the language, so
        // looking up "yes" in English gives "Yes!".
        resources->Localization = std::make_shared<engine::TextAsset>("Localization", "L~English\n1~Text\nyes~Yes!\n");
    }
    void TearDown() override {
        // The manager goes first, while the world it points into still exists.
        manager.reset();
        HeadlessTest::TearDown();
    }
    // A manager with both modules, as the game's start makes it.
    PluginManager& Fresh() {
        // The new manager is constructed before the old one is destroyed, and the reference from
        // an earlier call dangles afterwards.
        manager = std::make_unique<PluginManager>();
        // Modules are put in before Init, which starts the ones it finds. A test can still reset
        // them in between.
        manager->adManager = std::make_shared<OvraPlugin::Modules::Ads::AdManager>();
        manager->analyticsManager = std::make_shared<OvraPlugin::Modules::Analytics::AnalyticsManager>();
        return *manager;
    }
    static int CallsOf(const std::string& service) {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of matching calls.
        for (const auto& call : engine::Device::Calls()) n += call.service == service;
        return n;
    }

    plugintest::Host* host = nullptr;
    PluginResources* resources = nullptr;
    std::unique_ptr<PluginManager> manager;
};

TEST_F(PluginManagerTest, InitPublishesTheManagerBuildsTheServicesAndStartsTheModules) {
    PluginManager& m = Fresh();
    // Constructing a manager does not publish it. This also stops the test if an earlier one left
    // an instance behind.
    ASSERT_EQ(PluginManager::Instance(), nullptr);
    m.Init(host, resources);
    EXPECT_TRUE(m.IsReady);
    EXPECT_EQ(PluginManager::Instance(), &m);
    EXPECT_EQ(m.Resources.Get(), resources);
    // The table was read through Instance()->Resources while Init ran.
    ASSERT_NE(m.Localization, nullptr);
    EXPECT_TRUE(m.Localization->IsReady());
    EXPECT_EQ(m.Localization->GetText("yes", "d"), "Yes!");
    EXPECT_NE(m.UI, nullptr);
    EXPECT_NE(m.WebView, nullptr);
    EXPECT_NE(m.MoreAppsThumb, nullptr);
    EXPECT_EQ(m.PlayerInfo, PlayerInfo::GetPlayerInfo());
    EXPECT_TRUE(std::filesystem::is_directory(engine::DataPaths::PersistentDataPath() / "MoreApps"));
    // The adverts module starts in its first step; analytics once the service's check answers.
    EXPECT_TRUE(m.AdManager()->IsReady());
    EXPECT_FALSE(m.AnalyticsManager()->IsReady());
    Step(2);
    EXPECT_TRUE(m.AnalyticsManager()->IsReady());
}

// The second call brings different resources, so a repeated start would show in three places: the
// resources pointer, a new localization object, or more calls to the adverts service.
TEST_F(PluginManagerTest, ASecondInitChangesNothing) {
    PluginManager& m = Fresh();
    m.Init(host, resources);
    // Kept only to compare identity. A rebuilt table with the same content would have another
    // address.
    auto* localization = m.Localization.get();
    int adverts = CallsOf("adverts");
    PluginResources* other = Make("Other")->AddComponent<PluginResources>();
    m.Init(host, other);
    EXPECT_EQ(m.Resources.Get(), resources);
    EXPECT_EQ(m.Localization.get(), localization);
    EXPECT_EQ(CallsOf("adverts"), adverts);
}

TEST_F(PluginManagerTest, AMissingModuleIsSkipped) {
    PluginManager& m = Fresh();
    m.adManager.reset();
    m.analyticsManager.reset();
    m.Init(host, resources);
    // As many steps as analytics needs in the first test, so a late start would be seen in the
    // call counts.
    Step(2);
    EXPECT_TRUE(m.IsReady);
    EXPECT_EQ(m.AdManager(), nullptr);
    EXPECT_EQ(CallsOf("adverts"), 0);
    EXPECT_EQ(CallsOf("analytics"), 0);
}

// "1" and "1.0" are the same number and bring no prompt, while "1.2" does. "1.2.3" cannot be read
// as a number: that is logged, no prompt appears, and Init still finishes.
TEST_F(PluginManagerTest, TheAppVersionDecidesTheRateUsPrompt) {
    struct Case {
        const char* version;
        bool prompt;
        bool logged;
    } cases[] = {{"1", false, false}, {"1.0", false, false}, {"1.2", true, false}, {"1.2.3", false, true}};
    for (const auto& c : cases) {
        engine::Device::Settings().appVersion = c.version;
        // A capture for each case, so a message from one version is not counted for another.
        engine::LogCapture log;
        PluginManager& m = Fresh();
        m.Init(host, resources);
        EXPECT_TRUE(m.IsReady) << c.version;
        engine::SceneObject* prompt = engine::World::Find("LovingTheGame");
        EXPECT_EQ(prompt != nullptr, c.prompt) << c.version;
        EXPECT_EQ(static_cast<bool>(m.LovingTheGame), c.prompt) << c.version;
        EXPECT_EQ(log.Contains("is not a number"), c.logged) << c.version;
        if (prompt) {
            // Kept when the scene goes.
            engine::World::UnloadScene(engine::World::ActiveScene());
            EXPECT_TRUE(m.LovingTheGame) << c.version;
            // The prompt outlives the scene, so it is destroyed by hand. Otherwise World::Find
            // would still see it in the next case.
            engine::World::DestroyImmediate(prompt);
        }
    }
}

// Without a host the address is the bare path. The store host ends in a slash and the content host
// does not, yet both results have exactly one slash between host and path.
TEST_F(PluginManagerTest, AddressesArePathsOnTheDevicesHosts) {
    EXPECT_EQ(OvraPlugin::OvraPluginConfig::FEEDBACK_URL(), "/droid/zd_feedback.php");
    engine::Device::Settings().hosts.store = "https://store.test/";
    engine::Device::Settings().hosts.content = "https://content.test";
    EXPECT_EQ(OvraPlugin::OvraPluginConfig::APP_STORE_URL(), "https://store.test/store/apps/details?id=com.ovra.mopo.skyhop");
    EXPECT_EQ(OvraPlugin::OvraPluginConfig::XML_URL(), "https://content.test/xmlForThumbs/MopoTown-Airport_Android.xml");
}

TEST_F(PluginManagerTest, ResourcesFindChildrenByPathAndThePlayersFormHasItsFields) {
    // Lookup paths start below the resources' own object, so the child's path is "Dialogs/Gate". A
    // path that leads nowhere gives null.
    engine::SceneObject* dialog = Make("Dialogs", resources->GetTransform());
    Make("Gate", dialog->GetTransform())->AddComponent<plugintest::Host>();
    EXPECT_EQ(resources->GetGameObject("Dialogs"), dialog);
    EXPECT_NE(resources->GetComponent<plugintest::Host>("Dialogs/Gate"), nullptr);
    EXPECT_EQ(resources->GetComponent<plugintest::Host>("Dialogs/None"), nullptr);
    EXPECT_EQ(resources->GetGameObject("Nothing"), nullptr);

    auto form = PlayerInfo::GetPlayerInfo()->GetPlayerData();
    // The size is asserted first because the checks below index up to 10. They also fix the order
    // of the fields, not just their presence.
    ASSERT_EQ(form.size(), 11u);
    EXPECT_EQ(form[0].first, "userID");
    EXPECT_EQ(form[3], (std::pair<std::string, std::string>{"localization", "English"}));
    EXPECT_EQ(form[10], (std::pair<std::string, std::string>{"os", "android"}));
}

} // namespace
