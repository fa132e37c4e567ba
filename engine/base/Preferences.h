#pragma once
// Key-value preference store of the device, kept as "prefs.json" in the persistent data folder.
// Loaded on first use (and again after the persistent folder moves), written only by Save, and only
// when a preference changed. A file that cannot be read is kept as "prefs.json.corrupt" (the latest
// only) before anything is written; entries of a kind the store does not read are written back as
// they were. A key holds one type at a time; getting it as another type gives the default.
// Main thread only.
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    // The stored int, or def when the key is missing or holds another type.
    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    // The stored float, or def when the key is missing or holds another type.
    static float GetFloat(std::string_view key, float def = 0);
    static void SetFloat(std::string_view key, float value);
    // The stored string, or def when the key is missing or holds another type.
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);

    // True when the key holds a value of any type.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every key to the file atomically when something changed since the load or the last save;
    // true when nothing needed writing, false (logged) when the write fails.
    static bool Save();
    // Forgets unsaved changes and reads the file again, as a restart would.
    static void Reload();
};

} // namespace engine
