/*
 * Parses JSON text, reads values out of it leniently and writes documents back as text. Parse
 * feeds the library's events to DocumentBuilder, which keeps a stack of the open containers and
 * places each value in the innermost one. Get answers a shared null for whatever is absent, so
 * lookups can be chained, and the As functions convert what was found or return the caller's
 * default. Integers go through ReadInt64 and floats through AsDouble, so the range rules sit in
 * one place each.
 */
#include "engine/base/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/base/NumberText.h"

using namespace engine::NumberText;

namespace engine::json {
namespace {
// One null that lives as long as the program, so Get can return a reference even when nothing was
// found.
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
    // The longest 64-bit integer takes 20 characters, so to_chars cannot run out of room.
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
    // For int64_t the lower limit is -2^63, so its negation is exactly 2^63. The largest int64_t
    // itself would round up to 2^63 as a double and let that value through to an overflowing cast.
    constexpr double upperExclusive = -lower;
    if (whole < lower || whole >= upperExclusive) return std::nullopt;
    return static_cast<T>(whole);
}

std::optional<int64_t> ReadInt64(const Json& value) {
    switch (value.type()) {
    case Json::value_t::number_integer: return value.get<int64_t>();
    case Json::value_t::number_unsigned: {
        uint64_t u = value.get<uint64_t>();
        // Larger unsigned values would wrap to negative numbers, so they count as unreadable.
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return int64_t(u);
    }
    // Fractions are dropped: 3.9 gives 3 and -3.9 gives -3. NaN and infinity give none.
    case Json::value_t::number_float: return Truncate<int64_t>(value.get<double>());
    case Json::value_t::string: return ParseInt64(value.get_ref<const std::string&>());
    default: return std::nullopt;
    }
}
} // namespace

// The result refers into node, or to the shared null, so it must not outlive node. A node that is
// no object acts like one without the key.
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
    // A finite double beyond float's range, such as 1e39, gives the default; infinity and NaN pass
    // through.
    if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max())) return def;
    return static_cast<float>(d);
}

int AsInt(const Json& value, int def) {
    auto wide = ReadInt64(value);
    // Checked at 64 bits before narrowing: 2147483648 gives the default, not a negative number.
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
        // Text that is no boolean word may still be a number: " 0 " is false and "2" is true.
        if (auto number = ParseDouble(TrimAscii(text))) return *number != 0;
    }
    return def;
}

// Unlike AsBool, zero is true here, as a number or as text: only null, empty text and a false
// value or word give false. Objects and arrays are true even when empty.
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
    // The comparison is exact: a boolean false and the text "false" are refused, but "False"
    // counts as present.
    return !text.empty() && text != "false";
}

namespace {
// Builds the document from the parser's events. The library's own builder looks every new key up
// with a linear search of its insertion-ordered object, which makes a large object quadratic; here a
// large object gets a hash index while it is being read, and the written order is kept.
class DocumentBuilder {
public:
    using string_t = Json::string_t;

    // Moves the root out, so call it once, after parsing has ended.
    std::optional<Json> Take() { return failed ? std::nullopt : std::optional<Json>(std::move(root)); }

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(Json::number_float_t value, const string_t&) { return Add(Json(value)); }
    bool string(string_t& value) { return Add(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(string_t& name) {
        // The key event comes before its value, so the name waits in the frame until Place uses
        // it; a nested container takes it from the parent's frame.
        frames.back().key = std::move(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        failed = true;
        return false;
    }

private:
    static constexpr size_t indexFrom = 16; // smaller objects are searched in place

    struct Frame {
        // Points into the parent's storage. It stays valid because the parent gets no new element
        // until this container is closed.
        Json* node;
        std::string key;
        std::unordered_map<std::string, size_t> index;
    };

    // Places the value in the open container (or as the root); the placed node.
    Json* Place(Json&& value) {
        if (frames.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& frame = frames.back();
        if (frame.node->is_array()) {
            auto& array = frame.node->get_ref<Json::array_t&>();
            array.push_back(std::move(value));
            return &array.back();
        }
        auto& object = frame.node->get_ref<Json::object_t&>();
        // The object type derives from this vector. The base gives access by position and an
        // append without a key search.
        auto& entries = static_cast<std::vector<Json::object_t::value_type>&>(object);
        // A repeated key keeps its first place and takes the last value, as the library's reader does.
        if (entries.size() >= indexFrom) {
            // Built once, when the object already holds 16 entries, whose keys are distinct
            // because the search below ran for each. From then on every new key is added as it
            // comes, so the index stays complete.
            if (frame.index.empty())
                for (size_t i = 0; i < entries.size(); ++i) frame.index.emplace(entries[i].first, i);
            // The position is the one the append below will fill: with 16 entries the new key maps
            // to 16. The key is copied here, as it is still needed for the entry.
            auto [at, added] = frame.index.emplace(frame.key, entries.size());
            if (!added) return &(entries[at->second].second = std::move(value));
        } else {
            for (auto& entry : entries)
                if (entry.first == frame.key) return &(entry.second = std::move(value));
        }
        entries.emplace_back(std::move(frame.key), std::move(value));
        return &entries.back().second;
    }

    bool Add(Json&& value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Json&& container) {
        // Checked before the container is placed, so nesting stops at MaxDepth open containers and
        // hostile depth cannot grow the stack further.
        if (frames.size() >= size_t(MaxDepth)) {
            failed = true;
            return false;
        }
        // Place runs before the push, so the container lands in its parent and only then becomes
        // the innermost frame.
        frames.push_back(Frame{Place(std::move(container)), {}, {}});
        return true;
    }

    bool Close() {
        frames.pop_back();
        return true;
    }

    Json root;
    std::vector<Frame> frames;
    bool failed = false;
};
} // namespace

std::optional<Json> Parse(std::string_view text) {
    try {
        DocumentBuilder builder;
        // False comes from a syntax error or from Open refusing more depth; either way the partly
        // built document is dropped.
        if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
        return builder.Take();
    } catch (...) {
        // Running out of memory, for one, also ends as no document.
        return std::nullopt;
    }
}

// Does not look for the key, which keeps appending cheap; the caller must know that it is new, or
// the object holds it twice. A null node becomes an object first; a node of another kind makes
// get_ref throw.
void AppendNew(Json& node, std::string key, Json value) {
    if (node.is_null()) node = Json::object();
    auto& entries = static_cast<std::vector<Json::object_t::value_type>&>(node.get_ref<Json::object_t&>());
    entries.emplace_back(std::move(key), std::move(value));
}

std::string Dump(const Json& value, int indent, std::size_t reserve) {
    try {
        // The replace handler puts a replacement character where a string holds invalid UTF-8,
        // instead of throwing.
        if (reserve == 0) return value.dump(indent, ' ', false, Json::error_handler_t::replace);
        std::string text;
        text.reserve(reserve);
        nlohmann::detail::serializer<Json> writer(nlohmann::detail::output_adapter<char, std::string>(text), ' ',
                                                  Json::error_handler_t::replace);
        // Writes straight into the reserved string with the same settings as dump above: a
        // negative indent gives compact text, zero or more gives line breaks.
        writer.dump(value, indent >= 0, false, indent >= 0 ? static_cast<unsigned>(indent) : 0u);
        return text;
    } catch (...) {
        return {};
    }
}

} // namespace engine::json
