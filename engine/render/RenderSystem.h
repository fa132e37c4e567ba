#pragma once
// Draws the scene each frame (a Render hook): for each enabled camera in ascending depth, every visible
// drawable, far to near. The first camera clears the frame with its background colour.
//
// Drawing order within a camera:
//   1. larger world z first (farther from the camera)
//   2. then sorting layer, back to front (SortingLayers)
//   3. then sorting order, lower first
//   4. then instance id, lower first
// A drawable inside a sorting group sorts as the group at the group's place, then among the group's members
// by the same rules (groups nest).
//
// Cameras with a target texture draw first, each into its own texture (RenderCamera); the screen cameras follow.
//
// After every camera, the overlays (UI canvases) draw over the scene in ascending OverlayOrder, then SortId.
// An overlay that paints the whole screen opaque (a loading screen) hides what lies under it: the screen
// cameras and the overlays below it are not drawn that frame (cameras with a target texture still are).
//
// Without Init nothing draws and nothing fails: tests that need no pictures skip it.
#include "engine/base/Math.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Camera;

// What the render system sorts by: drawables, and the sorting groups that gather them.
class Sortable {
public:
    virtual ~Sortable() = default;
    // World z; larger is farther and draws first.
    virtual float SortZ() const = 0;
    virtual const std::string& SortingLayerName() const = 0;
    virtual int SortingOrder() const = 0;
    // The last tie-break, unique per drawable (its instance id).
    virtual int SortId() const = 0;
    // The sorting group it sorts within, or null. By default a component's nearest enabled SortingGroup
    // on its own object or above.
    virtual const Sortable* SortParent() const;
};

// Something the render system draws: sprites, lines, particles, meshes and UI.
// Register it while it should draw; it leaves the list by itself when destroyed.
class Drawable : public Sortable {
public:
    ~Drawable() override;
    // Whether it has anything to draw for this camera (culling mask, in view).
    virtual bool IsVisibleTo(const Camera& camera) const = 0;
    virtual void Draw(Renderer2D& renderer, const Camera& camera) = 0;

private:
    friend class RenderSystem;
    static constexpr std::size_t kNotDrawn = ~std::size_t(0);
    std::size_t drawIndex = kNotDrawn; // its place in the render system's list while registered
};

// Something drawn over the whole scene after every camera (a UI canvas), straight in screen pixels.
// Register it while it should draw; it leaves the list by itself when destroyed.
class OverlayDrawable {
public:
    virtual ~OverlayDrawable();
    // Lower draws first (further back).
    virtual int OverlayOrder() const = 0;
    // The tie-break, unique per overlay (its instance id).
    virtual int SortId() const = 0;
    virtual void DrawOverlay(Renderer2D& renderer) = 0;
    // True when its next draw paints every pixel of the screen with an opaque colour, so nothing under
    // it needs drawing. False by default.
    virtual bool CoversScreen() { return false; }
};

class RenderSystem {
public:
    // Opens the window (or an offscreen surface when headless), sets the Screen size and starts drawing
    // every frame; false and a log line on failure.
    static bool Init(int width, int height, bool headless, const std::string& title);
    // Stops drawing and closes the window; capture requests still waiting get null.
    static void Shutdown();
    static bool IsInitialised();
    // The drawing service, or null before Init.
    static Renderer2D* Renderer();

    static void Register(Drawable* drawable);
    static void Unregister(Drawable* drawable);
    static void RegisterOverlay(OverlayDrawable* overlay);
    static void UnregisterOverlay(OverlayDrawable* overlay);

    // Draws one frame now (the Render hook calls it).
    static void RenderFrame();

    // Draws the camera's view into its target texture now (the last frame drawn stays readable); false and
    // a log line without a screen or target, or when the target is larger than the screen.
    static bool RenderCamera(Camera& camera);
    // The texture that reads (Texture::ReadPixels) take their pixels from; null means the screen.
    static std::shared_ptr<Texture> ActiveTarget();
    // Sets it and answers the one it replaces, so the caller can put it back.
    static std::shared_ptr<Texture> SetActiveTarget(std::shared_ptr<Texture> target);

    // Pixels of a screen rectangle (pixels, origin bottom-left, row 0 of the picture at the bottom), handed
    // over once this frame is drawn (the next frame when this one is drawn already); null at once without a screen.
    static void RequestCapture(Rect pixels, std::function<void(std::shared_ptr<Texture>)> done);
    // The same from the last frame drawn, now; null (and a log line) without a screen.
    static std::shared_ptr<Texture> CaptureNow(Rect pixels);
    // Writes the last frame drawn as a PNG file; false and a log line on failure.
    static bool SaveScreenshot(const std::string& path);
};

} // namespace engine
