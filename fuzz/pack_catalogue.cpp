// A pack's "catalogue.json": opened by the engine's pack and read into the game's WorldAssetManager.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzHost.h"

#include "shell/assets/WorldAssetManager.h"

#include "engine/base/Json.h"
#include "engine/content/ContentPack.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/Engine.h"

ISLES_FUZZ_TARGET(pack_catalogue) {
    engine::ContentPacks::Reset();
    const auto root = fuzz::Scratch() / "packs";
    fuzz::Put("packs/fuzzed/catalogue.json", data, size);
    engine::ContentPacks::SetRoot(root);
    engine::PackStatus status = engine::PackStatus::Pending;
    if (auto pack = engine::ContentPacks::RetrieveNow("fuzzed", &status)) {
        const auto entries = pack->Entries();
        for (size_t i = 0; i < entries.size() && i < 8; ++i) {
            const auto& entry = entries[i];
            pack->FindByGuid(entry.guid);
            pack->FindByName(entry.name);
            pack->Contains(entry.path);
            // The files are not there: each load is refused with a log line.
            pack->LoadAsset<engine::TextAsset>(entry.path);
        }
        pack->IsScenePack();
    }
    auto doc = engine::json::Parse(fuzz::Text(data, size));
    if (!doc) return;
    if (auto catalogue = WorldAssetManager::FromCatalogue(*doc, "fuzzed")) {
        for (const AssetContainer* container : catalogue->AllAssetContainers())
            if (!container) __builtin_trap();
    }
    engine::ContentPacks::Reset();
}
