#include "core/util/DateTimeExtension.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/Preferences.h"

namespace {
// The range of dates the game's clock can hold: 0001-01-01 to 9999-12-31 23:59:59.
constexpr int64_t kMinSeconds = -62135596800;
constexpr int64_t kMaxSeconds = 253402300799;
// The earliest date-time, the default of the diagnostic's read.
const engine::DateTime kEarliest{1, 1, 1, 0, 0, 0, 0};
} // namespace

int64_t DateTimeExtension::ToUnixTime(const engine::DateTime& time) {
    int64_t seconds = time.ToUnixSeconds();
    // ToUnixSeconds floors; before the epoch a fraction must round up to cut towards zero.
    if (seconds < 0 && time.millisecond > 0) seconds += 1;
    return seconds;
}

engine::DateTime DateTimeExtension::FromUnixTime(int64_t seconds) { return engine::DateTime::FromUnixSeconds(seconds); }

engine::DateTime DateTimeExtension::FromUnixTime(std::string_view text, const engine::DateTime& def) {
    auto seconds = engine::NumberText::ParseInt64(text);
    if (!seconds) return def;
    if (*seconds < kMinSeconds || *seconds > kMaxSeconds) {
        engine::LogLine(engine::LogLevel::Warning) << "unix time out of range: " << text;
        return def;
    }
    return FromUnixTime(*seconds);
}

void DateTimeExtension::RunReadWriteTest() {
    std::string last = engine::Preferences::GetString("UNIX_TIME", "0");
    engine::LogLine() << "LAST UNIX TIME : " << last;
    engine::LogLine() << "LAST DATETIME : " << FromUnixTime(last, kEarliest).ToString();
    std::string now = engine::NumberText::FormatInt64(ToUnixTime(engine::Clock::Now()));
    engine::LogLine() << "Current UNIX TIME : " << now;
    engine::Preferences::SetString("UNIX_TIME", now);
}
