#pragma once
// Stand-ins for the characters until that subsystem exists: a figure and its hand doing only what the
// object library relies on. The figure (kind CHARACTER) is handed to an entity by asking the entity
// first; a bed lays it down asleep facing the bed's side, a chair sits it down. Its "Rig" child holds
// its pose pictures ("Stand", "Sit-Lady", "Sleep"); a child figure's rig is narrower than a grown-up's.
// The hand (kind CHARACTER_HAND) holds one object at its holding point, turned as the object's rest
// marker asks. Figures belong to the scene: the room file never holds them.
#include "core/ports/PaletteItem.h"

#include "engine/anim/Animator.h"

#include <string>

class StandInCharacter : public PaletteItem, public ICharacter {
    ENGINE_COMPONENT(StandInCharacter, PaletteItem)
public:
    // Kind CHARACTER; dropped onto floors, walls, surfaces, counters (a sauna), beds and seats; the rig and its poses found.
    void Init() override;
    // The template guid, else the figure's name.
    std::string PreferredGuid() const override;
    // Asks interactor first; a bed taking it makes it its currentBed and puts it to "Sleep", a seat
    // plays "Idle" and sits it "Sit-Lady"; anything else leaves it standing.
    bool OnHandleInteractor(IEntity* interactor) override;
    // Picked up it stands again and leaves its bed.
    void OnSelected() override;

    // The pose shown: "Stand", "Sit-Lady" or "Sleep".
    const std::string& CurrentState() const { return currentState; }
    std::string CurrentStateName() const override { return currentState; }
    IEntity* CurrentBed() const { return currentBed.Get(); }
    // Below 1 for a child figure.
    float RigScaleX() const;

    engine::Ref<engine::Animator> animator;

private:
    void EnterState(const std::string& state, bool facingRight = true);

    std::string currentState = "Stand";
    engine::Ref<IEntity> currentBed;
    engine::Ref<engine::Transform> rig;
};

class StandInHand : public IEntity {
    ENGINE_COMPONENT(StandInHand, IEntity)
public:
    // Kind CHARACTER_HAND.
    void Init() override;
    // Holds one object (never its own figure) at holdingPoint minus the object's rest offset, turned
    // by the rest marker's angle (negated in a left hand).
    bool OnHandleInteractee(IObject* interactee) override;
    // The object left the hand: the hand is free and the object upright again.
    void OnChildRemoved(IEntity* child) override;

    IObject* Held() const { return held.Get(); }

    engine::Vector3 holdingPoint; // hand-local; z the held object's local depth
    bool isLeftHand = false;

private:
    engine::Ref<IObject> held;
};
