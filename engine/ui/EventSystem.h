#pragma once
// Offers every press to the UI before the scene: a receiver of Input::Router() at kRouterPriority, below
// any other receiver's priority, added by the first canvas that is enabled (and again after Input::Reset).
//
// A press is the UI's when it lands on a raycast target: the topmost active and enabled graphic with
// raycastTarget set under the point (canvases by sortingOrder, then later siblings and children over
// earlier ones). The UI then owns the pointer and the scene never sees it; a press beside every target is
// left to the receivers after it.
//
// For a pointer the UI owns, each event goes to the first active and enabled component from the hit object
// up its parents that implements the handler (UiEvents.h):
//   press    enter, then down; a press anywhere else deselects the selected object
//   move     exit and enter as the pointer leaves or comes back over the pressed object (or another one);
//            once it moves Input::kDragThreshold from the press, begin drag on the drag handler, and the
//            press gives way: up to the down handler, and no click
//   release  up, click when the release falls on the same click handler and no drag took over, end drag,
//            exit
// Each pointer id is handled apart, so two fingers work two widgets at once. The back key is not touched.
#include "engine/base/Math.h"
#include "engine/input/Input.h"

namespace engine {

class SceneObject;
class UiGraphic;

class EventSystem {
public:
    static constexpr int kRouterPriority = -100;

    // Adds the UI's receiver to Input::Router() when it is not there (a fresh run starts with no pointers).
    static void Install();
    // Takes the receiver out of the router.
    static void Uninstall();
    static bool IsInstalled();

    // The topmost raycast target under a screen point (pixels, origin bottom-left), or null.
    static UiGraphic* Raycast(Vector2 screenPoint);
    // Whether the UI owns this pointer (pressed on a raycast target and not yet released).
    static bool IsPointerOverUi(int pointerId);
    // The object that took this pointer's press (its down or click handler), or null.
    static SceneObject* PressedObject(int pointerId);

    // The selected object (an input field while it is edited), or null.
    static SceneObject* CurrentSelected();
    // Deselects the selected object (IDeselectHandler) and selects this one (ISelectHandler); null clears.
    static void SetSelected(SceneObject* object);
};

} // namespace engine
