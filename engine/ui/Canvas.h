#pragma once
// The root of a UI tree: lays out its RectTransforms, draws them over the scene (after every camera) and is
// where the event system looks for what a pointer hits.
//
// Render modes:
//   ScreenSpaceOverlay  the canvas covers the screen; world units below it are screen pixels
//   ScreenSpaceCamera   the canvas covers the screen and follows a camera: it sits planeDistance in front of
//                       it, in its world units, so UI and scene points line up
//   WorldSpace          the canvas stays where its Transform puts it, with its own size and pivot, seen
//                       through a camera
// The camera is worldCamera, or the main camera when none is set; a ScreenSpaceCamera canvas without one
// acts as an overlay, a WorldSpace canvas without one is neither drawn nor hit.
//
// Canvases draw, and are hit, in ascending sortingOrder (then instance id), children in sibling order over
// their parents. A canvas below another canvas is part of the outer one (laid out, drawn and hit with it).
//
// Scaling (screen-space modes): ConstantPixelSize multiplies by scaleFactor; ScaleWithScreenSize scales
// the referenceResolution to the screen, matching its width (0), its height (1) or a blend (in log scale).
#include "engine/base/Json.h"
#include "engine/base/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <vector>

namespace engine {

class RectTransform;
class UiGraphic;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
ENGINE_ENUM_NAMES(CanvasRenderMode, {CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                  {CanvasRenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                  {CanvasRenderMode::WorldSpace, "WorldSpace"})

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
ENGINE_ENUM_NAMES(CanvasScaleMode, {CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                  {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"})

class Canvas : public Behaviour, public OverlayDrawable {
    ENGINE_COMPONENT(Canvas, Behaviour)
public:
    ~Canvas() override;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;            // the camera followed; none: the main camera
    float planeDistance = 100;          // ScreenSpaceCamera: world distance in front of the camera
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1;              // ConstantPixelSize: screen pixels per canvas unit
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;       // ScaleWithScreenSize: 0 width, 1 height

    // Screen pixels per canvas unit in the screen-space modes, as the scale mode makes it for this screen.
    float ScreenScale() const;
    // Whether no canvas lies above this one.
    bool IsRootCanvas() const;
    // The camera it follows now, or null (overlay, or no camera).
    Camera* RenderCamera() const;
    // Whether it is drawn and hit now: active, enabled, a root, with a camera when its mode needs one.
    bool IsDrawn() const;

    // Places the canvas and lays out every RectTransform below it.
    void UpdateLayout();
    // A world point as screen pixels (origin bottom-left).
    Vector2 WorldToScreen(Vector3 world) const;
    // The world point under a screen point on the canvas's plane; false when it has no camera to see through.
    bool ScreenToWorld(Vector2 screen, Vector3& world) const;

    // The topmost raycast target under a screen point, or null (none, or the canvas is not drawn).
    UiGraphic* RaycastTopmost(Vector2 screen);

    // The drawn root canvases, back to front.
    static std::vector<Canvas*> AllInDrawOrder();

    int OverlayOrder() const override { return sortingOrder; }
    int SortId() const override { return GetInstanceID(); }
    void DrawOverlay(Renderer2D& renderer) override;
    // True when it is drawn in a screen-space mode and holds an image of plain opaque colour (no
    // picture, alpha 1, unclipped, upright) over the whole screen.
    bool CoversScreen() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend class RectTransform;
    // Puts a screen-space root canvas over the screen (or in front of its camera).
    void PlaceRoot(RectTransform& rect);
};

} // namespace engine
