/*
 * Turns room drags, edge scrolling and requested pans into a camera target, and once a frame
 * brings the camera position it hands out to that target. The pointer methods, AutoScroll and the
 * pan routines write targetPosition; IUpdate adds the fling, clamps, and carries the result into
 * camPosition, directly in x and eased in y. pointerId is the shared switch: while it holds a
 * finger, the fling, the edge scroll and the pan of StartPanning give way to the drag. Init has to
 * run first, because it sets the limits the other steps clamp against.
 */
#include "core/interaction/IOScrollingObject.h"

#include "core/ports/SceneConfig.h"

#include "core/interaction/IInputSystem.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/ports/AnimationPicker.h"
#include "core/ports/CharacterDrawer.h"
#include "core/ports/SceneCreatorPalette.h"
#include "core/ports/PaletteState.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(IOScrollingObject, ENGINE_FIELD(lockX) ENGINE_FIELD(lockY) ENGINE_FIELD(multiLevelScroll)
                                       ENGINE_FIELD(camPosition) ENGINE_REQUIRE(engine::BoxCollider2D))

namespace Mathf = engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {
// Share of the way the camera y closes to its target per frame while no finger drags the room.
constexpr float kTrackEase = 0.2f;
// A release this soon after the last drag event (seconds) keeps the room sliding.
constexpr float kFlingWindow = 0.1f;
constexpr size_t kVelocitySamples = 5;
// A vertical release further than this (viewport) within kSwipeTime is a swipe to the next track.
constexpr float kSwipeDistance = 0.2f;
constexpr float kSwipeTime = 0.3f;
constexpr float kPanStep = 0.01f;
constexpr float kSmoothPanSeconds = 1;
constexpr float kSmoothTime = 0.3f;
// MultiLevels returns a reference, so the empty list must outlive the call.
const std::vector<float> kNoTracks;

// Critically damped step toward target, carrying velocity between calls, without a speed limit.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // k approximates exp(-x), the decay over one step. From rest at 0 toward 10 with smoothTime
    // 0.3 and dt 0.02, x is 0.133 and k about 0.875, so the step ends near 0.08 with a velocity
    // near 7.8.
    float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * k;
    float result = target + (change + temp) * k;
    // Never overshoots: past the target it stops there.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

Vector2 XY(Vector3 v) { return {v.x, v.y}; }
} // namespace

const std::vector<float>& IOScrollingObject::MultiLevels() const {
    InteractiveSystem* system = GetISystem();
    return system ? system->multilevelCameraTracks : kNoTracks;
}

void IOScrollingObject::Init() {
    isStatic = true;
    InteractiveSystem* system = GetISystem();
    if (!system) {
        engine::LogLine(engine::LogLevel::Warning) << "IOScrollingObject: " << GetSceneObject()->Name()
                                                   << " has no interactive system";
        return;
    }
    Vector3 cam = system->cameraPosition;
    targetPosition = {cam.x, cam.y, 0};
    // Has to come before the track lookup below: it clamps multiLevelIndex into the list, which
    // makes tracks[multiLevelIndex] valid.
    SetMultilevelIndex(GetNearestLevelIndex(), false);
    camPosition = {cam.x, cam.y, 0};
    const std::vector<float>& tracks = MultiLevels();
    if (!tracks.empty()) camPosition.y = tracks[multiLevelIndex];
    targetPosition.x = camPosition.x;
    targetPosition.y = camPosition.y;

    // The room's extent is the box collider on the system's object; without one the camera stays put.
    engine::BoxCollider2D* own = MainCollider();
    auto* room = system->GetComponent<engine::BoxCollider2D>();
    if (own && room) {
        // The own collider takes the room's shape first, because the bounds read below must
        // already be those of the room.
        own->SetOffset(room->offset);
        own->SetSize(room->size);
        engine::Bounds bounds = own->GetBounds();
        // Half the visible width keeps the view's edge inside the room: a camera 10 wide in a room
        // from -15 to 15 may move from -10 to 10. In a room narrower than the view, half the room
        // is used instead, so both limits meet at its centre and x is pinned there.
        float half = std::min(system->cameraSize.x, own->size.x) * 0.5f;
        leftLimit = bounds.min().x + half;
        rightLimit = bounds.max().x - half;
    } else {
        engine::LogLine(engine::LogLevel::Warning) << "IOScrollingObject: the room has no box collider; the camera x stays";
        leftLimit = rightLimit = camPosition.x;
    }
    leftLimitSoft = leftLimit;
    rightLimitSoft = rightLimit;
    // The first track serves as the bottom and the last as the top, so the list has to run from
    // low to high.
    bottomLimit = bottomLimitSoft = tracks.empty() ? camPosition.y : tracks.front();
    topLimit = topLimitSoft = tracks.empty() ? camPosition.y : tracks.back();

    // Init can run again; without the clear, decorations would be listed twice. The positions
    // stored here are the base that UpdateParallax calculates from.
    parallaxObjects.clear();
    for (engine::SceneObject* o : engine::World::AllObjects())
        if (!o->IsTemplate() && o->ActiveInHierarchy() && o->Tag() == "Parallax")
            parallaxObjects.push_back({o->GetTransform()->Position(), o->GetTransform()});
}

void IOScrollingObject::SetMultilevelIndex(int index, bool snap) {
    const std::vector<float>& tracks = MultiLevels();
    if (tracks.empty()) {
        multiLevelIndex = 0;
        return;
    }
    // With three tracks, 5 becomes 2 and -1 becomes 0, so callers may step past either end.
    // Without snap only the target changes, and IUpdate eases the camera there unless lockY is
    // set.
    multiLevelIndex = std::clamp(index, 0, static_cast<int>(tracks.size()) - 1);
    targetPosition.y = tracks[multiLevelIndex];
    if (snap) camPosition.y = targetPosition.y;
}

int IOScrollingObject::GetNearestLevelIndex() const {
    const std::vector<float>& tracks = MultiLevels();
    InteractiveSystem* system = GetISystem();
    if (tracks.empty() || !system) return multiLevelIndex;
    float y = system->cameraPosition.y;
    // For tracks 0, 6 and 12, a camera at y 7 gives index 1. At y 3 the first two are equally far,
    // and the strict comparison keeps index 0.
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(tracks.size()); ++i)
        if (std::abs(tracks[i] - y) < std::abs(tracks[nearest] - y)) nearest = i;
    return nearest;
}

void IOScrollingObject::ChangeCameraPosition(Vector3 newPosition) {
    // Moves only the target; camPosition.x follows at the next IUpdate, or not at all while lockX
    // is set.
    targetPosition.x = Mathf::Clamp(newPosition.x, leftLimit, rightLimit);
}

void IOScrollingObject::IUpdate() {
    float dt = engine::Time::DeltaTime();
    if (pointerId == EMPTY) {
        UpdateAutoScroll();
        // The fling moves the target by speed times frame time, then loses its share per frame: at
        // friction 0.05 and 0.02 s frames, a speed of 4 adds 0.08 and drops to 3.8, and the whole
        // slide covers about 1.6 units.
        targetPosition.x += dragVelocity * dt;
        dragVelocity *= 1 - Mathf::Clamp01(friction);
        targetPosition.x = Mathf::Clamp(targetPosition.x, leftLimitSoft, rightLimitSoft);
        targetPosition.y = Mathf::Clamp(targetPosition.y, bottomLimitSoft, topLimitSoft);
    }
    if (!lockX) camPosition.x = Mathf::Clamp(targetPosition.x, leftLimit, rightLimit);
    if (!lockY) {
        // During a drag the factor is 1, so y follows the finger exactly. Otherwise a fifth of the
        // gap closes per frame: a gap of 1 shrinks to 0.8, then to 0.64.
        float f = pointerId == EMPTY ? kTrackEase : 1;
        camPosition.y = Mathf::Clamp(camPosition.y + (targetPosition.y - camPosition.y) * f, bottomLimit, topLimit);
    }
    UpdateParallax();
}

void IOScrollingObject::UpdateParallax() {
    InteractiveSystem* system = GetISystem();
    engine::Camera* cam = system ? system->Camera() : nullptr;
    if (!cam) return;
    // The system places the camera after this update, so this is last frame's camera x.
    float cx = cam->GetTransform()->Position().x;
    // A decoration may be destroyed after Init; its empty handle has to go before the loop
    // dereferences it.
    std::erase_if(parallaxObjects, [](const ParallaxObject& p) { return !p.transform; });
    for (const ParallaxObject& p : parallaxObjects) {
        Vector3 a = p.position;
        // Depth sets the share of camera movement. With D 100, camera x 10 and a stored x of 4,
        // depth 0 stays at 4, depth 50 lands on 7 and depth 100 sits at 10, moving with the
        // camera. Working from the stored position keeps errors from adding up over frames.
        p.transform->SetPosition({cx - (cx - a.x) * (D - a.z) / D, a.y, a.z});
    }
}

void IOScrollingObject::UpdateAutoScroll() {
    if (autoScrollPointerId == EMPTY) return;
    InteractiveSystem* system = GetISystem();
    IInputSystem* input = system ? system->InputSystem() : nullptr;
    engine::Camera* cam = system ? system->Camera() : nullptr;
    IInputSystem::PointerEvent* record = input ? input->GetPointerEvent(autoScrollPointerId) : nullptr;
    IObject* held = record ? record->iObject.Get() : nullptr;
    // Without a held, movable object the edge scroll waits; it does not end.
    if (!held || held->IsStatic() || !record->eventData || !cam) return;
    Vector2 screen = record->eventData->position;
    Vector3 viewport = cam->ScreenToViewportPoint({screen.x, screen.y, 0});
    int id = autoScrollPointerId;
    // AutoScroll stands first in the condition, so it runs for a held character palette too; that
    // one gets a single step, and then the edge scroll ends below.
    if (AutoScroll({viewport.x - 0.5f, viewport.y - 0.5f}, id) && held->id != ID::CHARACTER_PALETTE) {
        Vector3 world = cam->ViewportToWorldPoint(viewport);
        // A still finger sends no new position while the camera moves under it, so the held object
        // is dragged again to the finger's present world point.
        if (IObject* dragged = held->OnPointerDrag(XY(world), id)) dragged->AutoScrolled();
        return;
    }
    autoScrollPointerId = EMPTY;
    autoMultiLevelScrollingTimeCount = 0;
}

bool IOScrollingObject::AutoScroll(Vector2 n, int pointer) {
    bool inBand = false;
    if (std::abs(n.x) >= autoScrollThreshold) {
        // With the threshold at 0.4, a finger at viewport x 0.95 arrives as 0.45 and pushes the
        // target right by one step. Limits are not checked here; IUpdate clamps.
        targetPosition.x += n.x < 0 ? -AUTO_SCROLL_STEP : AUTO_SCROLL_STEP;
        inBand = true;
    }
    if (std::abs(n.y) >= autoScrollThreshold) {
        inBand = true;
        autoMultiLevelScrollingTimeCount += engine::Time::DeltaTime();
        if (autoMultiLevelScrollingTimeCount >= autoMultiLevelScrollingTime) {
            // The time count restarts after a change, so a finger that stays in the band moves one
            // track per waiting period. Leaving the vertical band also resets it.
            SetMultilevelIndex(n.y < 0 ? multiLevelIndex - 1 : multiLevelIndex + 1, false);
            autoMultiLevelScrollingTimeCount = 0;
        }
    } else {
        autoMultiLevelScrollingTimeCount = 0;
    }
    // Remembering the finger lets UpdateAutoScroll repeat the scroll in later frames.
    if (inBand) autoScrollPointerId = pointer;
    return inBand;
}

IObject* IOScrollingObject::OnPointerDown(Vector2 worldPoint, int pointer) {
    if (pointerId != EMPTY) return this;
    pointerId = pointer;
    multiLevelScroll = false;
    dragStartTouch = lastTouch = {worldPoint.x, worldPoint.y, 0};
    draggedDistance = {};
    InteractiveSystem* system = GetISystem();
    engine::Camera* cam = system ? system->Camera() : nullptr;
    // The drag starts from where the camera stands now, which discards any distance still left to
    // an earlier target.
    if (cam) targetPosition = cam->GetTransform()->LocalPosition();
    lastTouchTime = engine::Time::TimeF();
    dragVelocities.clear();
    // The start is kept in viewport units because the world point under a finger shifts with the
    // camera, which would distort the swipe length measured in OnPointerUp.
    if (cam) startViewport = XY(cam->WorldToViewportPoint({worldPoint.x, worldPoint.y, 0}));
    startFrameCount = engine::Time::FrameCount();
    return this;
}

IObject* IOScrollingObject::OnPointerDrag(Vector2 worldPoint, int pointer) {
    if (pointer != pointerId) return this;
    currentTouch = {worldPoint.x, worldPoint.y, 0};
    Vector2 delta{lastTouch.x - worldPoint.x, lastTouch.y - worldPoint.y};
    float now = engine::Time::TimeF();
    // Two events at the same game time would divide by zero: such a sample is left out of the fling.
    if (now > lastTouchTime) {
        dragVelocities.push_back(delta.x / (now - lastTouchTime));
        if (dragVelocities.size() > kVelocitySamples) dragVelocities.erase(dragVelocities.begin());
    }
    // Once on, this stays on until the next press, so returning near the start height does not
    // stop vertical movement.
    multiLevelScroll = multiLevelScroll || std::abs(worldPoint.y - dragStartTouch.y) > multiLevelScrolThreshold;
    float dy = multiLevelScroll && !lockY ? delta.y : 0;
    // The room moves against the finger's offset from the grabbed point: grabbed at x 3 with the
    // finger now at 2.5, the target moves right by 0.5.
    targetPosition.x += delta.x;
    targetPosition.y += dy;
    draggedDistance = {delta.x, dy, 0};
    // The grabbed point stays put in the world, so the room moves exactly with the finger.
    lastTouch = {worldPoint.x + delta.x, worldPoint.y + dy, 0};
    lastTouchTime = now;
    return this;
}

IObject* IOScrollingObject::OnPointerUp(Vector2 worldPoint, int pointer) {
    if (pointer != pointerId) return this;
    offset = {};
    lastTouch = {};
    pointerId = EMPTY;
    float sinceLastDrag = engine::Time::TimeF() - lastTouchTime;
    dragVelocity = 0;
    // A finger that stopped before lifting gives no fling.
    if (sinceLastDrag < kFlingWindow && !dragVelocities.empty()) {
        float sum = 0;
        for (float v : dragVelocities) sum += v;
        // Averaging evens out a single jerky event: samples 4, 6 and 5 give a fling of 5.
        dragVelocity = sum / static_cast<float>(dragVelocities.size());
    }
    if (!lockY) {
        InteractiveSystem* system = GetISystem();
        engine::Camera* cam = system ? system->Camera() : nullptr;
        int index = GetNearestLevelIndex();
        if (cam) {
            float v = cam->WorldToViewportPoint({worldPoint.x, worldPoint.y, 0}).y;
            // The press length is estimated as frames since the press times the current frame
            // time: 10 frames of 0.02 s count as 0.2 s, short enough for a swipe. A swipe up pulls
            // the room down, hence the lower index; without a swipe the nearest track wins.
            float held = engine::Time::DeltaTime() * static_cast<float>(engine::Time::FrameCount() - startFrameCount);
            if (std::abs(v - startViewport.y) > kSwipeDistance && held < kSwipeTime)
                index = v > startViewport.y ? multiLevelIndex - 1 : multiLevelIndex + 1;
        }
        SetMultilevelIndex(index, false);
    }
    OnReleased();
    return this;
}

bool IOScrollingObject::OnTap(Vector2 worldPos, int pointer) {
    InteractiveSystem* system = GetISystem();
    if (system && system->IsPlayMode()) {
        if (CharacterDrawer* palette = system->gameplay.palette.Get()) {
            if (AnimationPicker* picker = palette->animationSelector.Get()) picker->HideUI();
            // The state is checked first because the call is a toggle, meant here only for a
            // visible palette.
            if (palette->IsShowing == State::Visible) palette->TogglePalette();
        }
    }
    if (system && system->IsCreateMode()) {
        if (SceneCreatorPalette* palette = system->creator.palette.Get(); palette && palette->IsShowing == State::Visible)
            palette->TogglePalette();
    }
    return true;
}

void IOScrollingObject::StartPanning(float start, float end) {
    // Both ends inside the room: a start beyond it would show the camera outside for a frame.
    start = Mathf::Clamp(start, leftLimitSoft, rightLimitSoft);
    end = Mathf::Clamp(end, leftLimitSoft, rightLimitSoft);
    // One pan at a time: two would fight over the target.
    StopPanning();
    panCameraCoroutine = StartRoutine(PanCameraCoroutine(start, end));
}

void IOScrollingObject::StopPanning() {
    if (panCameraCoroutine) StopRoutine(panCameraCoroutine);
    // The cleared handle makes a second call do nothing. The target stays where the pan left it.
    panCameraCoroutine = {};
}

engine::Routine IOScrollingObject::PanCameraCoroutine(float start, float end) {
    targetPosition.x = camPosition.x = start;
    float p = 0;
    while (pointerId == EMPTY) {
        // The position is written before the end test, so the last pass, with p at 1, lands on
        // end. Panning from 0 to 8, p 0.5 gives 0.75 of the way, which is 6.
        targetPosition.x = start + (end - start) * p * (2 - p);
        if (p >= 1) break;
        p = Mathf::Clamp01(p + kPanStep);
        co_await engine::WaitForNextFrame();
    }
    panCameraCoroutine = {};
}

engine::Routine IOScrollingObject::PanCameraSmoothly(float start, float end, float velocity) {
    end = Mathf::Clamp(end, leftLimitSoft, rightLimitSoft);
    // Only end was clamped; start is used as given, and the camera jumps there at once.
    targetPosition.x = camPosition.x = start;
    float elapsed = 0;
    // The loop ends by time, not by arrival: from rest, roughly one percent of the distance is
    // still left after the second.
    while (elapsed < kSmoothPanSeconds) {
        float dt = engine::Time::DeltaTime();
        elapsed += dt;
        targetPosition.x = SmoothDamp(targetPosition.x, end, velocity, kSmoothTime, dt);
        co_await engine::WaitForNextFrame();
    }
}

std::string IOScrollingObject::CameraKey(const engine::Json& configData) {
    engine::Scene* scene = engine::World::ActiveScene();
    std::string key = scene ? scene->Name() : std::string();
    return key + SceneConfig::Read(configData).sceneId;
}

void IOScrollingObject::InitializeCameraPosition(const engine::Json& configData) {
    auto it = _camPositions.find(CameraKey(configData));
    // Needs the limits from Init, and has to follow it because Init overwrites camPosition. A
    // remembered x is taken unclamped here; IUpdate clamps it.
    camPosition.x = it != _camPositions.end() ? it->second : leftLimit;
    targetPosition = camPosition;
}

void IOScrollingObject::SaveCameraPosition(const engine::Json& configData) {
    _camPositions[CameraKey(configData)] = camPosition.x;
}
