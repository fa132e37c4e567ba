/*
 * Steps an ice cream through its list of sprites, using one counter shared by all ice creams, so
 * the flavour depends on how many were served before and not on this object's own past.
 */
#include "worlds/themed/monster_house/IOIceCreamMonster.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOIceCreamMonster, "MonsterHouse::IOIceCreamMonster", MonsterHouse_IOIceCreamMonster,
                      ENGINE_FIELD(iceCreamSprites))

void IOIceCreamMonster::Init() {
    IOEatableItem::Init();
    id = ID::ICECREAM;
    onReleaseFilter.AddInteractors({ID::MUG_HOLDER});
}

void IOIceCreamMonster::SetIceCreamSprites() {
    if (iceCreamSprites.empty() || !GetSceneObject()->GetComponentInChildren<engine::SpriteRenderer>(true)) return;
    // With three sprites, counts 0, 1 and 2 show sprites 0, 1 and 2; count 3 and later show sprite
    // 0, as count is not wrapped.
    SetSprite(count < static_cast<int>(iceCreamSprites.size()) ? count : 0);
    ++count;
}

void IOIceCreamMonster::SetSprite(int c) {
    auto* renderer = GetSceneObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!renderer || c < 0 || c >= static_cast<int>(iceCreamSprites.size())) return;
    renderer->sprite = iceCreamSprites[static_cast<size_t>(c)];
}

} // namespace MonsterHouse
