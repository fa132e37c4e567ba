#include "engine/base/Preferences.h"

#include <cmath>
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

// The file holds {"key": {"int": 3}, "other": {"float": 0.5}, "name": {"string": "x"}}:
// the tag keeps an int an int across a save.
using Value = std::variant<int, float, std::string>;

struct Store {
    bool loaded = false;
    uint64_t generation = 0;
    std::map<std::string, Value, std::less<>> values;
};

Store& TheStore() {
    static Store store;
    return store;
}

fs::path FilePath() { return DataPaths::PersistentDataPath() / fileName; }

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
        if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max())) return std::nullopt;
        return Value(float(d));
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
        else entry["float"] = nullptr; // JSON has no infinities; such a float is dropped on load
    } else entry["string"] = std::get<std::string>(value);
    return entry;
}

void Load(Store& store) {
    store.values.clear();
    store.loaded = true;
    store.generation = DataPaths::PersistentDataGeneration();
    fs::path path = FilePath();
    auto text = Files::ReadText(path);
    if (!text) return;
    auto document = json::Parse(*text);
    if (!document || !document->is_object()) {
        LogLine(LogLevel::Warning) << "Preferences: " << path.string() << " is damaged; starting with no preferences";
        return;
    }
    for (const auto& [key, entry] : document->items()) {
        if (auto value = ReadEntry(entry)) store.values[key] = std::move(*value);
        else LogLine(LogLevel::Warning) << "Preferences: " << path.string() << " has an unreadable value for " << key;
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
    auto& values = Loaded().values;
    auto it = values.find(key);
    if (it == values.end()) values.emplace(std::string(key), std::move(value));
    else it->second = std::move(value);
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
    auto& values = Loaded().values;
    auto it = values.find(key);
    if (it != values.end()) values.erase(it);
}

void Preferences::DeleteAll() { Loaded().values.clear(); }

bool Preferences::Save() {
    Json document = Json::object();
    for (const auto& [key, value] : Loaded().values) document[key] = WriteEntry(value);
    return Files::WriteTextAtomic(FilePath(), json::Dump(document, 2));
}

void Preferences::Reload() { Load(TheStore()); }

} // namespace engine
