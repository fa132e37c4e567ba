#pragma once
// The monster house's magic door: a tap door that shows a butterfly, fluttering ("anim1"), while it
// stands open. It opens no scene.
#include "worlds/themed/monster_house/IOAnimatedDoor.h"

namespace Core::Systems::Hidden {

class HiddenMagical : public MonsterHouse::IOAnimatedDoor {
    ENGINE_COMPONENT(HiddenMagical, MonsterHouse::IOAnimatedDoor)
public:
    // The butterfly hidden, the tap door's set-up, the butterfly's animator.
    void Init() override;
    // The tap door's tap; then the butterfly shown with "anim1" when open, hidden when shut. True.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // A door saved open comes back with its butterfly out.
    void FromJSON(const engine::Json& node) override;

    engine::Ref<engine::SceneObject> butterfly;
    engine::Ref<engine::Animator> anim;

private:
    void ShowButterfly();
};

} // namespace Core::Systems::Hidden
