/*
 * Checks how a StateManager finds its owner's state objects, initialises them, switches between
 * them and names itself. The fixture gives an owner a "States" child whose children each carry a
 * PoseState, and every PoseState callback is appended to one shared list, so a test can compare
 * the exact order of calls. Owners supply the state names through StateManagerDelegate, and the
 * order of those names fixes the indices. Init writes to the list too, so a test about switching
 * clears it again after MakeHero.
 */
#include "CoreTestScene.h"

#include "core/interaction/StateManager.h"

#include "engine/base/Log.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A function-local static outlives each test, so entries from one test would leak into the next
// without the clear in SetUp.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Null becomes "none", so a missing parent, previous state or next state shows up in the recorded
// text.
std::string NameOf(const engine::Component* c) { return c ? c->GetSceneObject()->Name() : "none"; }

class PoseState : public IState {
    ENGINE_COMPONENT(PoseState, IState)
public:
    void OnInit(IObject* parent, bool isPlaying) override {
        Calls().push_back(NameOf(this) + ".OnInit " + NameOf(parent) + (isPlaying ? " playing" : ""));
    }
    void OnEnter(IState* prevState, bool isPlaying) override {
        Calls().push_back(NameOf(this) + ".OnEnter " + NameOf(prevState));
    }
    void OnExit(IState* nextState, bool isPlaying) override {
        Calls().push_back(NameOf(this) + ".OnExit " + NameOf(nextState));
    }
};
ENGINE_REGISTER(PoseState)

// A movable owner that names its states.
class PosingObject : public IObject, public StateManagerDelegate {
    ENGINE_COMPONENT(PosingObject, IObject)
public:
    void Init() override {}
    // The position in this list is the state's index: Stand 0, Sit 1, Sleep 2.
    std::vector<std::string> GetStates() override { return names; }
    IState* AddStateComponent(engine::SceneObject* sceneObject) override { return sceneObject->AddComponent<PoseState>(); }
    std::vector<std::string> names{"Stand", "Sit", "Sleep"};
};
ENGINE_REGISTER(PosingObject)

// An owner that is not a movable object.
class PosingBehaviour : public engine::Behaviour, public StateManagerDelegate {
    ENGINE_COMPONENT(PosingBehaviour, engine::Behaviour)
public:
    std::vector<std::string> GetStates() override { return {"Stand"}; }
    IState* AddStateComponent(engine::SceneObject* sceneObject) override { return nullptr; }
};
ENGINE_REGISTER(PosingBehaviour)

class StateManagerTest : public coretest::CoreScene {
protected:
    void SetUp() override {
        CoreScene::SetUp();
        Calls().clear();
    }
    // The owner's "States" child with one state object per name.
    void MakeStates(engine::SceneObject* owner, const std::vector<std::string>& names) {
        engine::SceneObject* states = Make("States", owner->GetTransform());
        for (const std::string& name : names) Make(name, states->GetTransform())->AddComponent<PoseState>();
    }
    StateManager* MakeHero() {
        hero = MakeEntity<PosingObject>("Hero");
        MakeStates(hero->GetSceneObject(), {"Sleep", "Stand", "Sit"}); // child order need not follow the names
        auto* manager = hero->GetSceneObject()->AddComponent<StateManager>();
        // Init looks the states up by name, so they must already be in the scene; the three OnInit
        // calls are recorded by the time a test gets the manager.
        manager->Init();
        return manager;
    }

    PosingObject* hero = nullptr;
};

TEST_F(StateManagerTest, InitFindsTheStatesByNameAndInitialisesThemInIndexOrder) {
    StateManager* manager = MakeHero();
    EXPECT_EQ(manager->Target(), hero);
    ASSERT_EQ(manager->IStates.size(), 3u);
    EXPECT_EQ(NameOf(manager->GetState(0)), "Stand");
    EXPECT_EQ(NameOf(manager->GetState(2)), "Sleep");
    // An index off either end gives null instead of reading outside the list.
    EXPECT_EQ(manager->GetState(-1), nullptr);
    EXPECT_EQ(manager->GetState(3), nullptr);
    EXPECT_THAT(Calls(), ElementsAre("Stand.OnInit Hero playing", "Sit.OnInit Hero playing", "Sleep.OnInit Hero playing"));
    // Init prepares the states but enters none of them.
    EXPECT_EQ(manager->currentState.Get(), nullptr);
}

TEST_F(StateManagerTest, StatesSwitchByName) {
    StateManager* manager = MakeHero();
    Calls().clear();

    manager->SetState("Sit");
    EXPECT_THAT(Calls(), ElementsAre("Sit.OnEnter none")); // the first switch only enters
    manager->SetState("Sit");
    EXPECT_THAT(Calls(), ElementsAre("Sit.OnEnter none")); // the current state again: nothing
    manager->SetState("Sleep");
    EXPECT_EQ(NameOf(manager->currentState.Get()), "Sleep");
    manager->SetState("Dance"); // not a state: the old one is left for none
    // The list has grown over all four calls. On a switch the old state exits first and is told
    // the new one, then the new one enters and is told the old one.
    EXPECT_THAT(Calls(), ElementsAre("Sit.OnEnter none", "Sit.OnExit Sleep", "Sleep.OnEnter Sit", "Sleep.OnExit none"));
    EXPECT_EQ(manager->currentState.Get(), nullptr);
}

TEST_F(StateManagerTest, ToggleStatesStepsThroughTheListFromTheEditorIndex) {
    StateManager* manager = MakeHero();
    struct Case {
        int currentIndex;
        std::vector<int> list;
        int answer;
    };
    // The cases in turn: 0 steps to the next entry, 2; 2 is last and wraps to 0; 1 is not in the
    // list, so the first entry is taken; 1 occurs twice and its last place counts, giving 0 where
    // the first would give 2.
    for (const Case& c : {Case{0, {0, 2}, 2}, Case{2, {0, 2}, 0}, Case{1, {0, 2}, 0}, Case{1, {1, 2, 1, 0}, 0}}) {
        // Stepping starts from this field, not from currentState: in the third case state 0 is
        // current, and stepping from it would give 2.
        manager->currentStateIndex = c.currentIndex;
        EXPECT_EQ(manager->ToggleStates(c.list), c.answer) << c.currentIndex;
        EXPECT_EQ(manager->currentState.Get(), manager->GetState(c.answer));
    }
    EXPECT_EQ(manager->currentStateIndex, 1); // switches never move it
}

TEST_F(StateManagerTest, UidIsTheNameWithTheInstanceIdMadeOnce) {
    StateManager* manager = MakeHero();
    const std::string uid = manager->UID();
    EXPECT_EQ(uid, "Hero" + std::to_string(manager->GetInstanceID()));
    hero->GetSceneObject()->SetName("Renamed");
    // The first call stored the text, so the new object name does not reach it.
    EXPECT_EQ(manager->UID(), uid);

    // A uid that is already set is returned as it stands.
    manager->uid = "given";
    EXPECT_EQ(manager->UID(), "given");
}

TEST_F(StateManagerTest, AnOwnerThatIsNoMovableObjectGivesStatesNoParent) {
    engine::SceneObject* lamp = Make("Lamp");
    lamp->AddComponent<PosingBehaviour>();
    MakeStates(lamp, {"Stand"});
    auto* manager = lamp->AddComponent<StateManager>();
    EXPECT_TRUE(manager->Ready()); // Ready runs Init the first time
    // The lamp's behaviour is no IObject, so OnInit receives a null parent, though the states are
    // still found.
    EXPECT_THAT(Calls(), ElementsAre("Stand.OnInit none playing"));
    EXPECT_TRUE(manager->Ready());
    EXPECT_EQ(Calls().size(), 1u);
}

TEST_F(StateManagerTest, MissingOwnerOrStatesAreLoggedNotFatal) {
    // The capture has to exist before the Init calls whose messages it is asked about.
    engine::LogCapture log;
    auto* orphan = Make("Orphan")->AddComponent<StateManager>();
    orphan->Init();
    EXPECT_TRUE(orphan->IStates.empty());
    // With an empty state list a switch by name finds nothing and leaves the current state null.
    orphan->SetState("Stand");
    EXPECT_EQ(orphan->currentState.Get(), nullptr);

    auto* bare = MakeEntity<PosingObject>("Bare");
    auto* manager = bare->GetSceneObject()->AddComponent<StateManager>();
    manager->Init();
    // There is still one slot per name, each index keeping its meaning, but without a "States"
    // child the slots hold null.
    EXPECT_EQ(manager->IStates.size(), 3u);
    EXPECT_EQ(manager->GetState(0), nullptr);
    EXPECT_TRUE(log.Contains("no owner"));
    EXPECT_TRUE(log.Contains("\"States\""));
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(StateManagerTest, TheBaseStateWritesItsName) {
    StateManager* manager = MakeHero();
    // The qualified call skips any override, so the base version is the one tested.
    EXPECT_EQ(manager->GetState(1)->IState::ToJSON(), engine::Json({{"name", "Sit"}}));
}

} // namespace
