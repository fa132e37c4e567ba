/*
 * Builds a scene's configuration from its name, adding world and bundle names when the catalogue
 * knows the scene.
 */
#include "app/ScenePlay.h"

#include "shell/flow/GameManager_2.h"
#include "shell/data/GameSceneDataScriptable.h"
#include "shell/data/ZD_JSONHelper.h"
#include "core/ports/SceneConfig.h"

#include "engine/base/Json.h"

namespace isles {

engine::Json SceneRequestConfig(const std::string& sceneName, const GameSceneDataScriptable* catalogue) {
    engine::Json config = {{SceneConfig::kPlayMode, true}, {SceneConfig::kSceneId, sceneName}};
    ZD_JSONHelper::SetNextSceneType(config, GameManager_2::SceneType::GAME_SCENE);
    // Without a catalogue, or for an unlisted name, only play mode, scene id and scene type are
    // set.
    if (!catalogue) return config;
    for (const GameSceneData& record : catalogue->gameScenesData) {
        if (record.sceneName != sceneName) continue;
        ZD_JSONHelper::SetWorldName(config, record.islandName);
        // Worlds are matched by island name; an empty bundle name leaves the key unset.
        for (const auto& world : catalogue->scenesData)
            if (world.islandName == record.islandName && !world.bundleName.empty())
                ZD_JSONHelper::SetBundleName(config, world.bundleName);
        break;
    }
    return config;
}

} // namespace isles
