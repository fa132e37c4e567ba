/*
 * Keeps a process-wide list of enabled cameras, sorted by instance id, and converts points between
 * screen, viewport and world space. Enabling inserts a camera; disabling or destroying removes it.
 * Main and AllCameras read that list. The conversions meet in viewport space, and they share
 * Aspect with the visibility test, so a target size changes both.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace engine {

ENGINE_REGISTER(Camera, ENGINE_FIELD(orthographicSize) ENGINE_FIELD(depth) ENGINE_FIELD(backgroundColor)
                            ENGINE_FIELD(cullingMask)
                            ENGINE_FIELD(targetWidth) ENGINE_FIELD(targetHeight))

namespace {
// Enabled cameras by instance id. Never freed: cameras of objects freed at the end of the process still reach it.
std::vector<Camera*>& EnabledCameras() {
    static auto* list = new std::vector<Camera*>();
    return *list;
}

bool ByInstanceId(const Camera* a, const Camera* b) { return a->GetInstanceID() < b->GetInstanceID(); }

// Does nothing for a camera that is not listed, so the destructor can repeat what OnDisable
// already did.
void Unlist(Camera* camera) {
    auto& list = EnabledCameras();
    list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}
} // namespace

Camera::~Camera() { Unlist(this); }

void Camera::OnEnable() {
    auto& list = EnabledCameras();
    // The binary search relies on the list staying sorted by id; the check after it keeps a
    // repeated enable from listing the camera twice.
    auto at = std::lower_bound(list.begin(), list.end(), this, ByInstanceId);
    if (at == list.end() || *at != this) list.insert(at, this);
}

void Camera::OnDisable() { Unlist(this); }

Camera* Camera::Main() {
    const auto& list = EnabledCameras();
    for (Camera* c : list)
        if (c->CompareTag("MainCamera")) return c;
    // Reached only when no enabled camera has the tag. The tagged pass above may return a target
    // camera; this one cannot.
    for (Camera* c : list)
        if (!c->HasTarget()) return c;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out = EnabledCameras();
    // Works on a copy, and the stable sort leaves cameras of equal depth in id order.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

std::shared_ptr<Texture> Camera::TargetTexture() {
    if (!HasTarget()) return nullptr;
    // A changed size makes a new texture; holders of the earlier pointer keep the old one.
    if (!target || target->Width() != targetWidth || target->Height() != targetHeight)
        target = std::make_shared<Texture>(targetWidth, targetHeight, GetSceneObject()->Name() + " target");
    return target;
}

void Camera::SetTargetTexture(std::shared_ptr<Texture> texture) {
    // The size is copied from the texture so that TargetTexture finds a match and keeps it.
    target = std::move(texture);
    targetWidth = target ? target->Width() : 0;
    targetHeight = target ? target->Height() : 0;
}

bool Camera::Render() { return RenderSystem::RenderCamera(*this); }

float Camera::Aspect() const {
    if (HasTarget()) return float(targetWidth) / float(targetHeight);
    return float(Screen::Width()) / float(Screen::Height());
}

Bounds Camera::OrthographicBounds() const {
    Vector3 at = GetTransform()->Position();
    return Bounds(at, Vector3(2 * orthographicSize * Aspect(), 2 * orthographicSize, 0));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / float(Screen::Width()), screen.y / float(Screen::Height()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * float(Screen::Width()), viewport.y * float(Screen::Height()), viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector3 at = GetTransform()->Position();
    float halfHeight = orthographicSize, halfWidth = orthographicSize * Aspect();
    // With half width 8, viewport x 0.75 gives (1.5 - 1) * 8 = 4 units right of the camera.
    return {at.x + (viewport.x * 2 - 1) * halfWidth, at.y + (viewport.y * 2 - 1) * halfHeight, at.z + viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 at = GetTransform()->Position();
    float halfHeight = orthographicSize, halfWidth = orthographicSize * Aspect();
    return {((world.x - at.x) / halfWidth + 1) * 0.5f, ((world.y - at.y) / halfHeight + 1) * 0.5f, world.z - at.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

bool Camera::Sees(int layer, const Bounds& bounds) const {
    // The range test comes first because shifting a 32-bit mask by a negative count or by 32 or
    // more is undefined.
    if (layer < 0 || layer > 31 || !((cullingMask >> layer) & 1u)) return false;
    Bounds view = OrthographicBounds();
    // Tests the far face, so bounds straddling the camera's plane pass and bounds ending exactly
    // on it fail.
    if (!(bounds.max().z > view.center.z)) return false;
    Vector3 lo = bounds.min(), hi = bounds.max(), vlo = view.min(), vhi = view.max();
    return lo.x <= vhi.x && hi.x >= vlo.x && lo.y <= vhi.y && hi.y >= vlo.y;
}

} // namespace engine
