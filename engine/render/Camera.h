#pragma once
// An orthographic camera looking along +z from its position: it sees what lies in front of it (larger z)
// within orthographicSize above and below its centre and as far sideways as the screen's aspect makes it.
// Screen points are pixels with the origin at the bottom-left; viewport points run 0..1 across the screen;
// the z of either is the distance in front of the camera. The camera's rotation and scale are not used.
#include "engine/base/Layers.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera : public Behaviour {
    ENGINE_COMPONENT(Camera, Behaviour)
public:
    ~Camera() override;

    float orthographicSize = 5;                          // half the view height in world units
    float depth = 0;                                     // cameras draw in ascending depth
    Color backgroundColor{0.2f, 0.3f, 0.45f, 1};         // clears the frame when this camera draws first
    std::uint32_t cullingMask = LayerMask::Everything;   // the layers it draws

    // The first enabled camera (by instance id) tagged "MainCamera", else the first enabled camera, else null.
    static Camera* Main();
    // Enabled cameras in drawing order: ascending depth, then instance id.
    static std::vector<Camera*> AllCameras();

    // Screen width / height.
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
};

} // namespace engine
