#include "CoreTestScene.h"

#include "core/interaction/IInputSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <gmock/gmock.h>

#include <algorithm>

using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;

namespace {

using coretest::Journal;
using coretest::Names;
using coretest::ProbeObject;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4);
    EXPECT_NEAR(actual.y, expected.y, 1e-4);
    EXPECT_NEAR(actual.z, expected.z, 1e-4);
}

// A room built as a scene file builds it: every object made inactive under the root, then the whole
// tree woken as one batch. The system sits on the root with the room's box (30 x 10), the camera is a
// child at (3, 1, -50) of half-height 4 on a 1280 x 720 screen, and the main ground's box spans
// y -5 to -1 from depth -20 at its bottom to 20 at its top.
class CreationTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Journal().clear();
        engine::Screen::SetSize(1280, 720);
        room = Make("Room");
        room->SetActive(false);
        room->AddComponent<engine::BoxCollider2D>()->SetSize({30, 10});
        system = room->AddComponent<InteractiveSystem>();
        camera = Make("Main Camera", room->GetTransform(), {3, 1, -50})->AddComponent<engine::Camera>();
        camera->orthographicSize = 4;
        engine::SceneObject* floor = Make("Floor", room->GetTransform(), {0, -3, 20});
        floor->AddComponent<engine::BoxCollider2D>();
        ground = floor->AddComponent<IEMainGround>();
        ground->width = 30;
        ground->height = 4;
        ground->depth = 40;
    }
    void Wake() { engine::World::ActivateTogether({room}); }

    // The direct children of the room with that name.
    int Children(const std::string& name) const {
        const auto& children = room->GetTransform()->Children();
        return int(std::count_if(children.begin(), children.end(),
                                 [&](engine::Transform* t) { return t->GetSceneObject()->Name() == name; }));
    }
    template <typename T> T* On(engine::Transform* parent, const std::string& name) const {
        engine::Transform* child = parent->Find(name);
        return child ? child->GetSceneObject()->GetComponent<T>() : nullptr;
    }

    engine::SceneObject* room = nullptr;
    InteractiveSystem* system = nullptr;
    engine::Camera* camera = nullptr;
    IEMainGround* ground = nullptr;
};

TEST_F(CreationTest, TakesTheCameraViewAndMakesEveryMissingCompanion) {
    EXPECT_FALSE(system->IsInitialized());
    Wake();
    ASSERT_TRUE(system->IsInitialized());

    EXPECT_EQ(system->Camera(), camera);
    EXPECT_NEAR(system->cameraSize.x, 2 * 4 * 1280.0f / 720.0f, 1e-4);
    EXPECT_FLOAT_EQ(system->cameraSize.y, 8);
    EXPECT_EQ(system->cameraPosition, Vector3(3, 1, -50));
    EXPECT_EQ(system->multilevelCameraTracks, std::vector<float>{1});

    // The sound player under the camera, in front of it.
    SoundManager* sound = On<SoundManager>(camera->GetTransform(), "AudioSystem");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(system->Audio(), sound);
    EXPECT_EQ(sound->GetTransform()->LocalPosition(), Vector3(0, 0, -50));
    EXPECT_TRUE(sound->audioDisabled) << "muted for the first seconds";

    EXPECT_EQ(system->ComboSystem.Get(), On<IComboSystem>(room->GetTransform(), "ComboSystem"));
    EXPECT_EQ(system->mergerSystem.Get(), On<MergerSystem>(room->GetTransform(), "mergerSystem"));
    ASSERT_TRUE(system->ComboSystem && system->mergerSystem);

    // The scroller behind the room, covering the room's box, and the trash: both registered.
    IOScrollingObject* scroller = system->scrollingListner.Get();
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller, On<IOScrollingObject>(room->GetTransform(), "ScrollingObject"));
    EXPECT_EQ(scroller->GetTransform()->LocalPosition(), Vector3(0, 0, 100));
    EXPECT_EQ(scroller->MainCollider()->size, Vector2(30, 10));
    EXPECT_TRUE(scroller->IsStatic());
    EXPECT_NEAR(scroller->LeftLimit(), -15 + 4 * 1280.0f / 720.0f, 1e-4);
    EXPECT_EQ(scroller->camPosition, Vector3(3, 1, 0));
    TrashSystem* trash = system->Trash.Get();
    ASSERT_NE(trash, nullptr);
    EXPECT_EQ(trash, On<TrashSystem>(room->GetTransform(), "Trash"));
    EXPECT_EQ(system->GetIEntityByInstanceId(scroller->GetInstanceID()), scroller);
    EXPECT_EQ(system->GetIEntityByInstanceId(trash->GetInstanceID()), trash);

    // The main ground is found in the room and registered, with its one-time set-up done.
    EXPECT_EQ(system->mainGround.Get(), ground);
    EXPECT_EQ(system->GetIEntityByInstanceId(ground->GetInstanceID()), ground);
    EXPECT_EQ(ground->id, ID::GROUND);
    EXPECT_THAT(Names(system->iEntities), ElementsAre("Floor", "ScrollingObject", "Trash"));

    // The input system, which held objects also ask for their finger.
    ASSERT_NE(system->InputSystem(), nullptr);
    EXPECT_EQ(system->PointerInput(), system->InputSystem());
}

TEST_F(CreationTest, KeepsTheCompanionsTheRoomAlreadyHas) {
    // The sound player on the camera's child, somewhere the room put it.
    engine::SceneObject* audio = Make("AudioSystem", camera->GetTransform(), {1, 2, 3});
    auto* sound = audio->AddComponent<SoundManager>();
    auto* source = audio->AddComponent<engine::AudioSource>();
    // The combination table set in the field, on a child of another name.
    auto* combos = Make("Combos", room->GetTransform())->AddComponent<IComboSystem>();
    system->ComboSystem = combos;
    // The merge resolver's child, still without its component.
    engine::SceneObject* merger = Make("mergerSystem", room->GetTransform());
    // A scroller placed in the room.
    auto* scroller = Make("ScrollingObject", room->GetTransform(), {0, 0, 100})->AddComponent<IOScrollingObject>();
    system->scrollingListner = scroller;
    system->multilevelCameraTracks = {3, -2, 0};
    Wake();

    EXPECT_EQ(system->Audio(), sound);
    EXPECT_EQ(sound->player.Get(), source);
    EXPECT_EQ(audio->GetTransform()->LocalPosition(), Vector3(1, 2, 3)) << "a player that was there stays put";
    EXPECT_EQ(camera->GetTransform()->Children().size(), 1u);

    EXPECT_EQ(system->ComboSystem.Get(), combos);
    EXPECT_EQ(Children("ComboSystem"), 0);

    EXPECT_EQ(Children("mergerSystem"), 1);
    EXPECT_EQ(system->mergerSystem.Get(), merger->GetComponent<MergerSystem>());
    ASSERT_TRUE(system->mergerSystem);

    EXPECT_EQ(system->scrollingListner.Get(), scroller);
    EXPECT_EQ(Children("ScrollingObject"), 1);
    // A placed scroller joins with the room's entities when the scene loads, not at creation.
    EXPECT_EQ(system->GetIEntityByInstanceId(scroller->GetInstanceID()), nullptr);
    // The trash is always made.
    EXPECT_EQ(Children("Trash"), 1);

    EXPECT_EQ(system->multilevelCameraTracks, (std::vector<float>{-2, 0, 3}));
}

TEST_F(CreationTest, FindsACameraOnAnInactiveObjectAndOnlyAnActiveMainGround) {
    camera->GetSceneObject()->SetActive(false);
    // An inactive main ground earlier in child order is passed over.
    engine::SceneObject* old = Make("OldFloor", room->GetTransform());
    old->AddComponent<engine::BoxCollider2D>();
    old->AddComponent<IEMainGround>();
    old->SetActive(false);
    old->GetTransform()->SetAsFirstSibling();
    Wake();

    EXPECT_EQ(system->Camera(), camera);
    EXPECT_FLOAT_EQ(system->cameraSize.y, 8);
    EXPECT_EQ(system->cameraPosition, Vector3(3, 1, -50));
    EXPECT_EQ(system->mainGround.Get(), ground);
}

TEST_F(CreationTest, TaggedSceneryTakesItsDepthFromItsBottomOnTheMainGround) {
    // On the ground's scale: z = -20 + 40 x (bottom + 5) / 4.
    auto scenery = [&](const std::string& name, Vector3 position, const std::string& tag, engine::Transform* parent) {
        engine::SceneObject* o = Make(name, parent ? parent : room->GetTransform(), position);
        o->SetTag(tag);
        return o;
    };
    // The box's lower edge: 0 - 0.5 - 0.5 = -1.
    auto* table = scenery("table", {4, 0, 7}, "SortOnInitialize", nullptr);
    auto* box = table->AddComponent<engine::BoxCollider2D>();
    box->SetSize({2, 1});
    box->SetOffset({0, -0.5f});
    // A picture one unit high hanging from its pivot: its lower edge at -2 - 1 = -3.
    auto* plant = scenery("plant", {-4, -2, 7}, "SortOnInitialize", nullptr);
    auto texture = std::make_shared<engine::Texture>(10, 10, "plant");
    plant->AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Create(texture, engine::Rect(0, 0, 10, 10), {0.5f, 1}, 10);
    // Neither: its own y, -4; deep in the room, inside a group.
    engine::SceneObject* group = Make("Group", room->GetTransform());
    auto* lamp = scenery("lamp", {1, -4, 7}, "SortOnInitialize", group->GetTransform());
    auto* rug = scenery("rug", {0, -4, 7}, "Untagged", nullptr);
    Wake();

    ExpectNear(table->GetTransform()->Position(), {4, 0, 20});
    ExpectNear(plant->GetTransform()->Position(), {-4, -2, 0});
    ExpectNear(lamp->GetTransform()->Position(), {1, -4, -10});
    EXPECT_EQ(rug->GetTransform()->Position(), Vector3(0, -4, 7));
}

TEST_F(CreationTest, ReleasesTheObjectsAlreadyRegisteredFarthestFirst) {
    auto object = [&](const std::string& name, float z) {
        engine::SceneObject* o = Make(name, room->GetTransform(), {0, 0, z});
        o->AddComponent<engine::BoxCollider2D>();
        auto* probe = o->AddComponent<ProbeObject>();
        probe->SetISystem(system);
        return probe;
    };
    object("near", -2);
    object("far", 5);
    object("mid", 1);
    Journal().clear();
    Wake();
    EXPECT_THAT(Journal(), ElementsAre("far:OnReleased", "mid:OnReleased", "near:OnReleased"));
}

TEST_F(CreationTest, HidesADirectSceneChild) {
    engine::SceneObject* scene = Make("Scene", room->GetTransform());
    engine::SceneObject* inside = Make("Picture", scene->GetTransform());
    Wake();
    EXPECT_FALSE(scene->ActiveSelf());
    EXPECT_FALSE(inside->ActiveInHierarchy());
}

TEST_F(CreationTest, LeavesADeeperSceneShown) {
    engine::SceneObject* deeper = Make("Scene", Make("Group", room->GetTransform())->GetTransform());
    Wake();
    EXPECT_TRUE(deeper->ActiveInHierarchy());
}

} // namespace
