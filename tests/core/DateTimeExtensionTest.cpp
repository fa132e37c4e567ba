/*
 * Checks the conversion between dates and Unix seconds in both directions, and the diagnostic that
 * keeps the time of the last run in the preferences. The conversion tests need no scene; the
 * diagnostic, which goes through stored preferences and the log, runs in the headless fixture.
 */
#include "core/util/DateTimeExtension.h"

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

using engine::DateTime;

namespace {

TEST(DateTimeExtensionTest, ToUnixTimeCutsTheFractionTowardsZero) {
    EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTime{1970, 1, 1, 0, 0, 1, 900}), 1);
    EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTimeExtension::epoch), 0);
    // Half a second before the epoch is still second 0, a whole second before is -1.
    EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTime{1969, 12, 31, 23, 59, 59, 500}), 0);
    EXPECT_EQ(DateTimeExtension::ToUnixTime(DateTime{1969, 12, 31, 23, 59, 59, 0}), -1);
}

TEST(DateTimeExtensionTest, FromUnixTimeTextFallsBackToTheDefault) {
    const DateTime def{2001, 2, 3, 4, 5, 6};
    EXPECT_EQ(DateTimeExtension::FromUnixTime("60", def), (DateTime{1970, 1, 1, 0, 1, 0}));
    EXPECT_EQ(DateTimeExtension::FromUnixTime("1700000000", def), DateTimeExtension::FromUnixTime(1700000000));
    // The whole text has to be a plain integer. A fraction, an exponent and an empty string give
    // the default, and so does the 20-digit number, which does not fit 64 bits.
    for (const char* bad : {"abc", "", "12.5", "1e3", "99999999999999999999"})
        EXPECT_EQ(DateTimeExtension::FromUnixTime(bad, def), def) << bad;
    // The next number does fit 64 bits but lies over 31 million years ahead, so it parses and is
    // turned down as a date, with a log line.
    engine::LogCapture log;
    EXPECT_EQ(DateTimeExtension::FromUnixTime("999999999999999", def), def);
    EXPECT_TRUE(log.Contains("out of range"));
}

class DateTimeDiagnosticTest : public testsupport::HeadlessTest {};

TEST_F(DateTimeDiagnosticTest, RunReadWriteTestLogsTheLastTimeAndStoresTheCurrentOne) {
    // Stands for the time an earlier run stored; 60 seconds read back as one minute past the epoch
    // before the current time replaces them.
    engine::Preferences::SetString("UNIX_TIME", "60");
    engine::LogCapture log;
    DateTimeExtension::RunReadWriteTest();
    EXPECT_TRUE(log.Contains("LAST UNIX TIME : 60"));
    EXPECT_TRUE(log.Contains("LAST DATETIME : 1970-01-01 00:01:00"));
    std::string now = std::to_string(DateTimeExtension::ToUnixTime(engine::Clock::Now()));
    EXPECT_TRUE(log.Contains("Current UNIX TIME : " + now));
    EXPECT_EQ(engine::Preferences::GetString("UNIX_TIME"), now);
}

} // namespace
