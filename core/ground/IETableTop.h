#pragma once
// A floor area on furniture: it gives depth like a ground and parents what it takes, so the objects
// move with the table. Chairs, characters and simple trolleys are refused.
#include "core/ground/IEGround.h"

class IETableTop : public IEGround {
    ENGINE_COMPONENT(IETableTop, IEGround)
public:
    // Refuses chairs, characters and simple trolleys and what lies below it; otherwise the ground's
    // depth, then the object goes under the table top.
    bool OnHandleInteractee(IObject* interactee) override;
    // Rebuilds each of "children" under the table top; a missing template is skipped silently (its
    // record kept for the next save).
    void FromJSON(const engine::Json& node) override;
};
