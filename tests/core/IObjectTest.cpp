/*
 * Checks, in small scripted scenes, how an IObject builds its colliders, registers, answers
 * pointers, follows the finger, hovers, sorts query hits, leaves bubbles and eases its scale. The
 * probe classes write the calls they receive into one shared journal, and the tests compare that
 * list, so the order of calls counts as much as the calls. Tests therefore clear the journal once
 * their set-up has added entries of its own. MakeDrag and MakeRegistered create an entity and then
 * hand it the system, which registers it. Tests advance time with Step and StepSeconds, and finger
 * positions come from FakePointerInput or from the arguments of the pointer calls.
 */
#include "CoreTestScene.h"

#include "core/ports/ITrashHover.h"

#include "engine/base/Easing.h"
#include "engine/base/Layers.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/services/AnalyticsService.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using coretest::Journal;

// A movable object that records what the core asks of it and answers hovers as told.
class DragProbe : public IObject {
    ENGINE_COMPONENT(DragProbe, IObject)
public:
    void Init() override {}
    void OnReleased() override { Note("OnReleased"); }
    void PlayPickSound() override { Note("PlayPickSound"); }
    // The call is noted before the answer is worked out, so the journal also shows the interactors
    // that were turned down.
    bool OnHoverEnter(IEntity* interactor) override {
        Note("OnHoverEnter " + interactor->GetSceneObject()->Name());
        return accepts.count(interactor->GetSceneObject()->Name()) > 0;
    }
    bool OnHover(IEntity* interactor) override {
        Note("OnHover " + interactor->GetSceneObject()->Name());
        return keepsHover;
    }
    void OnHoverExit(IEntity* interactor) override { Note("OnHoverExit " + interactor->GetSceneObject()->Name()); }
    // Entries read "name:call", for example "cup:OnReleased". Since all probes write to the same
    // journal, the order between different objects can be checked too.
    void Note(const std::string& call) const { Journal().push_back(GetSceneObject()->Name() + ":" + call); }

    // A stand-in for a running move, which a pick stops.
    void StartSomeMove() { moveCoroutine = StartRoutine(Forever()); }
    bool Moving() const { return moveCoroutine.IsRunning(); }
    engine::Routine Forever() {
        while (true) co_await engine::WaitForNextFrame();
    }

    Vector2 Offset() const { return offset; }
    const engine::ContactFilter2D& Filter() const { return contactFilter; }

    std::set<std::string> accepts; // names of the interactors whose hover it takes
    bool keepsHover = true;
};
ENGINE_REGISTER(DragProbe)

// An entity of a given kind.
class KindEntity : public IEntity {
    ENGINE_COMPONENT(KindEntity, IEntity)
public:
    // Copies kind as it is when Init runs, so a test has to assign kind before that;
    // MakeRegistered does so ahead of SetISystem.
    void Init() override { id = kind; }
    int kind = ID::SIMPLE;
};
ENGINE_REGISTER(KindEntity)

// The scene creator's bin as far as the hover goes.
class HoverBin : public IEntity, public ITrashHover {
    ENGINE_COMPONENT(HoverBin, IEntity)
public:
    void Init() override { id = kind; }
    // Journals under the fixed prefix "bin:" whatever the object's own name is, so two HoverBins
    // can't be told apart by their entries.
    bool OnHoverInteractee(IObject* interactee) override {
        Journal().push_back("bin:OnHoverInteractee " + interactee->GetSceneObject()->Name());
        return accepts;
    }
    void OnHoverInteracteeExit(IObject* interactee) override {
        Journal().push_back("bin:OnHoverInteracteeExit " + interactee->GetSceneObject()->Name());
    }
    int kind = ID::TRASH;
    bool accepts = true;
};
ENGINE_REGISTER(HoverBin)

// The touch input as a held object sees it: fingers put where the test says.
class FakePointerInput : public IPointerInput {
public:
    // Indexing the map inserts a default Vector2 for a finger no test has placed, so an unknown
    // pointer id gives a position rather than an error.
    Vector2 GetCurrentWorldPosition(int pointerId) override { return fingers[pointerId]; }
    void AutoScroll() override { ++autoScrolls; }
    std::map<int, Vector2> fingers;
    int autoScrolls = 0;
};

// Adds a room box, a fake pointer input and helpers to the common core scene. The room box matters
// to the overlap tests, because the scroller that covers it turns up at the end of their walks.
class IObjectTest : public coretest::CoreScene {
protected:
    // A room box, as every room has: the scroller the creation makes covers it.
    void BuildRoom() override { room->AddComponent<engine::BoxCollider2D>()->SetSize({40, 10}); }
    void SetUp() override {
        CoreScene::SetUp();
        // The event list is reached through static calls and so outlives a single test. It is
        // emptied here and again in TearDown, so that counts start from zero.
        engine::AnalyticsService::Clear();
        // The system is given the address of a fixture member. GoogleTest destroys the fixture
        // after TearDown, so the address stays valid for the whole test.
        system->SetPointerInput(&input);
    }
    void TearDown() override {
        engine::AnalyticsService::Clear();
        CoreScene::TearDown();
    }

    // The returned object is already registered. A test that needs the state before registration
    // calls MakeEntity directly instead.
    DragProbe* MakeDrag(const std::string& name, Vector3 position = {}, engine::Transform* parent = nullptr) {
        DragProbe* object = MakeEntity<DragProbe>(name, parent, position);
        object->SetISystem(system);
        return object;
    }
    template <typename T> T* MakeRegistered(const std::string& name, Vector3 position, int kind) {
        T* entity = MakeEntity<T>(name, nullptr, position);
        // Must come before SetISystem, so that Init copies this kind into id and not the default
        // one.
        entity->kind = kind;
        entity->SetISystem(system);
        return entity;
    }
    // Collects the whole walk in visiting order: the visitor returns true each time, which asks
    // for the next entity.
    std::vector<std::string> Interactors(IObject* object) {
        std::vector<std::string> names;
        object->GetCastedInteractors([&](IEntity* e) {
            names.push_back(e->GetSceneObject()->Name());
            return true;
        });
        return names;
    }

    FakePointerInput input;
};

TEST_F(IObjectTest, CreationMakesTouchAndInteracteeCollidersShapedLikeTheMainCollider) {
    engine::SceneObject* o = Make("crate", room->GetTransform(), {2, 3, 4});
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    // Size and offset are set before DragProbe is added, because adding it creates the two child
    // colliders from the shape the box has at that moment.
    box->SetSize({2, 1});
    box->SetOffset({0.5f, 0.25f});
    auto* crate = o->AddComponent<DragProbe>();

    auto* touch = dynamic_cast<engine::BoxCollider2D*>(crate->TouchCollider());
    auto* interactee = dynamic_cast<engine::BoxCollider2D*>(crate->InteracteeCollider());
    ASSERT_TRUE(touch && interactee);
    EXPECT_EQ(touch->GetSceneObject()->Name(), "TouchCollider");
    EXPECT_EQ(touch->GetTransform()->Parent(), o->GetTransform());
    EXPECT_EQ(touch->GetSceneObject()->Layer(), engine::LayerMask::NameToLayer("Layer_9"));
    EXPECT_EQ(interactee->GetSceneObject()->Name(), "InteracteeCollider");
    EXPECT_EQ(interactee->GetSceneObject()->Layer(), engine::LayerMask::NameToLayer("Layer_8"));
    for (engine::BoxCollider2D* c : {touch, interactee}) {
        EXPECT_EQ(c->size, Vector2(2, 1));
        EXPECT_EQ(c->offset, Vector2(0.5f, 0.25f));
        // The children sit at the parent's origin, so the same size and offset cover the same area
        // as the main box.
        EXPECT_EQ(c->GetTransform()->LocalPosition(), Vector3(0, 0, 0));
    }
    EXPECT_EQ(crate->StartPosition(), Vector3(2, 3, 4));
    // The object itself ends up on the same layer as its interactee child, while the touch child
    // has a layer of its own.
    EXPECT_EQ(o->Layer(), engine::LayerMask::NameToLayer("Layer_8"));
}

TEST_F(IObjectTest, ATouchChildWithItsOwnColliderIsUsedAsItIs) {
    engine::SceneObject* o = Make("ball", room->GetTransform());
    o->AddComponent<engine::BoxCollider2D>()->SetSize({3, 3});
    engine::SceneObject* child = Make("TouchCollider", o->GetTransform());
    auto* circle = child->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.75f);
    // Remembered to show that a touch child found in place keeps its layer, unlike a created one,
    // which is put on Layer_9.
    int layerBefore = child->Layer();
    auto* ball = o->AddComponent<DragProbe>();

    // Compares pointers: the existing circle itself is taken, although the main collider is a box.
    EXPECT_EQ(ball->TouchCollider(), circle);
    EXPECT_EQ(circle->radius, 0.75f);
    EXPECT_EQ(child->Layer(), layerBefore);
    // The interactee collider takes the touch collider's type and shape.
    auto* interactee = dynamic_cast<engine::CircleCollider2D*>(ball->InteracteeCollider());
    ASSERT_NE(interactee, nullptr);
    EXPECT_EQ(interactee->radius, 0.75f);
}

TEST_F(IObjectTest, RegistrationKeysTheObjectByItsTouchColliderAndQueriesTakeTriggers) {
    // Made without the system on purpose, so the filter can be seen before and after registration.
    DragProbe* cup = MakeEntity<DragProbe>("cup");
    EXPECT_FALSE(cup->Filter().useTriggers);
    cup->SetISystem(system);
    // Both maps are keyed by the instance id of the touch collider, not by that of the object, and
    // GetTouchableInstanceID has to return the same key.
    int touch = cup->TouchCollider()->GetInstanceID();
    EXPECT_EQ(cup->GetTouchableInstanceID(), touch);
    EXPECT_EQ(system->iObjects.at(touch).Get(), cup);
    EXPECT_EQ(system->touchColliders.at(touch).Get(), cup);
    EXPECT_TRUE(cup->Filter().useTriggers);

    KindEntity* zone = MakeRegistered<KindEntity>("zone", {0.2f, 0, 0}, ID::GROUND);
    // As a trigger, the zone can be found only because registration switched useTriggers on in the
    // cup's filter.
    zone->MainCollider()->SetTrigger(true);
    // The scroller covers the room and lies deepest (z 100), so every walk meets it last.
    EXPECT_THAT(Interactors(cup), ElementsAre("zone", "ScrollingObject"));

    // Handing over a null system unregisters the object, and both maps must lose their entry.
    cup->SetISystem(nullptr);
    EXPECT_TRUE(system->iObjects.empty());
    EXPECT_TRUE(system->touchColliders.empty());
}

TEST_F(IObjectTest, AHeldObjectRefusesASecondPointer) {
    DragProbe* cup = MakeDrag("cup", {1, 1, 0});
    // A pointer call answers with the object when it takes the pointer and with null when it
    // refuses. From here on pointer 3 holds the cup.
    EXPECT_EQ(cup->OnPointerDown({1, 1}, 3), cup);
    EXPECT_TRUE(cup->IsSelected());
    EXPECT_EQ(cup->OnPointerDown({1, 1}, 4), nullptr);
    EXPECT_EQ(cup->OnPointerDrag({2, 2}, 4), nullptr);
    EXPECT_EQ(cup->OnPointerUp({2, 2}, 4), nullptr);
    EXPECT_EQ(cup->DraggingPointerId(), 3);
    // One pick sound and no release: the refused calls of pointer 4 left no trace.
    EXPECT_THAT(Journal(), ElementsAre("cup:PlayPickSound"));

    EXPECT_EQ(cup->OnPointerUp({2, 2}, 3), cup);
    EXPECT_FALSE(cup->IsSelected());
    EXPECT_THAT(Journal(), ElementsAre("cup:PlayPickSound", "cup:OnReleased"));
}

TEST_F(IObjectTest, AStaticObjectTakesThePointerWithoutBeingLiftedSoundedOrReleased) {
    KindEntity* shelf = MakeRegistered<KindEntity>("shelf", {0, 0, 5}, ID::GROUNDSURFACE);
    DragProbe* lamp = MakeDrag("lamp", {1, 1, 5});
    lamp->SetParent(shelf);
    lamp->SetIsStatic(true);
    Vector3 before = lamp->Position();

    // The offset is object minus finger: 1 - 1.25 = -0.25 in x and 1 - 1 = 0 in y.
    EXPECT_EQ(lamp->OnPointerDown({1.25f, 1}, 1), lamp);
    EXPECT_TRUE(lamp->IsSelected());
    EXPECT_EQ(lamp->GetTransform()->Parent(), shelf->GetTransform());
    EXPECT_EQ(lamp->Parent(), shelf);

    // The finger is put far from the lamp, so that any following would show in the position.
    input.fingers[1] = {6, 6};
    // Twenty frames of 1/60 s make about 0.33 s, well past the 0.2 s after which a held movable
    // object starts to lift.
    for (int i = 0; i < 20; ++i) {
        Step();
        // Called directly as well, so the lamp's update runs whether or not the system's frame
        // includes static objects.
        lamp->IUpdate();
    }
    // The drag is still accepted by returning the lamp, but it neither moves it nor asks for auto
    // scroll.
    EXPECT_EQ(lamp->OnPointerDrag({6, 6}, 1), lamp);
    EXPECT_EQ(lamp->Position(), before);
    EXPECT_EQ(lamp->Offset(), Vector2(-0.25f, 0)); // no lift after 0.2 s
    EXPECT_EQ(input.autoScrolls, 0);

    EXPECT_EQ(lamp->OnPointerUp({6, 6}, 1), lamp);
    EXPECT_FALSE(lamp->IsSelected());
    EXPECT_THAT(Journal(), IsEmpty());
    EXPECT_TRUE(engine::AnalyticsService::Events().empty());
}

TEST_F(IObjectTest, APickDetachesTheObjectPutsItInFrontAndReportsIt) {
    auto* shelf = MakeRegistered<KindEntity>("shelf", {0, 0, 2}, ID::GROUNDSURFACE);
    // The holder is a child of the shelf, which gives the cup two levels to be detached from and a
    // longer path in the reported event.
    auto* probeParent = MakeEntity<coretest::Probe>("holder", shelf->GetTransform());
    probeParent->SetISystem(system);
    DragProbe* cup = MakeDrag("cup", {1, 2, 3}, probeParent->GetTransform());
    // The transform parent was set by MakeDrag; this sets the entity parent, a separate link that
    // the pick must clear as well.
    cup->SetParent(probeParent);
    cup->StartSomeMove();
    // Drops what the set-up itself journaled, so that only the calls of the pick remain.
    Journal().clear();

    cup->OnPointerDown({1.5f, 2}, 7);
    EXPECT_EQ(cup->GetTransform()->Parent(), room->GetTransform());
    EXPECT_EQ(cup->Parent(), nullptr);
    Vector3 p = cup->Position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    // Only the depth is replaced on a pick; x and y keep the world position although the transform
    // parent changes.
    EXPECT_EQ(p.z, InteractiveSystem::DRAG_Z_ORDER);
    EXPECT_FALSE(cup->Moving());
    // The holder is told of the removal before the pick sound plays.
    EXPECT_THAT(Journal(), ElementsAre("holder:OnChildRemoved cup", "cup:PlayPickSound"));

    const auto& events = engine::AnalyticsService::Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Object_Selected");
    using Parameter = engine::AnalyticsService::Parameter;
    // The path still names shelf and holder although the cup now hangs under the room: the event
    // reports the place it was picked from.
    EXPECT_THAT(events[0].parameters, ElementsAre(Parameter{"Name", std::string("cup")},
                                                  Parameter{"Hierarchy", std::string("Room.shelf.holder.cup")}));
}

TEST_F(IObjectTest, TheLiftStartsAfterAFifthOfASecondAndRisesOneAndAHalfOverElevenFrames) {
    DragProbe* cup = MakeDrag("cup", {0, 0, 0});
    // The finger is half a unit below the object, so the offset starts at 0 - (-0.5) = 0.5 and the
    // lift must end at 2.0.
    cup->OnPointerDown({0, -0.5f}, 1);
    const float a = cup->Offset().y;
    ASSERT_FLOAT_EQ(a, 0.5f);

    std::vector<std::pair<double, float>> changes; // time of each frame that moved the offset
    float last = a;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        float y = cup->Offset().y;
        // Exact comparison is intended: a frame that writes the same value again, such as the one
        // at progress 0, is not counted as a change.
        if (y != last) changes.emplace_back(engine::Time::TimeSinceStart(), y);
        last = y;
    }
    // Progress 0 leaves the offset as it was; 0.1 .. 1 follow on ten consecutive frames.
    ASSERT_EQ(changes.size(), 10u);
    // The wait takes 0.2 s and the frame at progress 0 one more, so the first visible change can't
    // come before about 0.217 s.
    EXPECT_GE(changes.front().first, 0.2 + 1.0 / 60 - 1e-6);
    for (size_t k = 0; k < changes.size(); ++k) {
        // Index 0 is progress 0.1 and index 9 is progress 1, which gives a + 1.5.
        EXPECT_FLOAT_EQ(changes[k].second, engine::Easing::EaseOutCirc(a, a + 1.5f, (k + 1) / 10.0f)) << k;
        if (k > 0) {
            // One frame between neighbouring changes, so the lift runs without pauses.
            EXPECT_NEAR(changes[k].first - changes[k - 1].first, 1.0 / 60, 1e-6);
        }
    }
    EXPECT_FLOAT_EQ(last, a + 1.5f);
}

TEST_F(IObjectTest, ReleasingBeforeTheLiftKeepsTheOffset) {
    DragProbe* cup = MakeDrag("cup", {0, 0, 0});
    cup->OnPointerDown({0.25f, -0.5f}, 1);
    // Half of the 0.2 s wait, so the release comes while the lift is still pending.
    StepSeconds(0.1f);
    cup->OnPointerUp({0, 0}, 1);
    // Runs well past the moment the lift would have started, which shows that the release called
    // it off.
    StepSeconds(1);
    EXPECT_EQ(cup->Offset(), Vector2(-0.25f, 0.5f));
}

TEST_F(IObjectTest, TheFollowClosesAShareOfTheGapToTheReferenceOneUpdateBack) {
    DragProbe* cup = MakeDrag("cup", {1, 1, 0});
    cup->speedMultiplier = {10, 0}; // y locked
    cup->OnPointerDown({0.5f, 0.5f}, 2);
    input.fingers[2] = {3.5f, 4.5f}; // target (4, 5)

    // dt 1/60, gain 10: x += (4 - reference) / 6, the reference being x before the previous step.
    const float expected[] = {1.5f, 2.0f, 2.0f + 2.5f / 6, 2.0f + 2.5f / 6 + 2.0f / 6};
    // Traced from x = 1: the first two steps both use reference 1 and add 3/6, giving 1.5 and 2.0.
    // The third uses 1.5 and adds 2.5/6, the fourth uses 2.0 and adds 2/6, ending at 2.75.
    for (float x : expected) {
        Step(); // the system's frame update runs the follow
        EXPECT_NEAR(cup->Position().x, x, 1e-5);
        EXPECT_FLOAT_EQ(cup->Position().y, 1);
        EXPECT_EQ(cup->Position().z, InteractiveSystem::DRAG_Z_ORDER);
    }

    // Released: the update leaves it where it is.
    cup->OnPointerUp({}, 2);
    Vector3 at = cup->Position();
    Step();
    EXPECT_EQ(cup->Position(), at);
}

TEST_F(IObjectTest, DragsAskForAutoScrollAndAutoScrolledEasesTowardsTheFinger) {
    DragProbe* cup = MakeDrag("cup", {0, 0, 0});
    cup->OnPointerDown({0, -1}, 1); // offset (0, 1)
    EXPECT_EQ(cup->OnPointerDrag({10, 9}, 1), cup);
    EXPECT_EQ(input.autoScrolls, 1);

    // No finger was put into the fake input, so the target comes from the last drag: (10, 9) plus
    // the offset (0, 1). Three tenths of the way from the origin is (3, 3).
    cup->AutoScrolled(); // 30 % towards (10, 10)
    EXPECT_NEAR(cup->Position().x, 3, 1e-5);
    EXPECT_NEAR(cup->Position().y, 3, 1e-5);
    EXPECT_EQ(cup->Position().z, InteractiveSystem::DRAG_Z_ORDER);
}

struct SortCase {
    const char* name;
    std::vector<Vector3> positions; // in reported order
    std::vector<int> expected;      // indices into positions after sorting
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class SortCollidersTest : public IObjectTest, public testing::WithParamInterface<SortCase> {};

TEST_P(SortCollidersTest, RunsOfNearEqualDepthAreOrderedByDistance) {
    DragProbe* cup = MakeDrag("cup", {0, 0, 0});
    const SortCase& c = GetParam();
    // Value-initialised, so slots past the case's positions are null. A case may hold at most
    // COLLIDER_BUFFER positions, as the loop below doesn't check.
    std::array<engine::Collider2D*, IObject::COLLIDER_BUFFER> results{};
    std::vector<engine::Collider2D*> made;
    for (size_t i = 0; i < c.positions.size(); ++i) {
        engine::SceneObject* o = Make("hit" + std::to_string(i), nullptr, c.positions[i]);
        made.push_back(o->AddComponent<engine::BoxCollider2D>());
        results[i] = made.back();
    }
    // The count limits the sort to the filled slots, so the null ones behind them are left out.
    cup->SortColliders(static_cast<int>(made.size()), results);
    std::vector<engine::Collider2D*> expected;
    // The list in made keeps the reported order while results is rearranged, so the indices of the
    // case still point at the right colliders.
    for (int i : c.expected) expected.push_back(made[i]);
    EXPECT_EQ(std::vector<engine::Collider2D*>(results.begin(), results.begin() + made.size()), expected);
}

// The cup stands at the origin, so distances are x² + y² + z². In OneLongRun each depth is below
// the previous one plus 0.07, and the distances 9.25, 1.01, 4.0144 and 1.25 give the order 1, 3,
// 2, 0. The case names become part of the test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortCollidersTest,
    testing::Values(
        // 0.05 < 0.00 + 0.07 and 0.19 < 0.20 + 0.07: two runs; the near third never jumps into the first.
        SortCase{"TwoRuns", {{5, 0, 0}, {3, 0, 0.05f}, {0.5f, 0, 0.20f}, {0.2f, 0, 0.19f}}, {1, 0, 3, 2}},
        // Each step at least 0.07 deeper: no run, the order stays.
        SortCase{"NoRun", {{3, 0, 0}, {2, 0, 0.1f}, {1, 0, 0.2f}}, {0, 1, 2}},
        // A falling depth continues a run.
        SortCase{"OneLongRun", {{3, 0, 0.5f}, {1, 0, 0.1f}, {2, 0, 0.12f}, {0.5f, 0, -1}}, {1, 3, 2, 0}},
        SortCase{"Single", {{3, 0, 0}}, {0}},
        // Nearest-first order as the query now gives it: each step under 0.07 chains one run, although
        // its ends are 0.15 apart.
        SortCase{"ChainedSteps", {{4, 0, 0}, {3, 0, 0.05f}, {2, 0, 0.10f}, {1, 0, 0.15f}}, {3, 2, 1, 0}},
        // A step of exactly 0.07 is not "less than the previous z + 0.07".
        SortCase{"StepOfExactly007", {{3, 0, 0}, {1, 0, 0.07f}}, {0, 1}},
        // The run may start anywhere; the entry before it stays.
        SortCase{"RunAtTheEnd", {{1, 0, 0}, {3, 0, 0.2f}, {2, 0, 0.21f}}, {0, 2, 1}},
        // Squared 3D distance: the same x, the first 0.06 deeper, so the second is strictly nearer.
        SortCase{"DepthCountsInTheDistance", {{1, 0, 0.06f}, {1, 0, 0}}, {1, 0}},
        // The exchange sort: slot 0 swaps with the nearer slot 2, which puts the first of the two at distance
        // 4 behind the second (a stable sort would give 2, 0, 1).
        SortCase{"EqualDistancesTradePlaces", {{2, 0, 0}, {-2, 0, 0}, {1, 0, 0}}, {2, 1, 0}},
        // Equal distances already in place stay.
        SortCase{"EqualDistancesInPlace", {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}}, {0, 1, 2}}),
    [](const testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

TEST_F(IObjectTest, OverlapWalkSkipsItselfItsDescendantsAndUnregisteredColliders) {
    DragProbe* cup = MakeDrag("cup", {0, 0, 0});
    // Created before the nearer one, so the expected order can't come from the order of creation.
    MakeRegistered<KindEntity>("far", {0.6f, 0, 0}, ID::GROUND);
    MakeRegistered<KindEntity>("near", {0.3f, 0, 0}, ID::GROUND);
    // At 0.1 this is the nearest entity, and it is registered; it is left out only for being a
    // child of the cup.
    auto* spoon = MakeEntity<KindEntity>("spoon", cup->GetTransform(), {0.1f, 0, 0});
    spoon->SetISystem(system);
    Make("rock", nullptr, {0.2f, 0, 0})->AddComponent<engine::BoxCollider2D>();
    MakeDrag("fork", {0.4f, 0, 0}); // its touch and interactee colliders are not entities

    // All but the scroller lie at depth 0 and form one run, ordered by their distances 0.3, 0.4
    // and 0.6.
    EXPECT_THAT(Interactors(cup), ElementsAre("near", "fork", "far", "ScrollingObject"));

    // The walk is lazy: it stops where the visitor says.
    std::vector<std::string> visited;
    cup->GetCastedInteractors([&](IEntity* e) {
        visited.push_back(e->GetSceneObject()->Name());
        return false;
    });
    EXPECT_THAT(visited, ElementsAre("near"));
}

// A held cup among three overlapping entities, set up so that each meets a different answer: the
// stranger fails the filter, the refuser passes it but is declined by the cup, and the taker
// passes both.
class HoverTest : public IObjectTest {
protected:
    void SetUp() override {
        IObjectTest::SetUp();
        cup = MakeDrag("cup", {0, 0, 0});
        // The filter goes by id, whereas the accepts set below goes by name, so the two conditions
        // can be varied separately.
        cup->onReleaseFilter.AddInteractors({ID::GROUND, ID::WALL});
        cup->accepts = {"taker", "stranger"};
        cup->OnPointerDown({0, 0}, 1); // before the others exist, so the pick's own move finds nothing
        MakeRegistered<KindEntity>("stranger", {0.1f, 0, 0}, ID::CHAIR); // not in the filter
        MakeRegistered<KindEntity>("refuser", {0.2f, 0, 0}, ID::GROUND);
        taker = MakeRegistered<KindEntity>("taker", {0.4f, 0, 0}, ID::WALL);
        Journal().clear();
    }
    // Moves through SetPosition, since that call is what runs the hover checks on a held object; z
    // is passed on unchanged.
    void MoveBy(Vector2 d) {
        Vector3 p = cup->Position();
        cup->SetPosition({p.x + d.x, p.y + d.y, p.z});
    }

    DragProbe* cup = nullptr;
    KindEntity* taker = nullptr;
};

TEST_F(HoverTest, TheTargetIsTheFirstFilterMatchThatAccepts) {
    MoveBy({0.01f, 0});
    // The stranger is nearest, at 0.1, yet is not even asked: the filter comes before
    // OnHoverEnter.
    EXPECT_THAT(Journal(), ElementsAre("cup:OnHoverEnter refuser", "cup:OnHoverEnter taker"));
    EXPECT_EQ(cup->HoverInteractor(), taker);

    Journal().clear();
    MoveBy({0.01f, 0});
    // While a target is held, a move asks just that target again and starts no new search.
    EXPECT_THAT(Journal(), ElementsAre("cup:OnHover taker"));
}

TEST_F(HoverTest, TheTargetIsLeftWhenTheBoxesSeparate) {
    MoveBy({0.01f, 0});
    Journal().clear();
    // The checks see the position before each write: the first move away still overlaps.
    MoveBy({-5, 0});
    EXPECT_THAT(Journal(), ElementsAre("cup:OnHover taker"));
    Journal().clear();
    // The cup now stands at -4.99, so the check made before this small write finds the boxes apart
    // and ends the hover.
    MoveBy({-0.01f, 0});
    EXPECT_THAT(Journal(), ElementsAre("cup:OnHoverExit taker"));
    EXPECT_EQ(cup->HoverInteractor(), nullptr);
}

TEST_F(HoverTest, ATargetThatRefusesIsLeftAndTheSearchRunsAgainAtOnce) {
    MoveBy({0.01f, 0});
    Journal().clear();
    cup->keepsHover = false;
    MoveBy({0.01f, 0});
    // A refusal isn't remembered: the new search in the same move asks the taker again, and it
    // becomes the target once more.
    EXPECT_THAT(Journal(), ElementsAre("cup:OnHover taker", "cup:OnHoverExit taker", "cup:OnHoverEnter refuser",
                                       "cup:OnHoverEnter taker"));
    EXPECT_EQ(cup->HoverInteractor(), taker);
}

TEST_F(HoverTest, ADestroyedTargetCountsAsNone) {
    MoveBy({0.01f, 0});
    engine::World::DestroyImmediate(taker->GetSceneObject());
    Journal().clear();
    MoveBy({0.01f, 0});
    // No exit is called for the destroyed taker; the move goes straight to a new search, which
    // finds only the refuser.
    EXPECT_THAT(Journal(), ElementsAre("cup:OnHoverEnter refuser"));
    EXPECT_EQ(cup->HoverInteractor(), nullptr);
}

TEST_F(HoverTest, NoHoverChecksWhileNotHeld) {
    // The others already overlap the cup, so being released is the one thing that keeps the move
    // below from finding a target.
    cup->OnPointerUp({}, 1);
    Journal().clear();
    MoveBy({0.01f, 0});
    EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(IObjectTest, HoverDefaultsReactOnlyToTheTrashBin) {
    DragProbe* chair = MakeDrag("chair");
    auto* bin = MakeRegistered<HoverBin>("bin", {5, 0, 0}, ID::TRASH);
    // Has the hover interface but not the trash id, while plainTrash has the id but not the
    // interface. The defaults need both before they call the bin.
    auto* fakeBin = MakeRegistered<HoverBin>("notABin", {5, 0, 0}, ID::WALL);
    auto* plainTrash = MakeRegistered<KindEntity>("plainTrash", {5, 0, 0}, ID::TRASH);

    IObject* base = chair; // the base class's answers, not the probe's
    // The qualified name bypasses virtual dispatch; a plain call through base would still reach
    // the probe's override.
    EXPECT_TRUE(base->IObject::OnHoverEnter(bin));
    bin->accepts = false;
    EXPECT_FALSE(base->IObject::OnHoverEnter(bin));
    EXPECT_FALSE(base->IObject::OnHoverEnter(fakeBin));
    EXPECT_FALSE(base->IObject::OnHoverEnter(plainTrash));
    EXPECT_TRUE(base->IObject::OnHover(plainTrash));
    base->IObject::OnHoverExit(fakeBin);
    base->IObject::OnHoverExit(plainTrash);
    base->IObject::OnHoverExit(bin);
    // Two enters, one of them refused, and one exit: the two half-matching entities caused no
    // entry.
    EXPECT_THAT(Journal(), ElementsAre("bin:OnHoverInteractee chair", "bin:OnHoverInteractee chair",
                                       "bin:OnHoverInteracteeExit chair"));
}

TEST_F(IObjectTest, UnderwaterMovesLeaveBubblesAfterRandomStretches) {
    auto* bubbles = Make("Bubbles")->AddComponent<engine::ParticleSystem>();
    // In world space the particles keep the place where they were emitted, so their positions can
    // be compared with the object's.
    bubbles->main.simulationSpace = engine::ParticleSimulationSpace::World;
    bubbles->main.startLifetime = 100; // every bubble stays to be counted
    system->bubbleSpawner = bubbles;
    system->SetIsUnderwaterScene(true);
    DragProbe* fish = MakeDrag("fish", {1, 2, 0});

    fish->SetPosition({1.5f, 2, 0}); // squared step 0.25 takes the count below 0 at once
    ASSERT_EQ(bubbles->ParticleCount(), 1);
    EXPECT_EQ(bubbles->Particles()[0].position, Vector3(1, 2, 0)); // where the object stood before the move

    // Each later bubble comes after 0.5 to 1.5 of squared travel: 3 to 7 steps of 0.25.
    int steps = 0;
    std::vector<int> gaps;
    // With gaps of at most 7 steps, 200 steps give at least 28 bubbles, so the check for more than
    // 20 doesn't depend on luck.
    for (int i = 0; i < 200; ++i) {
        int before = bubbles->ParticleCount();
        Vector3 p = fish->Position();
        fish->SetPosition({p.x + 0.5f, p.y, p.z});
        ++steps;
        if (bubbles->ParticleCount() > before) {
            gaps.push_back(steps);
            steps = 0;
        }
    }
    ASSERT_GT(gaps.size(), 20u);
    // A bubble needs the count below 0, not at 0: a stretch of 0.5 is exactly 0 after two steps of
    // 0.25 and drops below on the third, and one of 1.5 does so on the seventh.
    for (int g : gaps) {
        EXPECT_GE(g, 3);
        EXPECT_LE(g, 7);
    }

    // Static objects and other scenes make none.
    int made = bubbles->ParticleCount();
    fish->SetIsStatic(true);
    fish->SetPosition({0, 0, 0});
    // Switched off before the fish is made movable again, so each of the two moves has a single
    // reason for leaving no bubble: first being static, then the scene.
    system->SetIsUnderwaterScene(false);
    fish->SetIsStatic(false);
    fish->SetPosition({9, 9, 0});
    EXPECT_EQ(bubbles->ParticleCount(), made);
}

TEST_F(IObjectTest, LocalScaleLerpedEasesOverAFifthOfASecondAndJumpsWhenInactive) {
    DragProbe* cup = MakeDrag("cup");
    Step(); // a frame time to step by
    cup->SetLocalScaleLerped({2, 2, 2});
    // The first step applies at once: alpha = 5 * dt.
    EXPECT_NEAR(cup->LocalScale().x, 1 + 5.0f / 60, 1e-5);
    StepSeconds(0.25f);
    EXPECT_EQ(cup->LocalScale(), Vector3(2, 2, 2));

    // Writing the scale directly ends a running change.
    cup->SetLocalScaleLerped({4, 4, 4});
    // One frame into the change, so the direct write below meets it while it is still running.
    Step();
    cup->SetLocalScale({1, 1, 1});
    // Longer than the whole 0.2 s change, so a change that was still alive would have overwritten
    // the scale by now.
    StepSeconds(0.3f);
    EXPECT_EQ(cup->LocalScale(), Vector3(1, 1, 1));

    cup->GetSceneObject()->SetActive(false);
    // Has to exist before the call, so that a message logged during it would be caught.
    engine::LogCapture captured;
    cup->SetLocalScaleLerped({3, 3, 3});
    // The full scale is there without a step: an inactive object takes the target at once, and
    // quietly.
    EXPECT_EQ(cup->LocalScale(), Vector3(3, 3, 3));
    EXPECT_TRUE(captured.Lines().empty());
}

} // namespace
