/*
 * Converts calendar fields to seconds and days since 1970 and back, reads and writes date texts,
 * and tells the current time. Date arithmetic goes from fields through DaysOf to a plain count,
 * and AddSeconds and AddDays come back through FromUnixSeconds, so carries over months and leap
 * years need no code of their own. No time zone enters these sums: a day is 86400 seconds. The
 * text readers let Fields check the shape and then check the ranges themselves. Clock reads the
 * system's local time until Set stores a start date, from which Now counts on.
 */
#include "engine/base/Clock.h"

#include "engine/base/Time.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

namespace engine {
namespace {
namespace ch = std::chrono;

// Any day of any month counts on from the month's first (day 0 is the last of the month before),
// as the callers' date arithmetic expects; months outside 1..12 carry into the year.
ch::sys_days DaysOf(int year, int month, int day) {
    // Month 14 of 2023 is January 2023 plus 13 months, February 2024; month 0 is the December
    // before.
    const ch::year_month ym = ch::year{year} / ch::January + ch::months{month - 1};
    return ch::sys_days{ym / ch::day{1}} + ch::days{day - 1};
}

// Splits `text` at `separator` into whole numbers of `minDigits` to `maxDigits` digits each; none when
// the text has another shape.
std::optional<std::vector<int>> Fields(const std::string& text, char separator, std::size_t count,
                                       std::size_t minDigits, std::size_t maxDigits) {
    std::vector<int> out;
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            if (at == end || *at != separator) return std::nullopt;
            ++at;
        }
        // An empty run of digits gives n = 0, which the callers' minimum of at least 1 refuses.
        const char* digits = at;
        while (at != end && *at >= '0' && *at <= '9') ++at;
        const std::size_t n = static_cast<std::size_t>(at - digits);
        int value = 0;
        if (n < minDigits || n > maxDigits || std::from_chars(digits, at, value).ec != std::errc{}) return std::nullopt;
        out.push_back(value);
    }
    // Text left after the last field spoils the whole, so "1:2:3:4" is not read as 1:2:3.
    if (at != end) return std::nullopt;
    return out;
}
} // namespace

DateTime DateTime::FromUnixSeconds(int64_t seconds, int millisecond) {
    const ch::sys_seconds at{ch::seconds{seconds}};
    // Floor, not truncation, keeps times before 1970 right: -1 second falls on day -1 at 23:59:59,
    // not on day 0 with a negative time.
    const ch::sys_days day = ch::floor<ch::days>(at);
    const ch::year_month_day date{day};
    const ch::hh_mm_ss<ch::seconds> time{at - day};
    return DateTime{int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())), int(time.hours().count()),
                    int(time.minutes().count()), int(time.seconds().count()), millisecond};
}

int64_t DateTime::DayNumber() const { return DaysOf(year, month, day).time_since_epoch().count(); }

int64_t DateTime::ToUnixSeconds() const {
    // Hours, minutes and seconds are added unchecked and so carry: hour 25 lands at 1:00 of the
    // next day.
    const auto at = ch::sys_seconds{DaysOf(year, month, day)} + ch::hours{hour} + ch::minutes{minute} + ch::seconds{second};
    return at.time_since_epoch().count();
}

DateTime DateTime::AddSeconds(double seconds) const {
    double total = ToUnixSecondsExact() + seconds;
    // Floor leaves a fraction of 0 or more even when the sum is negative, so the milliseconds
    // never are.
    double whole = std::floor(total);
    int ms = static_cast<int>(std::lround((total - whole) * 1000.0));
    // A fraction such as 0.9996 rounds to 1000 ms, which must carry into the seconds.
    if (ms >= 1000) { ms -= 1000; whole += 1; }
    return FromUnixSeconds(static_cast<int64_t>(whole), ms);
}

DateTime DateTime::AddDays(int days) const {
    // Widened before multiplying, as some 24,900 days of seconds already overflow a 32-bit int.
    return FromUnixSeconds(ToUnixSeconds() + static_cast<int64_t>(days) * 86400, millisecond);
}

// Counts from 1: March 1 of a leap year is 60 days after January 1 and gives 61.
int DateTime::DayOfYear() const { return static_cast<int>((DaysOf(year, month, day) - DaysOf(year, 1, 1)).count()) + 1; }

int DateTime::DayOfWeek() const { return static_cast<int>(ch::weekday{DaysOf(year, month, day)}.c_encoding()); }

int DateTime::DaysInMonth(int y, int m) {
    if (m < 1 || m > 12) return 0;
    return int(unsigned(ch::year_month_day_last{ch::year{y} / ch::month(unsigned(m)) / ch::last}.day()));
}

bool DateTime::IsValid(int y, int m, int d) {
    // The ranges are tested before the casts, since chrono's month and day hold only small
    // unsigned numbers; ok() then settles the month's length and leap years.
    return m >= 1 && m <= 12 && d >= 1 && d <= 31 &&
           ch::year_month_day{ch::year{y}, ch::month(unsigned(m)), ch::day(unsigned(d))}.ok();
}

// Milliseconds are dropped, so a date read back with Parse equals the first one only if it had
// none.
std::string DateTime::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(const std::string& text) {
    // Fixed widths: every field two digits but the year's four.
    static constexpr char Shape[] = "dddd-dd-dd dd:dd:dd";
    // sizeof counts the closing zero, hence the - 1: the text must have 19 characters.
    if (text.size() != sizeof Shape - 1) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // This pins each digit's place. Fields alone, given 2 to 4 digits for the date, would also
        // take a two-digit year.
        if (Shape[i] == 'd' ? !digit : text[i] != Shape[i]) return std::nullopt;
    }
    const auto d = Fields(text.substr(0, 10), '-', 3, 2, 4);
    const auto t = Fields(text.substr(11), ':', 3, 2, 2);
    if (!d || !t || !IsValid((*d)[0], (*d)[1], (*d)[2]) || (*t)[0] > 23 || (*t)[1] > 59 || (*t)[2] > 59)
        return std::nullopt;
    return DateTime{(*d)[0], (*d)[1], (*d)[2], (*t)[0], (*t)[1], (*t)[2]};
}

std::optional<DateTime> DateTime::ParseDate(const std::string& text) {
    // Nine digits are the most that fit an int whatever their value.
    const auto d = Fields(text, '-', 3, 1, 9);
    if (!d || !IsValid((*d)[0], (*d)[1], (*d)[2])) return std::nullopt;
    return DateTime{(*d)[0], (*d)[1], (*d)[2]};
}

std::optional<int> DateTime::ParseTimeOfDay(const std::string& text) {
    const auto t = Fields(text, ':', 3, 1, 2);
    if (!t || (*t)[0] > 23 || (*t)[1] > 59 || (*t)[2] > 59) return std::nullopt;
    // "1:02:03" gives 3600 + 120 + 3 = 3723.
    return (*t)[0] * 3600 + (*t)[1] * 60 + (*t)[2];
}

DateTime Clock::Now() {
    // Each call counts from the stored start, so rounding to milliseconds does not add up. Set to
    // 12:00:00 at real time 5.0, it answers 12:00:02.500 at 7.5.
    if (isSet) return setAt.AddSeconds(Time::RealtimeSinceStartup() - setAtRealtime);
    auto now = ch::system_clock::now();
    std::time_t tt = ch::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&tt, &local);
    // Taken from the same reading as the seconds, so the two cannot straddle a change of second.
    int ms = static_cast<int>(ch::duration_cast<ch::milliseconds>(now.time_since_epoch()).count() % 1000);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms};
}

void Clock::Set(const DateTime& now) {
    isSet = true;
    setAt = now;
    // The pair of setAt and this reading defines the running clock; both must change together.
    setAtRealtime = Time::RealtimeSinceStartup();
}

void Clock::UseSystemTime() { isSet = false; }

} // namespace engine
