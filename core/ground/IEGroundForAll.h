#pragma once
// A floor area that parents every kind of object placed on it.
#include "core/ground/IEGround.h"

class IEGroundForAll : public IEGround {
    ENGINE_COMPONENT(IEGroundForAll, IEGround)
public:
    // Refuses what lies below it; otherwise parents the object and sets its z from its bottom.
    bool OnHandleInteractee(IObject* interactee) override;
};
