/*
 * Turns a tap into a delayed print: the touch collider goes off, and after the delay Print makes
 * the ticket and the collider comes back. The animated variant reuses that whole path and only
 * adds its animator.
 */
#include "objects/toys/TicketMachine.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(TicketMachine, ENGINE_FIELD(ticket) ENGINE_FIELD(delay) ENGINE_FIELD(name) ENGINE_FIELD(x)
                                   ENGINE_FIELD(y) ENGINE_FIELD(z))
ENGINE_REGISTER(IOAnimatedATM)

bool TicketMachine::OnTap(engine::Vector2 worldPos, int pointerId) {
    // A tap the base class refuses neither blocks the machine nor prints.
    if (!IOSimpleTap::OnTap(worldPos, pointerId)) return false;
    if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(false);
    LateExec(
        [this] {
            Print();
            if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(true);
        },
        engine::WaitForSeconds(delay));
    return true;
}

void TicketMachine::Print() {
    engine::SceneObject* original = ticket ? ticket->Root() : nullptr;
    if (!original) {
        if (!warned) engine::Log::Warning(GetSceneObject()->Name() + ": no ticket template; nothing is printed");
        warned = true;
        return;
    }
    // With the default offsets, a machine at (5, 5, 0) prints at (3.99, 3.12, -0.1).
    engine::SceneObject* copy = engine::World::Instantiate(original, GetTransform()->Position() + engine::Vector3{x, y, z},
                                                           engine::Quaternion::Identity());
    if (!copy) return;
    copy->SetName(name);
    // A movable ticket is attached through its own SetParent and given the machine's system; any
    // other object is attached by its transform alone.
    if (auto* object = copy->GetComponent<IObject>()) {
        object->SetParent(this);
        object->SetISystem(GetISystem());
    } else {
        copy->GetTransform()->SetParent(GetTransform(), true);
    }
}

void IOAnimatedATM::Init() {
    IOSimpleTap::Init();
    anim = GetSceneObject()->GetComponent<engine::Animator>();
}

bool IOAnimatedATM::OnTap(engine::Vector2 worldPos, int pointerId) {
    if (!TicketMachine::OnTap(worldPos, pointerId)) return false;
    // Plays as soon as the tap is accepted, without waiting for the ticket's delay.
    if (anim) anim->Play("anim1");
    return true;
}
