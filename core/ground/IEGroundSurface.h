#pragma once
// A surface objects stand on (a shelf, a counter): it takes an object from above, parents it and
// places its bottom just above its top edge, newest child in front. Its record keeps the objects on
// it under "children", matched back by template guid.
#include "core/interaction/ChildRecords.h"
#include "core/interaction/IObject.h"
#include "core/util/LerpFunction.h"

#include "engine/base/Math.h"

#include <memory>
#include <vector>

class IEGroundSurface : public IEntity {
    ENGINE_COMPONENT(IEGroundSurface, IEntity)
public:
    // Depth added per later sibling, so earlier children sit a little behind the newest.
    static constexpr float CHILD_DEPTH_STEP = 1e-4f;

    // Kind GROUNDSURFACE.
    void Init() override;
    // Refuses an object whose bottom lies below the surface's bottom; otherwise parents it and moves
    // it onto the top edge: a bounce with its landing sound from above, a plain slide from beside.
    bool OnHandleInteractee(IObject* interactee) override;
    // "name" and "children": the records of the active movable objects directly on the surface, in
    // child order, palette objects left out (the characters' placement brings them back), then the
    // records of the last restore that could not be rebuilt, unchanged.
    engine::Json ToJSON(engine::Json node) override;
    // Rebuilds each of "children" on the surface; a missing template is logged and its record kept.
    // Before the surface is registered the record waits, and is read when it is.
    void FromJSON(const engine::Json& node) override;
    // Reads the record that waited for the registration.
    void OnRegistered() override;
    // An object placed from above by a wall's look-down, which hit the surface at raycastPoint.
    virtual bool OnHandleInteracteeFromTop(IObject* interactee, engine::Vector3 raycastPoint);

    float localY = 0; // height above the top edge at which a placed object's bottom is put
    float localZ = 0; // local depth of placed objects

protected:
    // The target of a placement on the top edge, in the surface's local space, and its motion.
    engine::Vector3 LocalTargetOnTop(IObject* interactee) const;
    std::shared_ptr<LerpFunction> MotionOnto(IObject* interactee) const;
    // Pushes every child but the newest back by CHILD_DEPTH_STEP per later sibling.
    void NudgeChildDepths();
    // Rebuilds "children" of node under this surface; logMissing writes a line per missing template.
    void RestoreChildren(const engine::Json& node, bool logMissing);

    // Records of the last restore that could not be rebuilt (no template, no position).
    std::vector<engine::Json> unrestoredChildren;
    // A record handed over before registration.
    ChildRecords::Waiting waiting;
};
