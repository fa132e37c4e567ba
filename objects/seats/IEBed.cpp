/*
 * Binds one character to the bed: it is parented, sent to the sleeping point and remembered in
 * currentCharacter, which refuses others until OnChildRemoved clears it. Init looks up the sheet
 * that OnHandleInteractee later moves in depth.
 */
#include "objects/seats/IEBed.h"

#include "objects/seats/IOChair.h"
#include "objects/taps/RestPoint.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IEBed, ENGINE_FIELD(rightOriented) ENGINE_FIELD(sleepPoint) ENGINE_FIELD(bedSheet)
                           ENGINE_FIELD(currentCharacter))

void IEBed::Init() {
    id = ID::BED;
    bedSheet = nullptr;
    for (int i = 0; i < GetTransform()->ChildCount(); ++i)
        if (engine::Transform* c = GetTransform()->GetChild(i); c->GetSceneObject()->Name() == "BedSheet") {
            bedSheet = c;
            break;
        }
}

bool IEBed::OnHandleInteractee(IObject* interactee) {
    if (!interactee || currentCharacter || interactee->id != ID::CHARACTER) return false;
    if (Seats::IsSelfOrAncestor(this, interactee)) return false;
    interactee->SetParent(this);
    engine::Vector3 target = sleepPoint;
    if (const SleepPoint* marker = interactee->GetSceneObject()->GetComponent<SleepPoint>()) {
        // With sleepPoint.x 1 and a marker offset of 0.3, a right-oriented bed aims at 0.7 and any
        // other at 1.3.
        target.x += rightOriented ? -marker->sleepPoint.x : marker->sleepPoint.x;
        target.y -= marker->sleepPoint.y;
    }
    interactee->MoveTo(target, nullptr, true);
    if (engine::Transform* sheet = bedSheet.Get()) {
        engine::Vector3 p = sheet->LocalPosition();
        // Sheet and sleeper share the bed's local space: a sleeper at depth 0.5 gets the sheet at
        // 0.48.
        sheet->SetLocalPosition({p.x, p.y, sleepPoint.z - 0.02f});
    }
    currentCharacter = interactee;
    return true;
}

void IEBed::OnChildRemoved(IEntity* child) {
    if (child && child == currentCharacter.Get()) currentCharacter = nullptr;
}

std::string IEBed::GetPrefabGuidForStaticObject() const { return IEntity::GetPrefabGuidForStaticObject(); }
