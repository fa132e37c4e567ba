// The preference file "prefs.json": read on start, every entry it does not change written back, and
// the counters kept in it counted on as the game does.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzHost.h"

#include "shell/storage/StorageManager.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/base/Preferences.h"

ISLES_FUZZ_TARGET(preferences) {
    using engine::Preferences;
    const auto folder = fuzz::Scratch() / "prefs";
    std::filesystem::remove_all(folder);
    fuzz::Put("prefs/prefs.json", data, size);
    engine::DataPaths::SetPersistentDataPath(folder);
    Preferences::Reload();
    Preferences::GetInt("COUNT");
    Preferences::GetFloat("Global_volume", 1);
    Preferences::GetString("Version");
    Preferences::HasKey("lastGeneratedIndex");
    // The counters the game reads and counts on (the launch count, the calendar's week, the
    // cross-promotion index) stay at the int limit instead of wrapping to a negative count.
    for (const char* key : {"COUNT", "WeekCount", "index"}) {
        const int before = Preferences::GetInt(key, 5);
        const int after = engine::Mathf::AddSaturated(before, 1);
        if (after < before) __builtin_trap();
        Preferences::SetInt(key, after);
    }
    // The numbered file names start again at 1 past the limit.
    if (StorageManager::GetNewFileName("Photo", ".png").empty() || Preferences::GetInt("lastGeneratedIndex") < 1)
        __builtin_trap();
    if (!Preferences::Save()) return;
    // What was saved is a preference file that gives back what was set.
    auto saved = engine::Files::ReadText(folder / "prefs.json");
    if (!saved || !engine::json::Parse(*saved)) __builtin_trap();
    int count = Preferences::GetInt("COUNT");
    Preferences::Reload();
    if (Preferences::GetInt("COUNT") != count) __builtin_trap();
}
