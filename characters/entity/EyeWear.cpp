/*
 * Sets up things worn on the face and looks after their drawing order. Init keeps the renderer's
 * order as the home order; SetParent leaves the order alone under a character and puts the home
 * order back under any other parent, null included. EyeWear and FacePiece share this pattern but
 * differ on release, where only FacePiece skips the base drop while it hangs under a character.
 */
#include "characters/entity/EyeWear.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(EyeWear)
ENGINE_REGISTER(FacePiece)
ENGINE_REGISTER(Eyebrow)
ENGINE_REGISTER(Eyes)
ENGINE_REGISTER(Nose)

namespace {
int OrderOf(const engine::SpriteRenderer* r) { return r ? r->sortingOrder : 0; }
bool UnderCharacter(const IEntity* parent) { return parent && parent->id == ID::CHARACTER; }
} // namespace

void EyeWear::Init() {
    IOSimple::Init();
    id = ID::EYE_WEAR;
    onReleaseFilter.AddInteractors({ID::CHARACTER});
    _renderer = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    // A renderer at order 7 makes 7 the order to return to; without a renderer it is 0.
    homeSortingOrder = OrderOf(_renderer.Get());
}

void EyeWear::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
    IOSimple::SetParent(newParent, parentTransform);
    SetLocalRotation(engine::Quaternion::Identity());
    if (!UnderCharacter(newParent)) SetSortingOrder(homeSortingOrder);
}

void EyeWear::SetSortingOrder(int order) {
    if (engine::SpriteRenderer* r = _renderer.Get()) r->sortingOrder = order;
}

std::shared_ptr<engine::Sprite> EyeWear::GetSprite() const {
    // Before Init the reference is empty, so the renderer is looked up afresh, which lets the
    // picture be read from an object that was not set up yet.
    engine::SpriteRenderer* r = _renderer ? _renderer.Get() : GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    return r ? r->sprite : nullptr;
}

void FacePiece::Init() {
    IOSimple::Init();
    id = ID::HAIR_WEAR;
    onReleaseFilter.RemoveInteractors({ID::CHARACTER_HAND});
    onReleaseFilter.AddInteractors({ID::CHARACTER});
    _renderer = GetSceneObject()->GetComponent<engine::SpriteRenderer>();
    homeSortingOrder = OrderOf(_renderer.Get());
}

void FacePiece::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
    IOSimple::SetParent(newParent, parentTransform);
    SetLocalRotation(engine::Quaternion::Identity());
    if (!UnderCharacter(newParent)) SetSortingOrder(homeSortingOrder);
}

engine::Vector3 FacePiece::OnPositionUpdate(engine::Vector3 position) {
    engine::LogLine(engine::LogLevel::Info) << "PositionUpdate (" << position.x << ", " << position.y << ", "
                                            << position.z << ")";
    return IOSimple::OnPositionUpdate(position);
}

void FacePiece::OnReleased() {
    // A piece still under a character has its place already, and the base drop is left out so as
    // not to act on it.
    if (UnderCharacter(Parent())) return;
    IOSimple::OnReleased();
}

void FacePiece::SetSortingOrder(int order) {
    if (engine::SpriteRenderer* r = _renderer.Get()) r->sortingOrder = order;
}
