#include "core/interaction/IInputSystem.h"

#include "core/util/Analytics.h"
#include "core/util/ComponentExtension.h"
#include "core/ports/IGameManager.h"
#include "core/interaction/IOScrollingObject.h"
#include "core/interaction/IObject.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/interaction/Layer.h"

#include "engine/base/Layers.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cstdint>
#include <utility>

using engine::Vector2;
using engine::Vector3;

namespace {
// Reach of the touch query; with a zero direction only colliders holding the point are hit.
constexpr float kRaycastDistance = 500;
} // namespace

IInputSystem::IInputSystem(InteractiveSystem* system) : iSystem(system) {
    if (!system) {
        engine::Log::Warning("IInputSystem: made without an interactive system; touches reach nobody");
        return;
    }
    listeners = &system->touchColliders;
    camera = system->Camera();
    if (!camera) engine::Log::Warning("IInputSystem: the interactive system has no camera; screen points are used as world points");
}

int IInputSystem::SlotOf(int pointerId) { return std::clamp(pointerId, 0, POINTER_SLOTS - 1); }

engine::Camera* IInputSystem::SeenCamera() const {
    engine::Camera* cam = camera.Get();
    // A system whose own camera is off (a loft inside the room) is touched through the room's view.
    if (cam && !cam->IsActiveAndEnabled())
        if (engine::Camera* seen = engine::Camera::Main()) return seen;
    return cam;
}

Vector2 IInputSystem::ScreenToWorld(Vector2 screen) const {
    engine::Camera* cam = SeenCamera();
    if (!cam) return screen;
    Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    return {world.x, world.y};
}

void IInputSystem::OverlappingListeners(Vector2 worldPos, const std::function<bool(IObject*)>& visit) {
    // Layer names are fixed at start-up, so the mask is looked up once.
    static const std::uint32_t touchMask = engine::LayerMask::GetMask({Layer::TOUCHABLE_9});
    std::vector<engine::RaycastHit2D> hits =
        engine::Physics2D::RaycastAll(worldPos, zeroVector, kRaycastDistance, touchMask);
    SortRaycastHits(hits);
    // Ids, not collider pointers: an answering object may destroy colliders further down the list.
    raycastHits.clear();
    for (const auto& hit : hits) raycastHits.push_back(hit.collider->GetInstanceID());
    const std::vector<int> ids = raycastHits;
    for (int id : ids) {
        if (!listeners || !iSystem) break;
        auto it = listeners->find(id);
        if (it == listeners->end()) continue;
        // Looked up as it is offered, so an owner destroyed earlier in the walk is passed over.
        if (IObject* owner = it->second.Get())
            if (!visit(owner)) return;
    }
    InteractiveSystem* system = iSystem.Get();
    if (IOScrollingObject* scroller = system ? system->scrollingListner.Get() : nullptr) visit(scroller);
}

bool IInputSystem::HasObjectAt(Vector2 screen) {
    InteractiveSystem* system = iSystem.Get();
    const IObject* scroller = system ? system->scrollingListner.Get() : nullptr;
    bool found = false;
    OverlappingListeners(ScreenToWorld(screen), [&](IObject* listener) {
        found = listener != scroller;
        return !found;
    });
    return found;
}

void IInputSystem::SortRaycastHits(std::vector<engine::RaycastHit2D>& hits) {
    // Farther along the ray first; equal distances (every hit of a zero-length ray) keep the query's order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const engine::RaycastHit2D& a, const engine::RaycastHit2D& b) { return a.distance > b.distance; });
}

IObject* IInputSystem::Offer(Vector2 world, const std::function<IObject*(IObject*)>& ask) {
    IObject* taker = nullptr;
    OverlappingListeners(world, [&](IObject* listener) {
        taker = ask(listener);
        return taker == nullptr;
    });
    return taker;
}

IObject* IInputSystem::OnPointerDown(engine::PointerEventData& eventData) {
    currentEventData = &eventData;
    Vector2 world = ScreenToWorld(eventData.position);
    int pointerId = eventData.pointerId;
    IObject* owner = Offer(world, [&](IObject* o) { return o->OnPointerDown(world, pointerId); });
    engine::Ref<IObject> kept(owner);
    cachePointerEventData(eventData, TouchStatus::Down, world, owner);
    currentEventData = nullptr;
    return kept.Get();
}

IObject* IInputSystem::OnDrag(engine::PointerEventData& eventData) { return Dispatch(eventData, TouchStatus::Dragged); }

IObject* IInputSystem::OnPointerUp(engine::PointerEventData& eventData) { return Dispatch(eventData, TouchStatus::Up); }

IObject* IInputSystem::Dispatch(engine::PointerEventData& eventData, TouchStatus status) {
    currentEventData = &eventData;
    Vector2 world = ScreenToWorld(eventData.position);
    int pointerId = eventData.pointerId;
    auto ask = [&](IObject* o) {
        return status == TouchStatus::Up ? o->OnPointerUp(world, pointerId) : o->OnPointerDrag(world, pointerId);
    };
    IObject* owner = GetPointerEventListener(pointerId);
    if (owner) owner = ask(owner);
    // An owner that let go (or none at all): the objects under the finger may take the pointer now.
    if (!owner) owner = Offer(world, ask);
    engine::Ref<IObject> kept(owner);
    // The release leaves the record without an owner; its tap test runs after the owner's release.
    cachePointerEventData(eventData, status, world, status == TouchStatus::Up ? nullptr : owner);
    currentEventData = nullptr;
    return kept.Get();
}

void IInputSystem::cachePointerEventData(engine::PointerEventData& data, TouchStatus status, Vector2 worldPos,
                                         IObject* listener) {
    std::optional<PointerEvent>& slot = pointerEvents[SlotOf(data.pointerId)];
    if (status == TouchStatus::Down) slot = PointerEvent(); // not emplace(): clang judges the nested type before its initialisers
    // A drag or release without a press gets a record of its own that is not kept.
    PointerEvent unkept;
    PointerEvent& record = slot ? *slot : unkept;
    record.eventData = &data;
    record.iObject = listener;
    record.status = status;
    int frame = engine::Time::FrameCount();
    if (status == TouchStatus::Dragged || status == TouchStatus::Up) {
        record.dragDistance += data.delta.x * data.delta.x + data.delta.y * data.delta.y;
        if (status == TouchStatus::Dragged) {
            record.currentWorldPos = worldPos;
            record.currentScreenPos = data.position;
            record.lastDragFrame = frame;
        } else if (engine::Time::DeltaTime() * static_cast<float>(frame - record.startFrame) < TAP_TIME &&
                   record.dragDistance < TAP_DRAG_DISTANCE) {
            // The press duration is estimated from the frame count at this frame's time step.
            OnTap(record);
        }
    } else {
        record.startWorldPos = record.currentWorldPos = worldPos;
        record.startScreenPos = record.currentScreenPos = data.position;
        record.startFrame = record.lastDragFrame = frame;
    }
    lastPointerEvent = slot ? &*slot : nullptr;
}

void IInputSystem::OnTap(PointerEvent& data) {
    Vector2 at = data.startWorldPos;
    int pointerId = data.PointerId();
    OverlappingListeners(at, [&](IObject* listener) {
        engine::Ref<IObject> kept(listener);
        if (!listener->OnTap(at, pointerId)) return true;
        // The object may have gone in its own tap; the event names it all the same when it can.
        if (IObject* tapped = kept.Get()) {
            Analytics::Builder("Tapped ")
                .Add("Name", tapped->GetSceneObject()->Name())
                .Add("Hierarchy", ComponentExtension::GetAnalyticsName(tapped))
                .Send();
        }
        return false;
    });
}

void IInputSystem::AutoScroll() {
    if (!currentEventData) return;
    InteractiveSystem* system = iSystem.Get();
    IOScrollingObject* scroller = system ? system->scrollingListner.Get() : nullptr;
    engine::Camera* cam = SeenCamera();
    if (!scroller || !cam) return;
    Vector2 screen = currentEventData->position;
    Vector3 viewport = cam->ScreenToViewportPoint({screen.x, screen.y, 0});
    scroller->AutoScroll({viewport.x - 0.5f, viewport.y - 0.5f}, currentEventData->pointerId);
}

IInputSystem::PointerEvent* IInputSystem::GetPointerEvent(int pointerId) {
    std::optional<PointerEvent>& slot = pointerEvents[SlotOf(pointerId)];
    return slot ? &*slot : nullptr;
}

IObject* IInputSystem::GetPointerEventListener(int pointerId) {
    PointerEvent* record = GetPointerEvent(pointerId);
    return record ? record->iObject.Get() : nullptr;
}

Vector2 IInputSystem::GetCurrentWorldPosition(int pointerId) {
    PointerEvent* record = GetPointerEvent(pointerId);
    if (!record) return {};
    if (!record->eventData) return record->currentWorldPos;
    return ScreenToWorld(record->eventData->position);
}

engine::PointerEventData* IInputSystem::GetPointerEventData(int pointerId) {
    PointerEvent* record = GetPointerEvent(pointerId);
    if (!record || !record->eventData || record->eventData->pointerId != pointerId) return nullptr;
    return record->eventData;
}

int IInputSystem::noOFTouches() const {
    return static_cast<int>(std::count_if(pointerEvents.begin(), pointerEvents.end(), [](const auto& slot) {
        return slot && slot->status != TouchStatus::Up;
    }));
}

void IInputSystem::ReleaseAllPointers() {
    for (int i = 0; i < POINTER_SLOTS; ++i) {
        std::optional<PointerEvent>& slot = pointerEvents[i];
        if (slot && slot->iObject && slot->eventData) OnPointerUp(*slot->eventData);
    }
}

void IInputSystem::OnPause() {
    ReleaseAllPointers();
    if (IGameManager* manager = IGameManager::Instance()) manager->isRateUsDialogPopped = false;
}
