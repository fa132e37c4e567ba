#pragma once
// Markers for holders. RestPoint, on a movable object: the point of the object that a holder (a seat,
// a hand, a belt) lines up with its holding point, and the angle at which a hand holds it.
// SleepPoint, on a character: the point a bed lines up with its sleeping point.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

class RestPoint : public engine::Component {
    ENGINE_COMPONENT(RestPoint, engine::Component)
public:
    engine::Vector2 restPoint;     // offset from the object's origin, local units
    float rotationInDegrees = 0;   // the left hand uses the negated angle
};

class SleepPoint : public engine::Component {
    ENGINE_COMPONENT(SleepPoint, engine::Component)
public:
    engine::Vector2 sleepPoint; // offset from the character's origin
};
