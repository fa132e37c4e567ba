/*
 * Lays out a tree of UI objects on the screen or in the world, draws it and finds which graphic
 * lies under a point. Only a root canvas does this work; nested ones pass layout requests up to
 * it. Layout runs in LateUpdate and again before drawing, hit tests and the cover test, so these
 * work on current rectangles. Drawing and hit testing walk the tree in the same order, which keeps
 * what is seen and what is hit in step. RenderCamera decides whether coordinates go through a
 * camera or are plain pixels.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER(Canvas, ENGINE_FIELD(renderMode) ENGINE_FIELD(worldCamera) ENGINE_FIELD(planeDistance)
                            ENGINE_FIELD(sortingOrder) ENGINE_FIELD(scaleMode) ENGINE_FIELD(scaleFactor)
                                ENGINE_FIELD(referenceResolution) ENGINE_FIELD(matchWidthOrHeight)
                                    ENGINE_REQUIRE(RectTransform))

namespace {

// Never freed: canvases of objects freed at the end of the process still reach it.
std::vector<Canvas*>& EnabledCanvases() {
    static auto* canvases = new std::vector<Canvas*>();
    return *canvases;
}

// The tolerance grows with the largest coordinate of a: at (960, 540, 0) it is 0.096, and it does
// not fall below 0.0001.
bool Near(Vector3 a, Vector3 b) {
    float tolerance = 1e-4f * std::max({1.0f, std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)});
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

void DrawTree(const Transform* t, const UiDrawContext& outer) {
    SceneObject* o = t->GetSceneObject();
    if (!o->ActiveInHierarchy()) return;
    // A copy, so a mask found here clips this object and its descendants but not its siblings.
    UiDrawContext context = outer;
    UiRectMask* mask = o->GetComponent<UiRectMask>();
    if (mask && mask->Enabled()) {
        Rect m = mask->ScreenClip();
        if (context.clipped) {
            // Nested masks intersect: an outer clip of 0 to 100 and a mask of 80 to 150 leave 80
            // to 100. With a mask of 120 to 150 the width would be -20, so it is held at 0.
            float x0 = std::max(m.xMin(), context.clip.xMin()), x1 = std::min(m.xMax(), context.clip.xMax());
            float y0 = std::max(m.yMin(), context.clip.yMin()), y1 = std::min(m.yMax(), context.clip.yMax());
            m = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
        }
        context.clipped = true;
        context.clip = m;
    }
    for (UiGraphic* g : o->GetComponents<UiGraphic>())
        if (g->Enabled()) g->DrawGraphic(context);
    for (int i = 0; i < t->ChildCount(); ++i) DrawTree(t->GetChild(i), context);
}

// An image of plain opaque colour in the tree (masked parts left out) whose drawn rectangle holds every
// pixel of a width x height screen.
bool CoversTree(const Transform* t, const Canvas& canvas, float width, float height) {
    SceneObject* o = t->GetSceneObject();
    if (!o->ActiveInHierarchy()) return false;
    if (UiRectMask* mask = o->GetComponent<UiRectMask>(); mask && mask->Enabled()) return false;
    for (UiImage* image : o->GetComponents<UiImage>()) {
        // A textured image may have see-through pixels, so only untextured ones with full alpha
        // can count as cover.
        if (!image->Enabled() || (image->sprite && image->sprite->texture) || image->DrawColor().a < 1) continue;
        const Rect local = image->DrawnRect();
        const Vector3 corners[4] = {{local.xMin(), local.yMin(), 0}, {local.xMax(), local.yMin(), 0},
                                    {local.xMax(), local.yMax(), 0}, {local.xMin(), local.yMax(), 0}};
        Vector2 s[4];
        for (int i = 0; i < 4; ++i) s[i] = canvas.WorldToScreen(image->GetTransform()->TransformPoint(corners[i]));
        constexpr float kAligned = 0.01f, kEdge = 0.25f; // pixels; every pixel centre lies inside
        // Corners run around the rectangle from its lower left, so 0-1 and 3-2 must be level and
        // 0-3 and 1-2 vertical. A tilted image fails even if its bounds would hold the screen.
        const bool upright = std::fabs(s[0].y - s[1].y) < kAligned && std::fabs(s[3].y - s[2].y) < kAligned &&
                             std::fabs(s[0].x - s[3].x) < kAligned && std::fabs(s[1].x - s[2].x) < kAligned;
        const float x0 = std::min(s[0].x, s[1].x), x1 = std::max(s[0].x, s[1].x);
        const float y0 = std::min(s[0].y, s[3].y), y1 = std::max(s[0].y, s[3].y);
        // Pixel centres lie at halves: on a 1920-wide screen the last is at 1919.5, still inside
        // an image ending at 1919.75.
        if (upright && x0 <= kEdge && y0 <= kEdge && x1 >= width - kEdge && y1 >= height - kEdge) return true;
    }
    for (int i = 0; i < t->ChildCount(); ++i)
        if (CoversTree(t->GetChild(i), canvas, width, height)) return true;
    return false;
}

// Visits graphics in DrawTree's order and lets each hit replace the one before, so the last left
// is the topmost. A point outside an enabled mask skips the whole subtree, and hit stays as it
// was.
void HitTree(const Transform* t, Vector2 screen, UiGraphic*& hit) {
    SceneObject* o = t->GetSceneObject();
    if (!o->ActiveInHierarchy()) return;
    UiRectMask* mask = o->GetComponent<UiRectMask>();
    if (mask && mask->Enabled()) {
        Rect m = mask->ScreenClip();
        if (!(screen.x >= m.xMin() && screen.x <= m.xMax() && screen.y >= m.yMin() && screen.y <= m.yMax())) return;
    }
    for (UiGraphic* g : o->GetComponents<UiGraphic>())
        if (g->Enabled() && g->raycastTarget && g->Raycast(screen)) hit = g; // later draws over earlier
    for (int i = 0; i < t->ChildCount(); ++i) HitTree(t->GetChild(i), screen, hit);
}

} // namespace

// Removes the pointer even if the canvas is destroyed while still listed; when it is already gone
// this does nothing.
Canvas::~Canvas() { std::erase(EnabledCanvases(), this); }

void Canvas::OnEnable() {
    auto& all = EnabledCanvases();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
    RenderSystem::RegisterOverlay(this);
    EventSystem::Install();
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), this);
    RenderSystem::UnregisterOverlay(this);
}

void Canvas::LateUpdate() {
    if (IsRootCanvas()) UpdateLayout();
}

// Canvas units to pixels. The width and height ratios are blended as logarithms: a 1920x1080
// screen with a 960x1080 reference has ratios 2 and 1, and a match of 0.5 gives about 1.41, where
// 0 gives 2 and 1 gives 1. A reference side of zero or less counts as the screen's own, ratio 1.
float Canvas::ScreenScale() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    float width = float(Screen::Width()), height = float(Screen::Height());
    float refWidth = referenceResolution.x > 0 ? referenceResolution.x : width;
    float refHeight = referenceResolution.y > 0 ? referenceResolution.y : height;
    float logWidth = std::log2(width / refWidth), logHeight = std::log2(height / refHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * Mathf::Clamp01(matchWidthOrHeight));
}

bool Canvas::IsRootCanvas() const {
    // Any Canvas on an ancestor makes this one nested, whether or not that one is enabled.
    for (const Transform* t = GetTransform()->Parent(); t; t = t->Parent())
        if (t->GetSceneObject()->GetComponent<Canvas>()) return false;
    return true;
}

// Null means no camera takes part. Camera::Main stands in only when no camera was assigned; an
// assigned one that was destroyed or is inactive gives null.
Camera* Canvas::RenderCamera() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) return nullptr;
    if (worldCamera.IsDangling()) return nullptr;
    if (Camera* c = worldCamera.Get()) return c->IsActiveAndEnabled() ? c : nullptr;
    return Camera::Main();
}

bool Canvas::IsDrawn() const {
    if (!IsActiveAndEnabled() || !IsRootCanvas()) return false;
    // A screen-space canvas without a camera is still drawn, in plain pixels; a world canvas has
    // no place on screen without one.
    return renderMode != CanvasRenderMode::WorldSpace || RenderCamera() != nullptr;
}

void Canvas::PlaceRoot(RectTransform& rect) {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        Vector2 size = rect.sizeDelta;
        // A world canvas keeps its transform; only its rectangle is set around the pivot: 200x100
        // with pivot 0.5, 0.5 starts at -100, -50.
        rect.SetPlacedRect(Rect(-rect.pivot.x * size.x, -rect.pivot.y * size.y, size.x, size.y));
        return;
    }
    float scale = ScreenScale();
    float width = float(Screen::Width()), height = float(Screen::Height());
    Vector3 position(width / 2, height / 2, 0);
    float worldPerUnit = scale;
    if (Camera* camera = RenderCamera()) {
        Vector3 c = camera->GetTransform()->Position();
        position = {c.x, c.y, c.z + planeDistance};
        // An orthographic camera shows twice its orthographicSize over the screen's height: with
        // size 5, height 1000 and scale 2, one canvas unit is 0.02 world units.
        worldPerUnit = scale * 2 * camera->orthographicSize / height;
    }
    Transform* t = GetTransform();
    // Written only on a real change, so rounding differences do not touch the transform at each
    // layout.
    if (!Near(t->Position(), position)) t->SetPosition(position);
    Quaternion identity = Quaternion::Identity();
    Quaternion rotation = t->Rotation();
    if (!(rotation.x == identity.x && rotation.y == identity.y && rotation.z == identity.z && rotation.w == identity.w))
        t->SetRotation(identity);
    Vector3 parentScale = t->Parent() ? t->Parent()->LossyScale() : Vector3(1, 1, 1);
    // Dividing by the parent's scale cancels it, so the canvas ends at worldPerUnit overall. A
    // parent scale near zero is left out of the division to avoid infinite values.
    auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    Vector3 localScale(safeDiv(worldPerUnit, parentScale.x), safeDiv(worldPerUnit, parentScale.y),
                       safeDiv(worldPerUnit, parentScale.z));
    if (!Near(t->LocalScale(), localScale)) t->SetLocalScale(localScale);

    rect.anchorMin = rect.anchorMax = Vector2(0, 0);
    rect.pivot = Vector2(0.5f, 0.5f);
    // Size in canvas units: 1920 pixels at scale 2 are 960 units, which the transform's scale
    // brings back to the full screen.
    rect.sizeDelta = Vector2(width / scale, height / scale);
    rect.SetPlacedRect(Rect(-width / scale / 2, -height / scale / 2, width / scale, height / scale));
}

void Canvas::UpdateLayout() {
    if (!IsRootCanvas()) {
        if (RectTransform* rt = GetComponent<RectTransform>())
            if (Canvas* root = rt->GetRootCanvas()) root->UpdateLayout();
        return;
    }
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) return;
    PlaceRoot(*rt);
    rt->ApplyChildren();
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    if (Camera* camera = RenderCamera()) {
        Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Without a camera PlaceRoot puts the canvas in pixel coordinates, so world x and y already
    // are the screen position.
    return {world.x, world.y};
}

bool Canvas::ScreenToWorld(Vector2 screen, Vector3& world) const {
    Camera* camera = RenderCamera();
    if (!camera) {
        if (renderMode == CanvasRenderMode::WorldSpace) return false;
        world = {screen.x, screen.y, GetTransform()->Position().z};
        return true;
    }
    // The depth from camera to canvas puts the point on the canvas plane: camera at z -10 and
    // canvas at 90 give 100.
    float distance = GetTransform()->Position().z - camera->GetTransform()->Position().z;
    world = camera->ScreenToWorldPoint({screen.x, screen.y, distance});
    return true;
}

UiGraphic* Canvas::RaycastTopmost(Vector2 screen) {
    if (!IsDrawn()) return nullptr;
    // The rectangles may be stale since the last LateUpdate, for instance after a change of screen
    // size.
    UpdateLayout();
    UiGraphic* hit = nullptr;
    HitTree(GetTransform(), screen, hit);
    return hit;
}

std::vector<Canvas*> Canvas::AllInDrawOrder() {
    std::vector<Canvas*> drawn;
    for (Canvas* c : EnabledCanvases())
        if (c->IsDrawn()) drawn.push_back(c);
    std::sort(drawn.begin(), drawn.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Equal sorting orders fall back to the instance ID, since std::sort does not keep the
        // order of equal elements.
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return drawn;
}

void Canvas::DrawOverlay(Renderer2D& renderer) {
    if (!IsDrawn()) return;
    UpdateLayout();
    UiDrawContext context{renderer, *this, false, Rect()};
    DrawTree(GetTransform(), context);
}

bool Canvas::CoversScreen() {
    // A world canvas answers false whatever its size; the cover test is for screen-space ones.
    if (!IsDrawn() || renderMode == CanvasRenderMode::WorldSpace) return false;
    UpdateLayout();
    return CoversTree(GetTransform(), *this, float(Screen::Width()), float(Screen::Height()));
}

} // namespace engine
