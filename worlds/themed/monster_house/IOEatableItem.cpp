/*
 * Sets up the monster house's food in layers: each Init runs its parent's first, so the values set
 * here replace earlier ones.
 */
#include "worlds/themed/monster_house/IOEatableItem.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOEatableItem, "MonsterHouse::IOEatableItem", MonsterHouse_IOEatableItem)
ENGINE_REGISTER_NAMED(IOBread, "MonsterHouse::IOBread", MonsterHouse_IOBread)
ENGINE_REGISTER_NAMED(IOFish, "MonsterHouse::IOFish", MonsterHouse_IOFish)

void IOEatableItem::Init() {
    IOEatableAdvanced::Init();
    // These kinds join those the kitchen food already accepts.
    onReleaseFilter.AddInteractors({ID::COOKING_POT, ID::CHARACTER_MOUTH, ID::CHAMELEON});
    cutable = true;
    respawnable = false;
}

void IOBread::Init() {
    IOEatableItem::Init();
    MergeId = ID::MergeID::BREAD;
}

void IOFish::Init() {
    IOEatableItem::Init();
    MergeId = ID::MergeID::FISH;
}

} // namespace MonsterHouse
