/*
 * Checks the cupboard door on live scene objects: how a tap swaps its two state objects and its
 * touch box, what it writes to and reads from a record, and how the things inside it survive a
 * save. AddDoor builds a door whose states and touch box are in place before it is registered, and
 * the tests then drive it through OnTap, ToJSON and FromJSON. The last test makes a holder the
 * door's open state, so the holder gets its record while still unregistered and must rebuild its
 * contents when the door first opens.
 */
#include "core/DropTestScene.h"

#include "objects/containers/IOBasket.h"
#include "objects/kitchen/IEChoppingPad.h"
#include "objects/kitchen/IOPlateSimple.h"
#include "objects/liquids/IEJuicer.h"
#include "objects/liquids/IOGlass.h"
#include "objects/props/IOHanger.h"
#include "objects/seats/IOChair.h"
#include "objects/taps/IODoor.h"

#include "core/ground/IEGroundSurface.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>

using engine::Json;
using engine::Vector2;
using testing::ElementsAre;

namespace doortest {

// The least a garment needs to hang.
class Coat : public HangingGarment {
    ENGINE_COMPONENT(Coat, HangingGarment)
public:
    void Init() override {
        IOSimple::Init();
        id = ID::BODY_WEAR;
    }
    engine::SpriteRenderer* GarmentRenderer() const override { return nullptr; }
    std::shared_ptr<engine::Sprite> HangedPicture() const override { return nullptr; }
    void ShowHanged() override {}
};
ENGINE_REGISTER_NAMED(doortest::Coat, "doortest::Coat", doortest_Coat)

} // namespace doortest

namespace {

class IODoorTest : public droptest::DropScene {
protected:
    // A cupboard door with the state objects "closed" and "open" (or n of them) and a 1 x 2 touch box.
    IODoor* AddDoor(const std::string& name, int states = 2, const std::function<void(IODoor*)>& before = {}) {
        // The callback runs before the door is registered, so the states, touch box and open shape
        // are there when it sets itself up. before comes last and can therefore replace whatever
        // was set here.
        return Add<IODoor>(name, {}, {1, 2}, [&](IODoor* door) {
            const char* names[] = {"closed", "open", "ajar"};
            for (int i = 0; i < states; ++i) door->States.emplace_back(Make(names[i % 3], door->GetTransform()));
            auto* touch = Make("TouchCollider", door->GetTransform())->AddComponent<engine::BoxCollider2D>();
            touch->SetSize({1, 2});
            door->SetTouchCollider(touch);
            // Open, the box is centred 1.5 to the right and 3 wide, so it covers x from 0 to 3;
            // shut, it is 1 wide around 0 and covers -0.5 to 0.5.
            door->OpenColliderOffset = {1.5f, 0};
            door->openSize = {3, 2};
            if (before) before(door);
        });
    }
    static engine::BoxCollider2D* Box(IODoor* door) { return dynamic_cast<engine::BoxCollider2D*>(door->TouchCollider()); }
};

TEST_F(IODoorTest, KeepsItsTemplatesKindAndSoundsAndTakesItsFilterFromBeingStatic) {
    struct Case {
        const char* name;
        bool isStatic;
        std::vector<int> filter;
    };
    const Case cases[] = {
        {"static", true, {ID::SIMPLE}},
        {"movable", false,
         {ID::GROUND, ID::WALL, ID::GROUNDSURFACE, ID::BOUNDARIES, ID::BASKET, ID::GAP, ID::CHARACTER_HAND}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IODoor* door = AddDoor(std::string("door ") + c.name, 2, [&](IODoor* d) {
            d->SetIsStatic(c.isStatic);
            // id and pickSound are set before registration and compared afterwards, which shows
            // that the door's own setup leaves them alone.
            d->id = ID::WALL;
            d->pickSound = "creak";
        });
        // Interactors() is compared position by position and comes in ascending order, so the
        // table may list its ids in whatever order reads best.
        std::vector<int> expected = c.filter;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(door->onReleaseFilter.Interactors(), expected);
        EXPECT_EQ(door->id, ID::WALL);
        EXPECT_EQ(door->pickSound, "creak");
        EXPECT_EQ(door->Close.Get(), door->States[0].Get());
        EXPECT_EQ(door->Open.Get(), door->States[1].Get());
    }
}

TEST_F(IODoorTest, TapsAlternateTheStateObjectsAndTouchBoxesSilently) {
    IODoor* door = AddDoor("cupboard", 2, [](IODoor* d) { d->audio3D = d->GetSceneObject()->AddComponent<engine::AudioSource>(); });
    // AddDoor never assigns closeSize, so the door has to take it from the touch box it was given,
    // or it could not go back to 1 x 2 later.
    EXPECT_EQ(door->closeSize, Vector2(1, 2));
    struct Step {
        int state;
        Vector2 offset;
        Vector2 size;
    };
    // Starting shut, the first tap opens, the second wraps from 1 back to 0 and restores the
    // original box, and the third opens again with the same shape as the first.
    const Step steps[] = {{1, {1.5f, 0}, {3, 2}}, {0, {0, 0}, {1, 2}}, {1, {1.5f, 0}, {3, 2}}};
    for (const Step& s : steps) {
        EXPECT_TRUE(door->OnTap({}, 0));
        EXPECT_EQ(door->CurrentState(), s.state);
        EXPECT_EQ(door->Open->ActiveSelf(), s.state == 1);
        EXPECT_EQ(door->Close->ActiveSelf(), s.state == 0);
        EXPECT_EQ(Box(door)->offset, s.offset);
        EXPECT_EQ(Box(door)->size, s.size);
    }
    EXPECT_TRUE(Played().empty()) << "a door tap plays no sound of its own";
    // Three taps are an odd number, so a source switched over by every tap would end disabled
    // here. Still being enabled shows that a door leaves audio3D alone, unlike a plain tap object.
    EXPECT_TRUE(door->audio3D->Enabled());
}

TEST_F(IODoorTest, WrongStatesAreLoggedAndTheTapsStillStep) {
    engine::LogCapture log;
    IODoor* door = AddDoor("wardrobe", 3);
    EXPECT_TRUE(log.Contains("Incorrect States"));
    // With three states the door assigns no Open object, yet it still counts all three and steps
    // through them: two taps go 0, 1, 2.
    EXPECT_FALSE(door->Open);
    EXPECT_EQ(door->totalStates, 3);
    door->OnTap({}, 0);
    door->OnTap({}, 0);
    EXPECT_EQ(door->CurrentState(), 2);
    EXPECT_EQ(Box(door)->size, Vector2(3, 2)) << "state 2 leaves the open box";
}

TEST_F(IODoorTest, ItsRecordKeepsItsDirectChildEntitiesInactiveOnesTooAndMatchesThemByName) {
    IODoor* door = AddDoor("cupboard");
    IOSimple* toy = Add<IOSimple>("toy", {0.2f, 0, 0}, {0.5f, 0.5f}, nullptr, door->GetTransform());
    toy->SetGUID("toy-guid");
    // Made without a parent and moved under the door afterwards. Toy and drawer both arrive after
    // the door is registered, so a child list gathered during its setup alone would miss them.
    IODoor* drawer = AddDoor("drawer", 2, {});
    drawer->GetTransform()->SetParent(door->GetTransform());
    engine::SceneObject* shelf = Make("shelf", door->GetTransform());
    Add<IOSimple>("deeper", {}, {1, 1}, nullptr, shelf->GetTransform()); // not a direct child
    toy->GetSceneObject()->SetActive(false);
    door->OnTap({}, 0);
    drawer->OnTap({}, 0);

    Json record = *engine::json::Parse(engine::json::Dump(door->ToJSON(Json())));
    EXPECT_EQ(record["name"], "cupboard");
    EXPECT_EQ(record["pos"], Json::array({0, 0, 0})) << "an object of the scene itself: name, pos and rot";
    EXPECT_TRUE(record["rot"].is_array());
    EXPECT_FALSE(record.contains("state"));
    std::vector<std::string> names;
    for (const Json& child : record["children"]) names.push_back(child["name"]);
    // shelf is no entity, so it has no entry, and deeper is left out because it hangs below shelf.
    // ElementsAre also fixes the order of the two that remain.
    EXPECT_THAT(names, ElementsAre("toy", "drawer"));

    door->SetGUID("cupboard-guid"); // a catalogued door writes the whole tap record
    record = *engine::json::Parse(engine::json::Dump(door->ToJSON(Json())));
    EXPECT_EQ(record["state"], "1");
    EXPECT_EQ(record["children"].size(), 2u);

    IODoor* again = AddDoor("again");
    IODoor* againDrawer = AddDoor("drawer");
    againDrawer->GetTransform()->SetParent(again->GetTransform());
    // The unknown entry goes first, so a reader that stopped at the first name without a match
    // would leave the drawer shut. toy has no match in the second door either.
    record["children"].insert(record["children"].begin(), Json{{"name", "nobody"}, {"state", "1"}});
    again->FromJSON(record);
    EXPECT_EQ(again->CurrentState(), 1);
    EXPECT_EQ(againDrawer->CurrentState(), 1) << "an unknown name is skipped, the others are read";
}

// A door hands its child entities their records before they are registered (a drawer shown only while
// the door stands open, so a shut door's drawer stays out of the system). Every holder keeps that record,
// writes it back as it was while it waits, and rebuilds what it held once it is registered.
TEST_F(IODoorTest, EveryHolderHandedItsRecordBeforeItRegistersRebuildsWhatItHeldOnceRegistered) {
    // Records refer to held things by GUID, so a template must be registered under each GUID
    // before a holder can rebuild from it.
    Template<IOSimple>("toy", "toy-guid");
    Template<IOGlass>("glass", "glass-guid");
    Template<doortest::Coat>("coat", "coat-guid");
    using Builder = std::function<IEntity*(engine::Transform* door)>;
    struct Case {
        const char* name;
        Builder make;
        const char* key; // the record key of what it holds: an array, or one record under "child"
        const char* guid;
    };
    const Case cases[] = {
        {"drawer", [this](engine::Transform* d) { return MakeEntity<IOShelf>("drawer", d, {}, {3, 1}); }, "children", "toy-guid"},
        {"shelf board", [this](engine::Transform* d) { return MakeEntity<IEGroundSurface>("shelf board", d, {}, {3, 0.2f}); },
         "children", "toy-guid"},
        {"plate", [this](engine::Transform* d) { return MakeEntity<IOPlateSimple>("plate", d, {}, {1.4f, 0.3f}); }, "children",
         "toy-guid"},
        {"chopping pad", [this](engine::Transform* d) { return MakeEntity<IEChoppingPad>("chopping pad", d, {}, {2, 0.5f}); },
         "children", "toy-guid"},
        {"seat", [this](engine::Transform* d) { return MakeEntity<IOChair>("seat", d, {}, {1, 1}); }, "child", "toy-guid"},
        {"hanger", [this](engine::Transform* d) { return MakeEntity<IOHanger>("hanger", d, {}, {0.5f, 0.5f}); }, "child",
         "coat-guid"},
        {"juicer",
         [this](engine::Transform* d) {
             auto* juicer = MakeEntity<IEJuicer>("juicer", d, {}, {1, 1});
             juicer->slot = MakeEntity<IEMugHolder>("slot", juicer->GetTransform(), {0, -1, 0}, {1, 1});
             return juicer;
         },
         "children", "glass-guid"},
    };
    // How many live objects of that template there are, and how many of them lie under the holder.
    auto count = [](const std::string& guid, const IEntity* under) {
        // Templates are objects in the world as well and dead ones may still be listed, so both
        // are skipped. A null under counts in the whole world.
        int n = 0;
        for (engine::SceneObject* o : engine::World::AllObjects()) {
            auto* object = o->IsTemplate() || !o->IsAlive() ? nullptr : o->GetComponent<IObject>();
            if (object && object->PrefabGuid() == guid && (!under || object->GetTransform()->IsChildOf(under->GetTransform()))) ++n;
        }
        return n;
    };
    auto held = [](const Json& holderRecord, const char* key, const std::string& guid) {
        const Json& value = engine::json::Get(holderRecord, key);
        int n = 0;
        // The comparison adds 1 or 0. A value that is neither an object nor an array leaves the
        // count at 0, so one function serves both record shapes.
        if (value.is_object()) n += value.value("guid", "") == guid;
        if (value.is_array())
            for (const Json& entry : value) n += entry.is_object() && entry.value("guid", "") == guid;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IEntity* holder = nullptr;
        IODoor* door = Add<IODoor>(std::string("cupboard with a ") + c.name, {}, {2, 2}, [&](IODoor* d) {
            holder = c.make(d->GetTransform());
            // The holder itself is the open state object. With the door at state 0 it is inactive,
            // which keeps it unregistered until a tap shows it.
            d->States = {Make("shut", d->GetTransform()), holder->GetSceneObject()};
        });
        ASSERT_FALSE(holder->GetSceneObject()->ActiveSelf()) << "shown only while the door is open";
        const Json entry = {{"name", "thing"}, {"guid", c.guid}, {"pos_x", "0"}, {"pos_y", "0.2"}, {"pos_z", "0"}};
        Json holderRecord = {{"name", c.name}};
        holderRecord[c.key] = std::string(c.key) == "child" ? entry : Json::array({entry});
        door->FromJSON({{"state", "0"}, {"children", Json::array({holderRecord})}});

        // Seats and hangers write no name of their own, so the whole door record is searched.
        auto saved = [&] {
            const Json record = door->ToJSON(Json());
            int n = 0;
            for (const Json& child : record["children"]) n += held(child, c.key, c.guid);
            return n;
        };
        EXPECT_EQ(holder->GetISystem(), nullptr);
        EXPECT_EQ(count(c.guid, nullptr), 0) << "nothing is rebuilt outside the system";
        EXPECT_EQ(saved(), 1) << "a save while it waits keeps what it held";

        door->OnTap({}, 0);
        EXPECT_EQ(holder->GetISystem(), system) << "the open door shows it to the system";
        EXPECT_EQ(count(c.guid, holder), 1) << "rebuilt in its holder";
        EXPECT_EQ(saved(), 1) << "and saved there once";
        door->OnTap({}, 0);
        // Shut and now opened once more: a holder that kept its waiting record would build a
        // second copy here.
        door->OnTap({}, 0);
        EXPECT_EQ(count(c.guid, nullptr), 1) << "the record is read once";
        // References are collected before anything is destroyed, because destroying changes the
        // world's list and may also end another object in things. Clearing up matters since
        // several cases share toy-guid and each expects a count of 0 at the start.
        std::vector<engine::Ref<engine::SceneObject>> things;
        for (engine::SceneObject* o : engine::World::AllObjects())
            if (auto* object = o->IsTemplate() ? nullptr : o->GetComponent<IObject>(); object && object->PrefabGuid() == c.guid)
                things.emplace_back(o);
        for (const auto& thing : things)
            if (thing) engine::World::DestroyImmediate(thing.Get());
    }
}

} // namespace
