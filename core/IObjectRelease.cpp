// The drop resolution, the timed motions and the remaining default operations of a movable object.
#include "core/IObject.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

void IObject::OnReleased() {}

// Hands the decision to the interactor, with this object as its interactee; without an interactor
// the drop counts as not handled.
bool IObject::OnHandleInteractor(IEntity* interactor) {
    return interactor ? interactor->OnHandleInteractee(this) : false;
}

void IObject::MoveTo(engine::Vector3 newPos, std::shared_ptr<LerpFunction> lerpFunction, bool isLocal) {
    if (isLocal) SetLocalPosition(newPos);
    else SetPosition(newPos);
}

// Takes x and y from the position that puts the bottom at worldBotton and replaces only z, with
// zOrder.
void IObject::DropTo(float worldBotton, float zOrder) {
    engine::Vector3 target = PositionAfterSettingBottom(worldBotton);
    SetPosition({target.x, target.y, zOrder});
}

// The co_return makes the otherwise empty body a coroutine, so the caller gets a Routine that ends
// without waiting.
engine::Routine IObject::ResetPosition(float timeToWait) { co_return; }

// Destroys the whole scene object, so its other components go with it.
void IObject::DestroySceneObject() { engine::World::Destroy(GetSceneObject()); }

void IObject::PlayGroundHitSound() {}

void IObject::PlayPickSound() {}

bool IObject::OnDump() { return false; }

bool IObject::OnBackButton() { return false; }

bool IObject::OnTap(engine::Vector2 worldPos, int pointerId) { return false; }

engine::Json IObject::ToJSON(engine::Json node) { return node; }

void IObject::FromJSON(const engine::Json& node) {}

engine::Routine IObject::MoveRoutine(engine::Vector3 newPos, std::shared_ptr<LerpFunction> lerpFunction,
                                     bool isLocal) {
    co_return;
}

engine::Routine IObject::FallFromAbove(float x, float y, float zOrder) { co_return; }
