// A room as a child plays it: plain objects on a floor, a back wall with a shelf, a table top, the real
// entities of the core, and a finger put down, moved and lifted through the engine's pointer input.
#include "DropTestScene.h"
#include "TouchTestScene.h"

#include "core/combine/IComboSystem.h"
#include "core/ground/IETableTop.h"
#include "core/ground/IEWall.h"

#include "engine/audio/AudioSystem.h"

#include <gmock/gmock.h>

using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Camera of half-height 5 at the origin; the floor from y = -5 to -2, the wall above it up to 5.
class PlayedRoomTest : public touchtest::TouchScene {
protected:
    static constexpr float kLift = 1.5f; // the grab point rises this much after a pick

    void BuildRoom() override {
        TouchScene::BuildRoom();
        engine::AudioSystem::Init(false);
        CoreAssets::SetInstance(&assets);
        SoundManager::SetClipFinder([](const std::string& name) -> std::shared_ptr<engine::AudioClip> {
            if (name != "release" && name != "pick up" && name != "light object drop impact") return nullptr;
            return engine::AudioClip::Create(name, std::vector<std::int16_t>(441, 0), 1, 44100);
        });
        engine::SceneObject* audio = Make("AudioSystem", camera->GetTransform());
        audio->AddComponent<SoundManager>();
        audio->AddComponent<engine::AudioSource>();
        floor = MakeEntity<IEMainGround>("Floor", nullptr, {0, -3.5f, 20}, {40, 3});
        floor->width = 40;
        floor->height = 3;
        floor->depth = 50;
        shelf = MakeEntity<IEGroundSurface>("Shelf", nullptr, {-4, 1, 30}, {3.6f, 0.4f});
        shelf->localZ = -0.5f;
        wall = MakeEntity<IEWall>("Wall", nullptr, {0, 1.5f, 30}, {40, 7});
        wall->width = 40;
        wall->height = 7;
        wall->depth = 10;
        engine::SceneObject* table = Make("Table", room->GetTransform(), {3, -2.5f, 0});
        tableTop = MakeEntity<IETableTop>("TableTop", table->GetTransform(), {0, 1, -0.3f}, {3.9f, 0.3f});
        tableTop->width = 3.9f;
        tableTop->height = 0.3f;
        tableTop->depth = 0.3f;
        // After the furniture, as a room file's objects come after the scene's own.
        buildObjects();
    }

    void SetUp() override {
        TouchScene::SetUp();
        // The start of play, as the game runs it: every entity joins, every object settles where it lies.
        system->gameplay.iSystem = system;
        system->SetISystemHandler(&system->gameplay);
        system->StartRoutine(system->FetchAll());
        system->StartRoutine(system->StartIObjects());
        // Past the muted start of the scene.
        StepSeconds(SoundManager::MUTE_AT_START);
        system->Audio()->GetAudioClip("release");
        engine::AudioSystem::ClearHistory();
        engine::AnalyticsService::Clear();
    }

    void TearDown() override {
        SoundManager::SetClipFinder(nullptr);
        CoreAssets::SetInstance(nullptr);
        TouchScene::TearDown();
    }

    // A plain object of the demo's kind: 0.9 x 1, picked up with "pick up", landing with "light object
    // drop impact". Made before the room wakes, so the scene's start settles it.
    IOSimple* Plain(const std::string& name, Vector3 position, Vector2 size = {0.9f, 1},
                    const std::function<void(IOSimple*)>& before = {}) {
        IOSimple* o = MakeEntity<IOSimple>(name, nullptr, position, size);
        o->pickSound = "pick up";
        o->dropSound = "light object drop impact";
        if (before) before(o);
        return o;
    }
    // A template with a plain object of that guid at its root.
    std::shared_ptr<engine::Prefab> PlainTemplate(const std::string& name, const std::string& guid) {
        engine::SceneObject* root = engine::SceneObject::CreateTemplate(name);
        root->AddComponent<engine::BoxCollider2D>();
        root->AddComponent<IOSimple>()->SetGUID(guid);
        return std::make_shared<engine::Prefab>(root);
    }

    // Presses just below the top of the object's box, carries it until its position settles at `to`
    // and lifts the finger there.
    void Carry(IObject* o, Vector2 to) {
        Vector2 grab{(o->Left() + o->Right()) / 2, o->Top() - 0.1f};
        Vector2 offset = Vector2{o->Position().x, o->Position().y} - grab;
        Vector2 finger = to - offset - Vector2{0, kLift};
        Down(0, ScreenOf(grab));
        ASSERT_EQ(Input()->GetPointerEventListener(0), o);
        for (int i = 1; i <= 10; ++i) MoveTo(0, ScreenOf(grab + (finger - grab) * (i / 10.0f)));
        StepSeconds(2);
        ASSERT_NEAR(o->Position().x, to.x, 0.01f);
        ASSERT_NEAR(o->Position().y, to.y, 0.01f);
        Up(0, ScreenOf(finger));
    }

    // Analytics events as "name Param=value ...", and the clips played, oldest first.
    static std::vector<std::string> EventLines() {
        std::vector<std::string> lines;
        for (const auto& event : engine::AnalyticsService::Events()) {
            std::string line = event.name;
            for (const auto& p : event.parameters)
                if (const auto* s = std::get_if<std::string>(&p.value)) line += " " + p.name + "=" + *s;
            lines.push_back(line);
        }
        return lines;
    }
    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& record : engine::AudioSystem::History()) names.push_back(record.clip);
        return names;
    }

    std::function<void()> buildObjects = [] {}; // what a test puts in the room before it wakes
    droptest::FakeAssets assets;
    IEMainGround* floor = nullptr;
    IEGroundSurface* shelf = nullptr;
    IEWall* wall = nullptr;
    IETableTop* tableTop = nullptr;
};

TEST_F(PlayedRoomTest, APlainObjectLetGoLandsWhereTheRoomPutsIt) {
    struct Case {
        const char* name;
        Vector2 to;              // where the finger lets go of the cup
        const char* parent;      // "" for none: it hangs under the room
        float bottom;
        float depth;
        const char* interactor;
        bool lands;              // falls or bounces with its landing sound
    };
    // Floor depth: from -30 at its bottom (-5) to 20 at its top (-2); table top from -0.6 at -1.65.
    const Case cases[] = {
        {"onto the shelf from beside it", {-4, 1.4f}, "Shelf", 1.2f, 29.5f, "Shelf", false},
        {"over the wall above the shelf", {-4, 3}, "Shelf", 1.2f, 29.5f, "Wall", true},
        {"over the bare wall", {-1, 3}, "", -2, 20, "Wall", true},
        {"on the floor", {-1, -2.7f}, "", -3.2f, -30 + 50 * 1.8f / 3, "Floor", false},
        {"on the table top", {3, -1}, "TableTop", -1.5f, -0.6f + 0.15f, "TableTop", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IOSimple* cup = nullptr;
        buildObjects = [&] { cup = Plain("Cup", {-6, -2.7f, 0}); };
        TearDown();
        SetUp();
        ASSERT_EQ(cup->GetTransform()->Parent(), room->GetTransform());

        Carry(cup, c.to);
        StepSeconds(1.5f); // every motion has ended

        EXPECT_EQ(cup->Parent() ? cup->Parent()->GetSceneObject()->Name() : "", c.parent);
        if (!*c.parent) {
            EXPECT_EQ(cup->GetTransform()->Parent(), room->GetTransform());
        }
        EXPECT_NEAR(cup->Bottom(), c.bottom, 1e-3f);
        EXPECT_NEAR(cup->Position().z, c.depth, 1e-3f);
        EXPECT_NEAR(cup->Position().x, c.to.x, 1e-3f);
        EXPECT_THAT(EventLines(), ElementsAre("Object_Selected Name=Cup Hierarchy=Room.Cup",
                                              std::string("Interaction Interactee=Cup Interactor=") + c.interactor));
        std::vector<std::string> sounds{"pick up", "release"};
        if (c.lands) sounds.push_back("light object drop impact");
        EXPECT_THAT(Played(), ElementsAreArray(sounds));
    }
}

TEST_F(PlayedRoomTest, ATapThenAPressAndHoldLiftsTheObjectOnce) {
    IOSimple* cup = nullptr;
    buildObjects = [&] { cup = Plain("Cup", {-1, -2.7f, 0}); };
    TearDown();
    SetUp();
    Vector2 finger{-1, -2.5f};

    Down(0, ScreenOf(finger));
    Up(0, ScreenOf(finger)); // a tap: released at once, before its lift
    Step(2);
    Down(0, ScreenOf(finger));
    StepSeconds(2);

    EXPECT_NEAR(cup->Position().y - finger.y, -0.2f + kLift, 0.01f);
    EXPECT_NEAR(cup->Position().x, finger.x, 0.01f);
    EXPECT_THAT(Played(), ElementsAre("pick up", "release", "pick up"));
}

// Twice as large, with its box off centre: the placements put the scaled box itself on the line.
TEST_F(PlayedRoomTest, AScaledObjectWithAnOffsetBoxStandsExactlyOnTheShelfAndAtTheFootOfTheWall) {
    const std::pair<const char*, Vector2> cases[] = {{"the shelf", {-4, 1.2f}}, {"the wall's foot", {-1, 3}}};
    for (const auto& [name, to] : cases) {
        SCOPED_TRACE(name);
        IOSimple* crate = nullptr;
        buildObjects = [&] {
            crate = Plain("Crate", {6, -2.8f, 0}, {0.5f, 0.5f});
            crate->MainCollider()->SetOffset({0.125f, 0.125f});
            crate->GetTransform()->SetLocalScale({2, 2, 1});
        };
        TearDown();
        SetUp();
        ASSERT_NEAR(crate->Top() - crate->Bottom(), 1, 1e-5f);

        Carry(crate, to);
        StepSeconds(1.5f);

        bool onShelf = to.y < 2;
        EXPECT_EQ(crate->Parent(), onShelf ? static_cast<IEntity*>(shelf) : nullptr);
        EXPECT_NEAR(crate->Bottom(), onShelf ? shelf->Top() : wall->Bottom(), 1e-4f);
    }
}

TEST_F(PlayedRoomTest, AnEggLetGoOnAFishAndOnBreadWhoseResultIsMissingBecomesOneOmelette) {
    IOSimple *egg = nullptr, *fish = nullptr, *bread = nullptr;
    buildObjects = [&] {
        egg = Plain("Egg", {-6, -2.7f, 0}, {0.9f, 1}, [](IOSimple* o) { o->MergeId = ID::MergeID::EGG1; });
        // The fish stands lower, so nearer: the walk meets it before the bread.
        fish = Plain("Fish", {0, -2.8f, 0}, {0.9f, 1}, [](IOSimple* o) { o->MergeId = ID::MergeID::FISH; });
        bread = Plain("Bread", {0.3f, -2.6f, 0}, {0.9f, 1}, [](IOSimple* o) { o->MergeId = ID::MergeID::BREAD; });
    };
    TearDown();
    SetUp();
    assets.recipes = std::make_shared<MergerScriptable>();
    assets.recipes->mergerItems.push_back({ID::MergeID::EGG1, ID::MergeID::FISH, "omelette"});
    assets.recipes->mergerItems.push_back({ID::MergeID::EGG1, ID::MergeID::BREAD, "toast"}); // not in the packs
    assets.byPath["omelette"] = PlainTemplate("Omelette", "omelette-guid");
    Vector3 fishAt = fish->Position();

    Carry(egg, {0.15f, -2.7f});
    Step();

    std::vector<IOSimple*> omelettes;
    for (IOSimple* o : room->GetComponentsInChildren<IOSimple>())
        if (o->PrefabGuid() == "omelette-guid") omelettes.push_back(o);
    ASSERT_EQ(omelettes.size(), 1u);
    EXPECT_EQ(omelettes[0]->Position(), fishAt);
    EXPECT_FALSE(egg->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(fish->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(bread->GetSceneObject()->ActiveSelf());
    // The floor behind them takes what nobody else takes; it does not stop the merge.
    EXPECT_EQ(EventLines().back(), "Interaction Interactee=Egg Interactor=Fish");
    EXPECT_EQ(Played().back(), "release");
}

TEST_F(PlayedRoomTest, AnObjectThrownAwayFromTheShelfComesBackDetached) {
    IOSimple *pot = nullptr, *tea = nullptr;
    buildObjects = [&] {
        pot = Plain("Pot", {-1, -2.7f, 0}, {0.9f, 1}, [](IOSimple* o) { o->SetGUID("pot-guid"); });
        tea = Plain("Tea", {1, -2.7f, 0}, {0.9f, 1}, [](IOSimple* o) { o->SetGUID("tea-guid"); });
    };
    TearDown();
    SetUp();
    system->ComboSystem->combinations.push_back(
        {PlainTemplate("Tea", "tea-guid"), PlainTemplate("Pot", "pot-guid"), PlainTemplate("Teapot", "teapot-guid")});

    Carry(pot, {-4, 1.4f});
    StepSeconds(1);
    ASSERT_EQ(pot->Parent(), shelf);
    // Tea on the pot: both go to the trash, which sends plain objects back to where they started.
    Carry(tea, {-4, 2.2f});
    StepSeconds(6);

    EXPECT_EQ(pot->Parent(), nullptr);
    EXPECT_EQ(pot->GetTransform()->Parent(), room->GetTransform());
    EXPECT_NEAR(pot->Position().x, -1, 1e-4f);
    EXPECT_NEAR(pot->Position().y, -2.7f, 1e-4f);
    std::vector<std::string> onShelf;
    engine::Json shelfRecord = shelf->ToJSON(engine::Json());
    for (const auto& record : shelfRecord["children"]) onShelf.push_back(record["guid"]);
    EXPECT_THAT(onShelf, ElementsAre("teapot-guid"));

    // The shelf no longer carries it.
    shelf->GetTransform()->SetPosition(shelf->GetTransform()->Position() + Vector3{1, 0, 0});
    EXPECT_NEAR(pot->Position().x, -1, 1e-4f);
}

} // namespace
