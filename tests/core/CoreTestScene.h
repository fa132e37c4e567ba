#pragma once
// A small interactive scene for core tests: a system on a root object, woken with its room as when a
// scene is loaded (so its creation makes the companions the room lacks), and entities and movable
// objects that record what the core calls on them in one journal.
#include "core/interaction/IOWrapper.h"
#include "core/interaction/InteractiveSystem.h"

#include "support/HeadlessFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace coretest {

// Every call the core makes on a probe, as "name:Call".
std::vector<std::string>& Journal();

// Names of the registered entities (or objects) of a registry, in key order.
template <typename Map> std::vector<std::string> Names(const Map& registry) {
    std::vector<std::string> names;
    for (const auto& [key, entry] : registry) names.push_back(entry ? entry->GetSceneObject()->Name() : "(gone)");
    return names;
}

// An entity that records its calls; Init can be told to throw or to run extra work.
class Probe : public IEntity {
    ENGINE_COMPONENT(Probe, IEntity)
public:
    void Init() override;
    void InitInPlayMode() override { Note("InitInPlayMode"); }
    void InitInCreateMode() override { Note("InitInCreateMode"); }
    void OnRegistered() override { Note("OnRegistered"); }
    void OnUnRegistered() override { Note("OnUnRegistered"); }
    void OnChildAttached(IEntity* child) override { Note("OnChildAttached " + child->GetSceneObject()->Name()); }
    void OnChildRemoved(IEntity* child) override { Note("OnChildRemoved " + child->GetSceneObject()->Name()); }
    void Note(const std::string& call) const;

    int inits = 0;
    int throwsLeft = 0;              // Init throws this many times before it succeeds
    std::function<void()> onInit;    // extra work inside Init
};

// A movable object that records its registration and release.
class ProbeObject : public IObject {
    ENGINE_COMPONENT(ProbeObject, IObject)
public:
    void Init() override { Note("Init"); }
    void OnRegistered() override;
    void OnUnRegistered() override;
    void OnReleased() override;
    void Note(const std::string& call) const;

    std::function<void()> onReleased; // extra work inside OnReleased
};

class ProbeWrapper : public IOWrapper {
    ENGINE_COMPONENT(ProbeWrapper, IOWrapper)
public:
    void Init() override {}
};

class CoreScene : public testsupport::HeadlessTest {
protected:
    void SetUp() override;
    // What the room holds before the system wakes: fixtures add children and set the system's fields
    // here; the base room is empty.
    virtual void BuildRoom() {}

    // A new scene object with a box main collider, then the component T (not yet registered).
    template <typename T>
    T* MakeEntity(const std::string& name, engine::Transform* parent = nullptr, engine::Vector3 position = {},
                  engine::Vector2 size = {1, 1}, engine::Vector2 offset = {}) {
        engine::SceneObject* o = Make(name, parent ? parent : room->GetTransform(), position);
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        box->SetOffset(offset);
        return o->AddComponent<T>();
    }
    // A movable object with a child "TouchCollider" box as its touch collider.
    ProbeObject* MakeObject(const std::string& name, engine::Vector3 position = {});

    InteractiveSystem* system = nullptr; // on the root object "Room"
    engine::SceneObject* room = nullptr;
};

} // namespace coretest
