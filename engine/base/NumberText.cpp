/*
 * Converts numbers to text with std::to_chars and back with std::from_chars. Parsing runs in a
 * fixed order: trim, take off the sign, read an unsigned magnitude that must use up the whole
 * text, then put the sign back. A failed step gives nullopt, not a partial value. ParseInt narrows
 * what ParseInt64 returns, so both accept the same syntax.
 */
#include "engine/base/NumberText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

namespace engine::NumberText {

namespace {

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Splits off one optional sign; the rest must start with a digit (or '.' when allowDot), which rules out
// "+-1", "inf", "nan" and the empty string.
bool SplitSign(std::string_view& text, bool& negative, bool allowDot) {
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return !text.empty() && (IsDigit(text.front()) || (allowDot && text.front() == '.'));
}

template <typename T> std::string ShortestText(T value) {
    // Room for the longest shortest-form double (24 characters) and for any int64 (20).
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

template <typename T> std::optional<T> ParseReal(std::string_view text) {
    text = Trim(text);
    bool negative;
    if (!SplitSign(text, negative, true)) return std::nullopt;
    T value{};
    // from_chars refuses a leading '+', hence the split beforehand. A lone "." gets past SplitSign
    // and fails here.
    auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The error code catches overflow such as "1e999"; the pointer test catches leftovers, as in
    // "1.5x" or "1,5".
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return negative ? -value : value;
}

} // namespace

std::string FormatFloat(float value) { return ShortestText(value); }

std::string FormatDouble(double value) { return ShortestText(value); }

std::string FormatFixed(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 20);
    // Room for the 309 integer digits of the largest double, the point and the decimals.
    char buffer[352];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // With 2 decimals, -0.001 is written as "-0.00" and loses its sign here; "-0.01" and "-inf"
    // keep theirs because they contain other characters.
    if (!text.empty() && text.front() == '-' &&
        std::all_of(text.begin() + 1, text.end(), [](char c) { return c == '0' || c == '.'; }))
        text.erase(0, 1);
    return text;
}

std::string FormatInt64(std::int64_t value) { return ShortestText(value); }

std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }

std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    text = Trim(text);
    bool negative;
    if (!SplitSign(text, negative, false)) return std::nullopt;
    // Parsed as unsigned magnitude so that the minimum value (one past the maximum) fits.
    std::uint64_t magnitude = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    constexpr std::uint64_t maxValue = std::numeric_limits<std::int64_t>::max();
    if (negative) {
        if (magnitude > maxValue + 1) return std::nullopt;
        // The magnitude 9223372036854775808 has no positive int64 form, so it maps straight to the
        // minimum; smaller ones can be cast and then negated.
        return magnitude == maxValue + 1 ? std::numeric_limits<std::int64_t>::min()
                                         : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > maxValue) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::optional<int> ParseInt(std::string_view text) {
    auto value = ParseInt64(text);
    // With a 32-bit int, "2147483648" parses as int64 but is rejected here instead of wrapping in
    // the cast.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

} // namespace engine::NumberText
