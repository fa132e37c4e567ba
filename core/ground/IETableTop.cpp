/*
 * Filters three kinds by id, lets IEGround judge the height and set the depth, and parents only on
 * success, so a refused object keeps its parent.
 */
#include "core/ground/IETableTop.h"

ENGINE_REGISTER(IETableTop)

bool IETableTop::OnHandleInteractee(IObject* interactee) {
    if (!interactee) return false;
    if (interactee->id == ID::CHAIR || interactee->id == ID::CHARACTER || interactee->id == ID::SIMPLETROLLEY)
        return false;
    if (!IEGround::OnHandleInteractee(interactee)) return false;
    interactee->SetParent(this, nullptr);
    return true;
}

void IETableTop::FromJSON(const engine::Json& node) { RestoreChildren(node, false); }
