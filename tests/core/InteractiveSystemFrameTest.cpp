#include "TouchTestScene.h"

#include "core/interaction/IOSimple.h"

#include "engine/scene/Engine.h"
#include "engine/scene/World.h"

#include <memory>

using engine::Vector2;
using engine::Vector3;

namespace {

// A movable object that notes its frame update and can change the registry while it runs.
class Ticker : public IObject {
    ENGINE_COMPONENT(Ticker, IObject)
public:
    void Init() override { id = ID::SIMPLE; }
    void IUpdate() override {
        coretest::Journal().push_back(GetSceneObject()->Name());
        if (onUpdate) onUpdate();
        onUpdate = nullptr;
    }
    std::function<void()> onUpdate;
};

// A movable object with the base update only: it notes each move while held (its follow steps).
class Follower : public IObject {
    ENGINE_COMPONENT(Follower, IObject)
public:
    void Init() override { id = ID::SIMPLE; }
    Vector3 OnPositionUpdate(Vector3 position) override {
        if (IsSelected()) coretest::Journal().push_back(GetSceneObject()->Name());
        return IObject::OnPositionUpdate(position);
    }
};

// Takes the finger by writing the pointer id itself, without the base touch-down.
class DirectHolder : public Follower {
    ENGINE_COMPONENT(DirectHolder, Follower)
public:
    IObject* OnPointerDown(Vector2 worldPoint, int pointerId) override {
        touchPoint = worldPoint;
        prevPos = currPos = Vector2{Position().x, Position().y};
        draggingPointerId = pointerId;
        return this;
    }
};

// Inherits Ticker's update without naming it.
class TickerKin : public Ticker {
    ENGINE_COMPONENT(TickerKin, Ticker)
};

// Its update is private: the registration cannot see it and assumes it has work.
class PrivateTicker : public IObject {
    ENGINE_COMPONENT(PrivateTicker, IObject)
public:
    void Init() override { id = ID::SIMPLE; }

private:
    void IUpdate() override { coretest::Journal().push_back("private"); }
};

// A receiver standing for the UI's event system, which is offered every press first.
class TakingReceiver : public engine::IPointerReceiver {
public:
    bool OnPointerDown(engine::PointerEventData&) override { return takes; }
    void OnPointerDrag(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override {}
    bool takes = true;
};

class InteractiveSystemFrameTest : public touchtest::TouchScene {
protected:
    Ticker* MakeTicker(const std::string& name) {
        auto* t = MakeEntity<Ticker>(name, nullptr, {-15, 0, 0});
        t->SetISystem(system);
        return t;
    }
    Vector3 CameraAt() const { return camera->GetTransform()->LocalPosition(); }
};

ENGINE_REGISTER_NAMED(Ticker, "InteractiveSystemFrameTest::Ticker", InteractiveSystemFrameTest_Ticker)
ENGINE_REGISTER_NAMED(Follower, "InteractiveSystemFrameTest::Follower", InteractiveSystemFrameTest_Follower)
ENGINE_REGISTER_NAMED(DirectHolder, "InteractiveSystemFrameTest::DirectHolder", InteractiveSystemFrameTest_DirectHolder)
ENGINE_REGISTER_NAMED(TickerKin, "InteractiveSystemFrameTest::TickerKin", InteractiveSystemFrameTest_TickerKin)
ENGINE_REGISTER_NAMED(PrivateTicker, "InteractiveSystemFrameTest::PrivateTicker",
                      InteractiveSystemFrameTest_PrivateTicker)

TEST_F(InteractiveSystemFrameTest, AClassHasItsOwnUpdateWhenItOrABaseBelowIObjectOverridesIt) {
    struct Case {
        IObject* object;
        bool ownUpdate;
    };
    const Case cases[] = {
        {MakeEntity<IOSimple>("plain"), false},      {MakeEntity<Follower>("follower"), false},
        {MakeEntity<DirectHolder>("holder"), false}, {MakeEntity<Ticker>("ticker"), true},
        {MakeEntity<TickerKin>("kin"), true},        {MakeEntity<PrivateTicker>("private"), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.object->HasOwnIUpdate(), c.ownUpdate) << c.object->GetSceneObject()->Name();
}

TEST_F(InteractiveSystemFrameTest, HeldObjectsUpdateInKeyOrderAmongOwnUpdatesAndStopWhenLetGo) {
    Ticker* a = MakeTicker("A");
    auto* f = MakeEntity<Follower>("F", nullptr, {-15, 0, 0});
    f->SetISystem(system);
    auto* d = MakeEntity<DirectHolder>("D", nullptr, {-15, 0, 0});
    d->SetISystem(system);
    auto* p = MakeEntity<PrivateTicker>("P", nullptr, {-15, 0, 0});
    p->SetISystem(system);
    Step();
    EXPECT_EQ(coretest::Journal(), (std::vector<std::string>{"A", "private"})); // nobody held: no follow

    f->OnPointerDown({-15, 0}, 1);
    d->OnPointerDown({-15, 0}, 2);
    coretest::Journal().clear();
    Step();
    EXPECT_EQ(coretest::Journal(), (std::vector<std::string>{"A", "F", "D", "private"}));

    f->OnPointerUp({-15, 0}, 1);
    d->SetISystem(nullptr); // leaves while held
    coretest::Journal().clear();
    Step(2);
    EXPECT_EQ(coretest::Journal(), (std::vector<std::string>{"A", "private", "A", "private"}));

    d->SetISystem(system); // joins while held: it follows from its first frame
    coretest::Journal().clear();
    Step();
    EXPECT_EQ(coretest::Journal(), (std::vector<std::string>{"A", "D", "private"}));
    EXPECT_NE(a, nullptr);
}

TEST_F(InteractiveSystemFrameTest, ObjectsUpdateInKeyOrderWhileTheRegistryChanges) {
    Ticker* a = MakeTicker("A");
    Ticker* b = MakeTicker("B");
    Ticker* c = MakeTicker("C");
    Ticker* late = nullptr;
    // A's update takes B out and brings a new object in (its key is greater than every other).
    a->onUpdate = [&] {
        b->SetISystem(nullptr);
        late = MakeTicker("Late");
    };
    Step();
    EXPECT_EQ(coretest::Journal(), (std::vector<std::string>{"A", "C", "Late"}));
    coretest::Journal().clear();
    engine::World::Destroy(c->GetSceneObject());
    Step(2);
    EXPECT_EQ(coretest::Journal(), (std::vector<std::string>{"A", "C", "Late", "A", "Late"}));
    EXPECT_NE(late, nullptr);
}

TEST_F(InteractiveSystemFrameTest, TheCameraFollowsTheScrollerInTheSameFrame) {
    scroller->ChangeCameraPosition({4, 0, 0});
    Step();
    EXPECT_EQ(CameraAt(), Vector3(4, 0, InteractiveSystem::CAMERA_Z));
    EXPECT_EQ(system->cameraPosition, Vector3(4, 0, InteractiveSystem::CAMERA_Z));
}

TEST_F(InteractiveSystemFrameTest, TheCameraIsPutBackUnlessItLiesWithin1e5) {
    Step();
    Vector3 placed = CameraAt();
    camera->GetTransform()->SetLocalPosition(placed + Vector3(5e-6f, 0, 0));
    Step();
    EXPECT_EQ(CameraAt(), placed + Vector3(5e-6f, 0, 0)); // close enough: left alone
    camera->GetTransform()->SetLocalPosition(placed + Vector3(0, 2e-5f, 0));
    Step();
    EXPECT_EQ(CameraAt(), placed);
    camera->GetTransform()->SetLocalPosition({7, 7, 7});
    Step();
    EXPECT_EQ(CameraAt(), placed);
}

TEST_F(InteractiveSystemFrameTest, ModeHandlersGiveTheCameraWithThePalettesLift) {
    system->multilevelCameraTracks = {0, 6};
    scroller->Init();
    scroller->lockY = false;
    scroller->SetMultilevelIndex(1, true);
    system->gameplay.iSystem = system;
    system->creator.iSystem = system;

    // Play mode without a palette: x follows the scroller, y stays where it was.
    system->SetISystemHandler(&system->gameplay);
    scroller->ChangeCameraPosition({3, 0, 0});
    Step();
    EXPECT_EQ(CameraAt(), Vector3(3, 0, -50));

    // With a palette: one slide step a frame, and the palette's offset lifts the scroller's y.
    auto* palette = MakeEntity<touchtest::FakePalette>("CharacterPalette", nullptr, {-6, -4, 0});
    palette->camOffsetY = -1.5f;
    system->gameplay.palette = palette;
    Step(2);
    EXPECT_EQ(palette->slideSteps, 2);
    EXPECT_EQ(CameraAt(), Vector3(3, 6 - 1.5f, -50));

    // Create mode: the scroller's x, the given y.
    system->SetISystemHandler(&system->creator);
    scroller->ChangeCameraPosition({-2, 0, 0});
    scroller->SetMultilevelIndex(0, true);
    Step();
    EXPECT_EQ(CameraAt(), Vector3(-2, 6 - 1.5f, -50));

    // Without a mode: the scroller's x and y.
    system->SetISystemHandler(nullptr);
    Step();
    EXPECT_EQ(CameraAt(), Vector3(-2, 0, -50));
}

TEST_F(InteractiveSystemFrameTest, TheSystemReceivesPointersAfterTheUiWhileEnabled) {
    auto& router = engine::Input::Router();
    EXPECT_TRUE(router.Contains(system));
    TakingReceiver ui;
    router.Add(&ui, -100);
    touchtest::Cup* cup = MakeCup("Cup", {0, 0, 0});

    Down(0, ScreenOf({0, 0}));
    EXPECT_FALSE(cup->IsSelected());
    EXPECT_EQ(Input()->GetPointerEvent(0), nullptr);
    Up(0, ScreenOf({0, 0}));

    ui.takes = false;
    Down(0, ScreenOf({0, 0}));
    EXPECT_TRUE(cup->IsSelected());
    Up(0, ScreenOf({0, 0}));
    router.Remove(&ui);

    system->SetEnabled(false);
    EXPECT_FALSE(router.Contains(system));
    system->SetEnabled(true);
    EXPECT_TRUE(router.Contains(system));
    engine::World::DestroyImmediate(room);
    EXPECT_EQ(router.OwnerOf(0), nullptr);
    Down(0, {640, 360}); // reaches nobody, and nothing dangles
}

TEST_F(InteractiveSystemFrameTest, PointerEventsAndThePauseDoNothingBeforeTheInputSystemExists) {
    system->SetInputSystem(nullptr);
    EXPECT_EQ(system->PointerInput(), nullptr);
    touchtest::Cup* cup = MakeCup("Cup", {0, 0, 0});
    Down(0, ScreenOf({0, 0}));
    EXPECT_EQ(engine::Input::Router().OwnerOf(0), nullptr);
    EXPECT_FALSE(cup->IsSelected());
    engine::Engine::SetPaused(true);
    engine::Engine::SetPaused(false);
    Step();
}

} // namespace
