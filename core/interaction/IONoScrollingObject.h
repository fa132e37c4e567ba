#pragma once
// The scroller of a room whose camera must not move: it keeps the camera where the room placed it and
// claims no touch, so a touch on empty room stays unclaimed and a tap there goes on unconsumed.
#include "core/interaction/IOScrollingObject.h"

class IONoScrollingObject : public IOScrollingObject {
    ENGINE_COMPONENT(IONoScrollingObject, IOScrollingObject)
public:
    // Takes the system's camera x and y; no limits, no tracks, not made static.
    void Init() override;
    void IUpdate() override {}
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    bool OnTap(engine::Vector2 worldPos, int pointerId) override { return false; }
};
