/*
 * Holds at most one pending fill. FillLiquid stores the source's entity and starts the wait; the
 * routine copies the colour to the sprite and clears the entity, which lets the next source in.
 */
#include "objects/liquids/IOLiquidCarrier.h"

#include "engine/base/Time.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IOLiquidCarrier)

void IOLiquidCarrier::Init() {
    IOSimple::Init();
    engine::Transform* child = GetTransform()->Find("filler");
    filler = child ? child->GetSceneObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (filler) filler->color = {0, 0, 0, 0};
}

bool IOLiquidCarrier::IsEmptyColor(engine::Color c) {
    // Compares squared lengths: one channel at 1/255 gives about 1.5e-5, far above 1e-10, so the
    // faintest 8-bit tint still counts as liquid.
    return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-5f * 1e-5f;
}

void IOLiquidCarrier::FillLiquid(ILiquidFiller* source, float waitTime) {
    if (!source || liquidFiller) return;
    IEntity* entity = source->GetEntity();
    if (!entity) return;
    // Set before the routine starts, because its loop and its colour lookup both read it.
    liquidFiller = entity;
    // A carrier that is not active cannot run the wait: it must not stay deaf to later sources.
    if (!StartRoutine(FillLiquidCoroutine(waitTime)) && liquidFiller) liquidFiller = nullptr;
}

engine::Routine IOLiquidCarrier::FillLiquidCoroutine(float waitTime) {
    while (waitTime > 0 && liquidFiller) {
        waitTime -= engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame();
    }
    if (auto* source = dynamic_cast<ILiquidFiller*>(liquidFiller.Get()); source && filler)
        filler->color = source->GetLiquidColor();
    liquidFiller = nullptr;
}
