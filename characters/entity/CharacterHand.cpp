/*
 * Keeps an object on a character's fist and blends the matching animator layer along with it. Most
 * of the class turns on child: OnHandleInteractee fills it, OnChildRemoved empties it, and
 * IEUpdate reads it to move layerWeight up or down. SetActiveChild shifts an object between child
 * and hiddenChild through those same two methods, so hiding and showing follow the usual release
 * and hold. FromJSON also ends in OnHandleInteractee, with callingFromJSON set, while ToJSON saves
 * the held object or, failing that, the hidden one.
 */
#include "characters/entity/CharacterHand.h"

#include "characters/entity/CharacterBehaviour.h"

#include "objects/seats/IOChair.h"
#include "objects/taps/RestPoint.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/ports/CharacterDrawer.h"
#include "core/ports/CoreAssets.h"
#include "core/util/Analytics.h"

#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>

ENGINE_REGISTER(CharacterHand, ENGINE_FIELD(isLeftHand) ENGINE_FIELD(rotationalOffset) ENGINE_FIELD(followHand))

void CharacterHand::Init() {
    id = ID::CHARACTER_HAND;
    // A followHand that is already set is kept. Otherwise the side picks the path, so isLeftHand
    // and character must be set before this runs.
    if (CharacterBehaviour* owner = character.Get(); owner && !followHand)
        followHand = owner->GetTransform()->Find(isLeftHand ? LEFT_FIST : RIGHT_FIST);
    // Converted once, so a later change to rotationalOffset has no effect until Init runs again.
    rotationalOffsetQuaternion = engine::Quaternion::FromEulerZ(rotationalOffset);
}

int CharacterHand::Layer() const {
    return isLeftHand ? CharacterBehaviour::LEFT_HAND_ANIM_LAYER : CharacterBehaviour::RIGHT_HAND_ANIM_LAYER;
}

void CharacterHand::SetLayerWeight(float weight) {
    layerWeight = weight;
    CharacterBehaviour* owner = character.Get();
    engine::Animator* animator = owner ? owner->animator.Get() : nullptr;
    // An animator with two layers has indices 0 and 1, so the right hand's layer 2 is skipped.
    // layerWeight has changed by then all the same, which lets the blend in IEUpdate come to its
    // end.
    if (animator && Layer() < animator->LayerCount()) animator->SetLayerWeight(Layer(), weight);
}

void CharacterHand::ReInitialize(CharacterBehaviour* owner) {
    CharacterPart::ReInitialize(owner);
    engine::Animator* animator = owner ? owner->animator.Get() : nullptr;
    // Takes over the animator's own value, so the next blend step starts from what the layer
    // really has.
    if (animator && Layer() < animator->LayerCount()) layerWeight = animator->GetLayerWeight(Layer());
    if (!owner) return;
    std::string glove = std::string(isLeftHand ? LEFT_FIST : RIGHT_FIST) + (isLeftHand ? "/LFIST_Anim/LGLOVE_Switchable"
                                                                                           : "/RFIST_Anim/RGLOVE_Switchable");
    if (engine::Transform* g = owner->GetTransform()->Find(glove))
        if (auto* picture = g->GetSceneObject()->GetComponent<engine::SpriteRenderer>()) picture->sprite = nullptr;
}

void CharacterHand::IEUpdate() {
    if (engine::Transform* fist = followHand.Get()) {
        GetTransform()->SetPosition(fist->Position());
        GetTransform()->SetRotation(fist->Rotation() * rotationalOffsetQuaternion);
    }
    // From 0 the weight goes 0.2, 0.4, 0.6, 0.8, 1, and the clamp stops an overshoot from other
    // starting values. Once the weight is 1 (holding) or 0 (empty), the animator is no longer
    // called.
    if (child && layerWeight < 1) SetLayerWeight(std::clamp(layerWeight + WEIGHT_STEP, 0.0f, 1.0f));
    else if (!child && layerWeight > 0) SetLayerWeight(0);
}

bool CharacterHand::OnHandleInteractee(IObject* interactee) {
    CharacterBehaviour* owner = character.Get();
    // Each refusal comes before SetParent, so a refused object keeps its parent and its pose.
    if (!interactee || child) return false;
    if (owner) {
        engine::Collider2D* collider = owner->InteracteeCollider();
        if (collider && !collider->Enabled()) return false;
    }
    // Its own character (or what holds that) would make a loop.
    if (Seats::IsSelfOrAncestor(this, interactee)) return false;
    // Parented first, because the position, angle and scale set below are local to the hand.
    interactee->SetParent(this);
    engine::Vector3 target{0, 0, 0};
    float angle = 0;
    if (const RestPoint* rest = interactee->GetSceneObject()->GetComponent<RestPoint>()) {
        // A rest point of (0.3, -0.1) gives the target (-0.3, 0.1, 0). A rest angle of 30 becomes
        // -30 in the left hand and stays 30 in the right. Without a RestPoint the object sits at
        // the hand's origin, unturned.
        target = {-rest->restPoint.x, -rest->restPoint.y, 0};
        angle = isLeftHand ? -rest->rotationInDegrees : rest->rotationInDegrees;
    }
    // A restored object is set in place directly, while one handed over in play goes there through
    // MoveTo.
    if (callingFromJSON) interactee->SetLocalPosition(target);
    else interactee->MoveTo(target, nullptr, true);
    interactee->SetLocalRotation(engine::Quaternion::FromEulerZ(angle));
    child = interactee;
    interactee->SetLocalScaleLerped({1, 1, 1});
    Analytics::Builder("Placed_On_Character")
        .Add("Entity", isLeftHand ? "L_Hand" : "R_Hand")
        .Add("Object", interactee->GetSceneObject()->Name())
        .Send();
    return true;
}

void CharacterHand::OnChildRemoved(IEntity* removed) {
    // Kept in a local pointer, since child is cleared before the last call on the object. A null
    // or an object other than the held one changes nothing.
    IObject* held = child.Get();
    if (!removed || removed != held) return;
    held->SetLocalScaleLerped({1, 1, 1});
    child = nullptr;
    held->SetLocalRotation(engine::Quaternion::Identity());
}

void CharacterHand::SetActiveChild(bool status) {
    if (engine::BoxCollider2D* collider = MainCollider()) collider->SetEnabled(status);
    if (IObject* hidden = hiddenChild.Get(); status && hidden) {
        StartRoutine(PlayPoofEffect());
        hidden->GetSceneObject()->SetActive(true);
        hiddenChild = nullptr;
        // Runs the full hold again, with the same refusals, and sets parent, pose and scale anew.
        OnHandleInteractee(hidden);
    } else if (IObject* held = child.Get(); !status && held && GetSceneObject()->ActiveInHierarchy()) {
        StartRoutine(PlayPoofEffect());
        // Stored before child is cleared, so ToJSON can still save the object while it is hidden.
        hiddenChild = held;
        held->GetSceneObject()->SetActive(false);
        OnChildRemoved(held); // forgotten as held, still below the hand
    }
}

engine::Routine CharacterHand::PlayPoofEffect() {
    CharacterDrawer* palette = SceneBuilderSlot::characterPalette.Get();
    AnimationPicker* picker = palette ? palette->animationSelector.Get() : nullptr;
    engine::SceneObject* original = picker && picker->poofEffect ? picker->poofEffect->Root() : nullptr;
    if (!original) co_return;
    engine::Ref<engine::SceneObject> copy(
        engine::World::Instantiate(original, GetTransform()->Position(), engine::Quaternion::Identity()));
    if (!copy) co_return;
    copy->SetActive(true);
    for (auto* particles : copy->GetComponentsInChildren<engine::ParticleSystem>(true)) particles->Play();
    co_await engine::WaitForSeconds(1);
    // Tested again because the copy may have been destroyed during the wait.
    if (copy) engine::World::Destroy(copy.Get());
}

engine::Json CharacterHand::ToJSON(engine::Json node) {
    IObject* saved = child ? child.Get() : hiddenChild.Get();
    // The placement tabs put babies and pets back; a record here would bring them twice.
    if (!saved || dynamic_cast<PaletteItem*>(saved)) return node;
    // A null or other non-object node becomes an object here, so that the key can be written.
    if (!node.is_object()) node = engine::Json::object();
    node["child"] = saved->ToJSON(engine::Json());
    return node;
}

void CharacterHand::FromJSON(const engine::Json& node) {
    const engine::Json& record = engine::json::Get(node, "child");
    if (!record.is_object()) return;
    const std::string guid = engine::json::AsString(engine::json::Get(record, "guid"));
    CoreAssets* assets = CoreAssets::Instance();
    std::shared_ptr<engine::Prefab> prefab = guid.empty() || !assets ? nullptr : assets->LoadTemplateByGUID(guid);
    IObject* original = prefab ? prefab->GetComponent<IObject>() : nullptr;
    if (!original) {
        engine::Log::Warning(guid + " Not found \n JSON : " + engine::json::Dump(node));
        return;
    }
    engine::Vector3 at;
    if (const engine::Json& pos = engine::json::Get(record, "pos"); pos.is_array() && pos.size() == 3)
        at = {engine::json::AsFloat(pos[0]), engine::json::AsFloat(pos[1]), engine::json::AsFloat(pos[2])};
    InteractiveSystem* system = GetISystem();
    IObject* copy = engine::World::Instantiate(original, at, engine::Quaternion::Identity(),
                                               system ? system->GetTransform() : nullptr);
    if (!copy) return;
    // The event sent by OnHandleInteractee reports this name as "Object", so the copy carries the
    // template's.
    copy->GetSceneObject()->SetName(original->GetSceneObject()->Name());
    copy->SetISystem(system);
    callingFromJSON = true;
    copy->FromJSON(record);
    OnHandleInteractee(copy);
    callingFromJSON = false;
}
