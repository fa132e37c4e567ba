#include "engine/base/Preferences.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <variant>

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"

using namespace engine::NumberText;

namespace engine {
namespace fs = std::filesystem;

namespace {
constexpr const char* fileName = "prefs.json";
constexpr const char* corruptName = "prefs.json.corrupt";

// The file holds {"key": {"int": 3}, "other": {"float": 0.5}, "name": {"string": "x"}}:
// the tag keeps an int an int across a save.
using Value = std::variant<int, float, std::string>;

struct Store {
    bool loaded = false;
    uint64_t generation = 0;
    std::map<std::string, Value, std::less<>> values;
    // Entries of a kind this store does not read, written back as they were.
    std::map<std::string, Json, std::less<>> others;
    bool changed = false;   // a save writes only after a change
    bool keepFile = false;  // the unreadable file could not be set aside: never write over it
};

Store& TheStore() {
    static Store store;
    return store;
}

fs::path FilePath() { return DataPaths::PersistentDataPath() / fileName; }

// Floats are written as their shortest text, which for the largest one reads back a little above
// FLT_MAX; anything below the midpoint to the next power of two rounds to it.
const double floatLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);

std::optional<Value> ReadEntry(const Json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    auto it = entry.begin();
    const std::string& tag = it.key();
    const Json& value = it.value();
    if (tag == "int" && value.is_number_integer()) {
        int64_t i = value.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return Value(int(i));
    }
    if (tag == "float" && value.is_number()) {
        double d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) >= floatLimit) return std::nullopt;
        constexpr double largest = double(std::numeric_limits<float>::max());
        return Value(float(std::clamp(d, -largest, largest)));
    }
    if (tag == "string" && value.is_string()) return Value(value.get<std::string>());
    return std::nullopt;
}

Json WriteEntry(const Value& value) {
    Json entry = Json::object();
    if (auto i = std::get_if<int>(&value)) entry["int"] = *i;
    // Through the shortest float text, so 0.1f is stored as 0.1 and reads back as 0.1f.
    else if (auto f = std::get_if<float>(&value)) {
        if (std::isfinite(*f)) entry["float"] = ParseDouble(FormatFloat(*f)).value_or(0.0);
        else entry["float"] = nullptr; // JSON has no infinities; such a float is kept but not read back
    } else entry["string"] = std::get<std::string>(value);
    return entry;
}

bool Same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    // Bit for bit, so -0 over 0 is a change and a NaN is not.
    if (auto fa = std::get_if<float>(&a)) return std::memcmp(fa, &std::get<float>(b), sizeof(float)) == 0;
    return a == b;
}

// Keeps the file the store could not read as prefs.json.corrupt (replacing an older one) so that no
// later save loses it; when that fails, the store never writes over it.
void SetAside(Store& store, const fs::path& path, const std::optional<std::string>& text) {
    fs::path aside = path.parent_path() / corruptName;
    bool kept = text ? Files::WriteTextAtomic(aside, *text) : ::rename(path.c_str(), aside.c_str()) == 0;
    if (kept) {
        LogLine(LogLevel::Warning) << "Preferences: kept the unreadable " << path.string() << " as " << aside.string();
    } else {
        store.keepFile = true;
        LogLine(LogLevel::Error) << "Preferences: cannot keep a copy of the unreadable " << path.string()
                                 << "; preferences will not be saved over it";
    }
}

void Load(Store& store) {
    store.values.clear();
    store.others.clear();
    store.changed = false;
    store.keepFile = false;
    store.loaded = true;
    store.generation = DataPaths::PersistentDataGeneration();
    fs::path path = FilePath();
    // A save cut short by the end of the process leaves its temporary file; it never holds the preferences.
    int leftovers = Files::DeleteLeftoverTemporaries(path) + Files::DeleteLeftoverTemporaries(path.parent_path() / corruptName);
    if (leftovers > 0) LogLine(LogLevel::Info) << "Preferences: removed " << leftovers << " leftover temporary files";
    auto text = Files::ReadText(path);
    if (!text) {
        if (Files::Exists(path)) {
            LogLine(LogLevel::Warning) << "Preferences: cannot read " << path.string() << "; starting with no preferences";
            SetAside(store, path, std::nullopt);
        }
        return;
    }
    auto document = json::Parse(*text);
    if (!document || !document->is_object()) {
        LogLine(LogLevel::Warning) << "Preferences: " << path.string() << " is damaged; starting with no preferences";
        SetAside(store, path, text);
        return;
    }
    for (const auto& [key, entry] : document->items()) {
        if (auto value = ReadEntry(entry)) {
            store.values[key] = std::move(*value);
        } else {
            LogLine(LogLevel::Warning) << "Preferences: " << path.string() << " has an unreadable value for " << key
                                       << "; it is kept as it is";
            store.others[key] = entry;
        }
    }
}

Store& Loaded() {
    auto& store = TheStore();
    if (!store.loaded || store.generation != DataPaths::PersistentDataGeneration()) Load(store);
    return store;
}

template <typename T> const T* Find(std::string_view key) {
    auto& values = Loaded().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Put(std::string_view key, Value value) {
    auto& store = Loaded();
    if (auto other = store.others.find(key); other != store.others.end()) {
        store.others.erase(other);
        store.changed = true;
    }
    auto it = store.values.find(key);
    if (it == store.values.end()) {
        store.values.emplace(std::string(key), std::move(value));
        store.changed = true;
    } else if (!Same(it->second, value)) {
        it->second = std::move(value);
        store.changed = true;
    }
}
} // namespace

int Preferences::GetInt(std::string_view key, int def) {
    auto value = Find<int>(key);
    return value ? *value : def;
}

void Preferences::SetInt(std::string_view key, int value) { Put(key, value); }

float Preferences::GetFloat(std::string_view key, float def) {
    auto value = Find<float>(key);
    return value ? *value : def;
}

void Preferences::SetFloat(std::string_view key, float value) { Put(key, value); }

std::string Preferences::GetString(std::string_view key, std::string_view def) {
    auto value = Find<std::string>(key);
    return value ? *value : std::string(def);
}

void Preferences::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool Preferences::HasKey(std::string_view key) {
    auto& values = Loaded().values;
    return values.find(key) != values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    auto& store = Loaded();
    if (auto it = store.values.find(key); it != store.values.end()) {
        store.values.erase(it);
        store.changed = true;
    }
    if (auto it = store.others.find(key); it != store.others.end()) {
        store.others.erase(it);
        store.changed = true;
    }
}

void Preferences::DeleteAll() {
    auto& store = Loaded();
    if (store.values.empty() && store.others.empty()) return;
    store.values.clear();
    store.others.clear();
    store.changed = true;
}

bool Preferences::Save() {
    auto& store = Loaded();
    if (!store.changed) return true;
    if (store.keepFile) {
        LogLine(LogLevel::Error) << "Preferences: not saved: " << FilePath().string()
                                 << " could not be read and could not be set aside";
        return false;
    }
    // Both maps are sorted and share no key: merged, the file stays in key order.
    Json document = Json::object();
    auto value = store.values.begin();
    auto other = store.others.begin();
    while (value != store.values.end() || other != store.others.end()) {
        if (other == store.others.end() || (value != store.values.end() && value->first < other->first)) {
            json::AppendNew(document, value->first, WriteEntry(value->second));
            ++value;
        } else {
            json::AppendNew(document, other->first, other->second);
            ++other;
        }
    }
    if (!Files::WriteTextAtomic(FilePath(), json::Dump(document, 2))) return false;
    store.changed = false;
    return true;
}

void Preferences::Reload() { Load(TheStore()); }

} // namespace engine
