#include "engine/base/Clock.h"

#include "engine/base/Time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
// Days from 1970-01-01 to the civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
} // namespace

DateTime DateTime::FromUnixSeconds(int64_t seconds, int millisecond) {
    DateTime t;
    int64_t days = FloorDiv(seconds, 86400);
    int64_t rest = seconds - days * 86400;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    t.millisecond = millisecond;
    return t;
}

int64_t DateTime::DayNumber() const { return DaysFromCivil(year, month, day); }

int64_t DateTime::ToUnixSeconds() const { return DayNumber() * 86400 + hour * 3600 + minute * 60 + second; }

DateTime DateTime::AddSeconds(double seconds) const {
    double total = ToUnixSecondsExact() + seconds;
    double whole = std::floor(total);
    int ms = static_cast<int>(std::lround((total - whole) * 1000.0));
    if (ms >= 1000) { ms -= 1000; whole += 1; }
    return FromUnixSeconds(static_cast<int64_t>(whole), ms);
}

DateTime DateTime::AddDays(int days) const {
    DateTime t = FromUnixSeconds(ToUnixSeconds() + static_cast<int64_t>(days) * 86400, millisecond);
    return t;
}

int DateTime::DayOfYear() const { return static_cast<int>(DayNumber() - DaysFromCivil(year, 1, 1)) + 1; }

int DateTime::DayOfWeek() const {
    int64_t z = DayNumber(); // 1970-01-01 was a Thursday
    return static_cast<int>(((z % 7) + 7 + 4) % 7);
}

int DateTime::DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

bool DateTime::IsValid(int y, int m, int d) { return m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m); }

std::string DateTime::ToString() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

DateTime Clock::Now() {
    if (isSet) return setAt.AddSeconds(Time::RealtimeSinceStartup() - setAtRealtime);
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t tt = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&tt, &local);
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, ms};
}

void Clock::Set(const DateTime& now) {
    isSet = true;
    setAt = now;
    setAtRealtime = Time::RealtimeSinceStartup();
}

void Clock::UseSystemTime() { isSet = false; }

} // namespace engine
