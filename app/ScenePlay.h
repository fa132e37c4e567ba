#pragma once
// The scene the command line asks for, and a listing of a scene's entities for scripts.
#include "engine/base/Json.h"

#include <iosfwd>
#include <string>

class GameSceneDataScriptable;

namespace engine {
class Scene;
}

namespace isles {

// What `--scene NAME` loads the scene with when the command line gives no configuration: play mode,
// the name as scene id (so the room file is "<name>.json"), a game scene, and its world and pack when
// the catalogue lists it.
engine::Json SceneRequestConfig(const std::string& sceneName, const GameSceneDataScriptable* catalogue);

// One JSON line per registered entity of the scene's interactive system: name, class, kind id and the
// screen rectangle of its main collider in pixels, origin top left.
void ListEntities(engine::Scene* scene, std::ostream& out);

} // namespace isles
