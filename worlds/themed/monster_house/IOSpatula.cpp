/*
 * Keeps the rotation found at set-up as the hanging pose, and turns away from it when pressed on
 * the stand.
 */
#include "worlds/themed/monster_house/IOSpatula.h"

#include "worlds/themed/monster_house/IELadleStand.h"
#include "worlds/themed/monster_house/IOLadle.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOSpatula, "MonsterHouse::IOSpatula", MonsterHouse_IOSpatula)

void IOSpatula::Init() {
    IOSimple::Init();
    id = ID::SPATULA;
    onReleaseFilter.AddInteractors({ID::LADLE_STAND});
    // SetStartRotation returns to this, so it relies on Init having run.
    startRot = GetTransform()->Rotation();
}

IObject* IOSpatula::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    // The turn is relative to the current rotation; off the stand nothing is added.
    if (dynamic_cast<IELadleStand*>(Parent()))
        GetTransform()->SetRotation(GetTransform()->Rotation() * engine::Quaternion::FromEulerZ(IOLadle::TAKE_TURN));
    return IOSimple::OnPointerDown(worldPoint, pointerId);
}

void IOSpatula::SetStartRotation() { GetTransform()->SetRotation(startRot); }

} // namespace MonsterHouse
