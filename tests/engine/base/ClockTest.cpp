#include "engine/base/Clock.h"
#include "engine/base/Layers.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {
class ClockTest : public testsupport::HeadlessTest {};
}

TEST(DateTime, UnixSecondsRoundTripAcrossCalendarEdges) {
    struct Case { DateTime t; int64_t seconds; };
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0},
        {{1970, 1, 1, 0, 1, 0}, 60},
        {{1969, 12, 31, 23, 59, 59}, -1},
        {{2000, 2, 29, 12, 0, 0}, 951825600},
        {{2026, 12, 31, 23, 59, 59}, 1798761599},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.t.ToUnixSeconds(), c.seconds) << c.t.ToString();
        EXPECT_EQ(DateTime::FromUnixSeconds(c.seconds), c.t) << c.seconds;
    }
    DateTime fraction{1970, 1, 1, 0, 0, 1, 900};
    EXPECT_EQ(fraction.ToUnixSeconds(), 1) << "the fraction is cut off";
}

TEST(DateTime, DaysAndWeekdays) {
    DateTime newYear{2026, 12, 31, 22, 0, 0};
    EXPECT_EQ(newYear.AddDays(1), (DateTime{2027, 1, 1, 22, 0, 0}));
    EXPECT_EQ(newYear.AddSeconds(7200), (DateTime{2027, 1, 1, 0, 0, 0}));
    EXPECT_EQ((DateTime{2026, 12, 26}).DayOfWeek(), 6); // a Saturday
    EXPECT_EQ((DateTime{2024, 12, 31}).DayOfYear(), 366);
    EXPECT_FALSE(DateTime::IsValid(2026, 2, 29));
    EXPECT_TRUE(DateTime::IsValid(2028, 2, 29));
}

TEST_F(ClockTest, ASetClockRunsOnWithTheEngine) {
    Clock::Set(DateTime{2026, 12, 24, 23, 59, 59});
    StepSeconds(1.0f);
    EXPECT_EQ(Clock::Now().Date(), (DateTime{2026, 12, 25}));
    EXPECT_EQ(Clock::Now().month, 12);
}

TEST(LayerMask, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Layer_8"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Layer_9"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Layer_9");
    EXPECT_EQ(LayerMask::GetMask({"Layer_8", "Layer_9"}), (1u << 8) | (1u << 9));
}
