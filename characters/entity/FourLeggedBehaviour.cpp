/*
 * Runs a creature and the parts things are dropped on. Registration binds each part to the
 * creature, whose IUpdate then updates them. A touch starts the Timer routine, which ends in
 * OnHold unless a drag stops it. Seats and mouth take things in OnHandleInteractee and animate the
 * creature through PlayState. A rider is linked twice, by its parent and by the seat's child
 * reference, and OnChildRemoved clears the second when the first ends; a saved rider is rebuilt
 * and seated through the same hand-over as a drop.
 */
#include "characters/entity/FourLeggedBehaviour.h"

#include "characters/entity/CharacterMouth.h"

#include "objects/food/IOEatable.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/ports/CoreAssets.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(FourLeggedPart)
ENGINE_REGISTER(FourLeggedBehaviour, ENGINE_FIELD(animator) ENGINE_FIELD(parts))
ENGINE_REGISTER(FourLeggedBackSeat, ENGINE_FIELD(AnimStateAfterSitting))
ENGINE_REGISTER(FourLeggedMouth, ENGINE_FIELD(eatingClip) ENGINE_FIELD(eatingSound) ENGINE_FIELD(eatingAnimation)
                                     ENGINE_FIELD(AnimStateOnEating))

namespace {
void PlayState(FourLeggedBehaviour* creature, const std::string& state) {
    // A null creature, a missing animator or an empty state name makes the call do nothing, so a
    // part may leave its animation name blank.
    engine::Animator* animator = creature ? creature->animator.Get() : nullptr;
    if (animator && !state.empty()) animator->Play(state);
}
} // namespace

// ---- Parts ----

void FourLeggedPart::ReInitialize(FourLeggedBehaviour* owner) {
    fourLegged = owner;
    SetISystem(owner ? owner->GetISystem() : nullptr);
}

// ---- Creature ----

void FourLeggedBehaviour::Init() {
    PaletteObject::Init();
    id = ID::FOUR_LEGGED;
    // Emptied first, so that the list below replaces what the base set-up put in rather than
    // adding to it.
    onReleaseFilter.Reset();
    onReleaseFilter.AddInteractors(
        {ID::CHARACTER_PALETTE, ID::WALL, ID::GROUND, ID::BOUNDARIES, ID::COUNTER_SURFACE, ID::GAP});
    if (parts.empty())
        for (FourLeggedPart* part : GetSceneObject()->GetComponentsInChildren<FourLeggedPart>(true)) parts.emplace_back(part);
    partsData = nullptr;
}

void FourLeggedBehaviour::OnRegistered() {
    PaletteObject::OnRegistered();
    // ReInitialize reads the creature's interaction system, so the parts are bound after the base
    // registration.
    for (const auto& part : parts)
        if (FourLeggedPart* p = part.Get()) p->ReInitialize(this);
}

bool FourLeggedBehaviour::OnObstructInteractee(IObject* interactee) {
    if (!PaletteObject::OnObstructInteractee(interactee)) return false;
    if (!interactee || interactee->id == ID::CHARACTER || interactee->Bottom() < Bottom()) return false;
    // With the creature's bottom at -2.0, a thing whose bottom is at -1.5 is dropped to -2.1,
    // while one at -2.5 was already turned away by the test above.
    float feet = Bottom() - 0.1f;
    InteractiveSystem* system = GetISystem();
    IEMainGround* ground = system ? system->mainGround.Get() : nullptr;
    // Depth is asked for at the landing height, not at the height of release; without a main
    // ground the thing keeps the depth it has.
    interactee->DropTo(feet, ground ? ground->GetZOrder(feet) : interactee->Position().z);
    return true;
}

void FourLeggedBehaviour::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
    // Applies only while the creature has no system; once it has one, a change of parent goes
    // straight to the base.
    if (!newParent && !GetISystem()) {
        SetISystem();
        // A rider joins the scene with its creature.
        for (const auto& part : parts)
            if (auto* seat = dynamic_cast<FourLeggedBackSeat*>(part.Get()))
                for (IEntity* entity : seat->GetSceneObject()->GetComponentsInChildren<IEntity>(true)) entity->SetISystem();
    }
    PaletteObject::SetParent(newParent, parentTransform);
}

void FourLeggedBehaviour::IUpdate() {
    PaletteObject::IUpdate();
    for (const auto& part : parts)
        if (FourLeggedPart* p = part.Get()) p->IEUpdate();
}

IObject* FourLeggedBehaviour::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    // Cleared before the timer starts, because Timer ends at once when it finds the flag set by an
    // earlier drag.
    dragged = false;
    // One timer per creature: a second touch starts it afresh rather than a second trick.
    StopRoutine(timeCoroutine);
    timeCoroutine = StartRoutine(Timer());
    return PaletteObject::OnPointerDown(worldPoint, pointerId);
}

IObject* FourLeggedBehaviour::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) {
    dragged = true;
    StopRoutine(timeCoroutine);
    timeCoroutine = {};
    return PaletteObject::OnPointerDrag(worldPoint, pointerId);
}

engine::Routine FourLeggedBehaviour::Timer() {
    // Counts frame times, beginning with the current frame's, and the comparison is strict. At 0.5
    // s a frame the checks see 0.5, 1.0, 1.5 and 2.0, so the trick plays at the fourth check. The
    // count lives in a member, which is one more reason for having a single timer at a time.
    time = engine::Time::DeltaTime();
    while (true) {
        if (dragged) co_return;
        if (time > HOLD_TIME) {
            OnHold();
            co_return;
        }
        time += engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame();
    }
}

void FourLeggedBehaviour::OnHold() { PlayState(this, "exercise_1"); }

bool FourLeggedBehaviour::OnHandleInteractor(IEntity* interactor) {
    if (!PaletteObject::OnHandleInteractor(interactor)) return false;
    // Reached only when the base has accepted the hand-over, so a chair that refuses the creature
    // leaves its animation as it was.
    if (interactor->id == ID::CHAIR) PlayState(this, "Idle");
    return true;
}

void FourLeggedBehaviour::PlayGroundHitSound() {
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr) audio->PlayOneShot("character drop", 1);
}

void FourLeggedBehaviour::PlayPickSound() {
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr) audio->PlayOneShot("character pick up", 1);
}

// ---- Back seat ----

void FourLeggedBackSeat::Init() { id = ID::FOUR_LEGGED_BACKSEAT; }

bool FourLeggedBackSeat::OnHandleInteractee(IObject* interactee) {
    // All refusals come before the first change, so a thing turned away keeps its parent and
    // position.
    if (child || !interactee || interactee->id != ID::CHARACTER) return false;
    // The parent is set first because the position, rotation and scale that follow are local to
    // the seat.
    interactee->SetParent(this);
    // A restored rider is set on the origin directly; a dropped one is sent there by MoveTo.
    if (callingFromJSON) interactee->SetLocalPosition({0, 0, 0});
    else interactee->MoveTo({0, 0, 0}, nullptr, true);
    interactee->SetLocalRotation(engine::Quaternion::Identity());
    child = interactee;
    interactee->SetLocalScaleLerped({1, 1, 1});
    engine::Log::Info("Placed_On_Four_Legged   Name  " + GetSceneObject()->Name() + "Entity   " +
                      interactee->GetSceneObject()->Name());
    PlayState(fourLegged.Get(), AnimStateAfterSitting);
    return true;
}

void FourLeggedBackSeat::OnChildRemoved(IEntity* removed) {
    IObject* rider = child.Get();
    // Only the recorded rider frees the seat; another entity leaving it changes nothing.
    if (!removed || removed != rider) return;
    rider->SetLocalScaleLerped({1, 1, 1});
    // The local pointer still refers to the rider, so its rotation can be reset after the seat has
    // let go of it.
    child = nullptr;
    rider->SetLocalRotation(engine::Quaternion::Identity());
}

engine::Json FourLeggedBackSeat::ToJSON(engine::Json node) {
    IObject* rider = child.Get();
    if (!rider) return node;
    // A null node is turned into an object so that the key can be written; an object passed in
    // keeps its other keys.
    if (!node.is_object()) node = engine::Json::object();
    node["child"] = rider->PrefabGuid();
    return node;
}

void FourLeggedBackSeat::FromJSON(const engine::Json& node) {
    const std::string guid = engine::json::AsString(engine::json::Get(node, "child"));
    if (guid.empty()) return;
    CoreAssets* assets = CoreAssets::Instance();
    std::shared_ptr<engine::Prefab> prefab = assets ? assets->LoadTemplateByGUID(guid) : nullptr;
    IObject* original = prefab ? prefab->GetComponent<IObject>() : nullptr;
    // An empty guid, a template that cannot be loaded or one without an IObject ends the restore
    // before anything is created.
    if (!original) return;
    InteractiveSystem* system = GetISystem();
    IObject* copy = engine::World::Instantiate(original, system ? system->GetTransform() : nullptr);
    if (!copy) return;
    copy->GetSceneObject()->SetName(original->GetSceneObject()->Name());
    copy->SetISystem(system);
    // Raised only around the hand-over, so OnHandleInteractee takes its direct placement whether
    // the copy or the line below calls it. Left raised, later drops would skip MoveTo as well.
    callingFromJSON = true;
    // The character's own hand-over, so it sits ("Sit") as by a drop.
    if (!copy->OnHandleInteractor(this)) OnHandleInteractee(copy);
    callingFromJSON = false;
}

// ---- Mouth ----

void FourLeggedMouth::Init() {
    id = ID::FOUR_LEGGED_MOUTH;
    Eating::Prepare(*this, eatingAnimation, eatingClip, eatingSound, "eating");
}

bool FourLeggedMouth::OnHandleInteractee(IObject* interactee) {
    auto* food = dynamic_cast<IOEatable*>(interactee);
    // The type decides here, not the kind id. Food is also refused when there is no system or no
    // trash, before the eating object is shown.
    if (!food || !GetISystem() || !GetISystem()->Trash) return false;
    StartRoutine(Eating::ShowFor1s(eatingAnimation));
    if (!Eating::Eat(*this, *food, eatingClip, eatingSound)) return false;
    PlayState(fourLegged.Get(), AnimStateOnEating);
    return true;
}
