#pragma once
// Base of everything in a scene that takes part in interaction: floors, walls, shelves, character
// parts and every movable object. It has a kind id and a release filter, a box main collider whose
// world bounds give its edges, an optional parent entity, and the scene's InteractiveSystem, with
// which it is registered while enabled. The core reaches every kind only through the virtual
// operations below. Subclasses that override Awake, OnEnable or OnDisable call the base.
#include "core/interaction/ID.h"
#include "core/interaction/IFilter.h"

#include "engine/base/Json.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"

#include <functional>
#include <optional>
#include <string>

class InteractiveSystem;
class IObject;

class IEntity : public engine::Behaviour {
    ENGINE_COMPONENT(IEntity, engine::Behaviour)
public:
    // The box collider on the entity's own scene object, fetched once and cached.
    virtual engine::BoxCollider2D* MainCollider() const;
    // Creation hook: puts the entity's scene object on the interactable layer.
    void Awake() override;
    // Per-frame hook; only characters drive it, for their parts.
    virtual void IEUpdate() {}
    // Moves the entity to iSys: unregisters from the old system first, then registers with the new
    // one (none: leaves only). Nothing when iSys is already the entity's.
    virtual void SetISystem(InteractiveSystem* iSys);
    // One-time set-up of a kind: sets id and fills onReleaseFilter. The system runs it once.
    virtual void Init() = 0;
    // Preparation for create mode, by the create-mode handler at each registration.
    virtual void InitInCreateMode() {}
    // Preparation for play mode, by the play-mode handler at each registration.
    virtual void InitInPlayMode() {}
    // After the entity joined the system's registry.
    virtual void OnRegistered() {}
    // After the entity left the registry.
    virtual void OnUnRegistered() {}
    // A released object is offered to this entity; true when it takes it.
    virtual bool OnHandleInteractee(IObject* interactee) { return false; }
    // True when this entity blocks the released object and has dealt with it.
    virtual bool OnObstructInteractee(IObject* interactee) { return false; }
    // Attaches under parentTransform (or parent's own transform), or with no parent under the system,
    // keeping the world position; then the old parent hears OnChildRemoved and the new one
    // OnChildAttached, even when they are the same.
    virtual void SetParent(IEntity* parent, engine::Transform* parentTransform = nullptr);
    // The position at which the main collider's bottom edge lies on y = bottomInWorld; nothing moves.
    virtual engine::Vector3 PositionAfterSettingBottom(float bottomInWorld) const;
    // Another entity was attached to this one.
    virtual void OnChildAttached(IEntity* child) {}
    // An attached entity left this one.
    virtual void OnChildRemoved(IEntity* child) {}
    // Writes the entity's state into node (null: none yet) and returns it; the base adds nothing.
    virtual engine::Json ToJSON(engine::Json node) { return node; }
    // Restores the state from a record; the base does nothing.
    virtual void FromJSON(const engine::Json& node) {}
    // The guid by which a character's saved state names this seat or bed: the nearest enclosing
    // furniture wrapper's (self included), else the entity's own.
    virtual std::string GetPrefabGuidForStaticObject() const;
    // Logs the guid and answers true.
    virtual bool IsReadyToUnload();

    // The system the entity is registered with, or none.
    InteractiveSystem* GetISystem() const;
    // SetISystem with the system on this scene object or its nearest ancestor that has one (or none).
    void SetISystem();
    // The instance id of the main collider: the entity's key in the registries (EMPTY without one).
    // Hides the component's own id on purpose.
    int GetInstanceID() const;
    // True when the main-collider boxes overlap strictly; boxes that only touch do not.
    bool IsOverlapAABB(const IEntity* other) const;
    // True when the main collider holds the world point; false without a main collider.
    bool IsOverlapPoint(engine::Vector2 worldPoint) const;
    engine::Vector3 PositionAfterSettingTop(float topInWorld) const;
    engine::Vector3 PositionAfterSettingLeft(float leftInWorld) const;
    engine::Vector3 PositionAfterSettingRight(float rightInWorld) const;
    // Runs action once after one wait (none: the next frame), in a routine that ends with the entity.
    engine::RoutineHandle LateExec(std::function<void()> action, std::optional<engine::Wait> wait = std::nullopt);
    void SetGUID(std::string guid) { prefabGuid = std::move(guid); }

    const std::string& PrefabGuid() const { return prefabGuid; }
    const std::string& AssetPath() const { return path; }
    IEntity* Parent() const { return parent.Get(); }

    // World edges and size of the main collider's bounds (0 without a main collider).
    float Left() const;
    float Right() const;
    float Bottom() const;
    float Top() const;
    float Width() const;
    float Height() const;

    // A registered entity re-joins its system when enabled and leaves it when disabled.
    void OnEnable() override;
    void OnDisable() override;

protected:
    std::string prefabGuid; // template guid, read through PrefabGuid
    std::string path;       // template asset path, read through AssetPath
    engine::Ref<InteractiveSystem> iSystem;

public:
    int id = 0; // kind id, written by Init
    // No finger holds a movable object; in the system's preparation, "no instance id given".
    static constexpr int EMPTY = -999;

protected:
    mutable engine::Ref<engine::BoxCollider2D> mainCollider; // cached by MainCollider

public:
    ID::MergeID MergeId{}; // merge ingredient, set in the editor
    IFilter onReleaseFilter;

protected:
    engine::Ref<IEntity> parent; // read through Parent

private:
    engine::Routine LateExecRoutine(std::function<void()> action, std::optional<engine::Wait> wait);
};
