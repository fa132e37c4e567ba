#pragma once
// Components live on scene objects; behaviours are components with an enabled flag, per-frame
// callbacks and timed routines.
#include "engine/base/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
struct TypeInfo;
class Routine;
class RoutineHandle;
struct RoutineState;

class Component : public Object {
public:
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const;

    SceneObject* GetSceneObject() const { return owner; }
    Transform* GetTransform() const;
    bool IsAwake() const { return awoken; }

    // Shorthands that ask the owning scene object.
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // Lifecycle hooks. Awake runs once when the owner is first active (at add or instantiate).
    virtual void Awake() {}
    virtual void OnDestroy() {}
    // The owner's layer changed (colliders refresh their shape's layer at once).
    virtual void OnLayerChanged() {}

private:
    friend class SceneObject;
    friend class World;
    friend class Behaviour;
    SceneObject* owner = nullptr;
    bool awoken = false;
    bool pendingDestroy = false;
    bool isBehaviour = false; // set by Behaviour, so the object's walks need no cast
};

class Behaviour : public Component {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override;
    ~Behaviour() override;

    Behaviour() { isBehaviour = true; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, alive, and its scene object active in the hierarchy. A flag kept current by every
    // change of those, since the frame asks it of every animator and routine.
    bool IsActiveAndEnabled() const { return activeAndEnabled; }

    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnApplicationPause(bool paused) {}

    // Runs the routine's first step at once; answers an empty handle when it ended in that step
    // or when this behaviour is not active and enabled.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    int RunningRoutineCount() const;

private:
    friend class World;
    friend class SceneObject;
    friend struct RoutineState;
    friend class Routines;
    void RefreshActiveAndEnabled();
    void TellRoutinesActive();
    bool enabled = true;
    bool activeAndEnabled = false;
    bool started = false;
    bool enabledCalled = false; // OnEnable ran and OnDisable has not yet
    std::uint8_t frameCalls = 0; // which of Start, Update, LateUpdate its type overrides (set when it wakes)
    // Made by the first routine: most behaviours never run one.
    std::unique_ptr<std::vector<std::weak_ptr<RoutineState>>> routines;
};

} // namespace engine
