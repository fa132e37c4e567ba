/*
 * Runs a toilet as a seat for one thing that also swallows tissues. A sitter is kept in child and
 * sitting until OnChildRemoved frees the toilet and flushes with sound and animation; IUpdate
 * calls the same method for a sitter that was destroyed. A tissue is dumped at once and never
 * becomes the child.
 */
#include "objects/seats/IOToilet.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"
#include "objects/seats/IOChair.h"
#include "objects/seats/IOTissue.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IOToilet, ENGINE_FIELD(characterOnly) ENGINE_FIELD(restPoint) ENGINE_FIELD(child)
                              ENGINE_FIELD(animator) ENGINE_FIELD(animator1) ENGINE_FIELD(sound2)
                                  ENGINE_FIELD(flushSound)
                                  b.Field("isStatic", static_cast<bool Self::*>(&Self::isStatic));)

namespace {
SoundManager* AudioOf(const IObject& object) {
    InteractiveSystem* system = object.GetISystem();
    return system ? system->Audio() : nullptr;
}
} // namespace

void IOToilet::Init() {
    id = ID::CHAIR;
    onReleaseFilter.AddInteractors({ID::GROUND, ID::WALL, ID::BOUNDARIES, ID::GAP});
    animator = GetSceneObject()->GetComponent<engine::Animator>();
    SoundManager* audio = AudioOf(*this);
    // The field is replaced by the key the sound manager returns for it and sound2; without a
    // manager it becomes empty.
    flushSound = audio ? audio->GetAudioKey(flushSound, sound2) : "";
}

bool IOToilet::OnHandleInteractee(IObject* interactee) {
    if (!interactee || child) return false;
    auto* tissue = dynamic_cast<PrincessCastle::IOTissue*>(interactee);
    // A tissue passes even when the toilet is reserved for characters, but the test above refuses
    // it while someone sits.
    if (characterOnly && !tissue && interactee->id != ID::CHARACTER) return false;
    if (tissue) {
        // OnDump destroys the tissue, so the branch returns without parenting or moving it.
        tissue->OnDump();
        if (animator1) animator1->Play("PlayFlush");
        return true;
    }
    // The toilet stands on the thing (or on what holds it): holding it would make a loop.
    if (Seats::IsSelfOrAncestor(this, interactee)) return false;
    interactee->SetParent(this);
    child = interactee;
    sitting = true;
    interactee->MoveTo(Seats::HoldingTarget(restPoint, interactee), nullptr, true);
    if (animator) animator->SetTrigger("chair occupied");
    return true;
}

bool IOToilet::OnObstructInteractee(IObject* interactee) {
    // Only things whose bottom is level with the toilet's or higher are dropped: with the toilet's
    // bottom at 1, a thing at 1.4 comes down to 1 and one at 0.5 is left alone. The depth is one
    // less than the toilet's, so 3 gives 2.
    if (!interactee || interactee->Bottom() < Bottom()) return false;
    interactee->DropTo(Bottom(), Position().z - 1);
    return true;
}

void IOToilet::OnChildRemoved(IEntity* removed) {
    if (SoundManager* audio = AudioOf(*this)) audio->PlayOneShot(flushSound, 1);
    // Null from IUpdate matches the emptied child, so a destroyed sitter frees the toilet and
    // flushes as well.
    if (removed == child.Get()) {
        child = nullptr;
        sitting = false;
    }
    if (animator) animator->SetTrigger("idle");
    if (animator1) animator1->Play("PlayFlush");
}

void IOToilet::IUpdate() {
    IObject::IUpdate();
    if (sitting && !child) {
        sitting = false;
        OnChildRemoved(nullptr);
    }
}

IObject* IOToilet::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    return isStatic ? nullptr : IObject::OnPointerDown(worldPoint, pointerId);
}
