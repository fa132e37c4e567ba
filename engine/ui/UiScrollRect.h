#pragma once
// A scroll area: dragging moves the content rectangle inside the viewport, held so that the content always
// covers the viewport along a scrolled axis (a smaller content stays put at its pivot's side), and after the
// release it glides on and slows down. A drag that starts on a button inside scrolls, and the button does
// not click (see EventSystem). Only the first pointer that drags it moves it.
// Presses reach it through a raycast target on its object or below (a viewport image); a UiRectMask on the
// viewport cuts the content's drawing and hits to it.
#include "engine/base/Math.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class UiScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_COMPONENT(UiScrollRect, Behaviour)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;              // none: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;          // share of the gliding speed left after one second

    // Content units per second (content parent's space) while gliding or dragging.
    Vector2 Velocity() const { return velocity; }
    void StopMovement() { velocity = {0, 0}; }
    bool IsDragging() const { return dragPointer != kNoPointer; }
    // 0 at the left (bottom) end, 1 at the right (top) end of the scroll range, per axis; 0 without a range.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 value);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    static constexpr int kNoPointer = -9999;
    RectTransform* Viewport() const;
    // A screen point in the content's parent space.
    bool PointerInContentSpace(Vector2 screen, Vector2& out) const;
    // Rectangles of the viewport and of the content in the content's parent space.
    bool Bounds(Rect& view, Rect& contentBounds) const;
    // Moves the content to `position`, held inside the scroll range; answers the axes that were held.
    Vector2 MoveContent(Vector2 position);

    int dragPointer = kNoPointer;
    Vector2 pointerStart;
    Vector2 contentStart;
    Vector2 velocity;
    Vector2 lastPosition;
};

} // namespace engine
