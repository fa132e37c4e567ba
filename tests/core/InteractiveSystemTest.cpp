/*
 * Drives the room system through a scene whose probes write each call they get to a shared
 * journal, so the tests compare both results and the order of calls. Entities and movable objects
 * join through SetISystem or a direct registration and land in ordered tables keyed by collider
 * id; FetchAll and StartIObjects then walk them. The walks are also run while a probe's callback
 * adds, removes or destroys others. The remaining tests set handler, camera or transform state by
 * hand and check the answers worked out from it.
 */
#include "CoreTestScene.h"

#include "engine/base/Log.h"

#include <gmock/gmock.h>

using engine::Vector3;
using testing::ElementsAre;

namespace {

using coretest::Journal;
using coretest::Names;
using coretest::Probe;
using coretest::ProbeObject;

// Run expects StartRoutine to return false, so a routine that is still waiting after its start
// fails the test. The journal checks that follow can therefore rely on the whole walk being over.
class InteractiveSystemTest : public coretest::CoreScene {
protected:
    // Runs a routine that finishes at once, as the scene routines do.
    void Run(engine::Routine routine) { EXPECT_FALSE(system->StartRoutine(std::move(routine))); }

    // Lists the keys in the map's own iteration order, so ElementsAre checks the order as well as
    // the content.
    template <typename Map> std::vector<int> Keys(const Map& map) {
        std::vector<int> keys;
        for (const auto& [key, value] : map) keys.push_back(key);
        return keys;
    }
};

// The entities join as cup, floor, wall but are expected as wall, floor, cup: the order comes from
// ids that grow with creation, not from the time of joining.
TEST_F(InteractiveSystemTest, RegistriesAreKeyedByColliderIdsInCreationOrder) {
    Probe* wall = MakeEntity<Probe>("wall");
    Probe* floor = MakeEntity<Probe>("floor");
    ProbeObject* cup = MakeObject("cup");
    cup->SetISystem(system);
    floor->SetISystem(system);
    wall->SetISystem(system);

    // The scroller and the trash, made by the creation, come first.
    EXPECT_THAT(Keys(system->iEntities), ElementsAre(system->scrollingListner->GetInstanceID(),
                                                     system->Trash->GetInstanceID(), wall->GetInstanceID(),
                                                     floor->GetInstanceID(), cup->GetInstanceID()));
    EXPECT_EQ(system->GetIEntityByInstanceId(floor->MainCollider()->GetInstanceID()), floor);
    // The entity table knows the main collider's id. Neither the touch collider's id nor that of
    // the scene object finds anything, and an unknown id answers null.
    EXPECT_EQ(system->GetIEntityByInstanceId(cup->TouchCollider()->GetInstanceID()), nullptr);
    EXPECT_EQ(system->GetIEntityByInstanceId(floor->GetSceneObject()->GetInstanceID()), nullptr);

    // A movable object is also keyed by its touch collider in the object and hit-test tables.
    int touch = cup->TouchCollider()->GetInstanceID();
    EXPECT_THAT(Keys(system->iObjects), ElementsAre(touch));
    EXPECT_EQ(system->touchColliders.at(touch).Get(), cup);

    // Leaving must clear the object from all three tables; an entry left in the hit-test table
    // would still lead a touch to an object that has left.
    cup->SetISystem(nullptr);
    EXPECT_TRUE(system->iObjects.empty());
    EXPECT_TRUE(system->touchColliders.empty());
    EXPECT_THAT(Names(system->iEntities), ElementsAre("ScrollingObject", "Trash", "wall", "floor"));
}

TEST_F(InteractiveSystemTest, RepeatedRegistrationsKeepTheFirst) {
    Probe* cup = MakeEntity<Probe>("cup");
    system->RegisterIEntity(cup);
    system->RegisterIEntity(cup);
    // The second call for the same entity runs neither Init nor OnRegistered again.
    EXPECT_THAT(Journal(), ElementsAre("cup:Init", "cup:OnRegistered"));

    // A second entity on the same object shares the main collider, so its key is taken.
    auto* twin = cup->GetSceneObject()->AddComponent<Probe>();
    system->RegisterIEntity(twin);
    EXPECT_EQ(system->GetIEntityByInstanceId(cup->GetInstanceID()), cup);
    // The twin has the same key as the cup, so removal must compare the entity as well as the key,
    // or it would throw out the cup.
    system->UnRegisterIEntity(twin); // not registered: nothing
    EXPECT_EQ(system->GetIEntityByInstanceId(cup->GetInstanceID()), cup);
    // Still the cup's two lines: neither the twin's refused registration nor its removal reached a
    // callback.
    EXPECT_EQ(Journal().size(), 2u);

    // The first registration of a touch collider wins.
    ProbeObject* a = MakeObject("a");
    ProbeObject* b = MakeObject("b");
    // Both calls use a's touch collider, so the second one, naming b, meets a taken key and
    // changes nothing.
    system->RegisterTouchCollider(a->TouchCollider(), a);
    system->RegisterTouchCollider(a->TouchCollider(), b);
    EXPECT_EQ(system->touchColliders.at(a->TouchCollider()->GetInstanceID()).Get(), a);
}

TEST_F(InteractiveSystemTest, InitIEntityAnswersWhetherInitAndPreparationWentThrough) {
    system->SetISystemHandler(&system->gameplay);
    Probe* ok = MakeEntity<Probe>("ok");
    Probe* bad = MakeEntity<Probe>("bad");
    // Makes one call of this probe throw. InitIEntity turns that into false, so one broken entity
    // does not stop its caller.
    bad->throwsLeft = 1;
    engine::LogCapture log;
    EXPECT_TRUE(system->InitIEntity(ok, IEntity::EMPTY));
    EXPECT_FALSE(system->InitIEntity(bad, IEntity::EMPTY));
    EXPECT_TRUE(system->InitIEntity(ok, IEntity::EMPTY)); // Init once; the preparation each time
    // The bad probe stops at Init and gets no preparation. The ok probe shows Init once but
    // InitInPlayMode twice, since it was passed in two times.
    EXPECT_THAT(Journal(), ElementsAre("ok:Init", "ok:InitInPlayMode", "bad:Init", "ok:InitInPlayMode"));
    // None of this registers anything.
    EXPECT_THAT(Names(system->iEntities), ElementsAre("ScrollingObject", "Trash"));
}

TEST_F(InteractiveSystemTest, FetchAllJoinsEveryActiveEntityBelowInChildOrder) {
    engine::SceneObject* shelf = Make("shelf", room->GetTransform());
    MakeEntity<Probe>("cup", shelf->GetTransform());
    MakeEntity<Probe>("lamp");
    Probe* off = MakeEntity<Probe>("off");
    engine::SceneObject* hidden = Make("hidden", room->GetTransform());
    MakeEntity<Probe>("ghost", hidden->GetTransform());
    hidden->SetActive(false);
    off->SetEnabled(false); // a disabled component on an active object still joins
    // Moves the shelf behind its siblings, so the cup, created first, is now reached last.
    shelf->GetTransform()->SetAsLastSibling();

    Run(system->FetchAll());
    EXPECT_THAT(Journal(), ElementsAre("lamp:Init", "lamp:OnRegistered", "off:Init", "off:OnRegistered", "cup:Init",
                                       "cup:OnRegistered"));
    // The walk goes in child order, yet the table stays in key order, so the cup is back in front.
    // The ghost under the inactive shelf unit is missing from both lists.
    EXPECT_THAT(Names(system->iEntities), ElementsAre("ScrollingObject", "Trash", "cup", "lamp", "off"));
}

TEST_F(InteractiveSystemTest, FetchAllSurvivesEntitiesComingAndGoingDuringTheWalk) {
    Probe* first = MakeEntity<Probe>("first");
    Probe* doomed = MakeEntity<Probe>("doomed");
    Probe* leaving = MakeEntity<Probe>("leaving");
    Probe* last = MakeEntity<Probe>("last");
    // Runs inside the walk, at the first entity's Init, and changes entities the walk has yet to
    // reach.
    first->onInit = [&] {
        engine::World::DestroyImmediate(doomed->GetSceneObject());
        MakeEntity<Probe>("newcomer")->SetISystem(system);
        leaving->GetSceneObject()->SetActive(false);
    };
    Run(system->FetchAll());
    // The newcomer joins in the middle of first's own Init, so its lines lie between first's two,
    // and it is not joined again. The destroyed entity is passed over, while the one deactivated
    // during the walk still joins.
    EXPECT_THAT(Journal(), ElementsAre("first:Init", "newcomer:Init", "newcomer:OnRegistered", "first:OnRegistered",
                                       "leaving:Init", "leaving:OnRegistered", "last:Init", "last:OnRegistered"));
    EXPECT_EQ(system->GetIEntityByInstanceId(last->GetInstanceID()), last);
}

TEST_F(InteractiveSystemTest, StartIObjectsReleasesTheFarthestFirstTiesInKeyOrder) {
    ProbeObject* near = MakeObject("near", {0, 0, -2});
    ProbeObject* mid = MakeObject("mid", {0, 0, 1});
    ProbeObject* farA = MakeObject("farA", {0, 0, 5});
    ProbeObject* farB = MakeObject("farB", {0, 0, 5});
    // A shuffled joining order, so that the expected order can come only from depth and keys.
    for (ProbeObject* o : {farB, near, farA, mid}) o->SetISystem(system);
    Journal().clear();

    Run(system->StartIObjects());
    EXPECT_THAT(Journal(), ElementsAre("farA:OnReleased", "farB:OnReleased", "mid:OnReleased", "near:OnReleased"));
    // The farther object compares as less, so an ascending sort puts it first. Equal depth gives
    // 0, which leaves farA and farB (both z = 5) in key order.
    EXPECT_EQ(farA->CompareTo(near), -1);
    EXPECT_EQ(near->CompareTo(farA), 1);
    EXPECT_EQ(farA->CompareTo(farB), 0);
}

TEST_F(InteractiveSystemTest, StartIObjectsSurvivesObjectsComingAndGoingDuringTheWalk) {
    ProbeObject* first = MakeObject("first", {0, 0, 9});
    ProbeObject* removed = MakeObject("removed", {0, 0, 8});
    ProbeObject* destroyed = MakeObject("destroyed", {0, 0, 7});
    ProbeObject* last = MakeObject("last", {0, 0, 6});
    for (ProbeObject* o : {first, removed, destroyed, last}) o->SetISystem(system);
    // Called while the walk is at its first object; the three changes hit two objects still due
    // and add one that would sort in front of all.
    first->onReleased = [&] {
        removed->SetISystem(nullptr);
        engine::World::DestroyImmediate(destroyed->GetSceneObject());
        MakeObject("joined", {0, 0, 20})->SetISystem(system);
    };
    Journal().clear();

    Run(system->StartIObjects());
    // Neither the removed nor the destroyed object is released after it has left. The joined one
    // gets no release in this walk, although its z of 20 is the greatest.
    EXPECT_THAT(Journal(), ElementsAre("first:OnReleased", "removed:OnUnRegistered", "destroyed:OnUnRegistered",
                                       "joined:Init", "joined:OnRegistered", "last:OnReleased"));
    // What remains is first, last and joined.
    EXPECT_EQ(system->iObjects.size(), 3u);
}

TEST_F(InteractiveSystemTest, ModeQueriesFollowTheCurrentHandler) {
    // A handler of the play-mode class that is not the system's own. It counts as neither mode, so
    // the queries go by which handler object is set, not by its type.
    GameSystemHandler foreign;
    struct Case {
        ISystemHandler* handler;
        bool play, create;
    };
    for (Case c : {Case{nullptr, false, false}, Case{&system->gameplay, true, false},
                   Case{&system->creator, false, true}, Case{&foreign, false, false}}) {
        system->SetISystemHandler(c.handler);
        EXPECT_EQ(system->IsPlayMode(), c.play);
        EXPECT_EQ(system->IsCreateMode(), c.create);
    }
}

TEST_F(InteractiveSystemTest, IsInsideCameraIsStrictInXAndIgnoresY) {
    // A width of 8 around x = 10 spans 6 to 14. Both edges count as outside, while 6.001 and
    // 13.999 are inside; y may be 1000 and still pass.
    system->cameraPosition = {10, 3, -50};
    system->cameraSize = {8, 6};
    struct Case {
        float x, y;
        bool inside;
    };
    for (Case c : {Case{6, 3, false}, Case{14, 3, false}, Case{6.001f, 3, true}, Case{13.999f, 3, true},
                   Case{10, 1000, true}, Case{10, -1000, true}, Case{5, 3, false}, Case{15, 3, false}})
        EXPECT_EQ(system->IsInsideCamera({c.x, c.y, 0}), c.inside) << c.x << ", " << c.y;
    EXPECT_EQ(system->CameraPosition(), engine::Vector2(10, 3));
}

TEST_F(InteractiveSystemTest, UpdateCameraFollowsTheScrollerAtCameraDepth) {
    IOScrollingObject* scroller = system->scrollingListner.Get();
    ASSERT_NE(scroller, nullptr);
    // The z of 0 here and the 3 passed below both give way to the camera depth of -50.
    scroller->camPosition = {4.5f, -1, 0};
    EXPECT_EQ(system->UpdateCamera({1, 2, 3}), Vector3(4.5f, -1, -50));
    // Without a scroller, the given x and y.
    engine::World::DestroyImmediate(scroller->GetSceneObject());
    // The scroller reference must read as empty once its object is destroyed, so the update falls
    // back on the argument instead of using a dead object.
    EXPECT_EQ(system->UpdateCamera({1, 2, 3}), Vector3(1, 2, -50));
}

TEST_F(InteractiveSystemTest, ChildTransformsComeParentFirstDepthFirstInactiveIncluded) {
    engine::Transform* shelf = Make("shelf")->GetTransform();
    engine::Transform* a = Make("a", shelf)->GetTransform();
    engine::Transform* a1 = Make("a1", a)->GetTransform();
    engine::Transform* b = Make("b", shelf)->GetTransform();
    engine::Transform* b1 = Make("b1", b)->GetTransform();
    engine::Transform* b2 = Make("b2", b)->GetTransform();
    b->GetSceneObject()->SetActive(false);
    // Puts b2 ahead of b1, so the result shows sibling order and not creation order. The inactive
    // b and its children are listed all the same.
    b2->SetAsFirstSibling();
    EXPECT_THAT(InteractiveSystem::GetChildTransforms(shelf), ElementsAre(shelf, a, a1, b, b2, b1));
    // The starting transform is part of its own result, so a leaf gives a list of one, not an
    // empty one.
    EXPECT_THAT(InteractiveSystem::GetChildTransforms(a1), ElementsAre(a1));
}

} // namespace
