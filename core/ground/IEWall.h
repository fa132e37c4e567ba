#pragma once
// The back wall of a room. An object released over it cannot stay in the air: the wall looks
// straight down from the drop point for a surface the object may use and hands it over; with none,
// the object falls to the foot of the wall. Picture frames hang where dropped, wall-mounted objects
// stay where they are.
#include "core/interaction/IEntity.h"
#include "core/util/LerpFunction.h"

#include "engine/physics/Physics2D.h"

#include <array>
#include <memory>

class IEWall : public IEntity {
    ENGINE_COMPONENT(IEWall, IEntity)
public:
    // Hits the look-down considers; farther ones are not.
    static constexpr int RAYCAST_HITS = 10;

    // Kind WALL; the main collider becomes width x height with no offset; the landing record for
    // subclasses; the look-down sees the interactable layer only.
    void Init() override;
    // Refuses what lies below the wall; a picture frame takes the wall's depth where it is; anything
    // else goes to HandleGroundBelow.
    bool OnHandleInteractee(IObject* interactee) override;
    // The surface below that the object may use takes it; otherwise a wall-mounted object stays and
    // any other falls to the foot of the wall. Answers true.
    virtual bool HandleGroundBelow(IObject* interactee);
    // As HandleGroundBelow, but without a surface it falls to bt, wall-mounted or not. Answers true.
    virtual bool HandleGroundBelow2(IObject* interactee, float bt);

    float width = 50;
    float height = 50;
    float depth = 50; // how far in front of the wall its foot lies, in z
    float startZ = 0; // kept for subclasses
    std::shared_ptr<LerpFunction> lerpFunction; // the landing record, for subclasses
    engine::ContactFilter2D filter2D;
    std::array<engine::RaycastHit2D, RAYCAST_HITS> raycastHits{};

protected:
    // Casts down from the object and hands it to the first surface below that takes it.
    bool GiveToSurfaceBelow(IObject* interactee);
};
