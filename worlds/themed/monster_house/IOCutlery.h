#pragma once
// A fork or a spoon of the monster house: a plain object that tips 60 degrees while a finger holds it,
// with its own pick-up clink.
#include "core/interaction/IOSimple.h"

namespace MonsterHouse {

class IOCutlery : public IOSimple {
    ENGINE_COMPONENT(IOCutlery, IOSimple)
public:
    static constexpr float HELD_TURN = 60;

    // The plain press; when it takes the finger, the cutlery turns +60 degrees about z.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    // The holding finger lifted: back by -60 degrees, then the plain release.
    IObject* OnPointerUp(engine::Vector2 worldPoint, int pointerId) override;
    // Plays "cutlery pick up".
    void PlayPickSound() override;

private:
    bool turned = false; // tipped by a press not yet lifted
};

} // namespace MonsterHouse
