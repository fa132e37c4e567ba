#pragma once
// The game manager. For now only the kind of scene being loaded, which scene configurations store by
// member name; the manager's behaviour comes with the scene stack.
#include "engine/base/Json.h"

class GameManager_2 {
public:
    enum class SceneType {
        NONE = 0,
        GAME_SCENE = 1,      // a playable scene with objects and characters
        SCENE_SELECTION = 2, // a world's level-select scene
    };
};
ENGINE_ENUM_NAMES(GameManager_2::SceneType, {GameManager_2::SceneType::NONE, "NONE"},
                  {GameManager_2::SceneType::GAME_SCENE, "GAME_SCENE"},
                  {GameManager_2::SceneType::SCENE_SELECTION, "SCENE_SELECTION"})
