#pragma once
// Unix-time conversions. Zones are never converted: a local time gives local seconds.
#include "engine/base/Clock.h"

#include <cstdint>
#include <string_view>

class DateTimeExtension {
public:
    DateTimeExtension() = delete;

    static inline const engine::DateTime epoch{1970, 1, 1, 0, 0, 0, 0};

    // Whole seconds from the epoch, the fraction cut off towards zero.
    static int64_t ToUnixTime(const engine::DateTime& time);
    // The epoch plus seconds.
    static engine::DateTime FromUnixTime(int64_t seconds);
    // The text as decimal seconds since the epoch; def (logged when out of range) when it does not convert.
    static engine::DateTime FromUnixTime(std::string_view text, const engine::DateTime& def);
    // Diagnostic: logs the time stored under "UNIX_TIME" and the current one, then stores the current one.
    static void RunReadWriteTest();
};
