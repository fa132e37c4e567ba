#include "plugin/analytics/AnalyticsManager.h"

#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

namespace {

class AnalyticsManagerTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::AnalyticsService::Clear();
    }
};

TEST_F(AnalyticsManagerTest, BuilderNormalisesAndSendsThroughTheService) {
    OvraPlugin::Modules::Analytics::AnalyticsManager::Builder(" Palette_Character Selected ").Add("Character Name", "Bo").Add("index", 2).Send();
    const auto& events = engine::AnalyticsService::Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Palette_Character_Selected");
    ASSERT_EQ(events[0].parameters.size(), 2u);
    EXPECT_EQ(events[0].parameters[0].name, "Character_Name");
    EXPECT_EQ(events[0].parameters[0].value, engine::AnalyticsService::Value(std::string("Bo")));
    EXPECT_EQ(events[0].parameters[1].value, engine::AnalyticsService::Value(int64_t{2}));
}

} // namespace
