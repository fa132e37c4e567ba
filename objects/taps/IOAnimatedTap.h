#pragma once
// Movable furniture with a door (a toy chest, a wardrobe) that a tap opens and closes. While it is
// closed its compartments (slots) and what stands in them can be neither touched nor hit; each switch
// takes effect once the door's animation has had its time. It saves its state and its slots' records,
// and presents another rest height while a hand carries it.
#include "objects/taps/RestPoint.h"

#include "core/interaction/IOSimple.h"

#include "engine/anim/Animator.h"

#include <vector>

class IOAnimatedTap : public IOSimple {
    ENGINE_COMPONENT(IOAnimatedTap, IOSimple)
public:
    // The rest marker at its place height, the plain object's set-up, the own animator, the closed
    // touch shape, and the start state shown with its slot switch.
    void Init() override;
    // The next state; inside a basket the tap is taken but changes nothing.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // Wraps the state, switches the touch shape, schedules the slot switch and shows the state.
    virtual void UpdateState();
    // Keeps the touch collider's template shape on an inactive child "Close Door Touch Collider".
    void initCloseDoorTouchCollider();
    // The rest height for the taker (a hand holds it at holdPosition), then the plain hand-over.
    bool OnHandleInteractor(IEntity* interactor) override;
    // The base keys (none for an object of the scene itself), "name", "state" and "children", one
    // entry per slot, JSON null for a slot that writes nothing.
    engine::Json ToJSON(engine::Json node) override;
    // The state, then entry i of "children" to slot i (null or missing: an empty record).
    void FromJSON(const engine::Json& node) override;

    int CurrentState() const { return currentState; }
    void SetCurrentState(int value) { currentState = value; }

    engine::Ref<engine::Animator> animator;
    int currentState = 0;
    engine::Ref<engine::BoxCollider2D> openStateCollider;
    std::vector<engine::Ref<engine::SceneObject>> States;
    int totalStates = 0;
    engine::Ref<engine::BoxCollider2D> closeStateCollider;
    std::vector<engine::Ref<engine::SceneObject>> Slots;
    float closeDuration = 0;
    float openDuration = 0;
    engine::Ref<RestPoint> restPoint;
    float holdPosition = 0;
    float placePosition = 0;

private:
    // Enables or disables a slot's collider and the colliders of the active objects in it.
    void SwitchSlot(engine::SceneObject* slot, bool on);

    std::vector<engine::RoutineHandle> pendingSwitches; // of the previous state, cancelled by a new one
};
