/*
 * Checks calendar arithmetic and text parsing on DateTime, the settable clock, and the lookup
 * between layer names and bit masks. Most of it works on plain values, so only the clock test uses
 * the engine fixture: it sets a time and lets stepped frames carry it forward. The expected values
 * sit on edges such as leap days, year ends and the second before 1970.
 */
#include "engine/base/Clock.h"
#include "engine/base/Layers.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {
class ClockTest : public testsupport::HeadlessTest {};
}

TEST(DateTime, UnixSecondsRoundTripAcrossCalendarEdges) {
    struct Case { DateTime t; int64_t seconds; };
    // The time before 1970 must give -1, so days and seconds have to round down and not towards
    // zero. The year 2000 is a leap year because 400 divides it, although 100 does too.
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

// The texts the game reads: the --clock option, the daily reward's saved date and its saved time.
TEST(DateTime, ParsesTheTextsTheGameReads) {
    EXPECT_EQ(DateTime::Parse("2026-12-24 18:05:09"), (DateTime{2026, 12, 24, 18, 5, 9}));
    // Several of these have the same 19 characters as a valid text, such as the one with a leading
    // plus and the two with a short field and a filler at the end. A length check alone would let
    // them through, so each position has to be checked.
    for (const char* bad : {"2026-12-24 18:05", "2026-12-24T18:05:09", "2026-02-30 10:00:00", "2026-12-24 24:00:00",
                            "2026-12-24 18:60:00", "+026-12-24 18:05:09", "2026-1-24 18:05:09 ", "", "2026-12-24 1:05:09x"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;

    EXPECT_EQ(DateTime::ParseDate("2026-12-29"), (DateTime{2026, 12, 29}));
    // Unlike the full form, a date or a time of day by itself may have one-digit fields.
    EXPECT_EQ(DateTime::ParseDate("2024-2-9"), (DateTime{2024, 2, 9}));
    for (const char* bad : {"2026-13-01", "2026-02-29", "2026-12-29x", "2026-12", "", "-2026-12-29", "2026/12/29"})
        EXPECT_FALSE(DateTime::ParseDate(bad)) << bad;

    // The result is seconds since midnight, here 25503; the largest is 86399, as 24:00:00 is
    // refused.
    EXPECT_EQ(DateTime::ParseTimeOfDay("07:05:03"), 7 * 3600 + 5 * 60 + 3);
    EXPECT_EQ(DateTime::ParseTimeOfDay("7:5:3"), 7 * 3600 + 5 * 60 + 3);
    EXPECT_EQ(DateTime::ParseTimeOfDay("23:59:59"), 86399);
    for (const char* bad : {"24:00:00", "12:00", "12:00:00 ", "12:60:00", "", "a:b:c", "123:00:00"})
        EXPECT_FALSE(DateTime::ParseTimeOfDay(bad)) << bad;
}

TEST(DateTime, DaysOutsideTheMonthCountOn) {
    // DayNumber takes days outside the month as they are and counts on: 32 January is 1 February,
    // and day 0 of March is the last of February.
    EXPECT_EQ((DateTime{2026, 1, 32}).DayNumber(), (DateTime{2026, 2, 1}).DayNumber());
    EXPECT_EQ((DateTime{2026, 3, 0}).DayNumber(), (DateTime{2026, 2, 28}).DayNumber());
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    // 2100 divides by 100 but not by 400, so February has 28 days. A month that doesn't exist has
    // 0 days.
    EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 13), 0);
}

TEST_F(ClockTest, ASetClockRunsOnWithTheEngine) {
    Clock::Set(DateTime{2026, 12, 24, 23, 59, 59});
    StepSeconds(1.0f);
    // One second past 23:59:59 rolls into the next day. Date() drops the time, so the comparison
    // is against midnight.
    EXPECT_EQ(Clock::Now().Date(), (DateTime{2026, 12, 25}));
    EXPECT_EQ(Clock::Now().month, 12);
}

TEST(LayerMask, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Layer_8"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Layer_9"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Layer_9");
    // A mask has one bit per layer number: 256 | 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Layer_8", "Layer_9"}), (1u << 8) | (1u << 9));
}
