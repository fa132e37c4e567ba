/*
 * Checks what reaches the analytics service: event and parameter names tidied, values left as
 * given, and log lines formatted. Events are built by a chain of Add calls closed by Send, which
 * works without a started manager. They are read back from the service's own list, emptied before
 * each test. A manager object is needed for start-up, where readiness depends on the service's
 * status, and for user properties.
 */
#include "plugin/analytics/AnalyticsManager.h"

#include "PluginTestHost.h"
#include "support/HeadlessFixture.h"

#include "engine/base/Log.h"
#include "engine/services/Device.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using OvraPlugin::Modules::Analytics::AnalyticsManager;
using Value = engine::AnalyticsService::Value;

class AnalyticsManagerTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::AnalyticsService::Clear();
    }
    // Call this after a Send, since an empty list has no last element.
    const engine::AnalyticsService::Event& Last() const { return engine::AnalyticsService::Events().back(); }
};

TEST_F(AnalyticsManagerTest, NamesAreNormalisedAndValuesSentAsGivenInOrder) {
    struct Case {
        const char* given;
        // Spaces at the ends are dropped and those inside become underscores. The trimming has to
        // count first, or "Tapped " would end up as "Tapped_".
        const char* sent;
    } names[] = {{"Tapped ", "Tapped"}, {"Switch Scene", "Switch_Scene"}, {" Palette_Character Selected ", "Palette_Character_Selected"}};
    for (const auto& c : names) {
        // Only the parameter's name is changed; its value keeps the space.
        AnalyticsManager::Builder(c.given).Add("Scene Name", "Rate Now").Send();
        EXPECT_EQ(Last().name, c.sent);
        ASSERT_EQ(Last().parameters.size(), 1u);
        EXPECT_EQ(Last().parameters[0].name, "Scene_Name");
        EXPECT_EQ(Last().parameters[0].value, Value(std::string("Rate Now")));
    }

    AnalyticsManager::Builder("Scene_Closed").Add("scene_id", "Airport_Hangar").Add("Time_Played_in_mins", 2.5).Add("count", 3).Send();
    ASSERT_EQ(Last().parameters.size(), 3u);
    EXPECT_EQ(Last().parameters[0], (engine::AnalyticsService::Parameter{"scene_id", std::string("Airport_Hangar")}));
    EXPECT_EQ(Last().parameters[1], (engine::AnalyticsService::Parameter{"Time_Played_in_mins", 2.5}));
    // The value's type is compared too: the plain int 3 is sent as a 64-bit integer, while 2.5
    // above stays a double.
    EXPECT_EQ(Last().parameters[2], (engine::AnalyticsService::Parameter{"count", std::int64_t{3}}));

    AnalyticsManager::Builder builder("Palette_Open");
    builder.Send();
    EXPECT_EQ(Last().name, "Palette_Open");
    EXPECT_TRUE(Last().parameters.empty());
    // A builder sends one event only.
    size_t count = engine::AnalyticsService::Events().size();
    // After its Send a builder is spent: a further Add and Send change nothing and raise no error.
    builder.Add("late", "x").Send();
    EXPECT_EQ(engine::AnalyticsService::Events().size(), count);
}

TEST_F(AnalyticsManagerTest, StartUpIsReadyOnlyWhenTheServiceIsAvailable) {
    auto* host = Make("Host")->AddComponent<plugintest::Host>();
    AnalyticsManager available;
    host->StartRoutine(available.Init());
    EXPECT_FALSE(available.IsReady()); // the answer comes on a later frame
    Step(2);
    EXPECT_TRUE(available.IsReady());
    EXPECT_TRUE(AnalyticsManager::HasDefaultInstance());

    // Changed only after the first manager is ready, so the same steps now end in a manager that
    // never became ready within its two frames, with the status named in the log.
    engine::Device::Settings().analyticsStatus = engine::AnalyticsStatus::UpdateRequired;
    engine::LogCapture log;
    AnalyticsManager failing;
    host->StartRoutine(failing.Init());
    Step(2);
    EXPECT_FALSE(failing.IsReady());
    EXPECT_TRUE(log.Contains("updateRequired")) << (log.Lines().empty() ? "" : log.Lines().back());
    // Events still reach the service.
    AnalyticsManager::Builder("World_Open").Add("world_id", "Airport").Send();
    EXPECT_EQ(Last().name, "World_Open");
}

TEST_F(AnalyticsManagerTest, UserPropertiesAndFormattedLogLines) {
    engine::LogCapture log;
    AnalyticsManager manager;
    manager.SetUserProperty("age_group", "kids");
    EXPECT_TRUE(log.Contains("User Property : age_group Property :kids"));
    bool recorded = false;
    for (const auto& call : engine::Device::Calls())
        recorded |= call.service == "analytics" && call.call == "setUserProperty" && call.args["value"] == "kids";
    EXPECT_TRUE(recorded);

    // One argument may be used more than once: {0} takes "Cup" both times.
    EXPECT_EQ(AnalyticsManager::Format("{0} took {1} s, {0}!", {"Cup", "2"}), "Cup took 2 s, Cup!");
    // Doubled braces give single ones. What follows the colon is accepted but not applied, so "7"
    // stays "7" and does not become "7.00".
    EXPECT_EQ(AnalyticsManager::Format("{{literal}} {0:N2}", {"7"}), "{literal} 7");
    // With two arguments, {2} is out of range; the others have no number, no end or no start. A
    // text that cannot be formatted comes back unchanged, so a bad log line is still logged.
    for (const char* bad : {"{2}", "{x}", "open {0", "close }"})
        EXPECT_EQ(AnalyticsManager::Format(bad, {"a", "b"}), bad);
    AnalyticsManager::LogError("Scene {0} missing", "Home");
    EXPECT_TRUE(log.Contains("Scene Home missing"));
}

} // namespace
