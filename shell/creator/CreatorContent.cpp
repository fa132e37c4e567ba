/*
 * Runs a palette strip that scrolls sideways and is filled in the background. SetWrappers replaces
 * the slots and starts LoadObjectsAsyc, which repeats the layout after each loaded slot. The
 * pointer handlers share dragPointerId, which marks the strip as held, and only set
 * targetPosition; IUpdate is what moves the strip there.
 */
#include "shell/creator/CreatorContent.h"

#include "shell/creator/IOWallpaper.h"
#include "shell/creator/SceneCreatorDrawer.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <utility>

ENGINE_REGISTER(CreatorContent, ENGINE_FIELD(palette) ENGINE_FIELD(restLine) ENGINE_FIELD(zOrder))

void CreatorContent::SetWrappers(std::vector<std::shared_ptr<PaletteWrapper>> newWrappers) {
    for (const auto& w : wrappers)
        if (w) w->Unload();
    wrappers = std::move(newWrappers);
    dragWrapper = nullptr;
    ++generation;
    UpdatePositions();
    if (wrappers.empty()) return;
    SceneCreatorDrawer* drawer = palette.Get();
    InteractiveSystem* system = drawer ? drawer->GetISystem() : nullptr;
    // On the system, so the loading goes on while the drawer is switched off.
    if (system) system->StartRoutine(LoadObjectsAsyc(), "LoadObjectsAsyc");
    else StartRoutine(LoadObjectsAsyc(), "LoadObjectsAsyc");
}

// The routine may run on the system and so outlive this component. After each wait, self must be
// tested before any member is touched, and then generation, because the list may have been
// replaced meanwhile.
engine::Routine CreatorContent::LoadObjectsAsyc() {
    engine::Ref<CreatorContent> self(this);
    const unsigned mine = generation;
    for (size_t i = 0; self && mine == generation && i < wrappers.size(); ++i) {
        // This handle keeps the slot alive during the wait even if SetWrappers drops it from the
        // list.
        std::shared_ptr<PaletteWrapper> slot = wrappers[i];
        if (!slot) continue;
        co_await slot->LoadAsync();
        if (!self || mine != generation) co_return;
        UpdatePositions();
    }
}

void CreatorContent::UpdatePositions() {
    width = 0;
    for (const auto& w : wrappers)
        if (w) width += w->Width();
    leftLimit = -width / 2;
    rightLimit = width / 2;
    // Widths 2, 3 and 1, all loaded, give a total of 6: the layout starts at -3 and the centres
    // fall at -2, 0.5 and 2.5.
    float left = -width / 2;
    for (const auto& w : wrappers) {
        if (!w || !w->loadedObject || w->Width() <= 0) continue;
        w->Position.x = left + w->Width() / 2;
        w->Position.z = zOrder;
        left += w->Width();
    }
}

void CreatorContent::IUpdate() {
    engine::Transform* t = GetTransform();
    engine::Vector3 at = t->LocalPosition();
    float f = dragPointerId == EMPTY ? GLIDE : 1;
    // Released at 0 with a target of 10, the strip goes to 3, then 5.1, if the limits allow. Only
    // the position is clamped, so a target beyond a limit holds the strip at that limit.
    at.x = std::clamp(at.x + (targetPosition - at.x) * f, leftLimit, rightLimit);
    t->SetLocalPosition(at);
    for (const auto& w : wrappers)
        if (w) w->IUpdate();
}

PaletteWrapper* CreatorContent::SlotAt(engine::Vector2 worldPoint) const {
    for (const auto& w : wrappers)
        if (w && w->IsOverlapPoint(worldPoint)) return w.get();
    return nullptr;
}

float CreatorContent::LocalX(engine::Vector2 worldPoint) const {
    SceneCreatorDrawer* drawer = palette.Get();
    // Measured in the space around the strip, because in the strip's own space the x would shift
    // as it scrolls.
    engine::Transform* space = drawer ? drawer->GetTransform() : GetTransform()->Parent();
    engine::Vector3 world{worldPoint.x, worldPoint.y, 0};
    return space ? space->InverseTransformPoint(world).x : worldPoint.x;
}

IObject* CreatorContent::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    if (dragPointerId != EMPTY) return nullptr;
    dragWrapper = nullptr;
    for (const auto& w : wrappers)
        if (w && w->IsOverlapPoint(worldPoint)) {
            dragWrapper = w;
            break;
        }
    dragPointerId = pointerId;
    dragStart = worldPoint;
    float x = LocalX(worldPoint);
    // Keeps the grabbed spot under the finger: a press at 4 with the strip at 1 stores 3, so a
    // finger at 6 asks for 3.
    offset = x - GetTransform()->LocalPosition().x;
    lastTouchX = currentTouchX = x;
    return palette.Get();
}

IObject* CreatorContent::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId != dragPointerId) return nullptr;
    if (dragWrapper && dragWrapper->loadedObject && worldPoint.y - dragStart.y >= DRAG_THRESHOLD) {
        // The strip lets go before the new copy gets its press, so later events of this pointer
        // are no longer answered here.
        dragPointerId = EMPTY;
        std::shared_ptr<PaletteWrapper> pulled = std::move(dragWrapper);
        SceneCreatorDrawer* drawer = palette.Get();
        InteractiveSystem* system = drawer ? drawer->GetISystem() : nullptr;
        engine::Transform* parent = system ? system->GetTransform() : nullptr;
        IObject* instance = pulled->GetNewInstance(parent, pulled->loadedObject->GetTransform()->Position());
        return instance ? instance->OnPointerDown(worldPoint, pointerId) : nullptr;
    }
    float x = LocalX(worldPoint);
    lastTouchX = currentTouchX;
    currentTouchX = x;
    targetPosition = x - offset;
    return palette.Get();
}

IObject* CreatorContent::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    if (pointerId != dragPointerId) return nullptr;
    dragWrapper = nullptr;
    // A last step of 0.4 moves the target 2 further, and IUpdate eases towards it once the pointer
    // is cleared.
    targetPosition += (currentTouchX - lastTouchX) * FLING;
    dragPointerId = EMPTY;
    return palette.Get();
}

IObject* CreatorContent::OnTap(engine::Vector2 worldPoint) {
    PaletteWrapper* slot = SlotAt(worldPoint);
    IObject* copy = slot ? slot->loadedObject.Get() : nullptr;
    auto* wallpaper = dynamic_cast<IOWallpaper*>(copy);
    auto* floorpaper = dynamic_cast<IOFloorpaper*>(copy);
    // Tested before Init, so a tap on another kind of thing leaves its display copy untouched.
    if (!wallpaper && !floorpaper) return nullptr;
    copy->Init();
    SceneCreatorDrawer* drawer = palette.Get();
    InteractiveSystem* system = drawer ? drawer->GetISystem() : nullptr;
    IEntity* target = !system ? nullptr : wallpaper ? system->creator.skinnedWall.Get() : system->creator.skinnedFloor.Get();
    // The display copy itself is offered to the wall or floor; no new instance is made as in a
    // pull.
    return target && target->OnHandleInteractee(copy) ? copy : nullptr;
}
