#pragma once
// The rigged character of every game scene (kind CHARACTER), a palette object. Its five states
// ("Stand", "Sit", "Sleep", "Trampoline", "Sit-Lady") live on the children of "States" and a
// StateManager switches them: a bed lays it down, a chair sits it, a trampoline, a slide or a
// four-legged creature's back seat takes it, and picking it up stands it again. A thing released over
// it that it does not take lands at its feet, drawn in front of it. A tap in play mode goes to the
// current state (the standing one opens the animation picker). Underwater it leans into the way it is
// dragged. Its record ("name" to "parts") goes to the character database, never to the room file.
#include "characters/entity/CharacterPart.h"
#include "characters/palette/PaletteObject.h"

#include "core/interaction/StateManager.h"

#include "engine/anim/Animator.h"
#include "engine/render/SortingGroup.h"

#include <string>
#include <vector>

class CharacterBehaviour : public PaletteObject, public ICharacter, public StateManagerDelegate {
    ENGINE_COMPONENT(CharacterBehaviour, PaletteObject)
public:
    // Animator layers: the whole body, and the two hands' holding poses.
    static constexpr int DEFAULT_ANIM_LAYER = 0;
    static constexpr int LEFT_HAND_ANIM_LAYER = 1;
    static constexpr int RIGHT_HAND_ANIM_LAYER = 2;

    // Kind CHARACTER; the rig's animator, the sorting group and the parts found when unset; the release
    // filter; the states set up and "Stand" entered with a random idle phase; the parts re-initialised
    // and given their saved records.
    void Init() override;
    // The movable object's registration, then OnCharacterResume.
    void OnRegistered() override;
    // "Stand" entered afresh (the state left without its exit), a new idle phase, the parts re-initialised.
    virtual void OnCharacterResume();
    // Follows the finger, drives the parts, and underwater leans into the drag and straightens again.
    void IUpdate() override;
    // The pick-up; a character that is not standing stands.
    void OnSelected() override;
    // Keeps the step; one to the right or upwards of more than 0.1 closes the animation picker.
    void OnMoved(engine::Vector2 moveVector) override;
    // Offered to interactor first; when taken, the state its kind gives (bed: "Sleep" and currentBed;
    // chair: reset, "Idle", "Sit-Lady"; trampoline: "Trampoline"; back seat: reset, "Idle", "Sit";
    // slide: "Sit"). False when refused.
    bool OnHandleInteractor(IEntity* interactor) override;
    // Takes nothing: worn items come with the wearables, held things go to the hands and food to the mouth.
    bool OnHandleInteractee(IObject* interactee) override;
    // Lets a thing released over it drop 0.1 below its feet at the ground's depth there; not a toy
    // car, another character, one already below its feet, nor anything while in the palette.
    bool OnObstructInteractee(IObject* interactee) override;
    // Play mode: the current state's tap, true. Create mode: false.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // "princess character pick up" / "character drop", when the keys have clips.
    void PlayPickSound() override;
    void PlayGroundHitSound() override;
    // Without a parent and a system yet, it and the entities of its parts join the system above it.
    void SetParent(IEntity* newParent, engine::Transform* parentTransform = nullptr) override;
    // The character record: "name", "path", "guid", "pos", "rot", "parts" (no base object keys).
    engine::Json ToJSON(engine::Json node) override;
    // Keeps "parts" for Init to hand to the parts.
    void FromJSON(const engine::Json& node) override;
    // The palette object's placement, then the current state reads "CharacterState" (a seated or
    // sleeping character goes back onto the seat or bed under it that the record names).
    void PlaceInsideScene(const engine::Json& node) override;
    // The palette object's record with "CharacterState", the current state's record.
    engine::Json GetSceneStateData(ISystemTab* systemTab) override;
    // As if dropped on interactor: the pick-up, then the hand-over.
    void SimulateInteractionWith(IEntity* interactor);

    // The field states.
    std::vector<std::string> GetStates() override { return states; }
    // A CharacterStateSleep on an object named "Sleep", a CharacterState on any other.
    IState* AddStateComponent(engine::SceneObject* sceneObject) override;

    std::string CurrentStateName() const override;
    // The bed that took it, while it sleeps there.
    IEntity* currentBed() const { return bed.Get(); }
    // Switches to the named state; leaving "Sleep" forgets the bed.
    void SwitchState(const std::string& name);

    engine::Ref<engine::Animator> animator;
    engine::Ref<StateManager> stateManager;
    std::vector<std::string> states{"Stand", "Sit", "Sleep", "Trampoline", "Sit-Lady"};
    std::vector<engine::Ref<CharacterPart>> parts;
    engine::Ref<engine::SortingGroup> sortingGroup;
    bool isEditMode = false;

    // The last drag step and the lean it aims at underwater.
    engine::Vector3 move;
    engine::Quaternion rotation = engine::Quaternion::Identity();

protected:
    // A new idle phase, so characters side by side do not idle in step.
    void RandomiseIdlePhase();
    // The states set up and "Stand" entered.
    void StartStates();

    engine::Json partsData; // "parts" of FromJSON, until Init applies it

private:
    engine::Ref<IEntity> bed;
};
