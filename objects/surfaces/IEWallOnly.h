#pragma once
// A wall strip (a picture rail): it takes only objects made to hang on walls, and sets their bottom on
// its top edge. Anything else, or a picture let go above the strip, is left to what lies behind.
#include "core/ground/IEWall.h"

class IEWallOnly : public IEWall {
    ENGINE_COMPONENT(IEWallOnly, IEWall)
public:
    // The wall's set-up (kind WALL), nothing more.
    void Init() override;
    // A wall-mounted object whose bottom is not above the strip's top slides onto the top edge.
    bool OnHandleInteractee(IObject* interactee) override;
};
