#pragma once
// Local wall-clock date and time. Tests set it; a set clock then runs on with the engine's real time.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;

    static DateTime FromUnixSeconds(int64_t seconds, int millisecond = 0);
    // Whole seconds since 1970-01-01 00:00:00 in the same zone, fraction cut off.
    int64_t ToUnixSeconds() const;
    double ToUnixSecondsExact() const { return static_cast<double>(ToUnixSeconds()) + millisecond / 1000.0; }
    // Days since 1970-01-01 of the date part.
    int64_t DayNumber() const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const;
    DateTime Date() const { return DateTime{year, month, day}; }
    int DayOfYear() const;
    // 0 = Sunday.
    int DayOfWeek() const;
    static bool IsValid(int year, int month, int day);
    static int DaysInMonth(int year, int month);
    // "YYYY-MM-DD HH:MM:SS".
    std::string ToString() const;

    // The one reader of date texts. Each answers none for text of another shape or an impossible date.
    // "YYYY-MM-DD HH:MM:SS" exactly, as ToString writes it (the --clock option).
    static std::optional<DateTime> Parse(const std::string& text);
    // "Y-M-D" with fields of one or more digits (the date part of ToString, saved by the daily reward).
    static std::optional<DateTime> ParseDate(const std::string& text);
    // "H:M:S" on the 24-hour clock, fields of one or two digits, as seconds of the day.
    static std::optional<int> ParseTimeOfDay(const std::string& text);
    bool operator==(const DateTime&) const = default;
    bool operator<(const DateTime& o) const { return ToUnixSecondsExact() < o.ToUnixSecondsExact(); }
};

class Clock {
public:
    // The current local date and time.
    static DateTime Now();
    // Fixes the clock to `now`; it runs on from there with the engine's real time.
    static void Set(const DateTime& now);
    // Back to the system's local time.
    static void UseSystemTime();
    static bool IsSet() { return isSet; }

private:
    static inline bool isSet = false;
    static inline DateTime setAt;
    static inline double setAtRealtime = 0;
};

} // namespace engine
