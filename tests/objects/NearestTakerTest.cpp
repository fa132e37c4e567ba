// Drops in a room laid out as the demo rooms are: a floor up to the foot of the back wall and a wall
// above it, both made before the furniture, as a room's own objects are made before those its room
// file brings. What the child let go over is offered the object first, whatever was made first.
#include "core/DropTestScene.h"

#include "characters/entity/StandInBodyWear.h"
#include "core/ground/IETableTop.h"
#include "core/ground/IEWall.h"
#include "objects/containers/IOBasket.h"
#include "objects/props/IOHanger.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using engine::Vector2;
using engine::Vector3;
using testing::ElementsAreArray;

namespace {

using droptest::Scripted;

// Kinds in a plain object's filter and out of it.
constexpr int kTaker = ID::GROUNDSURFACE;
constexpr int kOther = ID::SIMPLE;
// Where a held object is when the finger lets go.
constexpr float kHeldZ = InteractiveSystem::DRAG_Z_ORDER;

// The floor from y -4 to -1 at z 20 (depth from -30 at its bottom), the wall from -1 to 4 at z 30.
class NearestTakerTest : public droptest::DropScene {
protected:
    void BuildRoom() override {
        DropScene::BuildRoom();
        // The scene's main ground, moved from far below into the room.
        auto* floor = room->GetComponentInChildren<droptest::NotingGround>(true);
        floor->GetTransform()->SetPosition({0, -2.5f, 20});
        floor->width = 20;
        floor->height = 3;
        floor->depth = 50;
        wall = MakeEntity<IEWall>("Wall", nullptr, {0, 1.5f, 30}, {20, 5});
        wall->width = 20;
        wall->height = 5;
        wall->depth = 10;
    }
    void SetUp() override {
        DropScene::SetUp();
        wall->SetISystem(system);
    }

    // A plain object of the default filter, held: 1 x 1 at its drag depth.
    IOSimple* Held(const std::string& name, Vector2 at) { return Add<IOSimple>(name, {at.x, at.y, kHeldZ}); }
    // A table standing on the floor with its top 3 wide, as the demo's furniture stands.
    IETableTop* TableTop(Vector2 top) {
        engine::SceneObject* table = Make("Table", room->GetTransform(), {top.x, top.y - 1, FloorZ(top.y - 1.5f)});
        return Add<IETableTop>("TableTop", {0, 1, -0.3f}, {3, 0.3f},
                               [](IETableTop* t) { t->width = 3, t->height = 0.3f, t->depth = 0.3f; },
                               table->GetTransform());
    }
    // A basket standing on the floor, its slot at the middle of its bottom edge.
    IOBasket* Basket(Vector2 at, Vector2 size) {
        Vector3 position{at.x, at.y, FloorZ(at.y - size.y / 2)};
        return Add<IOBasket>("Basket", position, size, [&](IOBasket* b) {
            b->slot = Make("Slot", b->GetTransform(), {0, -size.y / 2, -0.1f})->GetTransform();
        });
    }
    // A coat stand's hanger on the floor in front of the wall.
    IOHanger* Hanger(Vector2 at) {
        return Add<IOHanger>("Hanger", {at.x, at.y, FloorZ(-3)}, {1.2f, 1},
                             [](IOHanger* h) { h->hangPoint = {0, 0.4f, -0.1f}; });
    }
    StandInBodyWear* Scarf(Vector2 at) {
        return Add<StandInBodyWear>("Scarf", {at.x, at.y, kHeldZ}, {1, 1}, [](StandInBodyWear* c) {
            auto picture = [](float h) {
                return engine::Sprite::Create(std::make_shared<engine::Texture>(100, int(h * 100)), {0, 0, 100, h * 100});
            };
            c->GetSceneObject()->AddComponent<engine::SpriteRenderer>()->sprite = picture(0.5f);
            c->hanged = picture(1.2f);
        });
    }
    // The depth the floor gives a bottom at that height.
    static float FloorZ(float bottom) { return -30 + 50 * (bottom + 4) / 3; }

    IEWall* wall = nullptr;
    IOBasket* basket = nullptr;
    // The name of the entity that took the object, from the drop's "Interaction" event; "ground" for the
    // main ground, which sends none.
    std::string Taker(const std::string& object) const {
        for (const std::string& line : Events())
            if (line.rfind("Interaction Interactee=" + object + " Interactor=", 0) == 0)
                return line.substr(line.rfind('=') + 1);
        return GroundTook(object) ? "ground" : "";
    }
};

TEST_F(NearestTakerTest, TheNearestTakerUnderTheDropGetsIt) {
    struct Case {
        const char* name;
        std::function<IObject*()> build; // the room's furniture, then the object the finger lets go of
        const char* taker;
        const char* parent;              // the entity holding the object afterwards, "" for none
        std::vector<std::string> calls = {}; // the scripted entities' journal, when the case has them
        std::function<void(IObject*)> check = {};
    };
    const std::vector<Case> cases = {
        {"over a table top standing on the floor: the table top",
         [this] {
             TableTop({3, -1.5f});
             return Held("Cup", {3, -1.0f}); // over the top, the floor and the wall's foot
         },
         "TableTop", "TableTop"},
        {"over a box standing on the floor: into the box",
         [this] {
             Basket({-3, -2}, {2, 2});
             return Held("Ball", {-3, -0.8f}); // over the box's top, the floor's top and the wall
         },
         "Basket", "Basket"},
        {"on the floor in front of the box: the floor, nearer than the box",
         [this] {
             basket = Basket({-3, -2.2f}, {2, 1.5f});
             return Held("Ball", {-3, -3.5f}); // its top 0.05 below the basket's foot
         },
         "ground", "", {},
         [this](IObject* ball) {
             EXPECT_NEAR(ball->Position().z, FloorZ(-4), 1e-4f);
             EXPECT_LT(ball->Position().z, basket->Position().z);
         }},
        {"over a hanger in front of the back wall: the hanger",
         [this] {
             Hanger({5, -0.6f});
             StandInBodyWear* scarf = Scarf({5, -0.8f}); // over the hanger, the wall and the floor's top
             EXPECT_TRUE(scarf->onReleaseFilter.IsMatch(ID::WALL)) << "a garment lands at the wall's foot elsewhere";
             return scarf;
         },
         "Hanger", "Hanger"},
        {"over a box too small for it in front of a table top: the table top behind",
         [this] {
             TableTop({3, -1.5f});
             // Its foot below the table's, so it stands in front; 0.8 wide, too narrow for the cup.
             Basket({3, -2.4f}, {0.8f, 2});
             return Held("Cup", {3, -1.0f});
         },
         "TableTop", "TableTop"},
        {"two takers 0.1 apart in depth: the nearer, though the farther is nearer in 3D and older",
         [this] {
             AddScripted("far", kTaker, {0, 2, 0.6f})->takes = true;
             AddScripted("near", kTaker, {3.2f, 2, 0.5f}, {8, 1})->takes = true;
             return Held("Cup", {0, 2});
         },
         "near", "", {"near:OnHandleInteractee"}},
        {"two takers within 0.07 in depth: the one nearer in 3D, though farther in depth",
         [this] {
             AddScripted("wide", kTaker, {2.5f, 2, 0.50f}, {6.2f, 1})->takes = true;
             AddScripted("close", kTaker, {0, 2, 0.55f})->takes = true;
             return Held("Cup", {0, 2});
         },
         "close", "", {"close:OnHandleInteractee"}},
        {"a refusing nearer entity passes it on to the farther taker",
         [this] {
             AddScripted("behind", kTaker, {0, 2, 2})->takes = true;
             AddScripted("refuses", kTaker, {0, 2, 0.5f});
             return Held("Cup", {0, 2});
         },
         "behind", "", {"refuses:OnHandleInteractee", "refuses:OnObstructInteractee", "behind:OnHandleInteractee"}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        IObject* dropped = c.build();
        std::string name = dropped->GetSceneObject()->Name();
        coretest::Journal().clear();

        dropped->OnReleased();
        StepSeconds(1);

        EXPECT_EQ(Taker(name), c.taker);
        EXPECT_EQ(dropped->Parent() ? dropped->Parent()->GetSceneObject()->Name() : "", c.parent);
        if (!c.calls.empty()) {
            EXPECT_THAT(coretest::Journal(), ElementsAreArray(c.calls));
        }
        if (c.check) c.check(dropped);
    }
}

TEST_F(NearestTakerTest, SixtyOverlappingCollidersStillReachTheNearestTaker) {
    // 59 refusers 0.1 apart in depth around a taker made after them all, in the middle: the query keeps
    // the nearest 50, not the first 50 made, and the walk meets the 29 in front before the taker.
    for (int i = 1; i <= 60; ++i)
        if (i != 30) AddScripted("refuser" + std::to_string(i), kOther, {0.01f * i, 2, 0.1f * i});
    AddScripted("taker", kTaker, {0, 2, 3.0f})->takes = true;
    IOSimple* cup = Held("Cup", {0, 2});
    coretest::Journal().clear();

    cup->OnReleased();

    EXPECT_EQ(Taker("Cup"), "taker");
    ASSERT_EQ(coretest::Journal().size(), 30u);
    for (int i = 1; i < 30; ++i) EXPECT_EQ(coretest::Journal()[i - 1], "refuser" + std::to_string(i) + ":OnObstructInteractee");
    EXPECT_EQ(coretest::Journal().back(), "taker:OnHandleInteractee");
}

} // namespace
