// The preference file "prefs.json": read on start, every entry it does not change written back.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzHost.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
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
    Preferences::SetInt("COUNT", Preferences::GetInt("COUNT") + 1);
    if (!Preferences::Save()) return;
    // What was saved is a preference file that gives back what was set.
    auto saved = engine::Files::ReadText(folder / "prefs.json");
    if (!saved || !engine::json::Parse(*saved)) __builtin_trap();
    int count = Preferences::GetInt("COUNT");
    Preferences::Reload();
    if (Preferences::GetInt("COUNT") != count) __builtin_trap();
}
