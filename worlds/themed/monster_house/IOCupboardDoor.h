#pragma once
// A monster-house cupboard's two-state door (IOCupboardDoor): a tap switches its open and closed looks
// at once, and the state itself (state objects, the state's sound, the touch shape) follows on the next
// frame when opening and delay seconds later when closing. The princess castle's cupboard derives from
// it. The small door inside a cupboard (IOCupboardIndividualDoor) replays its opening step on every
// tap and always stays at state 0.
#include "objects/taps/IOSimpleTap.h"

#include "engine/physics/Collider2D.h"

namespace MonsterHouse {

class IOCupboardDoor : public IOSimpleTap {
    ENGINE_COMPONENT(IOCupboardDoor, IOSimpleTap)
public:
    // The tap-state set-up (its first state applied on the next frame), an error line for a count of
    // states other than 2, the closed touch shape kept.
    void Init() override;
    // The tap-state step (an opening plays state 1's sound at once, a closing nothing yet), then
    // isDoorOpen and the two looks at once; true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // Waits delay seconds when the door stood open, else one frame; then UpdateStateExt and the touch
    // shape of the state.
    void UpdateState() override;
    // The state wrapped and applied: the state objects with the state's sound once, or the animator.
    void UpdateStateExt();
    // The saved state, applied on the next frame, and isDoorOpen and the looks of that state at once.
    void FromJSON(const engine::Json& node) override;

    engine::Ref<engine::PolygonCollider2D> openDoorTouchCollider;
    engine::Ref<engine::PolygonCollider2D> closeDoorTouchCollider;
    bool isDoorOpen = false;
    engine::Ref<engine::SceneObject> openDoor;
    engine::Ref<engine::SceneObject> closeDoor;
    float delay = 0;

private:
    engine::Routine Apply(float wait);
    void ShowLooks();
};

class IOCupboardIndividualDoor : public IOSimpleTap {
    ENGINE_COMPONENT(IOCupboardIndividualDoor, IOSimpleTap)
public:
    // From state 0 the cupboard around it (the object two levels up) is made touchable again; the
    // opening step plays; the state goes back to 0 without being shown. True.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
};

} // namespace MonsterHouse
