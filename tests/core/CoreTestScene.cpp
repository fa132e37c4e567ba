/*
 * Builds the room that core tests run in, and the probes that write down what the core calls on
 * them. Probes and movable objects append to one shared journal, which the fixture empties before
 * each room. The room is filled while inactive and then woken as a whole, so the system's creation
 * can find what BuildRoom put there.
 */
#include "CoreTestScene.h"

#include <stdexcept>

namespace coretest {

ENGINE_REGISTER_NAMED(coretest::Probe, "coretest::Probe", coretest_Probe)
ENGINE_REGISTER_NAMED(coretest::ProbeObject, "coretest::ProbeObject", coretest_ProbeObject)
ENGINE_REGISTER_NAMED(coretest::ProbeWrapper, "coretest::ProbeWrapper", coretest_ProbeWrapper)

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The call is noted and counted before the throw, so failed attempts show as well: with throwsLeft
// at 2, the third call is the first to set id, and inits is then 3.
void Probe::Init() {
    Note("Init");
    ++inits;
    if (onInit) onInit();
    if (throwsLeft > 0) {
        --throwsLeft;
        throw std::runtime_error("bad template data");
    }
    id = ID::SIMPLE;
}

void Probe::Note(const std::string& call) const { Journal().push_back(GetSceneObject()->Name() + ":" + call); }

void ProbeObject::OnRegistered() {
    IObject::OnRegistered();
    Note("OnRegistered");
}

void ProbeObject::OnUnRegistered() {
    IObject::OnUnRegistered();
    Note("OnUnRegistered");
}

// Unlike the two registration hooks, this does not call the IObject version, so a release is
// recorded without being resolved as a drop.
void ProbeObject::OnReleased() {
    Note("OnReleased");
    if (onReleased) onReleased();
}

void ProbeObject::Note(const std::string& call) const { Journal().push_back(GetSceneObject()->Name() + ":" + call); }

void CoreScene::SetUp() {
    HeadlessTest::SetUp();
    Journal().clear();
    room = Make("Room");
    // Stops components from waking one by one while BuildRoom still adds children and sets the
    // system's fields.
    room->SetActive(false);
    system = room->AddComponent<InteractiveSystem>();
    BuildRoom();
    // The whole room counts as active before anything in it wakes, as when a scene is loaded.
    engine::World::ActivateTogether({room});
}

ProbeObject* CoreScene::MakeObject(const std::string& name, engine::Vector3 position) {
    auto* object = MakeEntity<ProbeObject>(name, nullptr, position);
    engine::SceneObject* touch = Make("TouchCollider", object->GetTransform());
    object->SetTouchCollider(touch->AddComponent<engine::BoxCollider2D>());
    return object;
}

} // namespace coretest
