#pragma once
// Number text in the invariant (en-US) form, independent of the process locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Parses the whole text as a decimal number ("1.5", "-3", "1E-05"); none when it is not one.
std::optional<double> ParseDouble(std::string_view text);
// Parses the whole text as a decimal integer; none when it is not one or out of range.
std::optional<int64_t> ParseInt64(std::string_view text);
// Shortest text that reads back as the same double.
std::string FormatDouble(double value);
// Shortest text that reads back as the same float.
std::string FormatFloat(float value);

} // namespace engine
