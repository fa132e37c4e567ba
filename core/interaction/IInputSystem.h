#pragma once
// The touch dispatcher of a scene: turns the pointer events that reach the scene into the game's
// touch protocol. Each press is offered to the movable objects under the finger, then to the camera
// scroller; the object that answers owns the pointer and gets its drags and release. One record per
// pointer slot (ten; ids clamp into 0..9), taps found by their short time and small movement and
// offered at the press point after the release.
#include "core/ports/IPointerInput.h"

#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class IObject;
class InteractiveSystem;

enum class TouchStatus { Down = 0, Dragged = 1, Up = 2 };

class IInputSystem : public IPointerInput {
public:
    static constexpr int POINTER_SLOTS = 10;
    // A release sooner than this after its press (seconds) may be a tap.
    static constexpr float TAP_TIME = 0.25f;
    // ... when its summed squared screen movement stays below this (pixels squared).
    static constexpr float TAP_DRAG_DISTANCE = 10;

    // One pointer's record, from its press until the next press in its slot.
    struct PointerEvent {
        engine::PointerEventData* eventData = nullptr; // the pointer's live data (kept by the engine for the run)
        engine::Ref<IObject> iObject;                  // the owner, or none
        TouchStatus status = TouchStatus::Down;
        engine::Vector2 startScreenPos;
        engine::Vector2 currentScreenPos;
        engine::Vector2 startWorldPos;
        engine::Vector2 currentWorldPos;
        float dragDistance = 0; // summed squared screen deltas of the drags and the release (pixels squared)
        int startFrame = 0;
        int lastDragFrame = 0;

        int PointerId() const { return eventData ? eventData->pointerId : 0; }
    };

    // Takes the system's touch-collider table (shared) and its camera.
    explicit IInputSystem(InteractiveSystem* iSystem);
    ~IInputSystem() override = default;

    // One event of the pointer routing; the answer is the object that took it, or none.
    IObject* OnPointerDown(engine::PointerEventData& eventData);
    IObject* OnDrag(engine::PointerEventData& eventData);
    IObject* OnPointerUp(engine::PointerEventData& eventData);

    // The owners of the touch colliders under the point, nearest the camera first, then the scroller;
    // visit answers false to stop. The point query runs only when called.
    virtual void OverlappingListeners(engine::Vector2 worldPos, const std::function<bool(IObject*)>& visit);
    // True when one of the system's touchable objects (the scroller aside) lies under the screen point.
    bool HasObjectAt(engine::Vector2 screen);
    // Orders hits by distance, greatest first (a point query's hits all lie at 0, so their order stands).
    static void SortRaycastHits(std::vector<engine::RaycastHit2D>& hits);
    // Updates the pointer's record for an event; a quick still release offers a tap.
    void cachePointerEventData(engine::PointerEventData& data, TouchStatus status, engine::Vector2 worldPos,
                               IObject* listener);
    // Offers a tap at the record's press point; the first object that consumes it is reported.
    void OnTap(PointerEvent& data);
    // Asks the scroller to scroll for the event being dispatched (nothing between events).
    void AutoScroll() override;

    // The record in the pointer's slot, or none.
    PointerEvent* GetPointerEvent(int pointerId);
    // The owner in that record, or none.
    IObject* GetPointerEventListener(int pointerId);
    // The world point under the pointer now (the record's live screen position through the camera).
    engine::Vector2 GetCurrentWorldPosition(int pointerId) override;
    // The record's event data when it belongs to exactly this pointer id, else none.
    engine::PointerEventData* GetPointerEventData(int pointerId);
    // The event being dispatched, or none.
    engine::PointerEventData* GetCurrentPointerEvent() const { return currentEventData; }
    // The record written last, or none before the first touch.
    PointerEvent* LastPointerEvent() const { return lastPointerEvent; }
    // Pointers down or dragging now.
    int noOFTouches() const;

    // Releases every pointer whose owner still exists, as a lifted finger would (taps included).
    void ReleaseAllPointers();
    // The app goes into the background: every held pointer is let go, and the rate-us prompt may return.
    void OnPause();

    // Slot of a pointer id: clamped into 0..9.
    static int SlotOf(int pointerId);

protected:
    // The system's camera, or the scene's main camera while the system's own is off.
    engine::Camera* SeenCamera() const;
    // Screen pixels to world through that camera (screen z 0); unchanged without a camera.
    engine::Vector2 ScreenToWorld(engine::Vector2 screen) const;
    // Offers the event with ask to the listeners under world; the first object answered.
    IObject* Offer(engine::Vector2 world, const std::function<IObject*(IObject*)>& ask);
    // Drag and release share their dispatch; only the question and the status differ.
    IObject* Dispatch(engine::PointerEventData& eventData, TouchStatus status);

    engine::Ref<InteractiveSystem> iSystem;
    std::map<int, engine::Ref<IObject>>* listeners = nullptr; // the system's touchColliders itself
    std::array<std::optional<PointerEvent>, POINTER_SLOTS> pointerEvents;
    PointerEvent* lastPointerEvent = nullptr;
    engine::PointerEventData* currentEventData = nullptr;
    engine::Ref<engine::Camera> camera;
    engine::Vector2 zeroVector{0, 0};
    std::vector<int> raycastHits; // instance ids of the latest point query's colliders, in offer order
};
