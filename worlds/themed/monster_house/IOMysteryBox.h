#pragma once
// The mystery box: a tap opens or closes its lid (state 1 or 0), and what lies in it (Slots) appears
// openDuration after the opening and disappears closeDuration after the closing. Open or shut, it
// puts what is dropped above it down on its bottom line in front of it. The key does not open it.
#include "worlds/themed/monster_house/StateHistory.h"

#include "objects/taps/IOSimpleTap.h"

#include "engine/physics/Collider2D.h"

#include <vector>

namespace MonsterHouse {

class IOMysteryBox : public IOSimpleTap {
    ENGINE_COMPONENT(IOMysteryBox, IOSimpleTap)
public:
    // The tap-state set-up, kind MYSTERY_BOX, the closed touch shape kept.
    void Init() override;
    // An object whose bottom lies below the box's bottom passes (false); any other is put down on the
    // bottom line in front of the box (true).
    bool OnObstructInteractee(IObject* interactee) override;
    // The touch shape of the state; the slot objects shown or hidden as the state one duration
    // earlier was; then the movable object's update.
    void IUpdate() override;

    std::vector<engine::Ref<engine::SceneObject>> Slots;
    engine::Ref<engine::PolygonCollider2D> openDoorTouchCollider;
    engine::Ref<engine::PolygonCollider2D> closeDoorTouchCollider;
    float closeDuration = 0;
    float openDuration = 0;

private:
    StateHistory history;
    int shapeShown = -1;
};

} // namespace MonsterHouse
