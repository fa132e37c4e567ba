#pragma once
// Number text that never depends on the process locale: '.' as the decimal point, no digit grouping.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::NumberText {

// Shortest text that reads back to the same float ("1.5", "0.1", "-3", "1e-05"; "nan", "inf" for those).
std::string FormatFloat(float value);
// Shortest text that reads back to the same double.
std::string FormatDouble(double value);
// Fixed-point text with exactly decimals digits after the point (0..20), rounded to nearest;
// a result that rounds to zero has no minus sign ("0.0000", never "-0.0000").
std::string FormatFixed(double value, int decimals);
// Decimal text of an integer.
std::string FormatInt64(std::int64_t value);

// Decimal or exponent form ("-1.5", "1e-5", "1E-05", ".5", "5."), optional sign, surrounding ASCII whitespace
// allowed; nullopt for anything else (commas, trailing text, empty, nan/inf, out of the type's range).
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// Decimal integer with optional sign and surrounding ASCII whitespace; nullopt when malformed or out of range.
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

} // namespace engine::NumberText
