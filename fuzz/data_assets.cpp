// The game's JSON data assets: the scene catalogue, the screen list and the merge recipes. Each input
// goes to all three, as any of the files could be replaced by any other.
#include "fuzz/FuzzTarget.h"

#include "core/MergerSystem.h"
#include "shell/GameSceneDataScriptable.h"
#include "shell/ScreenManager.h"

#include "engine/base/Json.h"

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
}
