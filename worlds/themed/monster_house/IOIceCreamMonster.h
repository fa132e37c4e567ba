#pragma once
// An ice cream of the monster house: monster food that also fits the ice-cream machine's slot. Each
// one served takes the next flavour of its list, counted across the whole run (the airport's juice
// machine counts on the same number), and every one after the list the first flavour.
#include "worlds/themed/monster_house/IOEatableItem.h"

#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace MonsterHouse {

class IOIceCreamMonster : public IOEatableItem {
    ENGINE_COMPONENT(IOIceCreamMonster, IOEatableItem)
public:
    // The monster food's set-up, kind ICECREAM, MUG_HOLDER added to the filter.
    void Init() override;
    // The next flavour: sprite `count` while the list has it, else sprite 0; then count grows. An ice
    // cream without a sprite renderer or sprites keeps its look and leaves the count alone.
    void SetIceCreamSprites();
    // Sprite c of the list on the ice cream's first sprite renderer; nothing when there is no such sprite.
    void SetSprite(int c);

    std::vector<std::shared_ptr<engine::Sprite>> iceCreamSprites;
    // Ice creams served in this run; never saved.
    static inline int count = 0;
};

} // namespace MonsterHouse
