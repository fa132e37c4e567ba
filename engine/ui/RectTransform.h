#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle; it sits beside the Transform and
// drives the Transform's local x and y (z, rotation and scale stay the Transform's own).
//
// Units are canvas units (screen pixels divided by the canvas's scale factor). The rectangle is placed by:
//   anchors     anchorMin / anchorMax: fractions of the parent's rectangle; equal anchors pin a point,
//               different ones stretch the element with the parent
//   pivot       the fraction of the element's own rectangle that is its origin (the Transform's position)
//   anchoredPosition  the pivot's offset from the anchor point (the point between the anchors at the pivot's fraction)
//   sizeDelta   the size minus the distance between the anchors (the size itself for equal anchors)
//
// Layout runs from each canvas down the tree before the UI is drawn or hit-tested, and whenever a rectangle is
// asked for its place. Sibling order is the Transform's sibling order.
// An element's local x and y written on its Transform by other code move its anchoredPosition by the same amount.
// Reparenting keeps anchors, anchoredPosition and sizeDelta, so the element is laid out anew in its new parent
// (the local position a worldPositionStays reparent computed is replaced).
// An element whose parent has no RectTransform is laid out in an empty rectangle at the parent's origin.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform, Component)
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // Offset of the lower-left edge from the lower-left anchor, and of the upper-right edge from the
    // upper-right anchor.
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    // Moves one corner, keeping the other where it is.
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    // Gives the element this size along one axis with its anchors and its pivot's place unchanged.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the element's own space, relative to its pivot.
    Rect GetRect();
    // The corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]);
    // The world rectangle around the corners.
    Rect GetWorldRect();
    // The screen rectangle (pixels, origin bottom-left) around the corners; empty when the canvas is not drawn.
    Rect GetScreenRect();
    // A screen point in the element's own space; false when the canvas is not drawn or has no camera.
    bool ScreenPointToLocal(Vector2 screen, Vector2& local);
    // Whether a screen point lies on the rectangle.
    bool ContainsScreenPoint(Vector2 screen);

    // The nearest canvas up the parents (this object's own included), or null.
    Canvas* GetCanvas() const;
    // The outermost canvas up the parents: the one that lays out, draws and hit-tests this element.
    Canvas* GetRootCanvas() const;
    // Lays out this element and its parents now.
    void ForceUpdate();

private:
    friend class Canvas;
    // Places this element in its parent's rectangle (parent space) and writes its Transform.
    void Apply(const Rect& parentRect);
    // Lays this element's subtree out from its own (already laid out) rectangle.
    void ApplyChildren();
    static void LayoutBelow(Transform* t, const Rect& rect);
    // Marks the rectangle as placed by its canvas (root canvases are not laid out by a parent).
    void SetPlacedRect(const Rect& rect);

    Rect cachedRect;
    Vector3 lastLocal;   // the local position written by the last layout
    int lastParentId = -1;
    bool applied = false;
};

} // namespace engine
