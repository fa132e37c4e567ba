#include "TouchTestScene.h"

#include "core/interaction/IONoScrollingObject.h"

#include "engine/base/Time.h"
#include "engine/scene/Messages.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;
using engine::Vector3;
using touchtest::Cup;

namespace {

// View half-width: 5 x 1280 / 720.
constexpr float kHalfView = 5 * 1280.0f / 720.0f;
// World units per screen pixel.
constexpr float kUnit = 10.0f / 720.0f;

class IOScrollingObjectTest : public touchtest::TouchScene {
protected:
    float CameraX() const { return camera->GetTransform()->LocalPosition().x; }
    float CameraY() const { return camera->GetTransform()->LocalPosition().y; }
    // A room collider of another width (and centre), with the scroller initialised again.
    void SetRoom(float width, float centre = 0) {
        auto* box = room->GetComponent<engine::BoxCollider2D>();
        box->SetSize({width, kRoomHeight});
        box->SetOffset({centre, 0});
        scroller->Init();
    }
    // Drags the room from the screen centre by a pixel step per frame, for that many frames.
    Vector2 DragRoom(Vector2 stepPixels, int frames) {
        Vector2 at{640, 360};
        Down(0, at);
        for (int i = 0; i < frames; ++i) {
            at = at + stepPixels;
            MoveTo(0, at);
        }
        return at;
    }
};

TEST_F(IOScrollingObjectTest, LimitsKeepTheViewInsideTheRoom) {
    EXPECT_NEAR(scroller->LeftLimit(), -kRoomWidth / 2 + kHalfView, 1e-4f);
    EXPECT_NEAR(scroller->RightLimit(), kRoomWidth / 2 - kHalfView, 1e-4f);
    EXPECT_EQ(scroller->leftLimitSoft, scroller->LeftLimit());
    EXPECT_EQ(scroller->rightLimitSoft, scroller->RightLimit());
    EXPECT_TRUE(scroller->IsStatic());
    // The scroller is an entity of the room but no touchable object.
    EXPECT_EQ(system->GetIEntityByInstanceId(scroller->GetInstanceID()), scroller);
    EXPECT_TRUE(system->iObjects.empty());
    EXPECT_TRUE(system->touchColliders.empty());
}

TEST_F(IOScrollingObjectTest, ARoomNarrowerThanTheViewKeepsTheCameraCentred) {
    SetRoom(10, 3);
    EXPECT_FLOAT_EQ(scroller->LeftLimit(), 3);
    EXPECT_FLOAT_EQ(scroller->RightLimit(), 3);
    Step();
    EXPECT_FLOAT_EQ(CameraX(), 3);
    Vector2 at = DragRoom({-30, 0}, 10);
    Up(0, at);
    Step(30);
    EXPECT_FLOAT_EQ(CameraX(), 3);
}

TEST_F(IOScrollingObjectTest, TheRoomMovesExactlyWithTheDraggingFinger) {
    // Each event drags 36 px (half a world unit) to the left: the camera goes right by as much.
    Down(0, {640, 360});
    Vector3 grabbed = camera->ScreenToWorldPoint({640, 360, 0});
    for (int i = 1; i <= 6; ++i) {
        MoveTo(0, {640.0f - 36 * i, 360});
        EXPECT_NEAR(CameraX(), 0.5f * i, 1e-4f);
        // The grabbed point of the room stays under the finger.
        Vector3 under = camera->ScreenToWorldPoint({640.0f - 36 * i, 360, 0});
        EXPECT_NEAR(under.x, grabbed.x, 1e-4f);
    }
    // A second finger on empty room is claimed and ignored; its release does not end the drag.
    Down(1, {200, 300});
    MoveTo(1, {100, 300});
    Up(1, {100, 300});
    EXPECT_NEAR(CameraX(), 3, 1e-4f);
    EXPECT_EQ(scroller->pointerId, 0);
    MoveTo(0, {640.0f - 36 * 7, 360});
    EXPECT_NEAR(CameraX(), 3.5f, 1e-4f);
}

TEST_F(IOScrollingObjectTest, DraggingPastTheEndStopsAtTheLimitAndTheTargetComesBack) {
    Vector2 at = DragRoom({-72 * 4, 0}, 5); // 20 world units to the right
    EXPECT_FLOAT_EQ(CameraX(), scroller->RightLimit());
    EXPECT_GT(scroller->targetPosition.x, 20); // the target runs on past the limit
    Step(10); // still down, not moving: no fling
    Up(0, at);
    EXPECT_FLOAT_EQ(scroller->targetPosition.x, scroller->RightLimit());
    Step(10);
    EXPECT_FLOAT_EQ(CameraX(), scroller->RightLimit());
}

TEST_F(IOScrollingObjectTest, AQuickReleaseFlingsTheRoomLosingFivePercentAFrameUntilTheLimit) {
    Vector2 at = DragRoom({-18, 0}, 4); // a quarter unit a frame: 15 units a second
    Up(0, at);
    EXPECT_NEAR(scroller->dragVelocity, 0.25f * 60 * 0.95f, 1e-2f);
    float x0 = CameraX();
    Step();
    float x1 = CameraX();
    Step();
    float x2 = CameraX();
    EXPECT_GT(x1, x0);
    EXPECT_NEAR((x2 - x1) / (x1 - x0), 0.95f, 1e-3f);
    // The slide alone carries about 15 / 60 / 0.05 = 5 units: it ends inside the room.
    Step(300);
    EXPECT_NEAR(CameraX(), 1 + 5, 0.1f);
    EXPECT_LT(std::abs(scroller->dragVelocity), 1e-3f);

    // A faster fling stops at the limit.
    at = DragRoom({-72, 0}, 4);
    Up(0, at);
    Step(300);
    EXPECT_FLOAT_EQ(CameraX(), scroller->RightLimit());
}

TEST_F(IOScrollingObjectTest, AFingerStillForATenthOfASecondBeforeLiftingGivesNoFling) {
    struct Case {
        int stillFrames;
        bool flings;
    };
    // Still frames after the last drag; the release comes one frame later (5: 0.1 s).
    for (Case c : {Case{0, true}, Case{4, true}, Case{5, false}, Case{20, false}}) {
        SCOPED_TRACE(c.stillFrames);
        scroller->targetPosition.x = 0;
        scroller->dragVelocity = 0;
        Step();
        Vector2 at = DragRoom({-18, 0}, 4);
        Step(c.stillFrames);
        Up(0, at);
        EXPECT_EQ(scroller->dragVelocity != 0, c.flings);
        float x = CameraX();
        Step(10);
        EXPECT_EQ(CameraX() > x, c.flings);
    }
}

TEST_F(IOScrollingObjectTest, DragEventsWithNoTimeBetweenThemLeaveTheFlingFinite) {
    // Two drags in one frame: the second has no time since the first.
    Down(0, {640, 360});
    engine::Input::InjectPointerMove(0, {620, 360});
    engine::Input::InjectPointerMove(0, {600, 360});
    Step();
    Up(0, {600, 360});
    EXPECT_TRUE(std::isfinite(scroller->dragVelocity));
    EXPECT_NEAR(scroller->dragVelocity, 20 * kUnit * 60 * 0.95f, 1e-2f);

    // A press and a drag in the same frame: no sample at all, so no fling.
    engine::Input::InjectPointerDown(0, {640, 360});
    engine::Input::InjectPointerMove(0, {600, 360});
    Step();
    Up(0, {600, 360});
    EXPECT_EQ(scroller->dragVelocity, 0);
    Step(5);
    EXPECT_TRUE(std::isfinite(CameraX()));
    EXPECT_TRUE(std::isfinite(scroller->camPosition.x));
}

TEST_F(IOScrollingObjectTest, AHeldObjectInTheEdgeBandScrollsTheCameraEachFrameAndStaysUnderTheFinger) {
    Cup* cup = MakeCup("Cup", {5, 0, 0});
    Down(0, ScreenOf({5, 0}));
    StepSeconds(0.5f); // the lift is done
    // Into the outer tenth on the right (viewport x 0.95).
    Vector2 finger{1216, 360};
    MoveTo(0, finger);
    float before = CameraX();
    Step();
    float step1 = CameraX() - before;
    Step();
    float step2 = CameraX() - before - step1;
    EXPECT_NEAR(step1, IOScrollingObject::AUTO_SCROLL_STEP, 1e-4f);
    EXPECT_NEAR(step2, IOScrollingObject::AUTO_SCROLL_STEP, 1e-4f);
    Step(20);
    Vector3 target = camera->ScreenToWorldPoint({finger.x, finger.y, 0});
    EXPECT_NEAR(cup->Position().x, target.x, 0.5f);
    // Until the limit.
    Step(200);
    EXPECT_FLOAT_EQ(CameraX(), scroller->RightLimit());
    target = camera->ScreenToWorldPoint({finger.x, finger.y, 0});
    EXPECT_NEAR(cup->Position().x, target.x, 0.05f);
    // Back out of the band the scroll ends.
    MoveTo(0, {640, 360});
    Step();
    EXPECT_EQ(scroller->autoScrollPointerId, IEntity::EMPTY);
}

TEST_F(IOScrollingObjectTest, TheCharacterPaletteDraggedToTheEdgeDoesNotKeepScrolling) {
    auto* palette = MakeEntity<touchtest::FakePalette>("CharacterPalette", nullptr, {5, 0, 0});
    palette->SetISystem(system);
    Down(0, ScreenOf({5, 0}));
    MoveTo(0, {1216, 360});
    Step(2);
    float x = CameraX();
    Step(10);
    EXPECT_FLOAT_EQ(CameraX(), x);
    EXPECT_EQ(scroller->autoScrollPointerId, IEntity::EMPTY);
}

TEST_F(IOScrollingObjectTest, TracksAreClampedAndTheCameraEasesToThemAFifthAFrame) {
    system->multilevelCameraTracks = {0, 6, 12};
    system->cameraPosition.y = 5; // the camera starts nearest the middle track
    scroller->lockY = false;
    scroller->Init();
    EXPECT_EQ(scroller->MultiTrackIndex(), 1);
    EXPECT_FLOAT_EQ(scroller->camPosition.y, 6);
    EXPECT_FLOAT_EQ(scroller->bottomLimit, 0);
    EXPECT_FLOAT_EQ(scroller->topLimit, 12);

    scroller->SetMultilevelIndex(7, false);
    EXPECT_EQ(scroller->MultiTrackIndex(), 2);
    EXPECT_FLOAT_EQ(scroller->targetPosition.y, 12);
    Step();
    EXPECT_NEAR(CameraY(), 6 + 6 * 0.2f, 1e-4f);
    scroller->SetMultilevelIndex(-3, true);
    EXPECT_EQ(scroller->MultiTrackIndex(), 0);
    Step();
    EXPECT_FLOAT_EQ(CameraY(), 0);

    // A quick upward swipe of more than a fifth of the screen goes one track down (clamped here).
    scroller->SetMultilevelIndex(1, true);
    Step();
    Down(0, {640, 300});
    MoveTo(0, {640, 480});
    Up(0, {640, 480});
    EXPECT_EQ(scroller->MultiTrackIndex(), 0);
}

TEST_F(IOScrollingObjectTest, ParallaxDecorationsShiftWithLastFramesCameraByTheirDepth) {
    engine::SceneObject* hills = Make("Hills", nullptr, {1, 2, 50});
    hills->SetTag("Parallax");
    engine::SceneObject* sky = Make("Sky", nullptr, {0, 3, 100});
    sky->SetTag("Parallax");
    scroller->Init();
    ASSERT_EQ(scroller->parallaxObjects.size(), 2u);

    scroller->ChangeCameraPosition({4, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(CameraX(), 4);
    // The camera stood at 0 during the update: half way between the camera and where it was placed.
    EXPECT_FLOAT_EQ(hills->GetTransform()->Position().x, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(hills->GetTransform()->Position().x, 4 - 3 * 0.5f);
    EXPECT_FLOAT_EQ(hills->GetTransform()->Position().y, 2);
    EXPECT_FLOAT_EQ(sky->GetTransform()->Position().x, 4);

    engine::World::DestroyImmediate(sky);
    Step();
    EXPECT_EQ(scroller->parallaxObjects.size(), 1u);
}

TEST_F(IOScrollingObjectTest, APanEasesOverAHundredFramesAndARoomDragStopsIt) {
    scroller->StartPanning(10, -50); // the end is clamped to the left limit
    EXPECT_FLOAT_EQ(scroller->targetPosition.x, 10);
    Step(50);
    float mid = scroller->targetPosition.x;
    EXPECT_LT(mid, 10);
    EXPECT_GT(mid, scroller->LeftLimit());
    Step(60);
    EXPECT_FLOAT_EQ(scroller->targetPosition.x, scroller->LeftLimit());
    EXPECT_FALSE(scroller->panCameraCoroutine);

    scroller->StartPanning(0, 10);
    Step(5);
    EXPECT_TRUE(scroller->panCameraCoroutine);
    Down(0, {640, 360});
    Step();
    EXPECT_FALSE(scroller->panCameraCoroutine);
}

// The system's pan, as content starts it by name: from 20 units right of the camera (the room's right
// end here) back to where the camera stood, easing out, both ends inside the room.
TEST_F(IOScrollingObjectTest, TheSystemsPanShowsTheRoomFromItsRightEndBackToTheCamera) {
    scroller->ChangeCameraPosition({-2, 0, 0});
    Step();
    ASSERT_FLOAT_EQ(CameraX(), -2);
    ASSERT_GT(CameraX() + 20, scroller->rightLimitSoft);

    engine::SendMessage(room, "StartPanning", engine::SendMessageOptions::RequireReceiver);
    ASSERT_TRUE(scroller->panCameraCoroutine);
    Step();
    EXPECT_FLOAT_EQ(CameraX(), scroller->rightLimitSoft) << "a start past the room begins at its end";
    std::vector<float> path;
    for (int frame = 0; frame < 110; ++frame, Step()) path.push_back(CameraX());
    EXPECT_FLOAT_EQ(CameraX(), -2);
    EXPECT_FALSE(scroller->panCameraCoroutine);
    // Fast at first, slow at the end: the first tenth covers more than the last.
    EXPECT_GT(path[0] - path[10], path[80] - path[90]);
    EXPECT_TRUE(std::is_sorted(path.rbegin(), path.rend())) << "never back towards the start";

    // Without a scroller the system does nothing.
    system->scrollingListner = nullptr;
    system->StartPanning();
}

TEST_F(IOScrollingObjectTest, ASmoothPanRunsItsFullSecondWithoutOvershooting) {
    engine::RoutineHandle pan = scroller->StartRoutine(scroller->PanCameraSmoothly(0, 8, 0));
    Down(0, {640, 360}); // fingers do not stop it
    float last = 0;
    for (int frame = 0; frame < 59; ++frame) {
        EXPECT_TRUE(pan.IsRunning());
        EXPECT_GE(scroller->targetPosition.x, last);
        EXPECT_LE(scroller->targetPosition.x, 8);
        last = scroller->targetPosition.x;
        Step();
    }
    Step(2);
    EXPECT_FALSE(pan.IsRunning());
    EXPECT_NEAR(last, 8, 0.1f);
}

TEST_F(IOScrollingObjectTest, TheCameraXOfARoomIsRememberedForTheRun) {
    engine::Json kitchen = {{"sceneId", "memory-kitchen"}};
    engine::Json attic = {{"sceneId", "memory-attic"}};
    EXPECT_NE(IOScrollingObject::CameraKey(kitchen), IOScrollingObject::CameraKey(attic));

    scroller->InitializeCameraPosition(kitchen);
    EXPECT_FLOAT_EQ(scroller->camPosition.x, scroller->LeftLimit()); // first visit: the left end
    scroller->camPosition.x = 5;
    scroller->SaveCameraPosition(kitchen);

    // The room is built again later in the run.
    scroller->Init();
    scroller->InitializeCameraPosition(kitchen);
    EXPECT_FLOAT_EQ(scroller->camPosition.x, 5);
    EXPECT_FLOAT_EQ(scroller->targetPosition.x, 5);
    Step();
    EXPECT_FLOAT_EQ(CameraX(), 5);
    scroller->InitializeCameraPosition(attic);
    EXPECT_FLOAT_EQ(scroller->camPosition.x, scroller->LeftLimit());
}

// A room whose camera must not move: a fixed scroller placed in the room, its camera at (2, 1).
class FixedRoomTest : public IOScrollingObjectTest {
protected:
    void BuildRoom() override {
        IOScrollingObjectTest::BuildRoom();
        camera->GetTransform()->SetLocalPosition({2, 1, -50});
        auto* fixed = Make("ScrollingObject", room->GetTransform(), {0, 0, 100})->AddComponent<IONoScrollingObject>();
        system->scrollingListner = fixed;
    }
};

TEST_F(FixedRoomTest, AFixedRoomKeepsItsCameraAndClaimsNoTouch) {
    auto* fixed = dynamic_cast<IONoScrollingObject*>(scroller);
    ASSERT_NE(fixed, nullptr);
    // The system keeps the placed scroller; it joins the system with the room's entities.
    EXPECT_EQ(system->GetIEntityByInstanceId(fixed->GetInstanceID()), nullptr);
    EXPECT_FALSE(system->StartRoutine(system->FetchAll()));
    EXPECT_EQ(system->GetIEntityByInstanceId(fixed->GetInstanceID()), fixed);
    EXPECT_FLOAT_EQ(fixed->camPosition.x, 2);
    EXPECT_FLOAT_EQ(fixed->camPosition.y, 1);
    EXPECT_FALSE(fixed->IsStatic());

    Vector2 at = DragRoom({-40, 0}, 5);
    EXPECT_EQ(Input()->GetPointerEventListener(0), nullptr);
    Up(0, at);
    Down(0, {640, 360});
    Up(0, {640, 360});
    EXPECT_TRUE(Events("Tapped").empty());
    EXPECT_FLOAT_EQ(CameraX(), 2);
    EXPECT_FLOAT_EQ(CameraY(), 1);
}

} // namespace
