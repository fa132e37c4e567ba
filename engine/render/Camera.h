#pragma once
// An orthographic camera looking along +z from its position: it sees what lies in front of it (larger z)
// within orthographicSize above and below its centre and as far sideways as the screen's aspect makes it.
// Screen points are pixels with the origin at the bottom-left; viewport points run 0..1 across the screen;
// the z of either is the distance in front of the camera. The camera's rotation and scale are not used.
// While a target camera draws, the Screen is its target's size, so those points are target pixels.
#include "engine/base/Layers.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Texture;

class Camera : public Behaviour {
    ENGINE_COMPONENT(Camera, Behaviour)
public:
    ~Camera() override;

    float orthographicSize = 5;                          // half the view height in world units
    float depth = 0;                                     // cameras draw in ascending depth
    Color backgroundColor{0.2f, 0.3f, 0.45f, 1};         // clears the frame when this camera draws first
    std::uint32_t cullingMask = LayerMask::Everything;   // the layers it draws
    // Size in pixels of the picture the camera draws into instead of the screen; 0 draws to the screen.
    int targetWidth = 0;
    int targetHeight = 0;

    // The target texture (made at targetWidth x targetHeight on first use), or null for a screen camera.
    // An enabled target camera fills it every frame before the screen is drawn.
    std::shared_ptr<Texture> TargetTexture();
    // Makes the camera draw into this texture (null: to the screen again).
    void SetTargetTexture(std::shared_ptr<Texture> texture);
    bool HasTarget() const { return targetWidth > 0 && targetHeight > 0; }
    // Draws the camera into its target now, enabled or not; false (and a log line) without a target or screen.
    bool Render();

    // The first enabled camera (by instance id) tagged "MainCamera", else the first enabled screen camera, else null.
    static Camera* Main();
    // Enabled cameras in drawing order: ascending depth, then instance id (target cameras too).
    static std::vector<Camera*> AllCameras();

    // Width / height of the target, else of the screen.
    float Aspect() const;
    // The world rectangle in view, centred on the camera (z at the camera, no z extent).
    Bounds OrthographicBounds() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    // Whether something on the layer with these world bounds is drawn: in the culling mask, in front, in view.
    bool Sees(int layer, const Bounds& bounds) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Texture> target;
};

} // namespace engine
