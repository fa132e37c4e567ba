/*
 * Computes each element's rectangle from its anchors, pivot, offset and size, caches it and writes
 * the Transform's local position. Layout arrives two ways: a canvas walks down its tree through
 * ApplyChildren, or a query calls ForceUpdate, which lays out the chain from the root canvas to
 * this element. Both rely on the parent's cached rectangle being current before the child's is
 * computed. The last written position and parent id are kept so that the next layout can detect
 * moves made by other code.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <vector>

namespace engine {

ENGINE_REGISTER(RectTransform, ENGINE_FIELD(anchorMin) ENGINE_FIELD(anchorMax) ENGINE_FIELD(anchoredPosition)
                                   ENGINE_FIELD(sizeDelta) ENGINE_FIELD(pivot))

namespace {

RectTransform* RectOf(const Transform* t) { return t ? t->GetSceneObject()->GetComponent<RectTransform>() : nullptr; }

} // namespace

// With anchoredPosition.x 10, sizeDelta.x 100 and pivot.x 0.5, the minimum is 10 - 50 = -40 and
// the maximum 10 + 50 = 60.
Vector2 RectTransform::OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }

Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2(1 - pivot.x, 1 - pivot.y));
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Read before sizeDelta changes, since it is derived from it. From edges -40 and 60, setting
    // the minimum to 0 gives size 60 and, at pivot 0.5, position 30, so the maximum stays 60.
    Vector2 max = OffsetMax();
    sizeDelta = max - value;
    anchoredPosition = value + Vector2::Scale(sizeDelta, pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 min = OffsetMin();
    sizeDelta = value - min;
    anchoredPosition = min + Vector2::Scale(sizeDelta, pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Transform* parent = GetTransform()->Parent();
    RectTransform* parentRect = RectOf(parent);
    Vector2 parentSize = parentRect ? parentRect->GetRect().size() : Vector2();
    // Subtracts what the anchors already span: in a parent 800 wide with anchors 0 and 1, a size
    // of 200 stores -600. Without a parent rectangle the span is 0 and the size is stored as
    // given. The cached rectangle follows at the next layout.
    if (axis == Axis::Horizontal) sizeDelta.x = size - parentSize.x * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - parentSize.y * (anchorMax.y - anchorMin.y);
}

Rect RectTransform::GetRect() {
    // There is no dirty flag: each call lays out the whole chain, so changed fields show at once.
    ForceUpdate();
    return cachedRect;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
    // Must come before the TransformPoint calls, because the layout it triggers may move the
    // Transforms they read.
    Rect r = GetRect();
    const Transform* t = GetTransform();
    corners[0] = t->TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = t->TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = t->TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = t->TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::GetWorldRect() {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect RectTransform::GetScreenRect() {
    Canvas* canvas = GetRootCanvas();
    if (!canvas) return {};
    Vector3 c[4];
    GetWorldCorners(c);
    Vector2 p = canvas->WorldToScreen(c[0]);
    float x0 = p.x, x1 = p.x, y0 = p.y, y1 = p.y;
    for (int i = 1; i < 4; ++i) {
        p = canvas->WorldToScreen(c[i]);
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) {
    Canvas* canvas = GetRootCanvas();
    Vector3 world;
    if (!canvas || !canvas->ScreenToWorld(screen, world)) return false;
    // Brings the Transform up to date for the conversion below, and also cachedRect, which
    // ContainsScreenPoint reads right after this call.
    ForceUpdate();
    Vector3 p = GetTransform()->InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) {
    Vector2 local;
    if (!ScreenPointToLocal(screen, local)) return false;
    const Rect& r = cachedRect;
    // Both edges inside, so that a rectangle filling the screen takes its last row and column too.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Canvas* RectTransform::GetCanvas() const {
    for (const Transform* t = GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetSceneObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

Canvas* RectTransform::GetRootCanvas() const {
    Canvas* root = nullptr;
    // Does not stop at the first canvas; each one found higher up replaces the last, leaving the
    // outermost.
    for (const Transform* t = GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetSceneObject()->GetComponent<Canvas>()) root = c;
    return root;
}

void RectTransform::ForceUpdate() {
    std::vector<Transform*> chain;
    for (Transform* t = GetTransform(); t; t = t->Parent()) chain.push_back(t);
    size_t top = chain.size() - 1;
    Canvas* root = GetRootCanvas();
    // Leaves out the Transforms above the root canvas. With no canvas the chain starts at the
    // topmost ancestor.
    if (root) top = size_t(std::find(chain.begin(), chain.end(), root->GetTransform()) - chain.begin());
    // Counts down from top to 0 without wrapping the unsigned index, so parents are laid out
    // before their children.
    for (size_t i = top + 1; i-- > 0;) {
        Transform* t = chain[i];
        RectTransform* rt = RectOf(t);
        if (!rt) continue;
        // The root canvas has no parent rectangle to be laid out in, so the canvas places it
        // itself.
        if (root && t == root->GetTransform()) {
            root->PlaceRoot(*rt);
            continue;
        }
        RectTransform* parent = RectOf(t->Parent());
        rt->Apply(parent ? parent->cachedRect : Rect());
    }
}

void RectTransform::Apply(const Rect& parentRect) {
    Transform* t = GetTransform();
    // A move counts as someone else's only after a first layout and under the same parent; a new
    // parent changes the local position too, and that must not shift anchoredPosition. If the last
    // layout wrote x 10 and x is now 25, anchoredPosition.x grows by 15.
    int parentId = t->Parent() ? t->Parent()->GetInstanceID() : 0;
    Vector3 local = t->LocalPosition();
    // Someone else moved the Transform since the last layout: the anchored position follows.
    if (applied && parentId == lastParentId && (local.x != lastLocal.x || local.y != lastLocal.y))
        anchoredPosition += Vector2(local.x - lastLocal.x, local.y - lastLocal.y);

    Vector2 min(parentRect.xMin(), parentRect.yMin());
    Vector2 size = parentRect.size();
    Vector2 anchorLow = min + Vector2::Scale(anchorMin, size);
    Vector2 anchorHigh = min + Vector2::Scale(anchorMax, size);
    // Example in x: a parent from -400 to 400, anchors 0 and 1, sizeDelta -20, pivot 0.5 and no
    // offset give span 800, own size 780, place 0 and a cached rectangle from -390 to 390.
    Vector2 span = anchorHigh - anchorLow;
    Vector2 own = span + sizeDelta;
    Vector2 place = anchorLow + Vector2::Scale(span, pivot) + anchoredPosition;
    cachedRect = Rect(-pivot.x * own.x, -pivot.y * own.y, own.x, own.y);

    Vector3 wanted(place.x, place.y, local.z);
    if (wanted.x != local.x || wanted.y != local.y) t->SetLocalPosition(wanted);
    // Recorded even when nothing was written, so the next comparison starts from this layout's
    // result.
    lastLocal = wanted;
    lastParentId = parentId;
    applied = true;
}

void RectTransform::SetPlacedRect(const Rect& rect) {
    cachedRect = rect;
    Transform* t = GetTransform();
    // Takes the position as it stands, so the Transform must already be placed when this is
    // called; a later Apply then does not mistake the placement for an outside move.
    lastLocal = t->LocalPosition();
    lastParentId = t->Parent() ? t->Parent()->GetInstanceID() : 0;
    applied = true;
}

void RectTransform::ApplyChildren() { LayoutBelow(GetTransform(), cachedRect); }

void RectTransform::LayoutBelow(Transform* t, const Rect& rect) {
    for (int i = 0; i < t->ChildCount(); ++i) {
        Transform* child = t->GetChild(i);
        if (!child->GetSceneObject()->ActiveInHierarchy()) continue; // laid out when shown or asked
        RectTransform* rt = RectOf(child);
        if (rt) rt->Apply(rect);
        // A child without a RectTransform passes an empty rectangle on, so anchors below it all
        // fall on its origin. Skipping an inactive child above skips its whole subtree.
        LayoutBelow(child, rt ? rt->cachedRect : Rect());
    }
}

} // namespace engine
