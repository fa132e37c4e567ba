/*
 * Scrolls a content rectangle by writing its anchoredPosition. Drag handlers, the glide and
 * SetNormalizedPosition all go through MoveContent, which applies the position and then pulls it
 * back into range. LateUpdate measures the speed during a drag, spends it as a glide afterwards,
 * and otherwise re-checks the range. Positions and bounds are compared in the space of the
 * content's parent, so the two can be subtracted directly.
 */
#include "engine/ui/UiScrollRect.h"

#include "engine/base/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(UiScrollRect, ENGINE_FIELD(content) ENGINE_FIELD(viewport) ENGINE_FIELD(horizontal)
                                  ENGINE_FIELD(vertical) ENGINE_FIELD(inertia) ENGINE_FIELD(decelerationRate)
                                      ENGINE_REQUIRE(RectTransform))

namespace {

constexpr float kStopSpeed = 1;      // units per second below which a glide ends
constexpr float kVelocityFollow = 10; // how fast the measured speed follows the finger, per second

// Without a parent, world space is already the content's parent space.
Vector3 ToSpace(const Transform* space, Vector3 world) { return space ? space->InverseTransformPoint(world) : world; }

// The upright box around all four corners, so a turned or mirrored rectangle still gives a
// positive width and height.
Rect Around(const Transform* space, RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    Vector3 p = ToSpace(space, c[0]);
    float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
    for (int i = 1; i < 4; ++i) {
        p = ToSpace(space, c[i]);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// How far the content must move along one axis to cover the view; a content smaller than the view is
// treated as the view's size, grown around its pivot.
float HoldOffset(float viewMin, float viewMax, float contentMin, float contentMax, float pivot) {
    // View 0 to 100, content 20 to 60, pivot 0: excess is 60, the content counts as 20 to 120, and
    // the answer is -20, which rests it at the left edge. With pivot 1 it counts as -40 to 60 and
    // moves by 40 to the right edge.
    float excess = (viewMax - viewMin) - (contentMax - contentMin);
    if (excess > 0) {
        contentMin -= excess * pivot;
        contentMax += excess * (1 - pivot);
    }
    if (contentMin > viewMin) return viewMin - contentMin;
    if (contentMax < viewMax) return viewMax - contentMax;
    return 0;
}

} // namespace

RectTransform* UiScrollRect::Viewport() const {
    // A viewport that was set but is gone gives null, which stops the scrolling; only one never
    // set falls back to this object's rectangle.
    if (viewport.IsDangling()) return nullptr;
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool UiScrollRect::PointerInContentSpace(Vector2 screen, Vector2& out) const {
    RectTransform* c = content.Get();
    Canvas* canvas = c ? c->GetRootCanvas() : nullptr;
    Vector3 world;
    if (!canvas || !canvas->ScreenToWorld(screen, world)) return false;
    Vector3 p = ToSpace(c->GetTransform()->Parent(), world);
    out = {p.x, p.y};
    return true;
}

bool UiScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return false;
    const Transform* space = c->GetTransform()->Parent();
    view = Around(space, *v);
    contentBounds = Around(space, *c);
    return true;
}

Vector2 UiScrollRect::MoveContent(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return {};
    // The position is written first because Bounds measures the content where it now stands. An
    // axis that is not scrolled keeps its position.
    if (horizontal) c->anchoredPosition.x = position.x;
    if (vertical) c->anchoredPosition.y = position.y;
    Rect view, bounds;
    if (!Bounds(view, bounds)) return {};
    Vector2 offset;
    if (horizontal) offset.x = HoldOffset(view.xMin(), view.xMax(), bounds.xMin(), bounds.xMax(), c->pivot.x);
    if (vertical) offset.y = HoldOffset(view.yMin(), view.yMax(), bounds.yMin(), bounds.yMax(), c->pivot.y);
    c->anchoredPosition += offset;
    return {offset.x != 0 ? 1.0f : 0.0f, offset.y != 0 ? 1.0f : 0.0f};
}

Vector2 UiScrollRect::NormalizedPosition() {
    Rect view, bounds;
    if (!Bounds(view, bounds)) return {};
    float rangeX = bounds.width - view.width, rangeY = bounds.height - view.height;
    // View 0 to 100 and content -50 to 250 leave a range of 200, so x = (0 + 50) / 200 = 0.25.
    return {rangeX > 0 ? (view.xMin() - bounds.xMin()) / rangeX : 0,
            rangeY > 0 ? (view.yMin() - bounds.yMin()) / rangeY : 0};
}

void UiScrollRect::SetNormalizedPosition(Vector2 value) {
    RectTransform* c = content.Get();
    Rect view, bounds;
    if (!c || !Bounds(view, bounds)) return;
    float rangeX = std::max(0.0f, bounds.width - view.width), rangeY = std::max(0.0f, bounds.height - view.height);
    // The reverse of NormalizedPosition: for 0.25 and a range of 200, the content's left edge must
    // lie 50 units left of the view's.
    Vector2 shift{(view.xMin() - Mathf::Clamp01(value.x) * rangeX) - bounds.xMin(),
                  (view.yMin() - Mathf::Clamp01(value.y) * rangeY) - bounds.yMin()};
    MoveContent(c->anchoredPosition + shift);
    velocity = {0, 0};
}

void UiScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    Vector2 p;
    // While one pointer drags, a second one is ignored and cannot replace the start points.
    if (IsDragging() || !c || !PointerInContentSpace(data.position, p)) return;
    dragPointer = data.pointerId;
    pointerStart = p;
    contentStart = c->anchoredPosition;
    lastPosition = contentStart;
    velocity = {0, 0};
}

void UiScrollRect::OnDrag(PointerEventData& data) {
    Vector2 p;
    if (data.pointerId != dragPointer || !PointerInContentSpace(data.position, p)) return;
    // Measured from the start of the drag, not the last event, so holding at an end adds up no
    // error: the content follows again once the finger is back in range.
    MoveContent(contentStart + (p - pointerStart));
}

void UiScrollRect::OnEndDrag(PointerEventData& data) {
    // velocity is left alone, as the glide starts from it.
    if (data.pointerId == dragPointer) dragPointer = kNoPointer;
}

void UiScrollRect::OnDisable() {
    dragPointer = kNoPointer;
    velocity = {0, 0};
}

void UiScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::UnscaledDeltaTime();
    Vector2 position = c->anchoredPosition;
    if (IsDragging()) {
        // Blends towards the speed of this frame, so one jerky frame does not set the glide.
        // Moving 12 units in 0.02 s measures 600, and a velocity of 0 rises by a share of 0.2 to
        // 120.
        if (dt > 0) velocity = Vector2::Lerp(velocity, (position - lastPosition) / dt, dt * kVelocityFollow);
    } else if (inertia && dt > 0 && (velocity.x != 0 || velocity.y != 0)) {
        // Raising to the power dt makes the slowdown independent of the frame rate: two steps of
        // 0.5 s leave the same share as one of 1 s.
        velocity = velocity * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
        if (std::fabs(velocity.x) < kStopSpeed) velocity.x = 0;
        if (std::fabs(velocity.y) < kStopSpeed) velocity.y = 0;
        Vector2 held = MoveContent(position + velocity * dt);
        // An axis stopped at its end loses its speed, while the other glides on.
        if (held.x != 0) velocity.x = 0;
        if (held.y != 0) velocity.y = 0;
    } else {
        if (!inertia) velocity = {0, 0};
        MoveContent(position); // the content or the viewport may have changed size
    }
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    // Read after the move, so that the next frame's difference holds only what drag events or
    // other code changed since.
    lastPosition = c->anchoredPosition;
}

} // namespace engine
