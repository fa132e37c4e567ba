/*
 * Places objects like the base surface but with its own x and a jittered depth, and turns the
 * child attach and remove hooks into events. Listeners are kept by SurfaceEvent in subscription
 * order.
 */
#include "core/ground/IECounterStandingSurface.h"

#include "engine/base/Random.h"

#include <algorithm>

ENGINE_REGISTER(IECounterStandingSurface, ENGINE_FIELD(xPos))

int SurfaceEvent::Subscribe(Handler handler) {
    handlers.emplace_back(nextToken, std::move(handler));
    return nextToken++;
}

void SurfaceEvent::Unsubscribe(int token) {
    std::erase_if(handlers, [token](const auto& h) { return h.first == token; });
}

void SurfaceEvent::Raise() {
    // Iterates over a copy because a handler may change `handlers`, which would invalidate the
    // iterators; the lookup below then drops those unsubscribed during this raise.
    std::vector<std::pair<int, Handler>> now = handlers;
    for (const auto& [token, handler] : now) {
        bool still = std::any_of(handlers.begin(), handlers.end(), [t = token](const auto& h) { return h.first == t; });
        if (still && handler) handler();
    }
}

void IECounterStandingSurface::Init() {
    IEGroundSurface::Init();
    id = ID::COUNTER_SURFACE;
}

bool IECounterStandingSurface::OnHandleInteractee(IObject* interactee) {
    if (!interactee || interactee->Bottom() < Bottom()) return false;
    interactee->SetParent(this, nullptr);
    engine::Vector3 target = LocalTargetOnTop(interactee);
    // Only the height of the computed target is used; x and z are replaced, in the surface's local
    // space.
    interactee->MoveTo({xPos, target.y, localZ + engine::Random::Range(-0.01f, 0.1f)}, MotionOnto(interactee), true);
    return true;
}

void IECounterStandingSurface::OnChildAttached(IEntity* child) { OnCharacterAttached.Raise(); }

void IECounterStandingSurface::OnChildRemoved(IEntity* child) { OnCharacterRemoved.Raise(); }
