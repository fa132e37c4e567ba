#pragma once
// The registry of every live scene object and scene, and the object lifecycle: creation, activation,
// instantiation, deferred destruction.
#include "engine/base/Math.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Original object -> its copy, for remapping references inside a cloned tree.
using CloneMap = std::unordered_map<const Object*, Object*>;

class World {
public:
    // Destroys at the end of the frame (or after `delay` seconds of scaled time); OnDisable runs first.
    static void Destroy(Object* object, float delay = 0);
    static void DestroyImmediate(Object* object);

    // Deep copy of `original` and its subtree; references inside the subtree point into the copy.
    static SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr,
                                    bool worldPositionStays = false);
    static SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                                    Transform* parent = nullptr);
    template <typename T> static T* Instantiate(const T* original, Transform* parent = nullptr,
                                                bool worldPositionStays = false);
    template <typename T> static T* Instantiate(const T* original, Vector3 position, Quaternion rotation,
                                                Transform* parent = nullptr);
    // Deep copy that is itself a template: in no scene, never wakes; a source of later copies.
    static SceneObject* InstantiateTemplate(const SceneObject* original);

    // First active object of that name in the loaded scenes.
    static SceneObject* Find(std::string_view name);
    static SceneObject* FindWithTag(std::string_view tag);
    template <typename T> static T* FindObjectOfType(bool includeInactive = false);
    template <typename T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // Every live scene object (templates included) in instance-id order.
    static std::vector<SceneObject*> AllObjects();

    static Scene* CreateScene(std::string name, int buildIndex = -1, std::string path = {});
    static Scene* ActiveScene();
    static void SetActiveScene(Scene* scene);
    // The scene of objects kept for the whole run.
    static Scene* PersistentScene();
    // True for the persistent scene (without making one).
    static bool IsPersistentScene(const Scene* scene);
    static void DontDestroyOnLoad(SceneObject* object);
    static void MoveObjectToScene(SceneObject* object, Scene* scene);
    // Sets the objects active as one batch: all of them count as active before any component wakes,
    // so an Awake can find the other objects of the batch (scene loading).
    static void ActivateTogether(const std::vector<SceneObject*>& objects);
    // Destroys every object of the scene at once and forgets it.
    static void UnloadScene(Scene* scene);
    static std::vector<Scene*> Scenes();
    static Scene* FindScene(std::string_view name);

    // Calls OnApplicationPause on every active and enabled behaviour.
    static void SendApplicationPause(bool paused);

    // Frame phases driven by the engine loop.
    static void RunStartsAndUpdates();
    static void RunLateUpdates();
    static void RunDeferredDestroys();

    // Destroys everything and starts empty (tests, shutdown).
    static void Reset();
    static int ObjectCount();

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Transform;
    static SceneObject* NewObject(std::string name);
    static void RefreshActive(SceneObject* object);
    static void CallEnable(Behaviour* b);
    static void CallDisable(Behaviour* b);
    static void RegisterBehaviour(Behaviour* b);
    static void ForgetBehaviour(Behaviour* b);
    static void WakeComponent(SceneObject* owner, Component* c);
    static SceneObject* CloneTree(const SceneObject* original, CloneMap& map);
    // The copied tree with every component's fields copied over (references inside the tree follow the copy).
    static SceneObject* CloneWithFields(const SceneObject* original, CloneMap& map);
    static SceneObject* InstantiateWithMap(const SceneObject* original, Transform* parent, bool worldPositionStays,
                                           const Vector3* position, const Quaternion* rotation, CloneMap& map);
    static void DestroyObjectNow(SceneObject* object);
    static void DestroyComponentNow(Component* component);
    static void MoveSubtreeScene(SceneObject* object, Scene* scene);
    static void RefreshActiveForDestroy(SceneObject* object);
};

// Logs an exception that a callback of game code threw (null: not a std::exception).
void LogThrown(const char* what, const Object* where, const std::exception* thrown);

// Runs a callback of game code; an exception is logged and goes no further.
template <typename F> void SafeCall(const char* what, const Object* where, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogThrown(what, where, &e);
    } catch (...) {
        LogThrown(what, where, nullptr);
    }
}

inline void Destroy(Object* object, float delay = 0) { World::Destroy(object, delay); }
inline void DestroyImmediate(Object* object) { World::DestroyImmediate(object); }

template <typename T> T* World::Instantiate(const T* original, Transform* parent, bool worldPositionStays) {
    if (!original) return nullptr;
    CloneMap map;
    InstantiateWithMap(original->GetSceneObject(), parent, worldPositionStays, nullptr, nullptr, map);
    auto it = map.find(original);
    return it == map.end() ? nullptr : static_cast<T*>(it->second);
}

template <typename T> T* World::Instantiate(const T* original, Vector3 position, Quaternion rotation,
                                            Transform* parent) {
    if (!original) return nullptr;
    CloneMap map;
    InstantiateWithMap(original->GetSceneObject(), parent, false, &position, &rotation, map);
    auto it = map.find(original);
    return it == map.end() ? nullptr : static_cast<T*>(it->second);
}

template <typename T> T* World::FindObjectOfType(bool includeInactive) {
    for (SceneObject* o : AllObjects()) {
        if (o->IsTemplate() || (!includeInactive && !o->ActiveInHierarchy())) continue;
        if (T* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <typename T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> result;
    for (SceneObject* o : AllObjects()) {
        if (o->IsTemplate() || (!includeInactive && !o->ActiveInHierarchy())) continue;
        for (T* c : o->GetComponents<T>()) result.push_back(c);
    }
    return result;
}

} // namespace engine
