#pragma once
// The hover tint of the scene creator's trash bin, which a dragged object switches on and off. The bin
// (kind TRASH) implements it beside its entity base.
class IObject;

class ITrashHover {
public:
    virtual ~ITrashHover() = default;
    // The object came over the bin; true when the bin takes the hover (and shows its tint).
    virtual bool OnHoverInteractee(IObject* interactee) = 0;
    // The object left the bin; its tint goes.
    virtual void OnHoverInteracteeExit(IObject* interactee) = 0;
};
