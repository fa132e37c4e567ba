#pragma once
// The monster house's food: kitchen food that the cooking pot, a character's mouth and the chameleon
// also take, cut on the pad, and gone for good once eaten. Bread and fish are merge ingredients.
#include "objects/food/IOEatableAdvanced.h"

namespace MonsterHouse {

class IOEatableItem : public IOEatableAdvanced {
    ENGINE_COMPONENT(IOEatableItem, IOEatableAdvanced)
public:
    // The kitchen food's set-up, COOKING_POT, CHARACTER_MOUTH and CHAMELEON added to the filter;
    // cuttable, not respawnable.
    void Init() override;
};

class IOBread : public IOEatableItem {
    ENGINE_COMPONENT(IOBread, IOEatableItem)
public:
    // The monster food's set-up; merge ingredient BREAD.
    void Init() override;
};

class IOFish : public IOEatableItem {
    ENGINE_COMPONENT(IOFish, IOEatableItem)
public:
    // The monster food's set-up; merge ingredient FISH.
    void Init() override;
};

} // namespace MonsterHouse
