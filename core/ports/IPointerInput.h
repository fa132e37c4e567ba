#pragma once
// What a held object asks of the scene's touch input: where its finger is now, and an edge scroll
// for the drag being dispatched. The input system implements it; tests put a stand-in in its place.
#include "engine/base/Math.h"

class IPointerInput {
public:
    virtual ~IPointerInput() = default;
    // The world point under the pointer now (only asked for a pointer that holds an object).
    virtual engine::Vector2 GetCurrentWorldPosition(int pointerId) = 0;
    // Asks the camera scroller to scroll for the pointer event being dispatched.
    virtual void AutoScroll() = 0;
};
