/*
 * Steps through the stations on each tap, wrapping after one extra silent state.
 */
#include "worlds/themed/monster_house/IORadio_MonsterHouse.h"

#include "engine/scene/SceneObject.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IORadio_MonsterHouse, "MonsterHouse::IORadio_MonsterHouse", MonsterHouse_IORadio_MonsterHouse,
                      ENGINE_FIELD(data) ENGINE_FIELD(currentState) ENGINE_FIELD(particleSystem))

void IORadio_MonsterHouse::Init() {
    IOSimple::Init();
    // Must precede UpdateState, which compares against this count.
    totalStates = static_cast<int>(data.size());
    UpdateState();
}

bool IORadio_MonsterHouse::OnTap(engine::Vector2, int) {
    // Two records give 0, 1, 2, 0, with 2 silent; no records keep it at 0.
    currentState = (currentState + 1) % (totalStates + 1);
    UpdateState();
    return true;
}

void IORadio_MonsterHouse::UpdateState() {
    if (currentState != totalStates) return;
    if (engine::SceneObject* notes = particleSystem.Get()) notes->SetActive(false);
}

} // namespace MonsterHouse
