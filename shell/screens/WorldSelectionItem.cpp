/*
 * Awake and Init prepare the item, and OnTap checks the scene, sends the event and passes
 * BuildConfiguration's result to GameManager_2. Init has to come before a tap: the event and the
 * world name are taken from islandName, which stays None until Init copies the edited _islandName
 * into it.
 */
#include "shell/screens/WorldSelectionItem.h"

#include "core/ports/SceneConfig.h"

#include "shell/flow/GameManager_2.h"
#include "shell/data/ZD_JSONHelper.h"

#include "core/util/Analytics.h"

#include "engine/base/Log.h"
#include "engine/content/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <stdexcept>

ENGINE_REGISTER(WorldSelectionItem, ENGINE_FIELD(sceneName) ENGINE_FIELD(_islandName) ENGINE_FIELD(bundleName))

void WorldSelectionItem::Awake() {
    isStatic = true;
    IObject::Awake();
}

void WorldSelectionItem::Init() {
    islandName = _islandName;
    // Thrown after the copy above, so islandName is set even when the name is missing.
    if (sceneName.empty()) throw std::runtime_error("SceneName not Passed");
}

engine::Json WorldSelectionItem::BuildConfiguration() const {
    engine::Json config = engine::Json::object();
    // Scene creator items hand on an empty object. The character creator goes directly to a game
    // scene under a fixed id, without world or bundle; every other world opens a scene selection
    // and passes both along.
    switch (_islandName) {
    case IslandNames::SceneCreator:
        break;
    case IslandNames::CharacterCreator:
        config[SceneConfig::kCharacterCreator] = true;
        ZD_JSONHelper::SetSceneIDName(config, "CharacterCreator");
        ZD_JSONHelper::SetNextSceneType(config, GameManager_2::SceneType::GAME_SCENE);
        break;
    default:
        ZD_JSONHelper::SetNextSceneType(config, GameManager_2::SceneType::SCENE_SELECTION);
        ZD_JSONHelper::SetWorldName(config, islandName);
        ZD_JSONHelper::SetBundleName(config, bundleName);
        break;
    }
    return config;
}

bool WorldSelectionItem::OnTap(engine::Vector2 worldPos, int pointerId) {
    if (pointerId > 0) return false;
    // Asking for a scene the build lacks would leave the child behind a loading screen for nothing.
    if (!engine::SceneManager::CanLoadScene(sceneName)) {
        engine::Log::Warning("WorldSelectionItem: " + GetSceneObject()->Name() + " cannot open the scene \"" + sceneName +
                             "\"; the tap is refused");
        return false;
    }
    Analytics::Builder("World_Open").Add("world_id", engine::json::EnumName(islandName)).Send();
    GameManager_2::LoadScene(sceneName, BuildConfiguration());
    return true;
}
