#pragma once
// The strip of the scene-creator drawer: lays its slots out side by side, scrolls sideways under a
// finger with a fling, hands out a real copy of a thing pulled upwards out of it, and applies a
// wallpaper or floor paper tapped in it.
#include "shell/creator/PaletteWrapper.h"

#include "core/interaction/IObject.h"

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <vector>

class SceneCreatorDrawer;

class CreatorContent : public engine::Behaviour {
    ENGINE_COMPONENT(CreatorContent, engine::Behaviour)
public:
    static constexpr int EMPTY = -999;
    // An upward pull of this many world units takes a thing out of the strip.
    static constexpr float DRAG_THRESHOLD = 2.0f;
    // Easing of the strip towards its target per frame while no finger holds it.
    static constexpr float GLIDE = 0.3f;
    // The release throws the strip on by the last finger step this many times over.
    static constexpr float FLING = 5;

    // Unloads every current slot, takes the new ones and, when there are any, loads them one after the
    // other (LoadObjectsAsyc on the room's system). An earlier loading routine ends at its next step.
    void SetWrappers(std::vector<std::shared_ptr<PaletteWrapper>> newWrappers);
    // Timed routine: each slot's LoadAsync in order, waited for, then the layout.
    engine::Routine LoadObjectsAsyc();
    // Limits from the sum of slot widths, then the loaded slots side by side from the left limit.
    void UpdatePositions();
    // The strip's x eases to its target (all the way while a finger holds it), within the limits; then
    // every slot's update.
    void IUpdate();

    // The pointer protocol, forwarded by the drawer. Press: the drawer, or none for a second finger.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId);
    // Drag: a pull out of a pressed slot (the new copy's answer) or the strip following the finger (the
    // drawer); none for another pointer.
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId);
    // Release: the fling; the drawer, or none for another pointer.
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId);
    // A tapped wallpaper or floor paper offered to the room's wall or floor: the copy when taken, else
    // none (also for anything else, so the tap goes on).
    IObject* OnTap(engine::Vector2 worldPoint);

    const std::vector<std::shared_ptr<PaletteWrapper>>& Wrappers() const { return wrappers; }
    int DragPointerId() const { return dragPointerId; }
    float TargetPosition() const { return targetPosition; }
    float LeftLimit() const { return leftLimit; }
    float RightLimit() const { return rightLimit; }

    engine::Ref<SceneCreatorDrawer> palette; // set by the drawer's Init
    float restLine = 0;                      // set in the editor
    float zOrder = -1;                       // set in the editor

private:
    // The first slot whose display copy holds the point, or none.
    PaletteWrapper* SlotAt(engine::Vector2 worldPoint) const;
    // The point's x in the drawer's local space.
    float LocalX(engine::Vector2 worldPoint) const;

    std::vector<std::shared_ptr<PaletteWrapper>> wrappers;
    int dragPointerId = EMPTY;
    std::shared_ptr<PaletteWrapper> dragWrapper;
    engine::Vector2 dragStart;
    float offset = 0;
    float lastTouchX = 0, currentTouchX = 0;
    float targetPosition = 0;
    float width = 0;
    float leftLimit = 0, rightLimit = 0;
    // Bumped by every SetWrappers, so a loading routine of a replaced list stops.
    unsigned generation = 0;
};
