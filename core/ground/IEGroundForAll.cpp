/*
 * Takes an object at or above its bottom edge as a child, then sets z through the inherited
 * GetZOrder.
 */
#include "core/ground/IEGroundForAll.h"

ENGINE_REGISTER(IEGroundForAll)

bool IEGroundForAll::OnHandleInteractee(IObject* interactee) {
    if (!interactee) return false;
    float b = interactee->Bottom();
    if (b < Bottom()) return false;
    interactee->SetParent(this, nullptr);
    engine::Vector3 p = interactee->Position();
    interactee->SetPosition({p.x, p.y, GetZOrder(b)});
    return true;
}
