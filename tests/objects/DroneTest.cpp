/*
 * Flies toy drones with a controller of four arrows and checks how they move, turn, land and are
 * saved. The fixture builds the canvas, the arrows and the controller before a toy is made,
 * because a toy is expected to know its controller as soon as it joins the system. Touching a toy
 * makes it the controller's current one and shows the arrows; from then on each frame moves that
 * toy by the arrows held. Hold sets an arrow's state directly, while one test presses it with a
 * finger. A last fixture leaves the controller out.
 */
#include "core/TouchTestScene.h"

#include "objects/drone/IODrone.h"
#include "objects/drone/IOFly.h"
#include "objects/drone/JoystickButtonEvent.h"

#include "engine/anim/AnimatorController.h"
#include "engine/base/Log.h"
#include "engine/scene/Messages.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <gmock/gmock.h>

using engine::Json;
using engine::Vector2;
using engine::Vector3;

namespace {

// A drone that counts its releases, so the landing's timing shows.
class CountingDrone : public IODrone {
    ENGINE_COMPONENT(CountingDrone, IODrone)
public:
    // Counts first and then passes the call on, so the toy still goes through its normal release.
    void OnReleased() override {
        ++releases;
        IODrone::OnReleased();
    }
    int releases = 0;
};
ENGINE_REGISTER_NAMED(CountingDrone, "CountingDrone", dronetest_CountingDrone)

std::string Playing(engine::Animator* animator) {
    // Looks at the first animation layer and gives "?" when neither state plays, so a failed
    // comparison still prints something readable.
    for (const char* state : {"anim0", "anim1"})
        if (animator->GetCurrentStateInfo(0).IsName(state)) return state;
    return "?";
}

// The room of the touch tests (40 x 10, so the toy flies within x -15..15 and y -3..3) with a flight
// controller far above the view, its four arrows on a screen canvas along the bottom left.
class DroneTest : public touchtest::TouchScene {
protected:
    void SetUp() override {
        TouchScene::SetUp();
        engine::SceneObject* ui = Make("Controls");
        canvas = ui->AddComponent<engine::Canvas>();
        ui->AddComponent<engine::RectTransform>();
        fly = MakeEntity<IOFly>("Controller", nullptr, {0, 20, 0}, {0.2f, 0.2f});
        fly->SetIsStatic(true);
        fly->canvas = canvas;
        // Names, slots and ButtonAt share one order, so index 3 is the right arrow in each of
        // them; a change to one has to be made in the others.
        const char* names[] = {"Up", "Down", "Left", "Right"};
        engine::Ref<JoystickButtonEvent>* slots[] = {&fly->buttonUp, &fly->buttonDown, &fly->buttonLeft, &fly->buttonRight};
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject* button = Make(names[i], ui->GetTransform());
            auto* rect = button->AddComponent<engine::RectTransform>();
            // Anchored to the canvas's lower left corner, a button's position counts from there,
            // which matches the screen points that ButtonAt gives to the fingers.
            rect->anchorMin = rect->anchorMax = {0, 0};
            rect->anchoredPosition = ButtonAt(i);
            button->AddComponent<engine::UiImage>();
            *slots[i] = button->AddComponent<JoystickButtonEvent>();
        }
        // Comes last, so the controller has its canvas and arrows when it joins the system.
        fly->SetISystem(system);
    }
    // Screen pixels (origin bottom-left) of button i: 100-pixel squares 200 pixels apart.
    static Vector2 ButtonAt(int i) { return {100.0f + 200.0f * i, 100}; }

    // Makes a toy of type T with an animator that knows both states, named after the toy's state
    // numbers 0 and 1. The before hook runs ahead of SetISystem, so flags such as isMoving are in
    // place when the toy joins, as fields read from a scene would be.
    template <typename T = IODrone>
    T* MakeDrone(const std::string& name, Vector3 at, const std::function<void(T*)>& before = nullptr) {
        T* drone = MakeEntity<T>(name, nullptr, at, {1.5f, 0.8f});
        drone->SetIsStatic(true);
        auto* animator = drone->GetSceneObject()->template AddComponent<engine::Animator>();
        animator->controller = engine::AnimatorController::Create(name);
        for (const char* state : {"anim0", "anim1"}) animator->controller->AddState(state, 1, true);
        if (before) before(drone);
        drone->SetISystem(system);
        return drone;
    }
    // Goes round the touch handling. The arrow stays held through any number of frames until it is
    // set back.
    void Hold(const engine::Ref<JoystickButtonEvent>& button, bool held) { button->SetIspressed(held); }

    engine::Canvas* canvas = nullptr;
    IOFly* fly = nullptr;
};

TEST_F(DroneTest, TouchTakesTheControllerShowsTheArrowsAndBringsTheToyForward) {
    IODrone* drone = MakeDrone("Drone", {-2, -2, 3});
    EXPECT_EQ(drone->fly.Get(), fly);
    EXPECT_EQ(drone->canvas.Get(), canvas);
    EXPECT_FALSE(canvas->Enabled()) << "the arrows are hidden until a toy is touched";
    EXPECT_EQ(drone->OnPointerDown({-2, -2}, 0), drone) << "a static toy still takes the pointer";
    // The arrows, the depth and the animation are checked after one frame, not straight after the
    // press.
    Step();
    EXPECT_TRUE(canvas->Enabled());
    EXPECT_EQ(fly->droneFly.Get(), drone);
    EXPECT_FLOAT_EQ(drone->LocalPosition().z, IODrone::FLYING_Z);
    EXPECT_EQ(drone->state, 1);
    EXPECT_EQ(Playing(drone->flyingAnim.Get()), "anim1");
    EXPECT_FALSE(drone->IsSelected() && drone->GetTransform()->Parent() != room->GetTransform()) << "never lifted";
}

// At 7 units a second a frame of 0.5 s asks for 3.5 units: sideways this is cut to 1, upwards it
// is kept whole. A frame of 0.1 s asks for 0.7, which is below the cap.
TEST_F(DroneTest, EachArrowMovesTheToyByItsFrameStepCappedSidewaysOnly) {
    struct Case {
        const char* arrow;
        float dt;
        Vector2 moved;
    } cases[] = {
        {"right", 0.5f, {1, 0}},      // 3.5 capped at one unit a frame
        {"left", 0.5f, {-1, 0}},
        {"up", 0.5f, {0, 3.5f}},      // not capped
        {"down", 0.1f, {0, -0.7f}},
        {"right", 0.1f, {0.7f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow + std::string(" at ") + std::to_string(c.dt));
        // Starting at y -2 leaves room within -3 to 3 in both directions: up ends at 1.5 and down
        // at -2.7, so the limits do not disturb the measured step.
        IODrone* drone = MakeDrone(std::string("Drone ") + c.arrow, {0, -2, 0});
        drone->OnPointerDown({0, -2}, 0);
        // The lift does not end the flight; the toy stays the controller's current one and the
        // arrows go on steering it.
        drone->OnPointerUp({0, -2}, 0);
        const Vector3 before = drone->Position();
        auto& button = std::string(c.arrow) == "right" ? fly->buttonRight
                       : std::string(c.arrow) == "left" ? fly->buttonLeft
                       : std::string(c.arrow) == "up"   ? fly->buttonUp
                                                        : fly->buttonDown;
        Hold(button, true);
        Step(1, c.dt);
        Hold(button, false);
        EXPECT_NEAR(drone->Position().x - before.x, c.moved.x, 1e-4);
        EXPECT_NEAR(drone->Position().y - before.y, c.moved.y, 1e-4);
        Step();
    }
}

TEST_F(DroneTest, AtTheRightLimitTheToyStopsWhileTheScrollerTargetKeepsMoving) {
    IODrone* drone = MakeDrone("Drone", {14.5f, 0, 0});
    ASSERT_FLOAT_EQ(fly->rightLimit, 15);
    drone->OnPointerDown({14.5f, 0}, 0);
    drone->OnPointerUp({14.5f, 0}, 0);
    Hold(fly->buttonRight, true);
    Step(10);
    // Read after ten frames, so the difference below covers just the ten frames that follow.
    const float target = scroller->targetPosition.x;
    Step(10);
    EXPECT_FLOAT_EQ(drone->Position().x, fly->rightLimit);
    EXPECT_NEAR(scroller->targetPosition.x - target, 10 * IOFly::SPEED * kDt, 1e-3)
        << "the toy is right of the view's middle: the target goes right by 7 units a second";
}

TEST_F(DroneTest, APointingToyMirrorsOnceEachTimeItTurnsAround) {
    IODrone* drone = MakeDrone<IODrone>("Drone", {0, 0, 0}, [](IODrone* d) { d->isPointing = true; });
    drone->OnPointerDown({0, 0}, 0);
    struct Case {
        // A pointer to the controller's member, so the table can name an arrow and the loop can
        // look it up on the fixture's controller.
        engine::Ref<JoystickButtonEvent> IOFly::*arrow;
        int frames;
        float scaleX;
        bool facesRight;
    } cases[] = {
        {&IOFly::buttonRight, 3, -1, true},  // first flight right: mirrored
        {&IOFly::buttonLeft, 3, 1, false},   // back left: mirrored back
        {&IOFly::buttonRight, 5, -1, true},  // right again, held for long: mirrored once only
    };
    // The cases build on one another: each starts with the toy facing the way the case before left
    // it, so their order matters. At scale 1 the toy faces left, which is why the first flight
    // right gives -1.
    for (const Case& c : cases) {
        Hold(fly->*c.arrow, true);
        Step(c.frames);
        Hold(fly->*c.arrow, false);
        EXPECT_FLOAT_EQ(drone->LocalScale().x, c.scaleX);
        EXPECT_EQ(drone->isRightPointing, c.facesRight);
    }
}

TEST_F(DroneTest, ArrowsHeldTogetherFlyDiagonallyAndTheLastTurnWins) {
    // With isMoving set the toy turns towards its flight, and the angle checks below depend on it.
    IODrone* drone = MakeDrone<IODrone>("Drone", {0, -2, 0}, [](IODrone* d) { d->isMoving = true; });
    drone->OnPointerDown({0, -2}, 0);
    Hold(fly->buttonRight, true);
    Hold(fly->buttonUp, true);
    // One frame of 0.1 s gives 0.7 on both axes at once: x from 0 to 0.7 and y from -2 to -1.3.
    Step(1, 0.1f);
    EXPECT_NEAR(drone->Position().x, 0.7f, 1e-4);
    EXPECT_NEAR(drone->Position().y, -1.3f, 1e-4);
    EXPECT_NEAR(drone->GetTransform()->LocalEulerAngles().z, 0, 1e-3) << "up's rotation comes after right's -90";
    Hold(fly->buttonUp, false);
    Step();
    // Angles are read back in the range from 0 to 360, so -90 appears as 270.
    EXPECT_NEAR(drone->GetTransform()->LocalEulerAngles().z, 270, 1e-3) << "right alone turns it to -90";
}

TEST_F(DroneTest, AFingerSlidingOffAnArrowStopsTheFlightWhereItLeaves) {
    IODrone* drone = MakeDrone("Drone", {0, 0, 0});
    drone->OnPointerDown({0, 0}, 0);
    drone->OnPointerUp({0, 0}, 0);
    // Gives the touched toy a frame to show the arrows before a finger is put on one.
    Step();
    const Vector2 right = ButtonAt(3);
    Down(1, right);
    EXPECT_TRUE(fly->buttonRight->Ispressed());
    Step(5);
    const float x = drone->Position().x;
    EXPECT_GT(x, 0);
    // The button is a 100-pixel square, so 300 pixels higher is well outside it while the finger
    // stays down.
    MoveTo(1, right + Vector2{0, 300});
    EXPECT_FALSE(fly->buttonRight->Ispressed()) << "the exit clears it";
    // Read again after the move, since the toy may still fly until the finger has left the button.
    const float atExit = drone->Position().x;
    Step(5);
    EXPECT_FLOAT_EQ(drone->Position().x, atExit);
    Up(1, right + Vector2{0, 300});
    EXPECT_FALSE(fly->buttonRight->Ispressed());

    // The other way to clear an arrow: the finger lifts while it is still on the button, with no
    // exit before.
    Down(1, right);
    Up(1, right);
    EXPECT_FALSE(fly->buttonRight->Ispressed()) << "lifted on the button";
}

TEST_F(DroneTest, TheStopButtonLandsTheToyAndMakesItStaticAgainAFrameAfterItsRelease) {
    auto* drone = MakeDrone<CountingDrone>("Drone", {0, 1, 0}, [](CountingDrone* d) { d->isMoving = true; });
    drone->OnPointerDown({0, 1}, 0);
    drone->OnPointerUp({0, 1}, 0);
    Hold(fly->buttonLeft, true);
    Step();
    // The arrow is let go first, so the landing is not mixed with a flight still being steered.
    Hold(fly->buttonLeft, false);
    ASSERT_TRUE(engine::SendMessage(fly->GetSceneObject(), "StopFlying")) << "the stop button's message";
    EXPECT_FALSE(canvas->Enabled());
    EXPECT_EQ(drone->state, 0);
    EXPECT_FALSE(drone->IsStatic());
    EXPECT_NEAR(drone->GetTransform()->LocalEulerAngles().z, 0, 1e-3);
    Step();
    EXPECT_EQ(Playing(drone->flyingAnim.Get()), "anim0");
    // One frame has passed since the stop, so this brings the time to one frame short of
    // LANDING_WAIT.
    StepSeconds(IODrone::LANDING_WAIT - 2 * kDt);
    EXPECT_EQ(drone->releases, 0) << "not before 0.2 s";
    // The release may fall a frame earlier or later through rounding of the summed frame times, so
    // the loop allows up to five frames and then gives up.
    int frames = 0;
    while (drone->releases == 0 && frames < 5) Step(), ++frames;
    EXPECT_EQ(drone->releases, 1);
    EXPECT_FALSE(drone->IsStatic()) << "movable for its release";
    Step();
    EXPECT_TRUE(drone->IsStatic()) << "static again a frame later";
}

TEST_F(DroneTest, TheRecordKeepsStateAsANumberAndARestoredFlyerWaitsForATouch) {
    IODrone* drone = MakeDrone("Drone", {1, 0, 0});
    drone->SetGUID("drone-guid");
    drone->OnPointerDown({1, 0}, 0);
    // Written to text and parsed again, so the type check sees the record as a saved file would
    // give it back.
    const Json saved = *engine::json::Parse(engine::json::Dump(drone->ToJSON(Json())));
    ASSERT_TRUE(saved["state"].is_number_integer()) << engine::json::Dump(saved);
    EXPECT_EQ(saved["state"], 1);

    // A record without a state falls back to resting, and a state written as text is read like the
    // number.
    struct Case {
        const char* name;
        Json record;
        int state;
        const char* anim;
    } cases[] = {
        {"flying", saved, 1, "anim1"},
        {"no state", Json{{"guid", "drone-guid"}}, 0, "anim0"},
        {"state as text", Json{{"state", "1"}}, 1, "anim1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IODrone* again = MakeDrone(std::string("Again ") + c.name, {1, 0, 0});
        // Switched on by hand, so finding it off afterwards shows that the restored toy's Init has
        // hidden the arrows again.
        canvas->SetEnabled(true);
        again->FromJSON(c.record);
        Step(2);
        EXPECT_EQ(again->state, c.state);
        EXPECT_EQ(Playing(again->flyingAnim.Get()), c.anim);
        EXPECT_FALSE(canvas->Enabled()) << "its Init ran again once the scene was loaded: arrows hidden";
        EXPECT_EQ(again->fly.Get(), fly);
    }
    IODrone* restored = MakeDrone("Restored", {1, 0, 0});
    restored->FromJSON(saved);
    Step();
    // Any finger may take the toy; this one has the number 1.
    restored->OnPointerDown({1, 0}, 1);
    EXPECT_TRUE(canvas->Enabled()) << "touching it shows the arrows again";
    EXPECT_EQ(fly->droneFly.Get(), restored);
}

TEST_F(DroneTest, AHandPlacedToyWritesNoLoneStateRecord) {
    IODrone* drone = MakeDrone("Drone", {1, 0, 0});
    EXPECT_TRUE(drone->ToJSON(Json()).is_null()) << "it comes with the scene; a lone state could never be rebuilt";
    // An object passed in is a record being filled, so the state is added to it; the null value
    // above gives nothing to add to.
    Json given = Json::object();
    EXPECT_EQ(drone->ToJSON(given)["state"], 0) << "inside a holder's record it still writes its state";
}

// Built on the plain touch room instead of DroneTest, so the scene holds no controller for the toy
// to find.
class DroneWithoutControllerTest : public touchtest::TouchScene {};

TEST_F(DroneWithoutControllerTest, TakesThePointerStaysRestingAndSaysSoOnce) {
    auto* drone = MakeEntity<IODrone>("Lonely", nullptr, {0, 0, 0}, {1, 1});
    drone->SetIsStatic(true);
    drone->SetISystem(system);
    // Starts after the toy has joined the system, so only lines written during the presses are
    // counted.
    engine::LogCapture log;
    // Three presses must give one line in the log, which rules out a message for each touch.
    for (int press = 0; press < 3; ++press) {
        EXPECT_EQ(drone->OnPointerDown({0, 0}, 0), drone);
        drone->OnPointerUp({0, 0}, 0);
        Step();
    }
    EXPECT_EQ(drone->state, 0);
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const std::string& l) { return l.find("Lonely") != std::string::npos; }),
              1);
}

} // namespace
