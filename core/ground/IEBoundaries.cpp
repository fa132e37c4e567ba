/*
 * Ejects a dropped object past the nearer edge and runs its release again, so that another target
 * can take it. The object is held in `pushing` for the length of that nested release.
 */
#include "core/ground/IEBoundaries.h"

#include "core/interaction/IObject.h"

ENGINE_REGISTER(IEBoundaries, ENGINE_FIELD(direction) ENGINE_FIELD(multiplier))

void IEBoundaries::Init() { id = ID::BOUNDARIES; }

bool IEBoundaries::OnHandleInteractee(IObject* interactee) {
    if (!interactee || interactee == pushing) return false;
    engine::BoxCollider2D* box = MainCollider();
    engine::Vector3 centre = box ? box->GetBounds().center : GetTransform()->Position();
    engine::Vector3 p = interactee->Position();
    float m = multiplier;
    engine::Vector3 outside;
    // With a strip from x 2 to 3, width 1 and multiplier 0.1, an object left of centre gets its
    // left edge at 0.9, so its right edge ends at 1.9.
    if (direction == Direction::HORIZONTAL)
        outside = p.x < centre.x ? interactee->PositionAfterSettingLeft(Left() - (interactee->Width() + m))
                                 : interactee->PositionAfterSettingRight(Right() + (interactee->Width() + m));
    else
        outside = p.y < centre.y ? interactee->PositionAfterSettingTop(Bottom() - m)
                                 : interactee->PositionAfterSettingBottom(Top() + m);
    interactee->SetPosition(outside);
    const IObject* outer = pushing;
    pushing = interactee;
    // The destructor puts back the outer value on any exit, so a nested push of a second object
    // does not erase the first one's mark.
    struct Restore {
        const IObject*& slot;
        const IObject* value;
        ~Restore() { slot = value; }
    } restore{pushing, outer};
    interactee->OnReleased();
    return true;
}
