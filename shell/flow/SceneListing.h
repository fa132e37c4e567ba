#pragma once
// The listing that scripts read to find what to press: one JSON line per registered entity of a scene's
// interactive systems (the first one's, then any other's, such as a loft with its own system), then one
// per UI control that takes a press, topmost last. `--list-entities` prints it and the script step
// `list FILE` writes it; both take it from here.
//
// Entity line: "scene", "name", "class", "id" (kind id), "rect" [left, top, width, height] of its main
// collider in screen pixels from the top left; selection items (a component with the reflected fields
// `sceneName`, `sceneID` and `_islandName`) add "sceneName", "sceneId" and "world"; palette objects add
// "guid" (their preferred guid) and "inPalette", characters "state" (the current state's name); an entity
// of a system other than the first adds "system", that system's object name. Every rect is seen through
// the first system's camera.
// Control line: "scene", "name", "class", "ui": true, "label" (its text, when it has one), "rect",
// "interactable". Controls of the scene and of the objects kept across loads are listed, in the order the
// canvases draw them.
#include <string>

namespace engine {
class Scene;
}

namespace SceneListing {

// The listing of a scene (the active one, as a rule) as text, one line per entry.
std::string Text(engine::Scene* scene);

} // namespace SceneListing
