// The game's JSON data assets: the scene catalogue, the screen list, the merge recipes, the daily
// reward list (against the demo pack), the scene-creator palette's lists and the wearable catalogue. Each input goes to all of
// them, as any of the files could be replaced by any other.
#include "fuzz/FuzzTarget.h"

#include "characters/creator/CharacterAssetManager.h"
#include "core/combine/MergerSystem.h"
#include "shell/data/GameSceneDataScriptable.h"
#include "shell/screens/RewardList.h"
#include "shell/creator/SceneCreatorPaletteData.h"
#include "shell/flow/ScreenManager.h"

#include "engine/base/Json.h"
#include "engine/content/ContentPack.h"

#include <filesystem>

ISLES_FUZZ_TARGET(data_assets) {
    auto doc = engine::json::Parse(fuzz::Text(data, size));
    if (!doc) return;
    if (auto scenes = GameSceneDataScriptable::FromJson(*doc, "scenes.json")) {
        for (const auto& record : scenes->gameScenesData) {
            scenes->GetNextGameSceneData(record.sceneID, record.sceneName);
            scenes->GetPreviousGameSceneData(record.sceneID, std::nullopt);
        }
        scenes->GetNextGameSceneData(std::nullopt, std::nullopt);
        scenes->GetPreviousGameSceneData("Room", "Room");
        for (const auto& world : scenes->scenesData) world.ToString();
    }
    ScreenManager::FromJson(*doc, "screens.json");
    MergerScriptable::FromJson(*doc, "mergeRecipes.json");
    static const std::shared_ptr<engine::ContentPack> pack = [] {
        engine::ContentPacks::SetRoot(std::filesystem::path(ISLES_SOURCE_DIR) / "content" / "packs");
        return engine::ContentPacks::RetrieveNow("demo");
    }();
    RewardList::FromJson(*doc, pack, "rewards.json");
    SceneCreatorPaletteData::FromJson(*doc, "scene_creator_palette.json");
    if (auto catalogue = CharacterAssetManager::FromJson(*doc, "wearable_catalogue.json")) {
        // Without templates no button is made, but every record keeps its place and writes itself.
        catalogue->Init(nullptr);
        for (const WearableList& kind : catalogue->wearableLists) {
            if (kind.wearables->size() != kind.wearableAssets.size()) __builtin_trap();
            for (const auto& record : kind.wearableAssets) record->FromJSON(record->ToJSON());
        }
    }
}
