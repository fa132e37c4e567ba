#pragma once
// JSON document tree (insertion-ordered) and the tolerant reads that saved files rely on.
// Reads never throw and never insert: a missing key, a wrong index or a value of the wrong
// kind reads as the caller's default.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

namespace json {

// The value under key, or a shared null node when the key is missing or node is no object.
const Json& Get(const Json& node, std::string_view key);
// The element at index, or a shared null node when out of range or node is no array.
const Json& Get(const Json& node, size_t index);

// Strings as they are, numbers as invariant shortest text, booleans "true"/"false"; else def.
std::string AsString(const Json& value, std::string_view def = "");
// Numbers as they are, strings parsed as invariant number text; else def.
double AsDouble(const Json& value, double def = 0);
// As AsDouble; def also when the value is beyond the float range.
float AsFloat(const Json& value, float def = 0);
// Numbers truncated toward zero, strings holding integer text; def when out of range or else.
int AsInt(const Json& value, int def = 0);
int64_t AsInt64(const Json& value, int64_t def = 0);
// Booleans as they are, "true"/"false" in any case, numbers (and number text) as nonzero; else def.
bool AsBool(const Json& value, bool def = false);

// Lenient truth: null (and a missing key) is false, a boolean is its value, any other value is
// true unless its text is empty or reads as the boolean false in any case; 0 and 1 are both true,
// so is every array and object.
bool IsTrueLenient(const Json& value);
// Presence truth, the guard of restored keys: true when the value is there, is no array or
// object, and its text is neither empty nor exactly "false" (so "False" is true, null is false).
bool IsPresentAndNotFalse(const Json& value);

// Deepest nesting of arrays and objects a parsed document may have.
constexpr int MaxDepth = 256;

// The parsed document, or none when the text is not valid JSON or nests deeper than MaxDepth. Linear in
// the text however many keys an object has; keys keep their written order. Never throws, logs nothing.
std::optional<Json> Parse(std::string_view text);
// Appends a member under a key the caller knows the object does not hold yet, without the linear search
// that operator[] makes; node becomes an object when it is null.
void AppendNew(Json& node, std::string key, Json value);

// Compact text (indent < 0) or indented by that many spaces; invalid UTF-8 is replaced. reserve is the
// length the caller expects (a file's last size), so a big document is written without regrowing.
std::string Dump(const Json& value, int indent = -1, std::size_t reserve = 0);

// One member of an enum's name table.
template <class E> struct EnumEntry {
    E value;
    std::string_view name;
};

// The enum's name table, declared with ENGINE_ENUM_NAMES (found by argument-dependent lookup).
template <class E> std::span<const EnumEntry<E>> EnumNamesOf() { return EngineEnumNames(E{}); }

// The member whose name is exactly name; none for an unknown name.
template <class E> std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNamesOf<E>())
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// The member's name; empty when the value has none.
template <class E> std::string_view EnumName(E value) {
    for (const auto& entry : EnumNamesOf<E>())
        if (entry.value == value) return entry.name;
    return {};
}

} // namespace json
} // namespace engine

// Declares an enum's member names; write it in the enum's own namespace, after the enum:
// ENGINE_ENUM_NAMES(Mode, {Mode::Play, "Play"}, {Mode::Create, "Create"})
#define ENGINE_ENUM_NAMES(E, ...)                                                      \
    inline std::span<const ::engine::json::EnumEntry<E>> EngineEnumNames(E) { \
        static const ::engine::json::EnumEntry<E> table[] = {__VA_ARGS__};             \
        return table;                                                                  \
    }
