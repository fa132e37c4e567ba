/*
 * Checks the path of an event from an Analytics builder to the AnalyticsService, which records it
 * in a static list and, when switched on, appends it to a file. Names are normalised on the way,
 * both for events and for parameters, while values keep their type and order. The service's list
 * and its file switch are shared by all tests, so the fixture resets them around each one.
 */
#include "core/util/Analytics.h"

#include "engine/base/Files.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

using engine::AnalyticsService;
using Parameter = engine::AnalyticsService::Parameter;

namespace {

class AnalyticsTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        AnalyticsService::Clear();
    }
    void TearDown() override {
        // The switch is static too; left on, it would make later tests write to the file.
        AnalyticsService::SetLogToFile(false);
        AnalyticsService::Clear();
        HeadlessTest::TearDown();
    }
};

// Tabs and newlines at the ends are trimmed like spaces. Inner spaces are replaced one for one, so
// two give two underscores, and a blank name ends up empty.
TEST_F(AnalyticsTest, NamesAreTrimmedAndInnerSpacesBecomeUnderscores) {
    struct Case {
        const char* given;
        const char* sent;
    };
    for (Case c : {Case{"Tapped ", "Tapped"}, Case{"  Switch Scene  ", "Switch_Scene"},
                   Case{"MonsterTownScenes Opened", "MonsterTownScenes_Opened"}, Case{"\tScene_Closed\n", "Scene_Closed"},
                   Case{"a  b", "a__b"}, Case{"   ", ""}})
        EXPECT_EQ(Analytics::NormaliseName(c.given), c.sent) << '"' << c.given << '"';
}

TEST_F(AnalyticsTest, SendHandsTheEventWithItsParametersInOrder) {
    Analytics::Builder("Tapped ").Add("Name", "Cup").Add(" Hierarchy", std::string("Room.Shelf.Cup")).Send();
    Analytics::Builder("Scene_Closed").Add("scene_id", "MonsterTown_House").Add("Time Played", 1.25).Add("count", 3).Send();

    const auto& events = AnalyticsService::Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Tapped");
    EXPECT_THAT(events[0].parameters, testing::ElementsAre(Parameter{"Name", std::string("Cup")},
                                                           Parameter{"Hierarchy", std::string("Room.Shelf.Cup")}));
    EXPECT_EQ(events[1].name, "Scene_Closed");
    // The int 3 is stored as a 64-bit integer and 1.25 as a double, so the expected values must
    // spell out the same types.
    EXPECT_THAT(events[1].parameters,
                testing::ElementsAre(Parameter{"scene_id", std::string("MonsterTown_House")},
                                     Parameter{"Time_Played", 1.25}, Parameter{"count", int64_t{3}}));
}

TEST_F(AnalyticsTest, ABuilderSendsOnce) {
    auto builder = Analytics::Builder("Interaction");
    builder.Add("Name", "Cup");
    builder.Send();
    // After the first Send, a late parameter neither changes the recorded event nor produces a
    // second one.
    builder.Add("late", 1).Send();
    ASSERT_EQ(AnalyticsService::Events().size(), 1u);
    EXPECT_EQ(AnalyticsService::Events()[0].parameters.size(), 1u);
}

TEST_F(AnalyticsTest, FileLoggingAppendsOneJsonLinePerEvent) {
    Analytics::Builder("Before").Send(); // not logged: file logging is off
    AnalyticsService::SetLogToFile(true);
    Analytics::Builder("Tapped ").Add("Name", "Cup").Add("Hierarchy", "Room.Cup").Send();
    Analytics::Builder("Scene_Closed").Add("Time_Played_in_mins", 0.5).Add("n", -2).Send();

    // Read while logging is still on, so each line must have reached the file by the time Send
    // returns.
    auto text = engine::Files::ReadText(dataDir / "analytics.jsonl");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "{\"event\":\"Tapped\",\"params\":{\"Name\":\"Cup\",\"Hierarchy\":\"Room.Cup\"}}\n"
                     "{\"event\":\"Scene_Closed\",\"params\":{\"Time_Played_in_mins\":0.5,\"n\":-2}}\n");
    // The list also holds "Before", so it has three events against two lines in the file.
    EXPECT_EQ(AnalyticsService::Events().size(), 3u);
}

} // namespace
