/*
 * Converts numbers with from_chars and to_chars, which ignore the locale. Parsing drops one
 * leading plus and then must consume the whole text.
 */
#include "engine/NumberText.h"

#include <charconv>

namespace engine {
namespace {
// from_chars takes no leading '+'; invariant text may carry one.
std::string_view SkipPlus(std::string_view text) {
    // "+5" becomes "5", but a lone "+" and "+-5" stay as they are, so from_chars rejects them.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

template <typename T> std::string Format(T value) {
    char buffer[64];
    // The shortest form of a float or double fits well within 64 characters, so result.ec needs no
    // test.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
} // namespace

std::optional<double> ParseDouble(std::string_view text) {
    text = SkipPlus(text);
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int64_t> ParseInt64(std::string_view text) {
    text = SkipPlus(text);
    int64_t value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The pointer test rejects trailing text such as "12a"; ec covers empty and out-of-range
    // input.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string FormatDouble(double value) { return Format(value); }
std::string FormatFloat(float value) { return Format(value); }

} // namespace engine
