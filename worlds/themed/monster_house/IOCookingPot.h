#pragma once
// The monster house's cooking pot: monster food with a colour dropped into it turns the soup that
// colour and is used up, and the pot steps to its next state (its taps step it too). Every change
// blends from the soup's present colour for one second on the pot's one clock; a second food during a
// change restarts that clock and blends alongside, so the clock runs faster while both run. The soup
// colour is not saved, the state is. Ladles and glasses take the soup's colour from it.
#include "objects/liquids/ILiquidFiller.h"
#include "objects/taps/IOSimpleTap.h"

#include "engine/render/SpriteRenderer.h"

namespace MonsterHouse {

class IOCookingPot : public IOSimpleTap, public ILiquidFiller {
    ENGINE_COMPONENT(IOCookingPot, IOSimpleTap)
public:
    // The tap-state object's set-up, kind COOKING_POT; the box main collider takes colliderOffset and
    // colliderSize.
    void Init() override;
    // Takes monster food that has a colour: the next state (no tap sound), the clock back to 0, a blend
    // towards the food's colour, the food used up; true. Anything else: false.
    bool OnHandleInteractee(IObject* interactee) override;

    IEntity* GetEntity() override { return this; }
    // The soup sprite's colour (clear without one).
    engine::Color GetLiquidColor() override;

    // Timed routine: while incTime < changeTime, the soup and the effect take from + (to - from) x
    // min(incTime, 1) (only the newest change paints), and incTime grows by the frame time.
    engine::Routine ChangeColor(engine::Color from, engine::Color to);

    engine::Ref<engine::SpriteRenderer> liquid; // the soup's surface
    engine::Ref<engine::SpriteRenderer> effect; // always in the soup's colour
    float changeTime = 1;                       // seconds a blend runs; below 1 it stops part way
    engine::Vector2 colliderOffset;
    engine::Vector2 colliderSize{1, 1};
    float incTime = 0; // the clock all blends of this pot share

private:
    int changes = 0; // changes started, so each knows whether a newer one runs
};

} // namespace MonsterHouse
