// The localisation table: '~'-separated lines, one block per language.
#include "fuzz/FuzzTarget.h"

#include "plugin/localization/LocalizationManager.h"

#include "engine/content/TextAsset.h"

using OvraPlugin::Modules::Localization::LocalizationManager;

ISLES_FUZZ_TARGET(localisation) {
    engine::TextAsset table("Localization", std::string(fuzz::Text(data, size)));
    for (const char* language : {"English", "French"}) {
        // A malformed table leaves the manager not ready; every read then gives its default.
        LocalizationManager manager(&table, language);
        if (!manager.IsReady() && manager.GetText("PLAY", "fallback") != "fallback") __builtin_trap();
        manager.GetText("PLAY", "");
        manager.GetText(" HOME ", "");
        manager.Get<std::string>("PLAY", "", "Size");
        manager.GetFont("PLAY", nullptr);
        manager.GetSprite("PLAY", nullptr);
    }
}
