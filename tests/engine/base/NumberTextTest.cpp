/*
 * Checks that numbers turn into text and back with the same spelling and value whatever the
 * process locale is. The formatters' output is fed to the parsers, so a round trip tests both
 * directions, while tables of literals pin the exact text. A refused parse shows up as an empty
 * optional. The fixture changes process-wide locale state before each test and puts it back
 * afterwards, so these tests must not share a process with threads that depend on the locale.
 */
#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

using namespace engine::NumberText;

namespace {

// Runs each test under a comma-decimal locale when the machine has one, so any locale leak would show.
class NumberText : public ::testing::Test {
protected:
    void SetUp() override {
        // A null second argument only queries the locale. The returned buffer may be overwritten
        // by the next setlocale call, so it is copied into a string straight away.
        previousC = std::setlocale(LC_ALL, nullptr);
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_ALL, "C.UTF-8");
        try {
            // The constructor throws for a name the system lacks, before the global locale is
            // touched.
            std::locale::global(std::locale("de_DE.UTF-8"));
        } catch (const std::runtime_error&) {
            // Not installed here; the C-level locale above still applies where available.
        }
    }
    void TearDown() override {
        // Setting a named C++ global locale also calls setlocale, so the C locale is restored last
        // to have the final word.
        std::locale::global(previous);
        std::setlocale(LC_ALL, previousC.c_str());
    }

private:
    // A default-constructed std::locale copies the current global one. The fixture is built before
    // SetUp runs, so this holds the locale from before the switch.
    std::locale previous;
    std::string previousC;
};

} // namespace

TEST_F(NumberText, FloatTextIsShortestAndRoundTrips) {
    struct Case { float value; const char* text; };
    // 123456.789f is stored as 123456.7890625. Eight digits, 123456.79, still parse back to it,
    // while 123456.8 would land on a neighbouring float.
    const Case cases[] = {{0.1f, "0.1"},         {1.5f, "1.5"},     {-3, "-3"},          {1e-5f, "1e-05"},
                          {123456.789f, "123456.79"}, {-0.0f, "-0"}, {3e38f, "3e+38"}, {16777216, "16777216"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatFloat(c.value), c.text);
        auto back = ParseFloat(FormatFloat(c.value));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.value);
        // -0.0f equals 0.0f under ==, so only the sign bit reveals a lost minus.
        EXPECT_EQ(std::signbit(*back), std::signbit(c.value));
    }
    for (float v : {std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(), 1.0f / 3}) {
        auto back = ParseFloat(FormatFloat(v));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, v);
    }
    for (double v : {0.1, 1.0 / 3, 1e300, -2.5e-300}) EXPECT_EQ(ParseDouble(FormatDouble(v)), v);
    EXPECT_EQ(FormatDouble(0.1), "0.1");
}

TEST_F(NumberText, FixedDecimals) {
    struct Case { double value; int decimals; const char* text; };
    // Exact ties go to the even digit: 2.5 gives 2 and 0.125 gives 0.12. A negative value that
    // rounds to zero loses its sign, so -0.00001 prints as 0.0000.
    const Case cases[] = {{1.23456, 4, "1.2346"}, {-0.0, 4, "0.0000"},   {-0.00001, 4, "0.0000"},
                          {-1.5, 4, "-1.5000"},   {2.5, 0, "2"},         {1234567.0, 2, "1234567.00"},
                          {0.125, 2, "0.12"},     {-0.00005, 4, "-0.0001"}};
    for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
}

TEST_F(NumberText, ParseAcceptsDecimalAndExponentForms) {
    struct Case { const char* text; double value; };
    const Case cases[] = {{"1e-5", 1e-5}, {"1E-05", 1e-5}, {".5", 0.5},     {"5.", 5},      {"  -2.25\t\n", -2.25},
                          {"+7", 7},      {"-.5", -0.5},   {"12e2", 1200}, {"0.1", 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDouble(c.text), c.value);
        EXPECT_EQ(ParseFloat(c.text), static_cast<float>(c.value));
    }
}

TEST_F(NumberText, ParseRejectsMalformedText) {
    // "1,5" is the form a comma-decimal locale would accept. "1e400" is well formed but beyond a
    // double, and must be refused rather than become infinity.
    for (const char* text : {"1,5", "abc", "", "   ", "1.5x", "1e", "1e+", "+-1", "--1", "nan", "inf", "0x10", ".", "-",
                             "1 2", "1e400"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseFloat(text).has_value());
        EXPECT_FALSE(ParseDouble(text).has_value());
        EXPECT_FALSE(ParseInt64(text).has_value());
    }
}

TEST_F(NumberText, IntegersAreRangeChecked) {
    EXPECT_EQ(ParseInt64(" -42 "), -42);
    EXPECT_EQ(ParseInt64("+42"), 42);
    EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    // One past each 64-bit limit has to fail, not wrap or clamp.
    EXPECT_FALSE(ParseInt64("9223372036854775808").has_value());
    EXPECT_FALSE(ParseInt64("-9223372036854775809").has_value());
    EXPECT_FALSE(ParseInt64("1.0").has_value());
    EXPECT_EQ(ParseInt("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_FALSE(ParseInt("2147483648").has_value());
    EXPECT_EQ(FormatInt64(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(FormatInt64(1234567), "1234567");
}
