#pragma once
// A hole in the floor: an object dropped into it is moved to the nearest safe point.
#include "core/interaction/IObject.h"

#include <memory>
#include <vector>

class IOGap : public IObject {
    ENGINE_COMPONENT(IOGap, IObject)
public:
    // Kind GAP; the filter gains GROUND, WALL and BOUNDARIES; the move is linear in 11 passes.
    void Init() override;
    // Moves the object to the nearest safe point; without safe points it does nothing and answers false.
    bool OnHandleInteractee(IObject* interactee) override;
    // The object's place at the nearest safe point (its bottom on the point's height, its z kept);
    // ties keep the earlier point.
    engine::Vector3 MoveToNearestSafePoint(IObject* interactee) const;

    std::shared_ptr<LerpFunction> lerpFrom; // made by Init
    std::vector<engine::Ref<engine::Transform>> SafePoints;
};
