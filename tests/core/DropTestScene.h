#pragma once
// A scene for the drop resolution, the motions and the grounds: the core scene with a sound player
// whose clips are made on demand and a main ground that notes each object it takes (both found by the
// system's creation, which makes the trash, the combination table and the merge resolver), and a
// content loader that tests fill.
#include "CoreTestScene.h"

#include "core/ports/CoreAssets.h"
#include "core/ground/IEMainGround.h"
#include "core/interaction/IOSimple.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace droptest {

// An entity whose answers the test sets; every call lands in the journal.
class Scripted : public IEntity {
    ENGINE_COMPONENT(Scripted, IEntity)
public:
    void Init() override { id = kind; }
    bool OnHandleInteractee(IObject* interactee) override;
    bool OnObstructInteractee(IObject* interactee) override;

    int kind = ID::SIMPLE;
    bool takes = false;
    bool obstructs = false;
    bool throws = false; // OnHandleInteractee throws
};

// A movable object with a settable filter and hover target, and an optional item it grabs as its child.
class Cup : public IObject {
    ENGINE_COMPONENT(Cup, IObject)
public:
    void Init() override { id = kind; }
    bool OnHandleInteractor(IEntity* interactor) override;
    void SetHover(IEntity* target) { hoverInteractor = target; }
    bool Moving() const { return moveCoroutine.IsRunning(); }

    int kind = ID::SIMPLE;
    std::string grabs; // name of an entity the cup takes into itself when offered to it
};

// The real main ground, noting what it takes.
class NotingGround : public IEMainGround {
    ENGINE_COMPONENT(NotingGround, IEMainGround)
public:
    bool OnHandleInteractee(IObject* interactee) override;
};

// Templates by guid and path and the merge recipes, as the tests give them.
class FakeAssets : public CoreAssets {
public:
    std::shared_ptr<engine::Prefab> LoadTemplateByGUID(const std::string& guid) override;
    std::shared_ptr<engine::Prefab> LoadTemplateByPath(const std::string& path) override;
    std::shared_ptr<MergerScriptable> MergerDataAsset() override { return recipes; }

    std::map<std::string, std::shared_ptr<engine::Prefab>> byGuid;
    std::map<std::string, std::shared_ptr<engine::Prefab>> byPath;
    std::shared_ptr<MergerScriptable> recipes;
};

class DropScene : public coretest::CoreScene {
protected:
    void BuildRoom() override;
    void SetUp() override;
    void TearDown() override;

    // A registered scripted entity of that kind with a box of that size.
    Scripted* AddScripted(const std::string& name, int kind, engine::Vector3 position, engine::Vector2 size = {1, 1});
    // A registered cup (kind SIMPLE unless told) with a 1 x 1 box.
    Cup* AddCup(const std::string& name, engine::Vector3 position, std::initializer_list<int> filter = {});
    // A registered entity of class T with a box of that size; T's fields are set before it registers.
    template <typename T>
    T* Add(const std::string& name, engine::Vector3 position, engine::Vector2 size = {1, 1},
           const std::function<void(T*)>& before = nullptr, engine::Transform* parent = nullptr) {
        T* entity = MakeEntity<T>(name, parent, position, size);
        if (before) before(entity);
        entity->SetISystem(system);
        return entity;
    }
    // A template whose root carries a box and the component T with that guid; kept by the loader.
    template <typename T> std::shared_ptr<engine::Prefab> Template(const std::string& name, const std::string& guid) {
        engine::SceneObject* root = engine::SceneObject::CreateTemplate(name);
        root->AddComponent<engine::BoxCollider2D>();
        root->AddComponent<T>()->SetGUID(guid);
        auto prefab = std::make_shared<engine::Prefab>(root);
        assets.byGuid[guid] = prefab;
        return prefab;
    }

    // Clip names played since the scene was set up, oldest first.
    std::vector<std::string> Played() const;
    // Analytics events sent, as "name Param=value Param=value".
    std::vector<std::string> Events() const;
    // How many times the main ground took the named object.
    int GroundTook(const std::string& name) const;

    FakeAssets assets;
    std::set<std::string> clips; // sound keys that have a clip
    SoundManager* sound = nullptr;
    TrashSystem* trash = nullptr;
    NotingGround* ground = nullptr;
};

} // namespace droptest
