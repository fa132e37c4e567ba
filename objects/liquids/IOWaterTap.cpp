/*
 * Switches the water and passes itself as the source to carriers, which read its colour only when
 * their wait ends.
 */
#include "objects/liquids/IOWaterTap.h"

#include "objects/liquids/IOLiquidCarrier.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IOWaterTap, ENGINE_FIELD(liquidColor) ENGINE_FIELD(watertap) ENGINE_FIELD(isTap)
                                // Template data: a tap fixed to its sink is not picked up.
                                b.Field("isStatic", static_cast<bool Self::*>(&Self::isStatic));)

void IOWaterTap::Init() { id = ID::WATER_TAP; }

bool IOWaterTap::OnTap(engine::Vector2, int) {
    isTap = !isTap;
    if (engine::SceneObject* water = watertap.Get()) water->SetActive(isTap);
    GetCastedInteractors([this](IEntity* entity) {
        // A carrier still waiting ignores the call, so a second tap within FILL_WAIT flips the
        // water but neither restarts nor lengthens that fill.
        if (auto* carrier = dynamic_cast<IOLiquidCarrier*>(entity)) carrier->FillLiquid(this, FILL_WAIT);
        return true;
    });
    return true;
}

void IOWaterTap::FillWater(IEntity* entity) {
    if (!isTap) return;
    if (auto* carrier = dynamic_cast<IOLiquidCarrier*>(entity)) carrier->FillLiquid(this, FILL_WAIT);
}
