#pragma once
// The monster house's spatula: a plain object that hangs on the ladle stand, turning a quarter turn
// when it is taken from it and back to its resting turn when it is hung.
#include "worlds/themed/monster_house/HoldableLadle.h"

#include "core/interaction/IOSimple.h"

namespace MonsterHouse {

class IOSpatula : public IOSimple, public HoldableLadle {
    ENGINE_COMPONENT(IOSpatula, IOSimple)
public:
    // The plain object's set-up, kind SPATULA, LADLE_STAND added to the filter; its resting turn.
    void Init() override;
    // On the stand it turns -90 degrees first; then the plain press.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    // Back to the resting turn.
    void SetStartRotation() override;

    engine::Quaternion startRot = engine::Quaternion::Identity();
};

} // namespace MonsterHouse
