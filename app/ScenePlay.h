#pragma once
// The scene the command line asks for.
#include "engine/base/Json.h"

#include <string>

class GameSceneDataScriptable;

namespace isles {

// What `--scene NAME` loads the scene with when the command line gives no configuration: play mode,
// the name as scene id (so the room file is "<name>.json"), a game scene, and its world and pack when
// the catalogue lists it.
engine::Json SceneRequestConfig(const std::string& sceneName, const GameSceneDataScriptable* catalogue);

} // namespace isles
