#pragma once
// The chopping pad: holds one food, which is cuttable while it lies there (a cut product only after
// delay seconds, so one stroke of the knife cuts once). Its record keeps what lies on it.
#include "core/interaction/ChildRecords.h"
#include "core/interaction/IEntity.h"

#include "engine/base/Math.h"

class IEChoppingPad : public IEntity {
    ENGINE_COMPONENT(IEChoppingPad, IEntity)
public:
    // Kind CHOPPING_PAD.
    void Init() override;
    // Takes an advanced food while empty: parented to the pad and moved to baseline.
    bool OnHandleInteractee(IObject* interactee) override;
    // A raw food becomes cuttable at once, a cut product after delay when it has a further cut form.
    void OnChildAttached(IEntity* child) override;
    // A food leaving the pad is no longer cuttable.
    void OnChildRemoved(IEntity* child) override;
    // "name" and "children": the records of the movable objects lying directly on the pad.
    engine::Json ToJSON(engine::Json node) override;
    // Rebuilds each child record onto the pad at its saved place; a template that cannot be found is
    // logged. Before the pad is registered the record waits, and is read when it is.
    void FromJSON(const engine::Json& node) override;
    void OnRegistered() override { waiting.Read(*this); }
    // True when a movable object lies directly on the pad.
    bool IsOccupied() const;

    engine::Vector3 baseline;
    float delay = 0;

private:
    // A record handed over before registration.
    ChildRecords::Waiting waiting;
};
