#pragma once
// The rigged character of every game scene (kind CHARACTER), a palette object. Its five states
// ("Stand", "Sit", "Sleep", "Trampoline", "Sit-Lady") live on the children of "States" and a
// StateManager switches them: a bed lays it down, a chair sits it, a trampoline, a slide or a
// four-legged creature's back seat takes it, and picking it up stands it again. A thing released over
// it that it does not take lands at its feet, drawn in front of it. A tap in play mode goes to the
// current state (the standing one opens the animation picker). Underwater it leans into the way it is
// dragged. Its record ("name" to "skin") goes to the character database, never to the room file.
// The creator dresses it choice by choice (the Apply operations); as a custom character it is saved
// to the file named by its customised guid and rebuilt from it (ICustomizable).
#include "characters/entity/CharacterPart.h"
#include "characters/entity/SkinData.h"
#include "characters/entity/WearablesData.h"
#include "characters/palette/PaletteObject.h"

#include "shell/assets/ICustomizable.h"

#include "core/interaction/StateManager.h"

#include "engine/anim/Animator.h"
#include "engine/render/SortingGroup.h"

#include <string>
#include <vector>

class CharacterBehaviour : public PaletteObject, public ICharacter, public StateManagerDelegate, public ICustomizable {
    ENGINE_COMPONENT(CharacterBehaviour, PaletteObject)
public:
    // Animator layers: the whole body, and the two hands' holding poses.
    static constexpr int DEFAULT_ANIM_LAYER = 0;
    static constexpr int LEFT_HAND_ANIM_LAYER = 1;
    static constexpr int RIGHT_HAND_ANIM_LAYER = 2;

    // Kind CHARACTER; the rig's animator, the sorting group and the parts found when unset; the release
    // filter; the states set up and "Stand" entered with a random idle phase; the worn items put on, the
    // skin set up; the parts re-initialised and given their saved records.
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
    // Wears head wear (the hair shown first; a helmet hides it), glasses and outfits; anything else
    // (held things go to the hands, food to the mouth, a body colour is no outfit) is refused.
    bool OnHandleInteractee(IObject* interactee) override;
    // Worn head wear or glasses leaving it are reported to their handler.
    void OnChildRemoved(IEntity* child) override;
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
    // The character record: "name", "path", "guid", "pos", "rot", "parts", "wearables", "skin" (no base
    // object keys).
    engine::Json ToJSON(engine::Json node) override;
    // Keeps "parts" for Init to hand to the parts; "wearables" names the items Init puts on. "skin" is
    // not read: only a custom character's file gives back its skin.
    void FromJSON(const engine::Json& node) override;
    // The palette object's placement, then the current state reads "CharacterState" (a seated or
    // sleeping character goes back onto the seat or bed under it that the record names).
    void PlaceInsideScene(const engine::Json& node) override;
    // The palette object's record with "CharacterState", the current state's record.
    engine::Json GetSceneStateData(ISystemTab* systemTab) override;
    // As if dropped on interactor: the pick-up, then the hand-over.
    void SimulateInteractionWith(IEntity* interactor);

    // The creator's choices. Each first sends its event (named after it, "guid" and "identifier"), then
    // the outfit or the skin changes at once, also when the guid finds nothing.
    void ApplyShirt(const ShirtAsset& asset);
    void ApplyPant(const PantAsset& asset);
    void ApplyShoes(const ShoesAsset& asset);
    void ApplyHair(const HairAsset& asset);
    void ApplyBeard(const BeardAsset& asset);
    void ApplyMouth(const MouthAsset& asset);
    void ApplyNose(const NoseAsset& asset);
    void ApplyEyes(const EyeAsset& asset);
    void ApplyEyebrows(const EyebrowsAsset& asset);
    void ApplyHeadWear(const HeadWearAsset& asset);
    void ApplyEyeWear(const EyeWearAsset& asset);
    void ApplyCape(const CapeAsset& asset);
    void ApplyDrape(const DrapeAsset& asset);

    // (template guid, customised guid, {"wearables", "skin"}). A first call draws the customised guid
    // "CharacterBehaviour/<guid>" (again while a file of that name exists); the worn outfit is saved
    // as a custom asset first, so "wearables" names its file.
    CustomizableData GetCustomizableData() override;
    // Before registration, on a fresh copy: the guid, the items "wearables" names (put on by Init), the
    // skin of "skin" at once, and the touch collider at scale 1. An empty record keeps the template's look.
    void SetCustomizableData(const std::string& guid, const engine::Json& record) override;

    // The fore hair, which a helmet hides: the skin's hair renderer, or none.
    engine::Transform* ForeHair();

    // The field states.
    std::vector<std::string> GetStates() override { return states; }
    // A CharacterStateSleep on an object named "Sleep", a CharacterState on any other.
    IState* AddStateComponent(engine::SceneObject* sceneObject) override;

    // The costume head's fades: out (on the system; eyes and costume stay, held things untouchable, then
    // the costume's "anim1") and in (on the character, after the costume's "anim0"). A new fade stops
    // the running one.
    void StartFade(bool fadeIn, HeadWear* removed = nullptr);
    engine::Routine InVisible();
    engine::Routine Visible(engine::Ref<HeadWear> removed);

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
    WearablesData wearablesData;
    SkinData skinData;
    engine::Json customizedData; // the custom-character record last built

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
    // Every renderer at or below the character, and its meshes.
    void Collect(std::vector<engine::Ref<engine::SpriteRenderer>>& sprites,
                 std::vector<engine::Ref<engine::SpriteMeshRenderer>>& meshes) const;
    void SetHeldTouchable(bool touchable);

    engine::Ref<IEntity> bed;
    engine::RoutineHandle fade;
    engine::Ref<engine::Behaviour> fadeRunner; // where the running fade runs
};
