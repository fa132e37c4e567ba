#pragma once
// A water tap: every tap turns the water on or off and fills, a second later, the carriers standing
// under its spout (what its interactee collider overlaps), whether it turned on or off. A carrier put
// under running water stays empty until the tap is tapped again.
#include "objects/liquids/ILiquidFiller.h"

#include "core/interaction/IObject.h"

class IOWaterTap : public IObject, public ILiquidFiller {
    ENGINE_COMPONENT(IOWaterTap, IObject)
public:
    // Seconds from a tap to the carriers taking the water.
    static constexpr float FILL_WAIT = 1;

    // Kind WATER_TAP only: no base set-up, no release filter.
    void Init() override;
    // Flips the water, shows or hides watertap, and fills the carriers under it; true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    // While the water runs, fills the entity when it is a carrier (for a control or an animation event).
    void FillWater(IEntity* entity);

    IEntity* GetEntity() override { return this; }
    engine::Color GetLiquidColor() override { return liquidColor; }

    engine::Color liquidColor{0, 0, 1, 1};
    engine::Ref<engine::SceneObject> watertap;
    bool isTap = false;
};
