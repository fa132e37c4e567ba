/*
 * Lets headgear be put on a character and stay there. Init takes the id from Kind(), bars hands
 * and admits characters; SetParent sets the piece upright and resets its order under any parent
 * that is not a character; OnReleased leaves a worn piece alone.
 */
#include "characters/entity/HeadWear.h"

#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(HeadWear)
ENGINE_REGISTER(Helmet)
ENGINE_REGISTER(HeadWearSpecial)

void HeadWear::Init() {
    IOSimple::Init();
    id = Kind();
    onReleaseFilter.RemoveInteractors({ID::CHARACTER_HAND});
    onReleaseFilter.AddInteractors({ID::CHARACTER});
    _renderer = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    // Home is 0 whatever the renderer was set to: a piece drawn at 5 goes to 0 at its first
    // SetParent away from a character.
    homeSortingOrder = 0;
}

void HeadWear::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
    IOSimple::SetParent(newParent, parentTransform);
    SetLocalRotation(engine::Quaternion::Identity());
    if (!newParent || newParent->id != ID::CHARACTER) SetSortingOrder(homeSortingOrder);
}

void HeadWear::OnReleased() {
    if (IEntity* p = Parent(); p && p->id == ID::CHARACTER) return;
    IOSimple::OnReleased();
}

void HeadWear::SetSortingOrder(int order) {
    if (engine::SpriteRenderer* r = _renderer.Get()) r->sortingOrder = order;
}

std::shared_ptr<engine::Sprite> HeadWear::GetSprite() const {
    engine::SpriteRenderer* r = _renderer ? _renderer.Get() : GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    return r ? r->sprite : nullptr;
}
