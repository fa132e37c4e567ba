#pragma once
// A counter spot where a character stands: objects are placed at a fixed local x, with a little
// random depth, and every arrival and departure is announced.
#include "core/ground/IEGroundSurface.h"

#include <functional>
#include <utility>
#include <vector>

// Handlers without arguments; tokens unsubscribe. Safe to (un)subscribe from inside a handler.
class SurfaceEvent {
public:
    using Handler = std::function<void()>;
    int Subscribe(Handler handler);
    void Unsubscribe(int token);
    // Calls the handlers subscribed now, in order, skipping any unsubscribed meanwhile.
    void Raise();

private:
    std::vector<std::pair<int, Handler>> handlers;
    int nextToken = 1;
};

class IECounterStandingSurface : public IEGroundSurface {
    ENGINE_COMPONENT(IECounterStandingSurface, IEGroundSurface)
public:
    // Kind COUNTER_SURFACE.
    void Init() override;
    // The surface's refusal and motion, placed at local x xPos and depth localZ plus a random
    // value from -0.01 to 0.1; no depth nudge.
    bool OnHandleInteractee(IObject* interactee) override;
    // Raise OnCharacterAttached / OnCharacterRemoved, for any child.
    void OnChildAttached(IEntity* child) override;
    void OnChildRemoved(IEntity* child) override;

    float xPos = 0.3026193f; // local x at which objects are placed
    SurfaceEvent OnCharacterAttached;
    SurfaceEvent OnCharacterRemoved;
};
