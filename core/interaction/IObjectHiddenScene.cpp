// Opening a secret scene from an object of the scene.
#include "core/util/Analytics.h"

#include "core/ports/SceneConfig.h"
#include "core/ports/IGameManager.h"
#include "core/interaction/IObject.h"

#include "engine/base/Log.h"

// Packs the scene id, bundle and world name into a JSON record, which the trigger passes to the
// game manager together with the scene's name.
engine::Json IObject::HiddenSceneConfiguration(const std::string& islandName, const std::string& sceneID,
                                               const std::string& bundleName) {
    engine::Json config = engine::Json::object();
    config[SceneConfig::kPlayMode] = true;
    config[SceneConfig::kSceneId] = sceneID;
    config[SceneConfig::kBundleName] = bundleName;
    config[SceneConfig::kWorldName] = islandName;
    config[SceneConfig::kNextSceneType] = SceneConfig::kGameScene;
    return config;
}

void IObject::TriggerHiddenScene(const std::string& islandName, const std::string& sceneName,
                                 const std::string& sceneID, const std::string& bundleName) {
    // Sent before the manager lookup, so an attempt that ends in the warning is reported too;
    // "isle" and "cave" give "isle_cave".
    Analytics::Builder("Scene_Opened").Add("scene_id", islandName + "_" + sceneName).Send();
    IGameManager* manager = IGameManager::Instance();
    if (!manager) {
        engine::Log::Warning("IObject: no game manager to open \"" + sceneName + "\"");
        return;
    }
    // The name goes as its own argument and the id only inside the record; both are strings, so
    // swapping them would still compile.
    manager->LoadScene(sceneName, HiddenSceneConfiguration(islandName, sceneID, bundleName));
}
