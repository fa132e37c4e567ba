// Furniture of several entities: one draggable group in create mode, a shell that lets touches through
// to its parts in play mode, and a record that keeps its parts' records by their place in the group.
#include "TouchTestScene.h"

#include "core/ground/IEWall.h"
#include "core/interaction/IOSimple.h"

#include <gmock/gmock.h>

using engine::Json;
using engine::Vector2;
using engine::Vector3;

namespace wrappertest {

// A part whose record is its state text, none while the text is empty.
class Part : public IEntity {
    ENGINE_COMPONENT(Part, IEntity)
public:
    void Init() override { id = ID::GROUNDSURFACE; }
    Json ToJSON(Json node) override { return state.empty() ? Json() : Json{{"state", state}}; }
    void FromJSON(const Json& node) override { state = node.is_null() ? "" : engine::json::AsString(node["state"]); }
    std::string state;
};

} // namespace wrappertest

ENGINE_REGISTER_NAMED(wrappertest::Part, "wrappertest::Part", wrappertest_Part)

namespace {
using wrappertest::Part;

class IOWrapperTest : public touchtest::TouchScene {
protected:
    // A wrapper of 4 x 2 at (x, 0) with parts of 4 x 0.4 on its top, not yet registered.
    IOWrapper* MakeWrapper(float x, int parts) {
        IOWrapper* w = MakeEntity<IOWrapper>("Wrapper", nullptr, {x, 0, 0}, {4, 2});
        w->SetGUID("furniture-table");
        for (int i = 0; i < parts; ++i)
            MakeEntity<Part>("Part" + std::to_string(i), w->GetTransform(), {0, 0.8f, -0.1f}, {4, 0.4f});
        return w;
    }
    void Mode(::ISystemHandler* handler) {
        system->gameplay.iSystem = system;
        system->creator.iSystem = system;
        system->SetISystemHandler(handler);
    }
    // The monster house's table as a content file makes it: by the name its world pack registers it
    // under, which is all the core knows of it.
    IEWall* MakeMonsterTable(const std::string& name, engine::Transform* parent, Vector3 at, engine::Vector2 size) {
        engine::SceneObject* o = Make(name, parent, at);
        o->AddComponent<engine::BoxCollider2D>();
        const engine::TypeInfo* type = engine::TypeRegistry::Find("MonsterHouse::IETable");
        auto* table = type ? dynamic_cast<IEWall*>(o->AddComponent(*type)) : nullptr;
        if (table) {
            table->width = size.x;
            table->height = size.y;
        }
        return table;
    }
    bool Registered(IEntity* e) const { return system->GetIEntityByInstanceId(e->GetInstanceID()) == e; }
    bool Touchable(IObject* o) const { return system->touchColliders.contains(o->TouchCollider()->GetInstanceID()); }
};

TEST_F(IOWrapperTest, InPlayModeAFingerOnTheWrapperGoesToWhatLiesBehindIt) {
    Mode(&system->gameplay);
    touchtest::Cup* behind = MakeCup("Behind", {0, 0.5f, 5});
    IOWrapper* wrapper = MakeWrapper(0, 1);
    wrapper->SetISystem(system);
    ASSERT_TRUE(wrapper->IsStatic());
    EXPECT_FALSE(Touchable(wrapper));
    EXPECT_TRUE(Registered(wrapper->entities[0].Get()));

    Down(0, ScreenOf({0, 0.5f}));
    EXPECT_EQ(Input()->GetPointerEventListener(0), behind);
    Up(0, ScreenOf({0, 0.5f}));

    // Registered again (disabled and enabled), its collider still lets fingers through.
    wrapper->SetEnabled(false);
    wrapper->SetEnabled(true);
    EXPECT_FALSE(Touchable(wrapper));
    EXPECT_EQ(wrapper->OnPointerDown({0, -0.5f}, 1), nullptr);
}

TEST_F(IOWrapperTest, InCreateModeTheGroupMovesAsOneAndItsPartsStopReactingExceptAMonsterTable) {
    Mode(&system->creator);
    IOWrapper* wrapper = MakeWrapper(0, 1);
    IEWall* table = MakeMonsterTable("MonsterTable", wrapper->GetTransform(), {1, -0.5f, 0}, {1, 1});
    ASSERT_NE(table, nullptr) << "the world pack registers its table";
    auto* top = MakeEntity<Part>("MonsterTableTop", table->GetTransform(), {0, 0.6f, 0}, {1, 0.2f});
    // A plain wall is no monster table: the name, not the kind, keeps the system.
    auto* wall = MakeEntity<IEWall>("Wall", wrapper->GetTransform(), {-1, -0.5f, 0}, {1, 1});
    wall->width = wall->height = 1;
    // Parts join as the scene's start gives them the system.
    wrapper->SetISystem(system);
    for (IEntity* e : {static_cast<IEntity*>(wrapper->entities[0].Get()), static_cast<IEntity*>(table),
                       static_cast<IEntity*>(top), static_cast<IEntity*>(wall)})
        e->SetISystem(system);
    ASSERT_EQ(wrapper->entities.size(), 3u);
    EXPECT_FALSE(wrapper->IsStatic());
    EXPECT_TRUE(Touchable(wrapper));

    Vector2 grab{-1.5f, -0.5f};
    Down(0, ScreenOf(grab));
    ASSERT_EQ(Input()->GetPointerEventListener(0), wrapper);
    for (int i = 1; i <= 10; ++i) MoveTo(0, ScreenOf(grab + Vector2{0.3f * i, 0}));
    StepSeconds(1);
    Up(0, ScreenOf(grab + Vector2{3, 0}));
    StepSeconds(1);

    IEntity* part = wrapper->entities[0].Get();
    EXPECT_NEAR(wrapper->GetTransform()->Position().x, 3, 0.05f);
    EXPECT_NEAR(part->GetTransform()->Position().x - wrapper->GetTransform()->Position().x, 0, 1e-4f) << "moved with it";
    EXPECT_FALSE(Registered(part));
    EXPECT_FALSE(Registered(wall));
    EXPECT_TRUE(Registered(table));
    EXPECT_TRUE(Registered(top)) << "what lies below a monster table keeps the system too";
    EXPECT_TRUE(Registered(wrapper));

    // Play mode gives the parts back their system and fixes the group.
    system->SetISystemHandler(&system->gameplay);
    system->gameplay.InitIEntity(wrapper);
    EXPECT_TRUE(Registered(part));
    EXPECT_TRUE(wrapper->IsStatic());
    EXPECT_FALSE(Touchable(wrapper));
}

TEST_F(IOWrapperTest, TheRecordKeepsEachPartsRecordByItsPlace) {
    Mode(&system->gameplay);
    IOWrapper* saved = MakeWrapper(0, 3);
    saved->SetISystem(system);
    static_cast<Part*>(saved->entities[1].Get())->state = "two plates";
    static_cast<Part*>(saved->entities[2].Get())->state = "a vase";
    Json record = saved->ToJSON(Json());
    ASSERT_TRUE(record.contains("guid"));
    EXPECT_EQ(engine::json::Dump(record["children"]), R"([null,{"state":"two plates"},{"state":"a vase"}])");

    struct Case {
        const char* name;
        Json children;
        std::vector<std::string> after; // the parts' states, 4 parts each starting as "template"
    };
    const Case cases[] = {
        {"a null keeps the later parts matched", record["children"], {"", "two plates", "a vase", "template"}},
        {"elements beyond the parts are ignored", Json::parse(R"([{"state":"a"},{"state":"b"},{"state":"c"},{"state":"d"},{"state":"e"}])"),
         {"a", "b", "c", "d"}},
        {"no children leaves the template", Json(), {"template", "template", "template", "template"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IOWrapper* restored = MakeWrapper(6, 4);
        restored->SetISystem(system);
        for (const auto& p : restored->entities) static_cast<Part*>(p.Get())->state = "template";
        Json node = record;
        if (c.children.is_null()) node.erase("children");
        else node["children"] = c.children;
        restored->FromJSON(node);
        std::vector<std::string> states;
        for (const auto& p : restored->entities) states.push_back(static_cast<Part*>(p.Get())->state);
        EXPECT_EQ(states, c.after);
        engine::World::DestroyImmediate(restored->GetSceneObject());
    }
}

TEST_F(IOWrapperTest, RestoringRegistersThePartsThatACreateModeReleaseTookOff) {
    Mode(&system->creator);
    IOWrapper* wrapper = MakeWrapper(0, 2);
    wrapper->SetISystem(system);
    wrapper->OnReleased();
    ASSERT_FALSE(Registered(wrapper->entities[0].Get()));
    wrapper->FromJSON(Json{{"children", Json::array({Json(), Json()})}});
    EXPECT_TRUE(Registered(wrapper->entities[0].Get()));
    EXPECT_TRUE(Registered(wrapper->entities[1].Get()));
}

TEST_F(IOWrapperTest, TheRoomFileSavesTheObjectsOfAChildrenSerializerInItsPlace) {
    Mode(&system->gameplay);
    engine::SceneObject* group = Make("Group", room->GetTransform());
    group->AddComponent<ChildrenSerializer>();
    for (const char* name : {"Cup", "Jug"}) {
        IObject* o = MakeEntity<IOSimple>(name, group->GetTransform(), {1, 1, 0});
        o->SetGUID(std::string("demo-") + name);
    }
    Json items = system->ExportJSON()["items"];
    ASSERT_EQ(items.size(), 2u) << items.dump();
    EXPECT_EQ(items[0]["guid"], "demo-Cup");
    EXPECT_EQ(items[1]["guid"], "demo-Jug");
}

} // namespace
