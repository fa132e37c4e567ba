/*
 * An item's Awake settles whether it can be used at all, and a tap then reports the event, builds
 * the configuration and hands both scene name and configuration to GameManager_2. OnTap does not
 * ask again whether the scene can be loaded, because Awake has already hidden an item whose scene
 * cannot.
 */
#include "shell/screens/SceneSelectionItem.h"

#include "core/ports/SceneConfig.h"

#include "shell/flow/GameManager_2.h"
#include "shell/data/ZD_JSONHelper.h"

#include "core/util/Analytics.h"

#include "engine/base/Log.h"
#include "engine/content/SceneManager.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(SceneSelectionItem, ENGINE_FIELD(sceneName) ENGINE_FIELD(sceneID) ENGINE_FIELD(bundleName)
                                        ENGINE_FIELD(_islandName) ENGINE_FIELD(_PlayImage))

void SceneSelectionItem::Awake() {
    isStatic = true;
    IObject::Awake();
    if (!engine::SceneManager::CanLoadScene(sceneName)) {
        engine::Log::Warning(sceneName + " Not Added (" + GetSceneObject()->Name() + ")");
        GetSceneObject()->SetActive(false);
    }
    if (engine::SceneObject* play = _PlayImage.Get()) play->SetActive(true);
}

engine::Json SceneSelectionItem::BuildConfiguration() const {
    engine::Json config = engine::Json::object();
    config[SceneConfig::kPlayMode] = true;
    ZD_JSONHelper::SetSceneIDName(config, sceneID);
    ZD_JSONHelper::SetBundleName(config, bundleName);
    ZD_JSONHelper::SetWorldName(config, islandName());
    ZD_JSONHelper::SetNextSceneType(config, GameManager_2::SceneType::GAME_SCENE);
    return config;
}

bool SceneSelectionItem::OnTap(engine::Vector2 worldPos, int pointerId) {
    // Ids of 0 and below pass, so only further fingers are refused, before anything is sent.
    if (pointerId > 0) return false;
    // The id joins the island's enum name and sceneID with an underscore, so equal scene ids on
    // two islands stay apart in the events.
    Analytics::Builder("Scene_Opened")
        .Add("scene_id", std::string(engine::json::EnumName(islandName())) + "_" + sceneID)
        .Send();
    GameManager_2::LoadScene(sceneName, BuildConfiguration());
    return true;
}
