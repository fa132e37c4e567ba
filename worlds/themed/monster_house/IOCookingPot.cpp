/*
 * Turns dropped food into a change of soup colour and a step of the pot's state. The drop handler
 * resets the shared clock and starts a blend routine, which paints the soup and effect sprites
 * frame by frame; GetLiquidColor reads the painted sprite, so a filler's user sees the blend as it
 * stands.
 */
#include "worlds/themed/monster_house/IOCookingPot.h"

#include "worlds/themed/monster_house/IOEatableItem.h"

#include "engine/base/Time.h"

#include <algorithm>

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOCookingPot, "MonsterHouse::IOCookingPot", MonsterHouse_IOCookingPot,
                      ENGINE_FIELD(liquid) ENGINE_FIELD(effect) ENGINE_FIELD(changeTime) ENGINE_FIELD(colliderOffset)
                          ENGINE_FIELD(colliderSize))

void IOCookingPot::Init() {
    IOSimpleTap::Init();
    id = ID::COOKING_POT;
    if (engine::BoxCollider2D* box = MainCollider()) {
        box->SetOffset(colliderOffset);
        box->SetSize(colliderSize);
    }
}

engine::Color IOCookingPot::GetLiquidColor() {
    engine::SpriteRenderer* soup = liquid.Get();
    return soup ? soup->color : engine::Color::Clear();
}

bool IOCookingPot::OnHandleInteractee(IObject* interactee) {
    auto* food = dynamic_cast<IOEatableItem*>(interactee);
    if (!food || !food->InteractableWithPot()) return false;
    // The saturating sum stops at the largest int instead of overflowing.
    currentState = engine::Mathf::AddSaturated(currentState, 1);
    UpdateState();
    incTime = 0;
    StartRoutine(ChangeColor(GetLiquidColor(), food->eatableColor));
    // Comes last, since the blend above still needs the food's colour.
    food->TryDestroyEatable();
    return true;
}

engine::Routine IOCookingPot::ChangeColor(engine::Color from, engine::Color to) {
    const int mine = ++changes;
    while (incTime < changeTime) {
        // An older change still runs the clock but no longer paints: it would otherwise paint last in
        // the frame where the newer one sees the clock run out, leaving the older food's colour.
        if (mine == changes) {
            // The cap holds the full colour in long blends: with changeTime 2, the soup is halfway
            // at 0.5 s and stays at the food's colour from 1 s on.
            const engine::Color now = engine::Color::Lerp(from, to, std::min(incTime, 1.0f));
            if (engine::SpriteRenderer* soup = liquid.Get()) soup->color = now;
            if (engine::SpriteRenderer* fx = effect.Get()) fx->color = now;
        }
        incTime += engine::Time::DeltaTime();
        co_await engine::WaitForNextFrame();
    }
}

} // namespace MonsterHouse
