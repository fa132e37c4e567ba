#include "core/DropTestScene.h"

#include "objects/taps/IODoor.h"

#include "engine/base/Log.h"

#include <gmock/gmock.h>

using engine::Json;
using engine::Vector2;
using testing::ElementsAre;

namespace {

class IODoorTest : public droptest::DropScene {
protected:
    // A cupboard door with the state objects "closed" and "open" (or n of them) and a 1 x 2 touch box.
    IODoor* AddDoor(const std::string& name, int states = 2, const std::function<void(IODoor*)>& before = {}) {
        return Add<IODoor>(name, {}, {1, 2}, [&](IODoor* door) {
            const char* names[] = {"closed", "open", "ajar"};
            for (int i = 0; i < states; ++i) door->States.emplace_back(Make(names[i % 3], door->GetTransform()));
            auto* touch = Make("TouchCollider", door->GetTransform())->AddComponent<engine::BoxCollider2D>();
            touch->SetSize({1, 2});
            door->SetTouchCollider(touch);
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
            d->id = ID::WALL;
            d->pickSound = "creak";
        });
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
    EXPECT_EQ(door->closeSize, Vector2(1, 2));
    struct Step {
        int state;
        Vector2 offset;
        Vector2 size;
    };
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
    EXPECT_TRUE(door->audio3D->Enabled());
}

TEST_F(IODoorTest, WrongStatesAreLoggedAndTheTapsStillStep) {
    engine::LogCapture log;
    IODoor* door = AddDoor("wardrobe", 3);
    EXPECT_TRUE(log.Contains("Incorrect States"));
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
    EXPECT_THAT(names, ElementsAre("toy", "drawer"));

    door->SetGUID("cupboard-guid"); // a catalogued door writes the whole tap record
    record = *engine::json::Parse(engine::json::Dump(door->ToJSON(Json())));
    EXPECT_EQ(record["state"], "1");
    EXPECT_EQ(record["children"].size(), 2u);

    IODoor* again = AddDoor("again");
    IODoor* againDrawer = AddDoor("drawer");
    againDrawer->GetTransform()->SetParent(again->GetTransform());
    record["children"].insert(record["children"].begin(), Json{{"name", "nobody"}, {"state", "1"}});
    again->FromJSON(record);
    EXPECT_EQ(again->CurrentState(), 1);
    EXPECT_EQ(againDrawer->CurrentState(), 1) << "an unknown name is skipped, the others are read";
}

} // namespace
