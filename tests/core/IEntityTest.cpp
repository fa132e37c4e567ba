#include "CoreTestScene.h"

#include "core/interaction/Layer.h"

#include "engine/base/Layers.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

#include <gmock/gmock.h>

using engine::Vector3;
using testing::ElementsAre;

namespace {

using coretest::Journal;
using coretest::Names;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}
using coretest::Probe;
using coretest::ProbeWrapper;

class IEntityTest : public coretest::CoreScene {};

// What a system's creation registers by itself.
const std::vector<std::string> kCompanions = {"ScrollingObject", "Trash"};

TEST_F(IEntityTest, SetISystemLeavesTheOldSystemBeforeJoiningTheNew) {
    auto* other = Make("OtherRoom")->AddComponent<InteractiveSystem>();
    Probe* cup = MakeEntity<Probe>("cup");

    cup->SetISystem(system);
    EXPECT_THAT(Journal(), ElementsAre("cup:Init", "cup:OnRegistered"));
    Journal().clear();
    cup->SetISystem(system); // already there: nothing
    EXPECT_TRUE(Journal().empty());

    // The new system has never initialised it, so its Init runs there once.
    cup->SetISystem(other);
    EXPECT_THAT(Journal(), ElementsAre("cup:OnUnRegistered", "cup:Init", "cup:OnRegistered"));
    EXPECT_EQ(system->GetIEntityByInstanceId(cup->GetInstanceID()), nullptr);
    EXPECT_EQ(other->GetIEntityByInstanceId(cup->GetInstanceID()), cup);
    EXPECT_EQ(cup->GetISystem(), other);

    Journal().clear();
    cup->SetISystem(nullptr);
    EXPECT_THAT(Journal(), ElementsAre("cup:OnUnRegistered"));
    EXPECT_EQ(cup->GetISystem(), nullptr);
    EXPECT_EQ(Names(other->iEntities), kCompanions);
}

TEST_F(IEntityTest, SetISystemWithoutArgumentFindsTheNearestSystemAbove) {
    engine::SceneObject* shelf = Make("shelf", room->GetTransform());
    Probe* cup = MakeEntity<Probe>("cup", shelf->GetTransform());
    room->SetActive(false); // inactive ancestors are searched too
    cup->SetISystem();
    EXPECT_EQ(cup->GetISystem(), system);
}

TEST_F(IEntityTest, DisableAndEnableReRegisterWithThePreparationButNoSecondInit) {
    system->SetISystemHandler(&system->gameplay);
    Probe* cup = MakeEntity<Probe>("cup");
    cup->SetISystem(system);
    EXPECT_THAT(Journal(), ElementsAre("cup:Init", "cup:InitInPlayMode", "cup:OnRegistered"));

    Journal().clear();
    cup->GetSceneObject()->SetActive(false);
    EXPECT_THAT(Journal(), ElementsAre("cup:OnUnRegistered"));
    EXPECT_EQ(Names(system->iEntities), kCompanions);
    EXPECT_EQ(cup->GetISystem(), system); // keeps its system while away

    Journal().clear();
    system->SetISystemHandler(&system->creator);
    cup->GetSceneObject()->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("cup:InitInCreateMode", "cup:OnRegistered"));

    // The component's own switch works the same way.
    Journal().clear();
    cup->SetEnabled(false);
    cup->SetEnabled(true);
    EXPECT_THAT(Journal(), ElementsAre("cup:OnUnRegistered", "cup:InitInCreateMode", "cup:OnRegistered"));
    EXPECT_EQ(cup->inits, 1);
}

TEST_F(IEntityTest, AThrowingInitIsLoggedRegisteredAnywayAndRetriedAtTheNextRegistration) {
    system->SetISystemHandler(&system->gameplay);
    Probe* cup = MakeEntity<Probe>("cup");
    cup->throwsLeft = 1;
    engine::LogCapture log;
    cup->SetISystem(system);
    EXPECT_TRUE(log.Contains("!!!!!!!!!!!!!!!!!!!! Handled Exception !!!!!!!!!!!!!!!!!!!!!!!!!!cup"));
    EXPECT_TRUE(log.Contains("bad template data"));
    // Registered, but the mode's preparation is skipped this time.
    EXPECT_THAT(Journal(), ElementsAre("cup:Init", "cup:OnRegistered"));
    EXPECT_EQ(system->GetIEntityByInstanceId(cup->GetInstanceID()), cup);

    Journal().clear();
    cup->GetSceneObject()->SetActive(false);
    cup->GetSceneObject()->SetActive(true);
    EXPECT_THAT(Journal(), ElementsAre("cup:OnUnRegistered", "cup:Init", "cup:InitInPlayMode", "cup:OnRegistered"));
    EXPECT_EQ(cup->id, ID::SIMPLE);

    // Initialised now: the next registration does not run Init again.
    Journal().clear();
    cup->GetSceneObject()->SetActive(false);
    cup->GetSceneObject()->SetActive(true);
    EXPECT_EQ(cup->inits, 2);
}

TEST_F(IEntityTest, ACopyOfARegisteredEntityJoinsTheSameSystemByItself) {
    Probe* cup = MakeEntity<Probe>("cup");
    cup->SetGUID("cup-guid");
    cup->SetISystem(system);
    Journal().clear();

    auto* copy = engine::World::Instantiate(cup, room->GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetISystem(), system);
    EXPECT_EQ(copy->PrefabGuid(), "cup-guid");
    EXPECT_EQ(system->GetIEntityByInstanceId(copy->GetInstanceID()), copy);
    EXPECT_THAT(Names(system->iEntities),
                ElementsAre("ScrollingObject", "Trash", "cup", copy->GetSceneObject()->Name()));
    EXPECT_EQ(copy->inits, 1);
}

TEST_F(IEntityTest, AnEntityWithoutMainColliderIsNotRegistered) {
    auto* loose = Make("loose", room->GetTransform())->AddComponent<Probe>();
    engine::LogCapture log;
    loose->SetISystem(system);
    EXPECT_EQ(loose->GetInstanceID(), IEntity::EMPTY);
    EXPECT_EQ(Names(system->iEntities), kCompanions);
    EXPECT_TRUE(log.Contains("no main collider"));
    EXPECT_FALSE(loose->IsOverlapPoint({0, 0}));
}

TEST_F(IEntityTest, CreationPutsTheEntityOnTheInteractableLayer) {
    Probe* cup = MakeEntity<Probe>("cup");
    EXPECT_EQ(cup->GetSceneObject()->Layer(), engine::LayerMask::NameToLayer(Layer::INTERACTABLE_8));
    EXPECT_EQ(cup->GetInstanceID(), cup->MainCollider()->GetInstanceID());
}

TEST_F(IEntityTest, SetParentKeepsTheWorldPositionAndTellsTheOldParentBeforeTheNew) {
    Probe* table = MakeEntity<Probe>("table", nullptr, {2, 0, 1});
    Probe* shelf = MakeEntity<Probe>("shelf", nullptr, {5, 3, 2});
    shelf->GetTransform()->SetLocalScale({2, 2, 1});
    engine::SceneObject* slot = Make("slot", shelf->GetTransform(), {1, 1, 0});
    Probe* cup = MakeEntity<Probe>("cup", nullptr, {1, 1, 0});
    cup->SetISystem(system);
    Journal().clear();

    cup->SetParent(table);
    EXPECT_EQ(cup->GetTransform()->Parent(), table->GetTransform());
    EXPECT_EQ(cup->GetTransform()->Position(), Vector3(1, 1, 0));
    EXPECT_EQ(cup->Parent(), table);

    cup->SetParent(shelf, slot->GetTransform());
    EXPECT_EQ(cup->GetTransform()->Parent(), slot->GetTransform());
    ExpectNear(cup->GetTransform()->Position(), {1, 1, 0});

    cup->SetParent(shelf); // the same parent again is told both
    cup->SetParent(nullptr);
    EXPECT_EQ(cup->GetTransform()->Parent(), room->GetTransform());
    ExpectNear(cup->GetTransform()->Position(), {1, 1, 0});
    EXPECT_EQ(cup->Parent(), nullptr);

    EXPECT_THAT(Journal(), ElementsAre("table:OnChildAttached cup", "table:OnChildRemoved cup", "shelf:OnChildAttached cup",
                                       "shelf:OnChildRemoved cup", "shelf:OnChildAttached cup",
                                       "shelf:OnChildRemoved cup"));
}

TEST_F(IEntityTest, SetParentToNoneFindsAndJoinsTheSystemFirst) {
    engine::SceneObject* box = Make("box", room->GetTransform(), {3, 0, 0});
    Probe* toy = MakeEntity<Probe>("toy", box->GetTransform(), {1, 2, 0});
    toy->SetParent(nullptr);
    EXPECT_EQ(toy->GetISystem(), system);
    EXPECT_EQ(toy->GetTransform()->Parent(), room->GetTransform());
    EXPECT_EQ(toy->GetTransform()->Position(), Vector3(4, 2, 0));
    EXPECT_THAT(Journal(), ElementsAre("toy:Init", "toy:OnRegistered"));

    // Outside any system it cannot be attached and stays where it is.
    engine::SceneObject* holder = Make("holder");
    engine::SceneObject* outside = Make("outside", holder->GetTransform());
    outside->AddComponent<engine::BoxCollider2D>();
    auto* stray = outside->AddComponent<Probe>();
    engine::LogCapture log;
    stray->SetParent(nullptr);
    EXPECT_EQ(outside->GetTransform()->Parent(), holder->GetTransform());
    EXPECT_TRUE(log.Contains("no interactive system"));
}

TEST_F(IEntityTest, EdgesComeFromTheMainCollidersWorldBounds) {
    Probe* bed = MakeEntity<Probe>("bed", nullptr, {3, 7, 4}, {4, 2}, {0.25f, 0.5f});
    EXPECT_FLOAT_EQ(bed->Left(), 1.25f);
    EXPECT_FLOAT_EQ(bed->Right(), 5.25f);
    EXPECT_FLOAT_EQ(bed->Bottom(), 6.5f);
    EXPECT_FLOAT_EQ(bed->Top(), 8.5f);
    EXPECT_FLOAT_EQ(bed->Width(), 4);
    EXPECT_FLOAT_EQ(bed->Height(), 2);
    EXPECT_TRUE(bed->IsOverlapPoint({1.3f, 6.6f}));
    EXPECT_FALSE(bed->IsOverlapPoint({1.2f, 7}));
}

TEST_F(IEntityTest, EdgePlacementsAllowForTheColliderOffset) {
    // Height 2, offset (0, 0.5): the bottom on y = 1 needs y = 1.5, the top on y = 1 needs y = -0.5.
    Probe* box = MakeEntity<Probe>("box", nullptr, {3, 7, 4}, {4, 2}, {0.25f, 0.5f});
    EXPECT_EQ(box->PositionAfterSettingBottom(1), Vector3(3, 1.5f, 4));
    EXPECT_EQ(box->PositionAfterSettingTop(1), Vector3(3, -0.5f, 4));
    EXPECT_EQ(box->PositionAfterSettingLeft(1), Vector3(2.75f, 7, 4));
    EXPECT_EQ(box->PositionAfterSettingRight(1), Vector3(-1.25f, 7, 4));
    EXPECT_EQ(box->GetTransform()->Position(), Vector3(3, 7, 4)); // nothing moved

    // Applied, each puts that edge on the line.
    box->GetTransform()->SetPosition(box->PositionAfterSettingBottom(1));
    EXPECT_FLOAT_EQ(box->Bottom(), 1);
    box->GetTransform()->SetPosition(box->PositionAfterSettingTop(1));
    EXPECT_FLOAT_EQ(box->Top(), 1);
    box->GetTransform()->SetPosition(box->PositionAfterSettingLeft(1));
    EXPECT_FLOAT_EQ(box->Left(), 1);
    box->GetTransform()->SetPosition(box->PositionAfterSettingRight(1));
    EXPECT_FLOAT_EQ(box->Right(), 1);
}

// The offset grows and turns with the transform, so the placed edge lands on the line, not beside it.
TEST_F(IEntityTest, EdgePlacementsOfAScaledOrTurnedBoxPutThatEdgeOnTheLine) {
    struct Case {
        const char* name;
        Vector3 scale;
        float turn; // degrees about z
    };
    const Case cases[] = {{"scaled twice", {2, 2, 1}, 0}, {"stretched and turned a quarter", {2, 1, 1}, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* box = MakeEntity<Probe>(c.name, nullptr, {3, 7, 4}, {1, 0.5f}, {0.125f, 0.25f});
        box->GetTransform()->SetLocalScale(c.scale);
        box->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, c.turn));
        engine::Transform* t = box->GetTransform();
        t->SetPosition(box->PositionAfterSettingBottom(1));
        EXPECT_NEAR(box->Bottom(), 1, 1e-5f);
        t->SetPosition(box->PositionAfterSettingTop(1));
        EXPECT_NEAR(box->Top(), 1, 1e-5f);
        t->SetPosition(box->PositionAfterSettingLeft(1));
        EXPECT_NEAR(box->Left(), 1, 1e-5f);
        t->SetPosition(box->PositionAfterSettingRight(1));
        EXPECT_NEAR(box->Right(), 1, 1e-5f);
    }
}

TEST_F(IEntityTest, OverlapAABBIsStrict) {
    Probe* a = MakeEntity<Probe>("a", nullptr, {0, 0, 0}, {2, 2});
    Probe* touching = MakeEntity<Probe>("touching", nullptr, {2, 0, 0}, {2, 2});
    Probe* corner = MakeEntity<Probe>("corner", nullptr, {2, 2, 0}, {2, 2});
    Probe* over = MakeEntity<Probe>("over", nullptr, {1.9f, 1.9f, 9}, {2, 2});
    EXPECT_FALSE(a->IsOverlapAABB(touching));
    EXPECT_FALSE(touching->IsOverlapAABB(a));
    EXPECT_FALSE(a->IsOverlapAABB(corner));
    EXPECT_TRUE(a->IsOverlapAABB(over)); // z plays no part
    EXPECT_TRUE(over->IsOverlapAABB(a));
}

TEST_F(IEntityTest, StaticObjectGuidIsTheEnclosingWrappersOrTheOwn) {
    auto* sofa = MakeEntity<ProbeWrapper>("sofa");
    sofa->SetGUID("sofa-guid");
    engine::SceneObject* frame = Make("frame", sofa->GetTransform());
    Probe* seat = MakeEntity<Probe>("seat", frame->GetTransform());
    seat->SetGUID("seat-guid");
    Probe* lamp = MakeEntity<Probe>("lamp");
    lamp->SetGUID("lamp-guid");

    EXPECT_EQ(seat->GetPrefabGuidForStaticObject(), "sofa-guid");
    EXPECT_EQ(sofa->GetPrefabGuidForStaticObject(), "sofa-guid");
    EXPECT_EQ(lamp->GetPrefabGuidForStaticObject(), "lamp-guid");
    sofa->GetSceneObject()->SetActive(false); // an inactive wrapper still encloses
    EXPECT_EQ(seat->GetPrefabGuidForStaticObject(), "sofa-guid");
}

TEST_F(IEntityTest, LateExecRunsOnceAfterItsWaitAndEndsWithTheEntity) {
    Probe* cup = MakeEntity<Probe>("cup");
    int nextFrame = 0, later = 0, never = 0;
    cup->LateExec([&] { ++nextFrame; });
    cup->LateExec([&] { ++later; }, engine::WaitForSeconds(0.5f));
    EXPECT_EQ(nextFrame, 0);
    Step();
    EXPECT_EQ(nextFrame, 1);
    StepSeconds(0.4f);
    EXPECT_EQ(later, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(later, 1);
    StepSeconds(1);
    EXPECT_EQ(nextFrame + later, 2);

    Probe* gone = MakeEntity<Probe>("gone");
    gone->LateExec([&] { ++never; }, engine::WaitForSeconds(0.1f));
    engine::World::Destroy(gone->GetSceneObject());
    StepSeconds(0.5f);
    EXPECT_EQ(never, 0);
}

} // namespace
