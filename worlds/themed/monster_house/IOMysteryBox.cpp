/*
 * Delays the contents behind the lid: each update swaps the touch shape at once, notes the state
 * with its time, then sets the slots from the state one duration ago.
 */
#include "worlds/themed/monster_house/IOMysteryBox.h"

#include "worlds/themed/monster_house/DoorShape.h"

#include "engine/base/Time.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOMysteryBox, "MonsterHouse::IOMysteryBox", MonsterHouse_IOMysteryBox, ENGINE_FIELD(Slots)
                          ENGINE_FIELD(openDoorTouchCollider) ENGINE_FIELD(closeDuration) ENGINE_FIELD(openDuration))

void IOMysteryBox::Init() {
    IOSimpleTap::Init();
    id = ID::MYSTERY_BOX;
    closeDoorTouchCollider = DoorShape::KeepClosedShape(*this);
}

bool IOMysteryBox::OnObstructInteractee(IObject* interactee) {
    // A bottom level with the box's is still put down; only a strictly lower one, or null, passes.
    if (!interactee || interactee->Bottom() < Bottom()) return false;
    interactee->DropTo(Bottom(), GetTransform()->Position().z - 1);
    return true;
}

void IOMysteryBox::IUpdate() {
    if ((currentState == 0 || currentState == 1) && shapeShown != currentState) {
        DoorShape::Take(*this, currentState == 1 ? openDoorTouchCollider.Get() : closeDoorTouchCollider.Get());
        shapeShown = currentState;
    }
    const double now = engine::Time::TimeSinceStart();
    // Noting comes before Due, so a duration of 0 acts in the same frame. Opened at 10 with
    // openDuration 0.5, the slots show from 10.5.
    history.Note(currentState, now);
    if (std::optional<bool> shown = history.Due(now, openDuration, closeDuration))
        for (const auto& slot : Slots)
            if (engine::SceneObject* s = slot.Get(); s && s->ActiveSelf() != *shown) s->SetActive(*shown);
    history.Forget(now, std::max(openDuration, closeDuration));
    IOSimpleTap::IUpdate();
}

} // namespace MonsterHouse
