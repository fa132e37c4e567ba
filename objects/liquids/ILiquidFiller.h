#pragma once
// A liquid source (a water tap, a juicer, the jars and pots of the worlds): the colour a filled carrier
// takes, and the source's own entity. Carriers copy the colour; they never mix.
#include "engine/base/Math.h"

class IEntity;

class ILiquidFiller {
public:
    virtual ~ILiquidFiller() = default;
    virtual IEntity* GetEntity() = 0;
    virtual engine::Color GetLiquidColor() = 0;
};
