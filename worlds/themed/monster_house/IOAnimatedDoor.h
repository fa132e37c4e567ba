#pragma once
// The monster house's tap door: a tap opens or closes it (state 1 or 0). Its compartments (Slots) and
// the objects inside them can be touched only while it is open: they follow the state openDuration
// after an opening and closeDuration after a closing, so after a quick open and close they settle on
// the state that was current one duration earlier. While shut it stops what is dropped above it on
// its bottom line, in front of it. Animation events of its templates play its door sounds.
#include "worlds/themed/monster_house/StateHistory.h"

#include "objects/taps/IOSimpleTap.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"

#include <string>
#include <vector>

namespace MonsterHouse {

class IOAnimatedDoor : public IOSimpleTap {
    ENGINE_COMPONENT(IOAnimatedDoor, IOSimpleTap)
public:
    inline static const std::string DefaultOpen = "wooddooropen";
    inline static const std::string DefaultClose = "wooddoorclose";

    // The tap-state set-up, the closed touch shape kept, the door's sound keys resolved (an empty one
    // takes its default).
    void Init() override;
    // Open: nothing is stopped. Shut: an object whose bottom lies at or above the door's bottom is put
    // down on that line in front of the door (true); one below it passes (false).
    bool OnObstructInteractee(IObject* interactee) override;
    // The touch shape of the state; the slots settled on the state one duration earlier; then the
    // movable object's update.
    void IUpdate() override;
    // The tap-state step (its answer unused), anotherAnim's "anim0", the still look at once when
    // opening and the idle look closeDuration after closing; always true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // The saved state, and the look that goes with it at once.
    void FromJSON(const engine::Json& node) override;

    // Animation events: the door's sound keys (an empty key plays nothing), and an idle sound that the
    // templates name but that plays nothing.
    void PlayDoorOpenSound();
    void PlayDoorCloseSound();
    void PlayIdleAnimationSound(const std::string& sound) {}

    bool playAnotherAnimation = false;
    engine::Ref<engine::Animator> anotherAnim;
    std::vector<engine::Ref<engine::SceneObject>> Slots;
    engine::Ref<engine::PolygonCollider2D> openDoorTouchCollider;
    engine::Ref<engine::PolygonCollider2D> closeDoorTouchCollider;
    float closeDuration = 0;
    float openDuration = 0;
    std::string openDoorSound;
    std::string closeDoorSound;
    engine::Ref<engine::SceneObject> idleAnimObj; // shown while closed
    engine::Ref<engine::SceneObject> stillObj;    // shown while open
    bool obstructHandle = true; // false: the door's own main collider follows the slots

protected:
    // Switches the slots' colliders, and those of the objects active in them, on or off.
    void SwitchSlots(bool on);
    void PlayKey(const std::string& key);

private:
    void ShowLook(bool open);

    StateHistory history;
    int shapeShown = -1; // the state whose touch shape the touch collider has
    engine::RoutineHandle lookChange;
};

} // namespace MonsterHouse
