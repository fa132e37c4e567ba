/*
 * Gives a room entity its place in the interactive system, its parent and its measurements in
 * world space. SetISystem, OnEnable and OnDisable share iSystem and keep the registration in step
 * with it. SetParent moves the transform first and then tells the old and the new parent. Edges,
 * sizes and the PositionAfterSetting methods rest on the main collider's bounds, and those methods
 * only compute a position without moving the entity.
 */
#include "core/interaction/IEntity.h"

#include "core/interaction/IOWrapper.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/interaction/Layer.h"

#include "engine/base/Layers.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(IEntity, ENGINE_FIELD(prefabGuid) ENGINE_FIELD(path) ENGINE_FIELD(iSystem) ENGINE_FIELD(id)
                             ENGINE_FIELD(MergeId))

using engine::Vector3;

engine::BoxCollider2D* IEntity::MainCollider() const {
    // Looked up on first use and then kept; while none is found, each call looks again.
    if (!mainCollider) mainCollider = GetComponent<engine::BoxCollider2D>();
    return mainCollider.Get();
}

void IEntity::Awake() {
    int layer = engine::LayerMask::NameToLayer(Layer::INTERACTABLE_8);
    // Without a layer of that name the entity keeps the one it has.
    if (layer >= 0) GetSceneObject()->SetLayer(layer);
}

void IEntity::SetISystem(InteractiveSystem* iSys) {
    // Without this test, setting the same system again would unregister the entity and register it
    // anew.
    if (iSys == iSystem.Get()) return;
    if (InteractiveSystem* old = iSystem.Get()) old->UnRegisterIEntity(this);
    // Stored before registering, so GetISystem already gives the new system while RegisterIEntity
    // runs.
    iSystem = iSys;
    if (iSys) iSys->RegisterIEntity(this);
}

void IEntity::SetISystem() { SetISystem(GetComponentInParent<InteractiveSystem>(true)); }

InteractiveSystem* IEntity::GetISystem() const { return iSystem.Get(); }

void IEntity::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
    if (newParent) {
        // parentTransform can hang the entity under some part of newParent; the parent recorded
        // below is newParent in either case.
        GetTransform()->SetParent(parentTransform ? parentTransform : newParent->GetTransform(), true);
    } else {
        if (!iSystem) SetISystem();
        if (!iSystem) {
            engine::LogLine(engine::LogLevel::Warning) << "SetParent: " << GetSceneObject()->Name()
                                                       << " has no interactive system to go under";
            // Leaves before anything has changed, so the entity keeps its old parent and that
            // parent is told nothing.
            return;
        }
        GetTransform()->SetParent(iSystem->GetTransform(), true);
    }
    // The old parent is told while parent still names it, the new one after the change. Setting
    // the same parent again therefore sends it a removal and then an attachment.
    if (IEntity* old = parent.Get()) old->OnChildRemoved(this);
    parent = newParent;
    if (newParent) newParent->OnChildAttached(this);
}

namespace {
// The main collider's offset in world units: the bounds are scaled and turned with the transform, so
// the offset subtracted from their sizes must be too.
engine::Vector2 WorldOffset(const IEntity& e) {
    engine::BoxCollider2D* c = e.MainCollider();
    if (!c) return {};
    // TransformVector applies scale and rotation but not position: an offset of 1 at scale 2
    // counts as 2.
    Vector3 v = e.GetTransform()->TransformVector({c->offset.x, c->offset.y, 0});
    return {v.x, v.y};
}
} // namespace

Vector3 IEntity::PositionAfterSettingBottom(float bottomInWorld) const {
    Vector3 p = GetTransform()->Position();
    // The collider's centre is the position plus the offset. For bottom 0, height 2 and offset 0.5
    // this gives y 0.5, so the centre lies at 1 and the bounds reach from 0 to 2.
    return {p.x, bottomInWorld + Height() / 2 - WorldOffset(*this).y, p.z};
}

Vector3 IEntity::PositionAfterSettingTop(float topInWorld) const {
    Vector3 p = GetTransform()->Position();
    // With the same collider and top 4 this gives y 2.5: centre 3, upper edge 4.
    return {p.x, topInWorld - Height() / 2 - WorldOffset(*this).y, p.z};
}

Vector3 IEntity::PositionAfterSettingLeft(float leftInWorld) const {
    Vector3 p = GetTransform()->Position();
    return {leftInWorld + Width() / 2 - WorldOffset(*this).x, p.y, p.z};
}

Vector3 IEntity::PositionAfterSettingRight(float rightInWorld) const {
    Vector3 p = GetTransform()->Position();
    return {rightInWorld - Width() / 2 - WorldOffset(*this).x, p.y, p.z};
}

std::string IEntity::GetPrefabGuidForStaticObject() const {
    // An IOWrapper found in the parent search takes precedence over the entity's own guid.
    if (const IOWrapper* wrapper = GetComponentInParent<IOWrapper>(true)) return wrapper->PrefabGuid();
    return prefabGuid;
}

bool IEntity::IsReadyToUnload() {
    engine::Log::Info("Unloading IEntity " + prefabGuid + "\n" + prefabGuid);
    return true;
}

int IEntity::GetInstanceID() const {
    engine::BoxCollider2D* c = MainCollider();
    // The id is the collider's, not the entity's. Entities without a collider share EMPTY, so
    // equal ids do not prove that two of them are the same.
    return c ? c->GetInstanceID() : EMPTY;
}

bool IEntity::IsOverlapAABB(const IEntity* other) const {
    // The comparisons are strict, so boxes that only touch do not overlap: a right edge at 2
    // against a left edge at 2 gives false.
    return other && other->Left() < Right() && other->Right() > Left() && other->Top() > Bottom() &&
           other->Bottom() < Top();
}

bool IEntity::IsOverlapPoint(engine::Vector2 worldPoint) const {
    engine::BoxCollider2D* c = MainCollider();
    return c && c->OverlapPoint(worldPoint);
}

engine::RoutineHandle IEntity::LateExec(std::function<void()> action, std::optional<engine::Wait> wait) {
    return StartRoutine(LateExecRoutine(std::move(action), std::move(wait)));
}

engine::Routine IEntity::LateExecRoutine(std::function<void()> action, std::optional<engine::Wait> wait) {
    // Without a given wait the action runs one frame later, never within the call to LateExec.
    engine::Wait once = wait ? *wait : engine::WaitForNextFrame();
    co_await once;
    if (action) action();
}

namespace {
engine::Bounds BoundsOf(const IEntity& e) {
    engine::BoxCollider2D* c = e.MainCollider();
    // Without a collider the edges and sizes come from a default Bounds and say nothing about
    // where the entity stands.
    return c ? c->GetBounds() : engine::Bounds();
}
} // namespace

float IEntity::Left() const { return BoundsOf(*this).min().x; }
float IEntity::Right() const { return BoundsOf(*this).max().x; }
float IEntity::Bottom() const { return BoundsOf(*this).min().y; }
float IEntity::Top() const { return BoundsOf(*this).max().y; }
float IEntity::Width() const { return BoundsOf(*this).size().x; }
float IEntity::Height() const { return BoundsOf(*this).size().y; }

void IEntity::OnEnable() {
    // An entity that has no system yet is passed over here; SetISystem registers it later.
    if (InteractiveSystem* system = iSystem.Get()) system->RegisterIEntity(this);
}

void IEntity::OnDisable() {
    // iSystem is kept, so OnEnable can register with the same system again.
    if (InteractiveSystem* system = iSystem.Get()) system->UnRegisterIEntity(this);
}
