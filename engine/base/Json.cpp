#include "engine/base/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/NumberText.h"

using namespace engine::NumberText;

namespace engine::json {
namespace {
const Json& Empty() {
    static const Json empty;
    return empty;
}

std::string_view TrimAscii(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? char(b[i] - 'A' + 'a') : b[i];
        if (x != y) return false;
    }
    return true;
}

// A boolean written as text: surrounding blanks and letter case do not matter.
std::optional<bool> ParseBoolText(std::string_view text) {
    text = TrimAscii(text);
    if (EqualsNoCase(text, "true")) return true;
    if (EqualsNoCase(text, "false")) return false;
    return std::nullopt;
}

template <typename T> std::string IntegerText(T value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Truncates toward zero when the result fits in T.
template <typename T> std::optional<T> Truncate(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    double whole = std::trunc(value);
    // The upper limit of a signed type is 2^n - 1; compare against 2^n, which is exact as a double.
    constexpr double lower = double(std::numeric_limits<T>::min());
    constexpr double upperExclusive = -lower;
    if (whole < lower || whole >= upperExclusive) return std::nullopt;
    return static_cast<T>(whole);
}

std::optional<int64_t> ReadInt64(const Json& value) {
    switch (value.type()) {
    case Json::value_t::number_integer: return value.get<int64_t>();
    case Json::value_t::number_unsigned: {
        uint64_t u = value.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return int64_t(u);
    }
    case Json::value_t::number_float: return Truncate<int64_t>(value.get<double>());
    case Json::value_t::string: return ParseInt64(value.get_ref<const std::string&>());
    default: return std::nullopt;
    }
}
} // namespace

const Json& Get(const Json& node, std::string_view key) {
    if (!node.is_object()) return Empty();
    auto it = node.find(key);
    return it == node.end() ? Empty() : *it;
}

const Json& Get(const Json& node, size_t index) {
    if (!node.is_array() || index >= node.size()) return Empty();
    return node[index];
}

std::string AsString(const Json& value, std::string_view def) {
    switch (value.type()) {
    case Json::value_t::string: return value.get<std::string>();
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer: return IntegerText(value.get<int64_t>());
    case Json::value_t::number_unsigned: return IntegerText(value.get<uint64_t>());
    case Json::value_t::number_float: return FormatDouble(value.get<double>());
    default: return std::string(def);
    }
}

double AsDouble(const Json& value, double def) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return ParseDouble(value.get_ref<const std::string&>()).value_or(def);
    return def;
}

float AsFloat(const Json& value, float def) {
    double d = AsDouble(value, def);
    if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max())) return def;
    return static_cast<float>(d);
}

int AsInt(const Json& value, int def) {
    auto wide = ReadInt64(value);
    if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(*wide);
}

int64_t AsInt64(const Json& value, int64_t def) { return ReadInt64(value).value_or(def); }

bool AsBool(const Json& value, bool def) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (auto b = ParseBoolText(text)) return *b;
        if (auto number = ParseDouble(TrimAscii(text))) return *number != 0;
    }
    return def;
}

bool IsTrueLenient(const Json& value) {
    if (value.is_null()) return false;
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_structured()) return true;
    std::string text = AsString(value);
    if (text.empty()) return false;
    auto b = ParseBoolText(text);
    return !(b && !*b);
}

bool IsPresentAndNotFalse(const Json& value) {
    if (value.is_null() || value.is_structured() || value.is_discarded()) return false;
    std::string text = AsString(value);
    return !text.empty() && text != "false";
}

std::optional<Json> Parse(std::string_view text) {
    try {
        Json document = Json::parse(text.begin(), text.end(), nullptr, false);
        if (document.is_discarded()) return std::nullopt;
        return document;
    } catch (...) {
        return std::nullopt;
    }
}

std::string Dump(const Json& value, int indent) {
    try {
        return value.dump(indent, ' ', false, Json::error_handler_t::replace);
    } catch (...) {
        return {};
    }
}

} // namespace engine::json
