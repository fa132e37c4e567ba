#pragma once
// What hangs on the ladle stand. HoldableLadle: a ladle or a spatula, put back to its resting turn
// when it is hung. HoldPoint, on such a tool: its grip, which the stand lines up with a slot's point.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace MonsterHouse {

class HoldableLadle {
public:
    virtual ~HoldableLadle() = default;
    // Back to the turn the tool had when it was set up (a ladle also pours its soup away).
    virtual void SetStartRotation() = 0;
};

class HoldPoint : public engine::Component {
    ENGINE_COMPONENT(HoldPoint, engine::Component)
public:
    engine::Vector2 holdPoint; // the grip, from the tool's origin, in the stand's units
};

} // namespace MonsterHouse
