#pragma once
// Starting play in a loaded scene, and a listing of its entities for scripts.
#include <iosfwd>

namespace engine {
class Scene;
}

namespace isles {

// Until the shell's scene builder runs scene loads, the game starts play in the first scene itself:
// play mode, every active entity joins the scene's interactive system, and every movable object
// settles where it lies. Answers false when the scene has no interactive system.
bool StartScenePlay(engine::Scene* scene);

// One JSON line per registered entity of the scene's interactive system: name, class, kind id and the
// screen rectangle of its main collider in pixels, origin top left.
void ListEntities(engine::Scene* scene, std::ostream& out);

} // namespace isles
