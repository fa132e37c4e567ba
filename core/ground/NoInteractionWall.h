#pragma once
// A blocker among the movable objects: it swallows taps, so nothing behind it gets them, and never
// keeps a hover.
#include "core/interaction/IObject.h"

class NoInteractionWall : public IObject {
    ENGINE_COMPONENT(NoInteractionWall, IObject)
public:
    // Kind SIMPLE, nothing in its filter.
    void Init() override { id = ID::SIMPLE; }
    bool OnHover(IEntity* interactor) override { return false; }
    // Consumes the tap.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override { return true; }
};
