#include "TouchTestScene.h"

#include "core/ports/IGameManager.h"

#include "engine/scene/Engine.h"
#include "engine/scene/World.h"

#include <algorithm>

using engine::Vector2;
using engine::Vector3;
using touchtest::Cup;

namespace {

class IInputSystemTest : public touchtest::TouchScene {
protected:
    // Journal lines of one object, in order.
    static std::vector<std::string> Calls(const std::string& name) {
        std::vector<std::string> calls;
        for (const auto& line : coretest::Journal())
            if (line.rfind(name + ":", 0) == 0) calls.push_back(line.substr(name.size() + 1));
        return calls;
    }
    static std::string Param(const engine::AnalyticsService::Event& e, const std::string& name) {
        for (const auto& p : e.parameters)
            if (p.name == name) return std::get<std::string>(p.value);
        return "<missing>";
    }
};

// A game manager whose rate-us flag the pause clears.
class FakeGameManager : public IGameManager {
public:
    FakeGameManager() { SetInstance(this); }
    ~FakeGameManager() override { SetInstance(nullptr); }
    void ShowBackButton(bool show) override {}
    void OnBack() override {}
};

TEST_F(IInputSystemTest, RoadOfOneDragFromPressToRelease) {
    Cup* cup = MakeCup("Cup", {2, 0, 0});
    auto* shelf = MakeEntity<touchtest::Shelf>("Shelf", nullptr, {6, 0, 0}, {2, 2});
    shelf->SetISystem(system);

    Down(0, ScreenOf({2, 0}));
    ASSERT_EQ(Input()->GetPointerEventListener(0), cup);
    EXPECT_EQ(cup->DraggingPointerId(), 0);
    EXPECT_FLOAT_EQ(cup->Position().z, InteractiveSystem::DRAG_Z_ORDER);
    auto selected = Events("Object_Selected");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(Param(selected[0], "Name"), "Cup");
    EXPECT_EQ(Param(selected[0], "Hierarchy"), "Room.Cup");

    // The lift raises the grab offset by 1.5 after 0.2 s.
    StepSeconds(0.5f);
    EXPECT_NEAR(cup->Offset().y, 1.5f, 1e-4f);

    // The finger goes under the shelf; the cup follows it and hovers over the shelf.
    MoveTo(0, ScreenOf({6, -1.5f}));
    StepSeconds(1);
    EXPECT_NEAR(cup->Position().x, 6, 0.02f);
    EXPECT_NEAR(cup->Position().y, 0, 0.02f);
    EXPECT_EQ(cup->HoverInteractor(), shelf);
    EXPECT_EQ(Input()->GetPointerEvent(0)->status, TouchStatus::Dragged);
    EXPECT_EQ(Input()->noOFTouches(), 1);

    Up(0, ScreenOf({6, -1.5f}));
    EXPECT_EQ(Calls("Cup"), (std::vector<std::string>{"OnHoverEnter Shelf", "OnReleased over Shelf"}));
    EXPECT_FALSE(cup->IsSelected());
    EXPECT_EQ(Input()->GetPointerEvent(0)->status, TouchStatus::Up);
    EXPECT_EQ(Input()->GetPointerEventListener(0), nullptr);
    EXPECT_EQ(Input()->noOFTouches(), 0);
    EXPECT_TRUE(Events("Tapped").empty());
}

struct TapCase {
    const char* name;
    int heldFrames;              // frames from the press to the release
    std::vector<Vector2> moves;  // pixel steps of the drags in between, one a frame
    bool tap;
};

TEST_F(IInputSystemTest, ATapIsAQuickStillReleaseOfferedAtThePressPointAfterTheRelease) {
    const TapCase cases[] = {
        {"next frame", 1, {}, true},
        {"14 frames (0.233 s)", 14, {}, true},
        {"15 frames (0.25 s)", 15, {}, false},
        {"moved 9 px squared", 5, {{3, 0}}, true},
        {"moved 10 px squared", 5, {{3, 1}}, false},
        {"small steps summed past 10", 5, {{2, 0}, {2, 0}, {1, 1}}, false},
        {"there and back, 8 px squared", 5, {{2, 0}, {-2, 0}}, true},
    };
    Cup* cup = MakeCup("Cup", {2, 0, 0});
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        coretest::Journal().clear();
        engine::AnalyticsService::Clear();
        Vector2 at = ScreenOf({2.1f, 0.2f});
        Vector2 press = at;
        Down(0, at);
        for (Vector2 step : c.moves) {
            at = at + step;
            MoveTo(0, at);
        }
        Step(c.heldFrames - 1 - static_cast<int>(c.moves.size()));
        Up(0, at);

        auto tapped = Events("Tapped");
        if (c.tap) {
            EXPECT_EQ(Calls("Cup"), (std::vector<std::string>{"OnReleased", "OnTap"}));
            Vector3 world = camera->ScreenToWorldPoint({press.x, press.y, 0});
            EXPECT_NEAR(cup->tapAt.x, world.x, 1e-4f);
            EXPECT_NEAR(cup->tapAt.y, world.y, 1e-4f);
            ASSERT_EQ(tapped.size(), 1u);
            EXPECT_EQ(tapped[0].name, "Tapped"); // the event name's trailing blank is trimmed
            EXPECT_EQ(Param(tapped[0], "Name"), "Cup");
            EXPECT_EQ(Param(tapped[0], "Hierarchy"), "Room.Cup");
        } else {
            EXPECT_EQ(Calls("Cup"), (std::vector<std::string>{"OnReleased"}));
            EXPECT_TRUE(tapped.empty());
        }
        // Put the cup back under the press point, after any lift of this press has had its turn.
        Step(20);
        cup->GetTransform()->SetPosition({2, 0, 0});
    }
}

TEST_F(IInputSystemTest, ATapNobodyConsumesGoesToTheScrollerWhichClosesTheOpenPalette) {
    Cup* cup = MakeCup("Cup", {2, 0, 0});
    cup->consumesTap = false;
    auto* palette = MakeEntity<touchtest::FakePalette>("CharacterPalette", nullptr, {-6, -4, 0});
    auto* picker = Make("Picker")->AddComponent<touchtest::FakePicker>();
    palette->animationSelector = picker;
    palette->IsShowing = State::Visible;
    system->gameplay.palette = palette;
    system->gameplay.iSystem = system;
    system->SetISystemHandler(&system->gameplay);

    Down(0, ScreenOf({2, 0}));
    Up(0, ScreenOf({2, 0}));

    EXPECT_EQ(Calls("Cup"), (std::vector<std::string>{"OnReleased", "OnTap"}));
    auto tapped = Events("Tapped");
    ASSERT_EQ(tapped.size(), 1u);
    EXPECT_EQ(Param(tapped[0], "Name"), "ScrollingObject");
    EXPECT_EQ(Param(tapped[0], "Hierarchy"), "Room.ScrollingObject");
    EXPECT_EQ(picker->hides, 1);
    EXPECT_EQ(palette->toggles, std::vector<State>{State::Hidden});

    // A closed palette stays closed; the tap is consumed all the same.
    Down(0, ScreenOf({-3, 0}));
    Up(0, ScreenOf({-3, 0}));
    EXPECT_EQ(Events("Tapped").size(), 2u);
    EXPECT_EQ(palette->toggles, std::vector<State>{State::Hidden});
    EXPECT_EQ(picker->hides, 2);
}

TEST_F(IInputSystemTest, TwoFingersHoldTwoObjectsIndependently) {
    Cup* left = MakeCup("Left", {-3, 0, 0});
    Cup* right = MakeCup("Right", {3, 0, 0});
    Down(0, ScreenOf({-3, 0}));
    Down(1, ScreenOf({3, 0}));
    EXPECT_EQ(left->DraggingPointerId(), 0);
    EXPECT_EQ(right->DraggingPointerId(), 1);
    EXPECT_EQ(Input()->noOFTouches(), 2);

    MoveTo(0, ScreenOf({-3, 3}));
    StepSeconds(1);
    // Each follows its own finger, lifted 1.5 above it.
    EXPECT_NEAR(left->Position().y, 4.5f, 0.02f);
    EXPECT_NEAR(right->Position().y, 1.5f, 0.02f);
    EXPECT_NEAR(right->Position().x, 3, 1e-4f);

    Up(1, ScreenOf({3, 0}));
    EXPECT_EQ(Calls("Right"), (std::vector<std::string>{"OnReleased"}));
    EXPECT_TRUE(left->IsSelected());
    EXPECT_EQ(Input()->noOFTouches(), 1);
    Up(0, ScreenOf({-3, 3}));
    EXPECT_EQ(Input()->noOFTouches(), 0);
}

TEST_F(IInputSystemTest, PointerIdsBeyondTheSlotsShareTheLastSlot) {
    Cup* left = MakeCup("Left", {-3, 0, 0});
    Cup* right = MakeCup("Right", {3, 0, 0});
    Down(9, ScreenOf({-3, 0}));
    Down(14, ScreenOf({3, 0}));
    EXPECT_EQ(left->DraggingPointerId(), 9);
    EXPECT_EQ(right->DraggingPointerId(), 14);
    // The press of 14 replaced the record of 9 in slot 9.
    EXPECT_EQ(Input()->GetPointerEvent(9), Input()->GetPointerEvent(14));
    EXPECT_EQ(Input()->GetPointerEventListener(9), right);
    EXPECT_EQ(Input()->GetPointerEventData(9), nullptr);
    ASSERT_NE(Input()->GetPointerEventData(14), nullptr);
    EXPECT_EQ(Input()->GetPointerEventData(14)->pointerId, 14);
    EXPECT_EQ(Input()->noOFTouches(), 1);
    // Negative ids use slot 0.
    Down(-1, ScreenOf({0, 3}));
    EXPECT_EQ(Input()->GetPointerEvent(-1), Input()->GetPointerEvent(0));
}

TEST_F(IInputSystemTest, PausingReleasesHeldObjectsAsALiftedFingerWould) {
    FakeGameManager manager;
    manager.isRateUsDialogPopped = true;
    Cup* cup = MakeCup("Cup", {2, 0, 0});
    Down(0, ScreenOf({2, 0}));
    Down(1, ScreenOf({-5, 0})); // empty room: the scroller holds it
    StepSeconds(0.5f);

    engine::Engine::SetPaused(true);
    EXPECT_EQ(Calls("Cup"), (std::vector<std::string>{"OnReleased"}));
    EXPECT_FALSE(cup->IsSelected());
    EXPECT_EQ(scroller->pointerId, IEntity::EMPTY);
    EXPECT_EQ(Input()->noOFTouches(), 0);
    EXPECT_FALSE(manager.isRateUsDialogPopped);
    EXPECT_TRUE(Events("Tapped").empty());

    // Coming back changes nothing, and the real lift of the fingers releases nothing twice.
    manager.isRateUsDialogPopped = true;
    engine::Engine::SetPaused(false);
    EXPECT_TRUE(manager.isRateUsDialogPopped);
    Up(0, ScreenOf({2, 0}));
    Up(1, ScreenOf({-5, 0}));
    EXPECT_EQ(Calls("Cup"), (std::vector<std::string>{"OnReleased"}));
}

TEST_F(IInputSystemTest, APauseRightAfterAShortPressIsATap) {
    MakeCup("Cup", {2, 0, 0});
    Down(0, ScreenOf({2, 0}));
    Step(2);
    engine::Engine::SetPaused(true);
    EXPECT_EQ(Calls("Cup"), (std::vector<std::string>{"OnReleased", "OnTap"}));
    EXPECT_EQ(Events("Tapped").size(), 1u);
}

TEST_F(IInputSystemTest, TouchCountIsZeroBeforeAndAfterEveryFingerAndRecordsKeepUp) {
    MakeCup("Cup", {2, 0, 0});
    EXPECT_EQ(Input()->noOFTouches(), 0);
    EXPECT_EQ(Input()->LastPointerEvent(), nullptr);
    Down(0, ScreenOf({2, 0}));
    Down(1, ScreenOf({-5, 0}));
    MoveTo(1, ScreenOf({-5, 1}));
    EXPECT_EQ(Input()->noOFTouches(), 2);
    EXPECT_EQ(Input()->LastPointerEvent(), Input()->GetPointerEvent(1));
    Up(1, ScreenOf({-5, 1}));
    Up(0, ScreenOf({2, 0}));
    EXPECT_EQ(Input()->noOFTouches(), 0);
    Step(10);
    EXPECT_EQ(Input()->GetPointerEvent(0)->status, TouchStatus::Up);
    EXPECT_EQ(Input()->GetPointerEvent(1)->status, TouchStatus::Up);
    EXPECT_EQ(Input()->GetPointerEvent(2), nullptr);
}

TEST_F(IInputSystemTest, PressesGoToTheObjectNearestTheCameraAndNeverToAHeldOne) {
    Cup* back = MakeCup("Back", {0, 0, 2});
    Cup* front = MakeCup("Front", {0, 0, 1});
    Down(0, ScreenOf({0, 0}));
    EXPECT_EQ(Input()->GetPointerEventListener(0), front);
    // The front cup is held by finger 0: finger 1 is offered the cup behind it.
    Down(1, ScreenOf({0, 0}));
    EXPECT_EQ(Input()->GetPointerEventListener(1), back);
}

TEST_F(IInputSystemTest, ATapOnOverlappingObjectsGoesToTheNearestAndAtEqualDepthToTheOneMadeFirst) {
    struct Case {
        const char* name;
        float firstZ, secondZ; // the depths of the object made first and the one made second
        const char* tapped;
    };
    for (const Case& c : {Case{"the nearer made second", 2, 1, "Second"}, Case{"the nearer made first", 1, 2, "First"},
                          Case{"equal depths", 1, 1, "First"}}) {
        SCOPED_TRACE(c.name);
        Cup* first = MakeCup("First", {0, 0, c.firstZ});
        Cup* second = MakeCup("Second", {0.3f, 0, c.secondZ});
        coretest::Journal().clear();
        Down(0, ScreenOf({0.2f, 0}));
        Up(0, ScreenOf({0.2f, 0}));
        EXPECT_EQ(Calls(c.tapped), (std::vector<std::string>{"OnReleased", "OnTap"}));
        EXPECT_EQ(Calls(std::string(c.tapped) == "First" ? "Second" : "First"), std::vector<std::string>{})
            << "the nearer one consumed the press and the tap";
        Step(20);
        engine::World::DestroyImmediate(first->GetSceneObject());
        engine::World::DestroyImmediate(second->GetSceneObject());
    }
}

TEST_F(IInputSystemTest, AnOwnerlessPointerIsOfferedToTheObjectsUnderItWhenItMoves) {
    // A pointer that nothing took (no scroller, no object) can be taken at a drag.
    system->scrollingListner = nullptr;
    Down(0, ScreenOf({3, 0}));
    EXPECT_EQ(Input()->GetPointerEventListener(0), nullptr);
    Cup* cup = MakeCup("Cup", {-3, 0, 0});
    MoveTo(0, ScreenOf({-3, 0}));
    // The drag is offered, but a cup takes only the finger that pressed it.
    EXPECT_EQ(Input()->GetPointerEventListener(0), nullptr);
    EXPECT_FALSE(cup->IsSelected());
    // The scroller answers every drag.
    system->scrollingListner = scroller;
    MoveTo(0, ScreenOf({-3, 1}));
    EXPECT_EQ(Input()->GetPointerEventListener(0), scroller);
}

TEST_F(IInputSystemTest, DestroyedObjectsAreNeverOfferedAPointer) {
    Cup* cup = MakeCup("Cup", {2, 0, 0});
    engine::World::DestroyImmediate(cup->GetSceneObject());
    Down(0, ScreenOf({2, 0}));
    EXPECT_EQ(Input()->GetPointerEventListener(0), scroller);
}

TEST_F(IInputSystemTest, HeldObjectsFollowTheFingerThroughTheInputSystem) {
    Cup* cup = MakeCup("Cup", {2, 0, 0});
    Down(0, ScreenOf({2, 0}));
    // The platform moves the finger; the world point is read from its live data.
    engine::Input::GetPointer(0)->position = ScreenOf({4, 1});
    Vector2 now = Input()->GetCurrentWorldPosition(0);
    EXPECT_NEAR(now.x, 4, 1e-4f);
    EXPECT_NEAR(now.y, 1, 1e-4f);
    EXPECT_EQ(system->PointerInput(), Input());
    Step(30);
    EXPECT_GT(cup->Position().x, 3.5f);
}

} // namespace

namespace {

// A second room with its own system inside the first (a loft in the nursery): a press goes to the system
// with a thing under the finger, else to the smallest room holding it, whichever the router asks first.
TEST_F(IInputSystemTest, APressInsideASmallerRoomOfItsOwnSystemGoesToThatSystem) {
    engine::SceneObject* loft = Make("Loft", nullptr, {6, 2, 0});
    loft->SetActive(false);
    loft->AddComponent<engine::BoxCollider2D>()->SetSize({4, 4});
    auto* loftSystem = loft->AddComponent<InteractiveSystem>();
    // Its camera is off and sees what the room's camera sees.
    engine::SceneObject* loftCamera = Make("LoftCamera", loft->GetTransform(), {-6, -2, -50});
    auto* view = loftCamera->AddComponent<engine::Camera>();
    view->orthographicSize = 5;
    view->SetEnabled(false);
    engine::World::ActivateTogether({loft});
    ASSERT_TRUE(loftSystem->InputSystem());

    Cup* toy = MakeEntity<Cup>("Toy", loft->GetTransform(), {0, 0, 0});
    toy->SetISystem(loftSystem);
    Cup* cup = MakeCup("Cup", {2, 0, 0});
    Cup* overLoft = MakeCup("Arrow", {7.5f, 1, 0}); // the room's own, drawn over the loft

    IOScrollingObject* loftScroller = loftSystem->scrollingListner.Get();
    struct Case {
        const char* name;
        Vector2 world;
        InteractiveSystem* taker;
        IObject* owner;
    };
    const Case cases[] = {
        {"a toy in the loft", {6, 2}, loftSystem, toy},
        {"a cup in the room", {2, 0}, system, cup},
        {"empty room outside the loft: the room's scroller", {-4, 2}, system, scroller},
        {"empty loft: the loft's scroller", {7.5f, 3.5f}, loftSystem, loftScroller},
        {"the room's thing over the loft", {7.5f, 1}, system, overLoft},
    };
    int pointer = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InteractiveSystem* other = c.taker == system ? loftSystem : system;
        Down(pointer, ScreenOf(c.world));
        EXPECT_EQ(c.taker->InputSystem()->GetPointerEventListener(pointer), c.owner);
        EXPECT_EQ(other->InputSystem()->GetPointerEventListener(pointer), nullptr);
        Up(pointer, ScreenOf(c.world));
        ++pointer;
    }
}

} // namespace
