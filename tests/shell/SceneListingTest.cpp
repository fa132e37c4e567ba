// The listing scripts read: entity lines with their scene, the selection items' scene and world, and the
// UI controls that take a press, topmost last, with their label and whether they can be pressed now.
#include "shell/data/IslandNames.h"
#include "shell/flow/SceneListing.h"

#include "core/ground/IEMainGround.h"
#include "core/interaction/InteractiveSystem.h"

#include "support/HeadlessFixture.h"

#include "engine/base/Json.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputField.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"

#include <gmock/gmock.h>

#include <sstream>
#include <vector>

namespace listingtest {

// Shaped like a scene item of a selection scene: the three fields the listing reads by name.
class SceneItem : public IEntity {
    ENGINE_COMPONENT(SceneItem, IEntity)
public:
    // This number comes back as the id in the entity's line.
    void Init() override { id = 40; }
    std::string sceneName;
    std::string sceneID;
    IslandNames _islandName = IslandNames::None;
};

// An entity whose selection fields sit on another component of its object.
class Marker : public IEntity {
    ENGINE_COMPONENT(Marker, IEntity)
public:
    void Init() override {}
};
// Not an entity, so it gets no line of its own. Its values are expected in the line of the Marker
// on the same object, whose class the line still names.
class WorldLabel : public engine::Behaviour {
    ENGINE_COMPONENT(WorldLabel, engine::Behaviour)
public:
    std::string sceneName = "TreasureCove";
    std::string sceneID = "TreasureCove";
    IslandNames _islandName = IslandNames::PirateTown;
};

// A plain behaviour that takes clicks, as a play area does.
class TapArea : public engine::Behaviour, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(TapArea, engine::Behaviour)
public:
    // The handler interface alone makes this a control for the listing; it is neither a button nor
    // another of the engine's UI controls.
    void OnPointerClick(engine::PointerEventData&) override {}
};

// Registration is what makes the fields findable by name, so the names here must match the ones
// the listing looks for, underscore included. In the output sceneID appears as sceneId and
// _islandName as world.
ENGINE_REGISTER_NAMED(listingtest::SceneItem, "listingtest::SceneItem", listingtest_SceneItem,
                      ENGINE_FIELD(sceneName) ENGINE_FIELD(sceneID) ENGINE_FIELD(_islandName))
ENGINE_REGISTER_NAMED(listingtest::Marker, "listingtest::Marker", listingtest_Marker)
ENGINE_REGISTER_NAMED(listingtest::WorldLabel, "listingtest::WorldLabel", listingtest_WorldLabel,
                      ENGINE_FIELD(sceneName) ENGINE_FIELD(sceneID) ENGINE_FIELD(_islandName))
ENGINE_REGISTER_NAMED(listingtest::TapArea, "listingtest::TapArea", listingtest_TapArea)

} // namespace listingtest

namespace {

using testing::ElementsAre;

// 1280 x 720 screen, the camera at the origin with half-height 3.6: 100 pixels a unit, (0, 0) in the middle.
class SceneListingTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Screen::SetSize(1280, 720);
        room = Make("Room");
        // The room is switched off while it is put together and ActivateTogether switches it on at
        // the end, so its components start with their sizes and names already filled in.
        room->SetActive(false);
        room->AddComponent<engine::BoxCollider2D>()->SetSize({12.8f, 7.2f});
        auto* system = room->AddComponent<InteractiveSystem>();
        // A half-height of 3.6 makes the view 7.2 units high, and 720 pixels over 7.2 units give
        // the 100 pixels a unit on which all expected rectangles rest.
        Make("Main Camera", room->GetTransform(), {0, 0, -50})->AddComponent<engine::Camera>()->orthographicSize = 3.6f;
        engine::SceneObject* floor = Make("Floor", room->GetTransform(), {0, -3, 20});
        floor->AddComponent<engine::BoxCollider2D>()->SetSize({12.8f, 1.2f});
        auto* ground = floor->AddComponent<IEMainGround>();
        ground->width = 12.8f;
        ground->height = 1.2f;
        ground->depth = 40;
        engine::SceneObject* item = Make("CoralKitchenItem", room->GetTransform(), {2, 1, 0});
        item->AddComponent<engine::BoxCollider2D>()->SetSize({2, 1});
        auto* scene = item->AddComponent<listingtest::SceneItem>();
        scene->sceneName = "CoralKitchen";
        scene->sceneID = "CoralKitchen";
        scene->_islandName = IslandNames::UnderwaterTown;
        engine::World::ActivateTogether({room});
        scene->SetISystem(system); // as the selection screen hands its items the system
    }
    // A canvas is made without a parent, outside the room object. The sorting order, not the order
    // of creation, decides where its controls come in the listing.
    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        auto* canvas = Make(name)->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }
    // A control of size w x h with its centre at (x, y) pixels from the screen's centre, y up.
    template <typename T> T* Control(engine::Canvas* canvas, const std::string& name, float x, float y, float w, float h) {
        // The control becomes a child of the canvas and T is added last, after the rectangle and
        // the picture. The caller gets the T, from which GetSceneObject leads back to the object.
        engine::SceneObject* o = Make(name, canvas->GetTransform());
        auto* rect = o->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = {x, y};
        rect->sizeDelta = {w, h};
        o->AddComponent<engine::UiImage>();
        return o->AddComponent<T>();
    }
    // Puts a text on a child object, which is where the listing finds the label of a button. The
    // child is created in the control's own scene.
    static void Label(engine::Component* control, const std::string& text) {
        engine::SceneObject* o = engine::SceneObject::Create("Label", control->GetSceneObject()->GetScene());
        o->GetTransform()->SetParent(control->GetTransform(), false);
        o->AddComponent<engine::RectTransform>();
        o->AddComponent<engine::UiText>()->text = text;
    }
    // Runs the listing afresh and reads it as one JSON object a line, keeping the order. A line
    // that does not parse fails the test but is skipped, so the remaining lines can still be
    // checked.
    std::vector<engine::Json> Lines() {
        std::vector<engine::Json> lines;
        std::istringstream text(SceneListing::Text(room->GetScene()));
        for (std::string line; std::getline(text, line);) {
            auto j = engine::json::Parse(line);
            EXPECT_TRUE(j && j->is_object()) << line;
            if (j) lines.push_back(*j);
        }
        return lines;
    }
    // Gives the first line of that name, or null. The pointer goes into the vector passed in, so
    // that vector must be kept in a variable for as long as the result is used.
    static const engine::Json* Named(const std::vector<engine::Json>& lines, const std::string& name) {
        for (const auto& l : lines)
            if (l["name"] == name) return &l;
        return nullptr;
    }
    engine::SceneObject* room = nullptr;
};

TEST_F(SceneListingTest, EntityLinesNameTheirSceneAndSelectionItemsTheirSceneAndWorld) {
    engine::SceneObject* cove = Make("CoveItem", room->GetTransform(), {-2, 1, 0});
    cove->AddComponent<engine::BoxCollider2D>();
    cove->AddComponent<listingtest::WorldLabel>();
    // The room is already active here, so this late entity is handed the system by itself, just as
    // SetUp does for the scene item.
    cove->AddComponent<listingtest::Marker>()->SetISystem(room->GetComponent<InteractiveSystem>());
    Step(2);
    auto lines = Lines();
    const engine::Json* floor = Named(lines, "Floor");
    const engine::Json* item = Named(lines, "CoralKitchenItem");
    // Both pointers are dereferenced below, so the test stops here if one is null and prints the
    // whole listing to show what was there.
    ASSERT_TRUE(floor && item) << SceneListing::Text(room->GetScene());
    const std::string scene = room->GetScene()->Name();
    EXPECT_EQ((*floor)["scene"], scene);
    EXPECT_EQ((*floor)["class"], "IEMainGround");
    // The floor is centred at y = -3 and 1.2 high, so its top is at -2.4. Pixels count down from
    // the top of the screen: 360 + 240 = 600, and the height is 120.
    EXPECT_EQ((*floor)["rect"], engine::Json({0, 600, 1280, 120}));
    EXPECT_FALSE(floor->contains("sceneName")) << "only selection items carry a scene";

    EXPECT_EQ((*item)["scene"], scene);
    EXPECT_EQ((*item)["class"], "listingtest::SceneItem");
    EXPECT_EQ((*item)["id"], 40);
    // The item spans x from 1 to 3 and y from 0.5 to 1.5. That puts its left edge at 640 + 100 =
    // 740 and its top at 360 - 150 = 210.
    EXPECT_EQ((*item)["rect"], engine::Json({740, 210, 200, 100}));
    EXPECT_EQ((*item)["sceneName"], "CoralKitchen");
    EXPECT_EQ((*item)["sceneId"], "CoralKitchen");
    EXPECT_EQ((*item)["world"], "UnderwaterTown");
    EXPECT_FALSE(item->contains("ui"));

    const engine::Json* other = Named(lines, "CoveItem");
    ASSERT_TRUE(other);
    EXPECT_EQ((*other)["class"], "listingtest::Marker");
    EXPECT_EQ((*other)["sceneId"], "TreasureCove");
    EXPECT_EQ((*other)["world"], "PirateTown");
}

TEST_F(SceneListingTest, ControlsFollowTheEntitiesInDrawOrderWithLabelAndInteractable) {
    // The upper canvas is made first: the order it draws in puts its control last all the same.
    engine::Canvas* upper = MakeCanvas("Dialog", 10);
    Label(Control<engine::UiButton>(upper, "Confirm", 0, 0, 200, 80), "OK");
    engine::Canvas* lower = MakeCanvas("Menu", 0);
    Label(Control<engine::UiButton>(lower, "Play", -400, 200, 160, 100), "Play");
    auto* sound = Control<engine::UiToggle>(lower, "Sound", 400, 200, 80, 80);
    // A control that is switched to non-interactable stays in the listing and is reported as such,
    // unlike the inactive and the disabled button below, which are left out.
    sound->SetInteractable(false);
    Control<listingtest::TapArea>(lower, "Island", 0, -100, 600, 200);
    auto* name = Control<engine::UiInputField>(lower, "Name", 0, -300, 300, 60);
    // An input field has no label child here; its own text is what the listing gives as the label.
    name->SetTextWithoutNotify("Mia");
    Control<engine::UiButton>(lower, "Hidden", 0, 0, 10, 10)->GetSceneObject()->SetActive(false);
    Control<engine::UiButton>(lower, "Switched off", 0, 0, 10, 10)->SetEnabled(false);
    // A picture that takes no press is no control.
    Make("Backdrop", lower->GetTransform())->AddComponent<engine::UiImage>();
    // Kept across loads, like the game manager's back button.
    engine::Canvas* kept = MakeCanvas("Kept", 5);
    Label(Control<engine::UiButton>(kept, "BackButton", -560, 280, 96, 96), "<");
    // This takes the canvas out of the room's scene. Its button must still be listed although the
    // listing is asked for the room's scene, and it must name the scene it is in now.
    engine::World::DontDestroyOnLoad(kept->GetSceneObject());
    Step(2);

    auto lines = Lines();
    std::vector<std::string> names;
    for (const auto& l : lines) names.push_back(l["name"]);
    // Entities come first, then the controls by canvas order 0, 5 and 10, and within one canvas in
    // the order they were made. ScrollingObject and Trash are not built by this fixture but count
    // among the entities, so the list changes if the set of entities does.
    EXPECT_THAT(names, ElementsAre("Floor", "CoralKitchenItem", "ScrollingObject", "Trash", "Play", "Sound", "Island", "Name", "BackButton", "Confirm"));
    const std::string scene = room->GetScene()->Name();
    engine::Json play = *Named(lines, "Play");
    // The whole object is compared, so a surplus key fails as well as a wrong value. The rectangle
    // follows from the centre (-400, 200) and the size 160 x 100: left 640 - 400 - 80 = 160, top
    // 360 - 200 - 50 = 110.
    EXPECT_EQ(play, engine::Json::parse(R"({"scene": ")" + scene +
                                         R"(", "name": "Play", "class": "UiButton", "ui": true, "label": "Play",
                                         "rect": [160, 110, 160, 100], "interactable": true})"));
    EXPECT_EQ((*Named(lines, "Sound"))["interactable"], false);
    EXPECT_FALSE(Named(lines, "Sound")->contains("label"));
    EXPECT_EQ((*Named(lines, "Island"))["class"], "listingtest::TapArea");
    EXPECT_EQ((*Named(lines, "Island"))["interactable"], true);
    EXPECT_EQ((*Named(lines, "Name"))["label"], "Mia");
    EXPECT_EQ((*Named(lines, "BackButton"))["scene"], "DontDestroyOnLoad");
    // Left is 640 - 560 - 48 = 32 and top is 360 - 280 - 48 = 32.
    EXPECT_EQ((*Named(lines, "BackButton"))["rect"], engine::Json({32, 32, 96, 96}));
    EXPECT_EQ((*Named(lines, "Confirm"))["label"], "OK");
}

} // namespace
