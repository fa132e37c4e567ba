#pragma once
// Starting and ending play in a loaded scene, and a listing of its entities for scripts.
#include "engine/base/Json.h"

#include <iosfwd>

namespace engine {
class Scene;
}

namespace isles {

// Until the shell's scene builder runs scene loads, the game starts play in the first scene itself:
// the scene's interactive system runs its scene-loaded routine with configData (by default play
// mode with the scene's name as its scene id, so the room file is "<name>.json"), and the back key
// goes to the system. Going back from the scene (the create-mode thumbnail's end) ends the run.
// Answers false when the scene has no interactive system.
bool StartScenePlay(engine::Scene* scene, const engine::Json& configData);
// The configuration a scene starts with when the command line gives none.
engine::Json DefaultSceneConfig(const engine::Scene* scene);
// True while the scene-loaded routine runs.
bool ScenePlayLoading();
// Leaving the scene: lets a load still running finish, then runs the system's unload routine (which
// saves the room) to its end, each stepping at most maxFrames frames of dt; lets the back key go.
void EndScenePlay(float dt, int maxFrames = 100000);

// One JSON line per registered entity of the scene's interactive system: name, class, kind id and the
// screen rectangle of its main collider in pixels, origin top left.
void ListEntities(engine::Scene* scene, std::ostream& out);

} // namespace isles
