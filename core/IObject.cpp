#include "core/IObject.h"

#include "core/InteractiveSystem.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"

ENGINE_REGISTER(IObject, ENGINE_FIELD(Category) ENGINE_FIELD(isWallMount))

void IObject::Awake() {
    IEntity::Awake();
    InteracteeCollider();
    startPosition = GetTransform()->Position();
}

void IObject::OnRegistered() {
    InteractiveSystem* system = GetISystem();
    if (!system) return;
    system->RegisterIObject(this);
    if (engine::Collider2D* touch = TouchCollider()) system->RegisterTouchCollider(touch, this);
    contactFilter.useTriggers = true;
}

void IObject::OnUnRegistered() {
    InteractiveSystem* system = GetISystem();
    if (!system) return;
    system->UnRegisterIObject(this);
    if (engine::Collider2D* touch = TouchCollider()) system->UnRegisterTouchCollider(touch);
}

int IObject::CompareTo(const IObject* other) const {
    float z = GetTransform()->Position().z;
    float otherZ = other->GetTransform()->Position().z;
    if (otherZ > z) return 1;
    if (otherZ < z) return -1;
    return 0;
}

void IObject::IUpdate() {}

engine::Vector3 IObject::OnPositionUpdate(engine::Vector3 newPosition) {
    engine::Vector3 current = GetTransform()->Position();
    OnMoved({newPosition.x - current.x, newPosition.y - current.y});
    return newPosition;
}

int IObject::GetTouchableInstanceID() const {
    engine::Collider2D* touch = TouchCollider();
    return touch ? touch->GetInstanceID() : EMPTY;
}

IObject* IObject::OnPointerDown(engine::Vector2 worldPoint, int pointerId) { return nullptr; }
void IObject::OnSelected() {}
IObject* IObject::OnPointerDrag(engine::Vector2 worldPoint, int pointerId) { return nullptr; }
void IObject::AutoScrolled() {}
IObject* IObject::OnPointerUp(engine::Vector2 worldPoint, int pointerId) { return nullptr; }
void IObject::OnMoved(engine::Vector2 moveVector) {}
bool IObject::OnHoverEnter(IEntity* interactor) { return false; }
bool IObject::OnHover(IEntity* interactor) { return true; }
void IObject::OnHoverExit(IEntity* interactor) {}

void IObject::GetCastedInteractors(const std::function<bool(IEntity*)>& visit) {}
void IObject::SortColliders(int count, std::array<engine::Collider2D*, COLLIDER_BUFFER>& results) const {}
void IObject::SortList(std::array<engine::Collider2D*, COLLIDER_BUFFER>& results, int from, int to) const {}

engine::Vector3 IObject::Position() const { return GetTransform()->Position(); }
void IObject::SetPosition(engine::Vector3 value) { GetTransform()->SetPosition(OnPositionUpdate(value)); }
engine::Vector3 IObject::LocalPosition() const { return GetTransform()->LocalPosition(); }
void IObject::SetLocalPosition(engine::Vector3 value) { GetTransform()->SetLocalPosition(value); }
engine::Quaternion IObject::LocalRotation() const { return GetTransform()->LocalRotation(); }
void IObject::SetLocalRotation(engine::Quaternion value) { GetTransform()->SetLocalRotation(value); }
engine::Vector3 IObject::LocalScale() const { return GetTransform()->LocalScale(); }
void IObject::SetLocalScale(engine::Vector3 value) { GetTransform()->SetLocalScale(value); }
void IObject::SetLocalScaleLerped(engine::Vector3 value) { SetLocalScale(value); }

engine::Collider2D* IObject::TouchCollider() const { return touchCollider.Get(); }
engine::Collider2D* IObject::InteracteeCollider() const { return interacteeCollider.Get(); }

engine::Routine IObject::Elevate() { co_return; }
engine::Routine IObject::LocalScaleRoutine(engine::Vector3 target) { co_return; }
