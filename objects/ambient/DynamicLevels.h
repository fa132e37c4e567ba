#pragma once
// A row of level objects laid across the view: the view's width is cut into one slot per level, the
// first level at one slot left of this object's centre, each next one a slot to the right, all with
// their bottoms on the baseline. It adds nothing to the movable object's record. No levels: nothing.
#include "core/interaction/IObject.h"

#include <vector>

class DynamicLevels : public IObject {
    ENGINE_COMPONENT(DynamicLevels, IObject)
public:
    // Logs the system's view size; kind id and release filter stay as the template has them.
    void Init() override;
    // Slot width from the view, then ButtonPlacing and WidthCalculation.
    void Start() override;
    // Level i at local x (i - 1) x slot, its bottom on the baseline's world height.
    void ButtonPlacing();
    // Sums the levels' widths into te, logging the running total.
    void WidthCalculation();

    engine::Vector3 baseLine; // in this object's own space
    std::vector<engine::Ref<IObject>> levels;
    float dist = 0;
    float halfDist = 0;
    float te = 0;
    float w = 0;
};
