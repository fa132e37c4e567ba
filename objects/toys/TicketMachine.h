#pragma once
// A ticket machine that prints a ticket `delay` seconds after a tap, at an offset from itself and
// under it until the child takes it; meanwhile the machine can be neither tapped nor dragged. The cash
// machine is the same with its own animation. Only "state" is saved: a ticket not yet taken is not.
#include "objects/taps/IOSimpleTap.h"

#include "engine/scene/Prefab.h"

#include <memory>
#include <string>

class TicketMachine : public IOSimpleTap {
    ENGINE_COMPONENT(TicketMachine, IOSimpleTap)
public:
    // The tap object's tap, the touch collider off, and after `delay` the ticket and the collider on.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

    std::shared_ptr<engine::Prefab> ticket;
    float delay = 0;
    std::string name = "ticket";
    float x = -1.01f;
    float y = -1.88f;
    float z = -0.1f;

private:
    // A missing template is logged once and prints nothing.
    void Print();

    bool warned = false;
};

class IOAnimatedATM : public TicketMachine {
    ENGINE_COMPONENT(IOAnimatedATM, TicketMachine)
public:
    // The tap object's set-up and the own animator.
    void Init() override;
    // The ticket machine's tap, then "anim1".
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

    engine::Ref<engine::Animator> anim;
};
