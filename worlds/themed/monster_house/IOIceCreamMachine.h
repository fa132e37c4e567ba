#pragma once
// The monster house's ice-cream machine: a big jar whose slot (the child "Slot") holds a glass or an
// ice cream. A tap gives an ice cream its next flavour at once, or pours into a glass as the jar does,
// with the juice stream's animator and its own playing "anim1". Its record holds the slot's.
#include "worlds/themed/monster_house/Derived_IEMugHolder.h"
#include "worlds/themed/monster_house/IOBigJar.h"

#include <string>

namespace MonsterHouse {

class IOIceCreamMachine : public IOBigJar {
    ENGINE_COMPONENT(IOIceCreamMachine, IOBigJar)
public:
    // Kind BIG_JAR, static, an empty filter; its animator, the "Slot" child's slot and the juice
    // stream's animator. Not the jar's set-up: the machine's sprite keeps its own colours.
    void Init() override;
    // With something in the slot: an ice cream changes flavour, a glass is poured into, anything else
    // is left; true in all three. An empty or missing slot: false.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // The slot joins the machine's system.
    void OnRegistered() override;
    // The movable object's record and "MugHolder", the slot's record.
    engine::Json ToJSON(engine::Json node) override;
    // The slot joins the machine's system and reads "MugHolder"; the machine stays where it stands.
    void FromJSON(const engine::Json& node) override;
    // The jar's pour, on the machine's slot.
    engine::Routine SetSlotStatic(float sec) override;

    // Called by animation events: plays the sound key when it is not empty.
    void PlayAnimationSound(const std::string& sound);

    engine::Ref<engine::SceneObject> juice; // optional: carries the juice stream's animator
    engine::Ref<engine::Animator> juiceAnimator;
    engine::Ref<Derived_IEMugHolder> newSlot;
};

} // namespace MonsterHouse
