#pragma once
// A floor area: it gives an object its depth from its height on the floor (lower is nearer) and does
// not parent it. The box is width x height; objects spread over depth in z, from startZ at the
// ground's bottom to the ground's own z at its top.
#include "core/ground/IEGroundSurface.h"

class IEGround : public IEGroundSurface {
    ENGINE_COMPONENT(IEGround, IEGroundSurface)
public:
    // Kind GROUND; a depth of 0 or less becomes the collider's height; startZ from the ground's z;
    // the main collider becomes width x height with no offset.
    void Init() override;
    // Refuses an object whose bottom is below the ground's bottom (a main ground never refuses);
    // otherwise sets its z from its bottom and answers true.
    bool OnHandleInteractee(IObject* interactee) override;
    // Moves the object's bottom onto the hit point's height, its z from that height; a bounce from
    // above, a plain slide from below the ground's bottom.
    bool OnHandleInteracteeFromTop(IObject* interactee, engine::Vector3 raycastPoint) override;

    // The depth of an object whose bottom is at that world y.
    float GetZOrder(float bottom) const;

    float width = 50;
    float height = 50;
    float depth = 50;
    float startZ = 0; // the nearest z, at the ground's bottom; set by Init
};
