#pragma once
// A sloped wall (a hillside, a sloped roof): what is released over it is set down on the straight line
// from its upper end p1 to its lower end p2, yDown below it and never lower than limit. It takes every
// drop it is offered; an object let go below the line stays where it is.
#include "core/ground/IEWall.h"

#include "engine/scene/Transform.h"

class SideWall : public IEWall {
    ENGINE_COMPONENT(SideWall, IEWall)
public:
    // Sets the object down on the slope when it is at or above it; true in every case.
    bool OnHandleInteractee(IObject* interactee) override;
    // The height at which an object at world x is set down: the slope line at x, clamped between the
    // two ends, minus yDown (not yet floored at limit). Ends at the same x give the higher end's height.
    float FloorHeight(float x) const;

    engine::Ref<engine::Transform> p1; // the upper end
    engine::Ref<engine::Transform> p2; // the lower end
    float yDown = 0;
    float limit = 0; // lowest world height an object is set down at

private:
    mutable bool warned = false;
};
