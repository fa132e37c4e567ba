/*
 * Holds a glass as a direct child and, on request, starts its filling and gives it a colour.
 * Nothing about the glass is stored: occupancy, colliders and filling all look at the children at
 * the time of the call, so a glass taken out needs no bookkeeping.
 */
#include "objects/liquids/IEMugHolder.h"

#include "objects/seats/IOChair.h"
#include "objects/liquids/IOGlass.h"

#include "core/interaction/IObject.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IEMugHolder, ENGINE_FIELD(holdPoint))

void IEMugHolder::Init() { id = ID::MUG_HOLDER; }

// Any movable object counts, not just a glass, so something else parented here also blocks the
// slot.
bool IEMugHolder::IsOccupied() const {
    for (engine::Transform* child : GetTransform()->Children())
        if (child->GetSceneObject()->GetComponent<IObject>()) return true;
    return false;
}

std::vector<IOGlass*> IEMugHolder::Glasses() const {
    std::vector<IOGlass*> glasses;
    for (engine::Transform* child : GetTransform()->Children())
        if (auto* glass = child->GetSceneObject()->GetComponent<IOGlass>()) glasses.push_back(glass);
    return glasses;
}

bool IEMugHolder::OnHandleInteractee(IObject* interactee) {
    if (!interactee || IsOccupied() || interactee->id != ID::GLASS) return false;
    interactee->SetParent(this);
    // The target is local to the holder, so parenting comes first. A holdPoint y of 0.5 and a rest
    // offset of 0.1 give 0.4.
    interactee->MoveTo(Seats::HoldingTarget(holdPoint, interactee), nullptr, true);
    return true;
}

void IEMugHolder::EnableColliders(bool status) {
    if (engine::BoxCollider2D* box = MainCollider()) box->SetEnabled(status);
    // Covers only glasses present now; one that arrives later keeps its own collider state.
    for (IOGlass* glass : Glasses())
        if (engine::Collider2D* touch = glass->TouchCollider()) touch->SetEnabled(status);
}

void IEMugHolder::FillGlass(engine::Transform* juice) {
    ILiquidFiller* source = nullptr;
    if (juice) {
        source = juice->GetSceneObject()->GetComponentInParent<ILiquidFiller>(true);
    } else if (IObject* machine = GetSceneObject()->GetComponentInParent<IObject>(true)) {
        // The search goes up to the nearest movable object and then down again, because the source
        // is usually beside the holder and not above it.
        source = machine->GetSceneObject()->GetComponentInChildren<ILiquidFiller>(true);
    }
    if (!source) engine::Log::Info(GetSceneObject()->Name() + ": no liquid source; the glass rises without colour");
    for (IOGlass* glass : Glasses()) {
        // Run by the holder: it ends with the holder, and checks its glass at every tick.
        StartRoutine(glass->FillIt());
        glass->FillLiquid(source, 0);
    }
}
