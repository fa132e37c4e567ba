#pragma once
// A movable thing that holds a liquid (a glass, a ladle): the liquid is the colour of its child sprite
// "filler", fully transparent black meaning empty. A source fills it after a wait; while that wait
// runs it takes no other source.
#include "objects/liquids/ILiquidFiller.h"

#include "core/interaction/IOSimple.h"

#include "engine/render/SpriteRenderer.h"

class IOLiquidCarrier : public IOSimple {
    ENGINE_COMPONENT(IOLiquidCarrier, IOSimple)
public:
    // The plain object's set-up; the "filler" sprite becomes transparent: the carrier starts empty.
    void Init() override;
    // Starts a fill from liquidFiller after waitTime seconds, unless a fill is already waiting.
    void FillLiquid(ILiquidFiller* liquidFiller, float waitTime);
    // True while a fill waits for its source.
    bool IsFilling() const { return liquidFiller.Get() != nullptr; }

    // Empty: fully transparent black, within (1e-5)^2.
    static bool IsEmptyColor(engine::Color color);

    engine::Ref<engine::SpriteRenderer> filler;

protected:
    // The wait, counted down by the frame time; a source gone meanwhile gives no colour.
    engine::Routine FillLiquidCoroutine(float waitTime);

    // The source's entity: it reads empty when the source is destroyed during the wait.
    engine::Ref<IEntity> liquidFiller;
};
