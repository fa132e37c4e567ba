#include "core/interaction/IObject.h"

#include "core/util/Analytics.h"
#include "core/util/ColliderExtension.h"
#include "core/util/ComponentExtension.h"
#include "core/ports/ITrashHover.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/interaction/Layer.h"
#include "core/util/TransformExtension.h"

#include "engine/base/Easing.h"
#include "engine/base/Layers.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

ENGINE_REGISTER(IObject, ENGINE_FIELD(Category) ENGINE_FIELD(isWallMount) ENGINE_FIELD(isStatic))

using engine::Vector2;
using engine::Vector3;

namespace {
// Consecutive overlap hits nearer in depth than this count as one layer, ordered by distance.
constexpr float kSameDepth = 0.07f;
// Seconds after a pick before the object lifts above the finger.
constexpr float kLiftDelay = 0.2f;
// World units the lift raises the object above its grab point.
constexpr float kLiftHeight = 1.5f;
// The lift runs progress 0, 0.1, ..., 1: one step per frame.
constexpr int kLiftSteps = 10;
// Share of the way to the finger an object eases after an automatic scroll.
constexpr float kAutoScrollEase = 0.3f;

Vector2 XY(Vector3 v) { return {v.x, v.y}; }

// The collider on the named direct child of owner: the child's own one when it has one, else a new
// one of the source's type on the given layer, shaped like source.
engine::Collider2D* FetchShapedCollider(engine::Transform* owner, const char* childName,
                                        const engine::Collider2D* source, const engine::TypeInfo& defaultType,
                                        const char* layerName) {
    const engine::TypeInfo& type = source ? source->GetType() : defaultType;
    engine::Collider2D* collider = nullptr;
    if (!TransformExtension::FetchComponentInChild(owner, childName, collider, &type)) return collider;
    if (!collider) return nullptr;
    int layer = engine::LayerMask::NameToLayer(layerName);
    if (layer >= 0) collider->GetSceneObject()->SetLayer(layer);
    ColliderExtension::CopyFrom(collider, source);
    return collider;
}
} // namespace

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

bool IObject::HasOwnIUpdate() const {
    const engine::TypeInfo& type = GetType();
    return std::type_index(typeid(*this)) != type.cppType || (type.ownCalls & kIUpdateCall);
}

void IObject::KeepUpdatingWhileHeld() {
    if (InteractiveSystem* system = GetISystem()) system->KeepUpdating(this);
}

void IObject::IUpdate() {
    if (isStatic || !IsSelected()) return;
    InteractiveSystem* system = GetISystem();
    if (IPointerInput* input = system ? system->PointerInput() : nullptr)
        touchPoint = input->GetCurrentWorldPosition(draggingPointerId);
    currPos = touchPoint + offset;
    speed = currPos - prevPos;
    Vector3 position = Position();
    // The reference is where the object stood before this frame's step, so each step closes a share of
    // the gap between the finger target and the position one update back.
    prevPos = XY(position);
    float dt = engine::Time::DeltaTime();
    SetPosition({position.x + speed.x * speedMultiplier.x * dt, position.y + speed.y * speedMultiplier.y * dt,
                 position.z});
}

Vector3 IObject::OnPositionUpdate(Vector3 newPosition) {
    Vector3 current = GetTransform()->Position();
    OnMoved({newPosition.x - current.x, newPosition.y - current.y});
    return newPosition;
}

int IObject::GetTouchableInstanceID() const {
    engine::Collider2D* touch = TouchCollider();
    return touch ? touch->GetInstanceID() : EMPTY;
}

IObject* IObject::OnPointerDown(Vector2 worldPoint, int pointerId) {
    if (IsSelected()) return nullptr;
    touchPoint = worldPoint;
    Vector2 position = XY(Position());
    offset = position - worldPoint;
    prevPos = currPos = position;
    draggingPointerId = pointerId;
    // A static object keeps the pointer from the objects behind it and the scroller, unlifted.
    if (!isStatic) OnSelected();
    return this;
}

void IObject::OnSelected() {
    Analytics::Builder("Object_Selected")
        .Add("Name", GetSceneObject()->Name())
        .Add("Hierarchy", ComponentExtension::GetAnalyticsName(this))
        .Send();
    SetParent(nullptr, nullptr);
    Vector3 position = Position();
    SetPosition({position.x, position.y, InteractiveSystem::DRAG_Z_ORDER});
    if (moveCoroutine) StopRoutine(moveCoroutine);
    moveCoroutine = {};
    // A tap just before this press left its lift waiting; it would pass the held test too.
    if (elevateCoroutine) StopRoutine(elevateCoroutine);
    elevateCoroutine = StartRoutine(Elevate());
    PlayPickSound();
}

IObject* IObject::OnPointerDrag(Vector2 worldPoint, int pointerId) {
    if (pointerId != draggingPointerId) return nullptr;
    touchPoint = worldPoint;
    if (!isStatic) {
        InteractiveSystem* system = GetISystem();
        if (IPointerInput* input = system ? system->PointerInput() : nullptr) input->AutoScroll();
    }
    return this;
}

void IObject::AutoScrolled() {
    Vector3 position = Position();
    Vector2 target = touchPoint + offset;
    SetPosition({engine::Mathf::LerpUnclamped(position.x, target.x, kAutoScrollEase),
                 engine::Mathf::LerpUnclamped(position.y, target.y, kAutoScrollEase), position.z});
}

IObject* IObject::OnPointerUp(Vector2 worldPoint, int pointerId) {
    if (pointerId != draggingPointerId) return nullptr;
    draggingPointerId = EMPTY;
    if (!isStatic) OnReleased();
    return this;
}

void IObject::OnMoved(Vector2 moveVector) {
    if (isStatic) return;
    InteractiveSystem* system = GetISystem();
    if (system && system->IsUnderwaterScene()) {
        distanceCount -= moveVector.x * moveVector.x + moveVector.y * moveVector.y;
        if (distanceCount < 0) {
            distanceCount = engine::Random::Range(0.5f, 1.5f);
            system->SpawnBubble(Position());
        }
    }
    if (!IsSelected()) return;
    if (IEntity* target = hoverInteractor.Get()) {
        if (!IsOverlapAABB(target) || !OnHover(target)) {
            OnHoverExit(target);
            hoverInteractor = nullptr;
        }
    }
    if (!hoverInteractor) {
        GetCastedInteractors([this](IEntity* entity) {
            if (!onReleaseFilter.IsMatch(entity->id)) return true;
            if (!OnHoverEnter(entity)) return true;
            hoverInteractor = entity;
            return false;
        });
    }
}

bool IObject::OnHoverEnter(IEntity* interactor) {
    if (!interactor || interactor->id != ID::TRASH) return false;
    auto* bin = dynamic_cast<ITrashHover*>(interactor);
    return bin && bin->OnHoverInteractee(this);
}

bool IObject::OnHover(IEntity* interactor) { return true; }

void IObject::OnHoverExit(IEntity* interactor) {
    if (!interactor || interactor->id != ID::TRASH) return;
    if (auto* bin = dynamic_cast<ITrashHover*>(interactor)) bin->OnHoverInteracteeExit(this);
}

void IObject::GetCastedInteractors(const std::function<bool(IEntity*)>& visit) {
    engine::Collider2D* interactee = InteracteeCollider();
    if (!interactee || !GetISystem()) return;
    // On the stack, not in every object: a room holds thousands of objects and queries one at a time.
    std::array<engine::Collider2D*, COLLIDER_BUFFER> colliders;
    int count = engine::Physics2D::OverlapCollider(interactee, contactFilter, colliders.data(), COLLIDER_BUFFER);
    SortColliders(count, colliders);
    // Keys, not collider pointers: a visited entity may destroy colliders further down the list.
    std::array<int, COLLIDER_BUFFER> keys{};
    for (int i = 0; i < count; ++i) keys[i] = colliders[i]->GetInstanceID();
    for (int i = 0; i < count; ++i) {
        InteractiveSystem* system = GetISystem();
        if (!system) return;
        IEntity* entity = system->GetIEntityByInstanceId(keys[i]);
        if (!entity || entity == this || entity->GetTransform()->IsChildOf(GetTransform())) continue;
        if (!visit(entity)) return;
    }
}

void IObject::SortColliders(int count, std::array<engine::Collider2D*, COLLIDER_BUFFER>& results) const {
    count = std::clamp(count, 0, COLLIDER_BUFFER);
    if (count < 2) return;
    // Runs come from the order as reported; reordering one run must not move the next one's start.
    std::array<float, COLLIDER_BUFFER> depth{};
    for (int i = 0; i < count; ++i) depth[i] = results[i]->GetTransform()->Position().z;
    // One test for both ends of a run, so a depth that is not a number ends a run rather than the loop.
    auto continuesRun = [&depth](int k) { return depth[k] < depth[k - 1] + kSameDepth; };
    int i = 1;
    while (i < count) {
        if (!continuesRun(i)) {
            ++i;
            continue;
        }
        int from = i - 1;
        while (i < count && continuesRun(i)) ++i;
        SortList(results, from, i - 1);
    }
}

void IObject::SortList(std::array<engine::Collider2D*, COLLIDER_BUFFER>& results, int from, int to) const {
    from = std::max(from, 0);
    to = std::min(to, COLLIDER_BUFFER - 1);
    if (from >= to) return;
    Vector3 self = GetTransform()->Position();
    // Each distance once: a world position costs a walk up the parents.
    std::array<float, COLLIDER_BUFFER> distance{};
    for (int i = from; i <= to; ++i) distance[i] = (results[i]->GetTransform()->Position() - self).SqrMagnitude();
    // Each slot against every later one, swapped when the later is strictly nearer: an exchange sort
    // rather than a stable one, so equal distances may change places (the same way every run).
    for (int i = from; i <= to; ++i)
        for (int j = i + 1; j <= to; ++j)
            if (distance[j] < distance[i]) {
                std::swap(distance[i], distance[j]);
                std::swap(results[i], results[j]);
            }
}

Vector3 IObject::Position() const { return GetTransform()->Position(); }

void IObject::SetPosition(Vector3 value) { GetTransform()->SetPosition(OnPositionUpdate(value)); }

Vector3 IObject::LocalPosition() const { return GetTransform()->LocalPosition(); }

void IObject::SetLocalPosition(Vector3 value) { GetTransform()->SetLocalPosition(value); }

engine::Quaternion IObject::LocalRotation() const { return GetTransform()->LocalRotation(); }

void IObject::SetLocalRotation(engine::Quaternion value) { GetTransform()->SetLocalRotation(value); }

Vector3 IObject::LocalScale() const { return GetTransform()->LocalScale(); }

void IObject::SetLocalScale(Vector3 value) {
    if (localScaleCoroutine) StopRoutine(localScaleCoroutine);
    localScaleCoroutine = {};
    GetTransform()->SetLocalScale(value);
}

void IObject::SetLocalScaleLerped(Vector3 value) {
    if (localScaleCoroutine) StopRoutine(localScaleCoroutine);
    localScaleCoroutine = {};
    // A routine cannot run on an inactive or disabled object, so it takes the scale at once.
    if (!IsActiveAndEnabled()) {
        GetTransform()->SetLocalScale(value);
        return;
    }
    localScaleCoroutine = StartRoutine(LocalScaleRoutine(value));
}

engine::Collider2D* IObject::TouchCollider() const {
    if (!touchCollider) {
        touchCollider = FetchShapedCollider(GetTransform(), "TouchCollider", MainCollider(),
                                            engine::BoxCollider2D::StaticType(), Layer::TOUCHABLE_9);
    }
    return touchCollider.Get();
}

engine::Collider2D* IObject::InteracteeCollider() const {
    if (!interacteeCollider) {
        engine::Collider2D* touch = TouchCollider();
        interacteeCollider = FetchShapedCollider(GetTransform(), "InteracteeCollider", touch,
                                                 engine::BoxCollider2D::StaticType(), Layer::INTERACTABLE_8);
    }
    return interacteeCollider.Get();
}

engine::Routine IObject::Elevate() {
    co_await engine::WaitForSeconds(kLiftDelay);
    if (!IsSelected()) co_return;
    float from = offset.y;
    for (int step = 0;; ++step) {
        float progress = std::min(static_cast<float>(step) / kLiftSteps, 1.0f);
        offset.y = engine::Easing::EaseOutCirc(from, from + kLiftHeight, progress);
        if (progress >= 1) co_return;
        co_await engine::WaitForNextFrame();
    }
}

engine::Routine IObject::LocalScaleRoutine(Vector3 target) {
    Vector3 start = GetTransform()->LocalScale();
    float alpha = 0;
    while (true) {
        alpha = engine::Mathf::Clamp01(alpha + engine::Time::DeltaTime() * scalingLerpSpeed);
        GetTransform()->SetLocalScale(Vector3::LerpUnclamped(start, target, alpha));
        if (alpha >= 1) break;
        co_await engine::WaitForNextFrame();
    }
    localScaleCoroutine = {};
}
