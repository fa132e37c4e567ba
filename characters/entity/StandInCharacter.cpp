/*
 * Gives a figure three poses and a hand that holds one object. Both work by asking: the figure
 * asks the entity it meets and changes pose only after a yes, while the hand answers for the
 * object offered to it. EnterState is the one place that changes currentState and switches the
 * pose pictures under the rig. The hand's held reference blocks a second object until
 * OnChildRemoved clears it.
 */
#include "characters/entity/StandInCharacter.h"

#include "objects/seats/IEBed.h"
#include "objects/seats/IOChair.h"
#include "objects/taps/RestPoint.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(StandInCharacter, ENGINE_FIELD(animator))
ENGINE_REGISTER(StandInHand, ENGINE_FIELD(holdingPoint) ENGINE_FIELD(isLeftHand))

namespace {
// Looks at direct children only, unlike FindPart; a null parent ends the loop at once.
engine::Transform* DirectChild(engine::Transform* parent, const std::string& name) {
    for (int i = 0; parent && i < parent->ChildCount(); ++i)
        if (engine::Transform* c = parent->GetChild(i); c->GetSceneObject()->Name() == name) return c;
    return nullptr;
}
} // namespace

void StandInCharacter::Init() {
    id = ID::CHARACTER;
    onReleaseFilter.AddInteractors(
        {ID::GROUND, ID::WALL, ID::GROUNDSURFACE, ID::BED, ID::CHAIR, ID::COUNTER_SURFACE, ID::BOUNDARIES, ID::GAP});
    if (!animator) animator = GetSceneObject()->GetComponent<engine::Animator>();
    rig = DirectChild(GetTransform(), "Rig");
    // Comes after the rig is found, since EnterState switches the poses below it; without a rig
    // only the name is stored.
    EnterState(currentState);
}

std::string StandInCharacter::PreferredGuid() const {
    return prefabGuid.empty() ? GetSceneObject()->Name() : prefabGuid;
}

float StandInCharacter::RigScaleX() const {
    engine::Transform* r = rig.Get();
    return r ? r->LocalScale().x : 1;
}

bool StandInCharacter::OnHandleInteractor(IEntity* interactor) {
    // A refusal leaves the pose and currentBed untouched.
    if (!interactor || !interactor->OnHandleInteractee(this)) return false;
    if (interactor->id == ID::BED) {
        currentBed = interactor;
        auto* bed = dynamic_cast<IEBed*>(interactor);
        // An entity of kind BED that is no IEBed counts as not right oriented.
        EnterState("Sleep", bed && bed->rightOriented);
    } else if (interactor->id == ID::CHAIR) {
        if (animator) animator->Play("Idle");
        EnterState("Sit-Lady");
    } else {
        EnterState("Stand");
    }
    return true;
}

void StandInCharacter::OnSelected() {
    PaletteItem::OnSelected();
    currentBed = nullptr;
    EnterState("Stand");
}

void StandInCharacter::EnterState(const std::string& state, bool facingRight) {
    currentState = state;
    engine::Transform* r = rig.Get();
    for (int i = 0; r && i < r->ChildCount(); ++i) {
        engine::SceneObject* pose = r->GetChild(i)->GetSceneObject();
        // Exactly the children named like the state are on. A state without a child of that name
        // switches every pose off.
        pose->SetActive(pose->Name() == state);
        if (pose->Name() == "Sleep")
            if (auto* picture = pose->GetComponent<engine::SpriteRenderer>()) picture->flipX = !facingRight;
    }
}

// ---- Hand ----

void StandInHand::Init() { id = ID::CHARACTER_HAND; }

bool StandInHand::OnHandleInteractee(IObject* interactee) {
    // A full hand refuses, and so does the figure's own hand, which would otherwise make the
    // figure a child of itself.
    if (!interactee || held || Seats::IsSelfOrAncestor(this, interactee)) return false;
    interactee->SetParent(this);
    held = interactee;
    const RestPoint* rest = interactee->GetSceneObject()->GetComponent<RestPoint>();
    float angle = rest ? rest->rotationInDegrees : 0;
    // A rest angle of 30 turns the object by 30 in a right hand and by -30 in a left one; without
    // a RestPoint it is 0 in both.
    interactee->SetLocalRotation(engine::Quaternion::Euler(0, 0, isLeftHand ? -angle : angle));
    interactee->MoveTo(Seats::HoldingTarget(holdingPoint, interactee), nullptr, true);
    return true;
}

void StandInHand::OnChildRemoved(IEntity* child) {
    // Some other child leaving must not free the hand while the held object is still in it.
    if (!child || child != held.Get()) return;
    held = nullptr;
    if (auto* thing = dynamic_cast<IObject*>(child)) thing->SetLocalRotation(engine::Quaternion::Identity());
}
