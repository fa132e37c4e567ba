// The hangar as the child meets it: the shutter bringing an airplane, closing behind it and flying it
// out for the next; the airplane sliding only along its floor; the dust, foam and stain fades; and
// the records that bring the shutter, the airplane and its stains back, through the room file.
#include "core/DropTestScene.h"

#include "worlds/airport/RecordNumber.h"
#include "worlds/airport/hangar/DirtySpot.h"
#include "worlds/airport/hangar/IOAirplane.h"
#include "worlds/airport/hangar/IoShutter.h"

#include "characters/palette/PaletteObject.h"
#include "shell/flow/SceneBuilder.h"

#include "support/CommaLocale.h"

#include "engine/anim/AnimatorController.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using engine::Json;
using engine::Vector3;

namespace {

// A finger the test moves by hand.
class Finger : public IPointerInput {
public:
    // The pointer id is ignored, so every pointer reads the one point the test last wrote to at.
    engine::Vector2 GetCurrentWorldPosition(int) override { return at; }
    void AutoScroll() override {}
    engine::Vector2 at;
};

// World positions: the group is made at kStarts, rolls 12 units right to kEnds, and leaves toward
// kExit. The shutter stands between start and end, at x = -6.
const Vector3 kStarts{-12, -1, -10}, kEnds{0, -1, -10}, kExit{14, -1, -10};
// Offsets from the group's origin, not world x: with the group parked at x = 0 the airplane may
// slide from -3 to 3.
constexpr float kLeftBound = -3, kRightBound = 3;

class HangarTest : public droptest::DropScene {
protected:
    void SetUp() override {
        DropScene::SetUp();
        // Has to come before any call of Shutter(), which takes the group's template out of
        // assets.byGuid.
        GroupTemplate();
        StepSeconds(0.1f);
    }

    static std::shared_ptr<engine::Sprite> Square(const std::string& name) {
        auto texture = std::make_shared<engine::Texture>(10, 10, name);
        return engine::Sprite::Create(texture, engine::Rect(0, 0, 10, 10), {0.5f, 0.5f}, 10);
    }
    static engine::SpriteRenderer* Picture(const std::string& name, engine::Transform* parent, Vector3 at = {}) {
        engine::SceneObject* o = engine::SceneObject::CreateTemplate(name);
        o->GetTransform()->SetParent(parent, false);
        o->GetTransform()->SetLocalPosition(at);
        auto* sprite = o->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = Square(name);
        return sprite;
    }
    static engine::SceneObject* Boxed(const std::string& name, engine::Transform* parent, Vector3 at, engine::Vector2 size) {
        engine::SceneObject* o = engine::SceneObject::CreateTemplate(name);
        o->GetTransform()->SetParent(parent, false);
        o->GetTransform()->SetLocalPosition(at);
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return o;
    }

    // The airplane group: a wrapper holding the bounds and the airplane, which carries four dust and
    // three foam sprites and three stains.
    void GroupTemplate() {
        auto prefab = Template<IOWrapper>("AirplaneGroup", "guid-group");
        engine::SceneObject* root = prefab->Root();
        root->GetComponent<engine::BoxCollider2D>()->SetSize({8, 3});
        // Both bounds are children of the group's root, so they travel with it and the sliding
        // range is right wherever the group stops.
        engine::SceneObject* left = engine::SceneObject::CreateTemplate("LeftSide");
        left->GetTransform()->SetParent(root->GetTransform(), false);
        left->GetTransform()->SetLocalPosition({kLeftBound, 0, 0});
        engine::SceneObject* right = engine::SceneObject::CreateTemplate("RightSide");
        right->GetTransform()->SetParent(root->GetTransform(), false);
        right->GetTransform()->SetLocalPosition({kRightBound, 0, 0});

        // The airplane is the only part directly under the root that is an entity, so the saved
        // group holds it as children[0].
        engine::SceneObject* body = Boxed("Airplane", root->GetTransform(), {0, 0.5f, 0}, {6, 2});
        auto* plane = body->AddComponent<IOAirplane>();
        plane->SetGUID("guid-airplane");
        plane->leftSide = left;
        plane->RightSide = right;
        // The dust and foam all lie on the airplane's origin, since the tests look only at their
        // alpha and at whether they are active.
        for (int i = 0; i < 4; ++i) plane->dustSprite.emplace_back(Picture("Dust" + std::to_string(i), body->GetTransform()));
        for (int i = 0; i < 3; ++i) plane->foamSprite.emplace_back(Picture("Foam" + std::to_string(i), body->GetTransform()));
        for (int i = 0; i < 3; ++i) {
            // The stains stand side by side at x = -1.5, 0 and 1.5. The order they are made in
            // matters: tests match Stains(plane)[i] with the i-th child record of the airplane.
            engine::SceneObject* stain = Boxed("Stain" + std::to_string(i), body->GetTransform(), {-1.5f + i * 1.5f, 0, -0.1f}, {0.5f, 0.5f});
            stain->AddComponent<engine::SpriteRenderer>()->sprite = Square("stain");
            stain->AddComponent<DirtySpot>();
        }
    }

    // The state names pair with the shutter's state field: the tests expect "anim0" with state 0,
    // closed, and "anim1" with state 1, open.
    static engine::Animator* Animated(engine::SceneObject* o) {
        auto* animator = o->AddComponent<engine::Animator>();
        animator->controller = engine::AnimatorController::Create(o->Name());
        animator->controller->AddState("anim0", 1, false);
        animator->controller->AddState("anim1", 1, false);
        return animator;
    }
    // The shutter at x = -6 with its marks in the room and an off-view shape of 1 x 1.
    IoShutter* Shutter(const std::function<void(IoShutter*)>& before = nullptr) {
        // The caller's function runs after all the defaults are set, so it can replace any of
        // them, as the test without a template does with airport.
        return Add<IoShutter>("Shutter", {-6, 0, 5}, {2, 4}, [&](IoShutter* s) {
            Animated(s->GetSceneObject());
            s->airport = assets.byGuid["guid-group"];
            s->starts = Make("Starts", room->GetTransform(), kStarts)->GetTransform();
            s->ends = Make("Ends", room->GetTransform(), kEnds)->GetTransform();
            s->mainExit = Make("MainExit", room->GetTransform(), kExit)->GetTransform();
            auto* offView = Make("OffView", s->GetTransform())->AddComponent<engine::BoxCollider2D>();
            offView->SetSize({1, 1});
            // Disabled, so it takes no touches itself; the tests expect only its size to show up,
            // on the shutter's touch collider.
            offView->SetEnabled(false);
            s->secondCollid = offView;
            s->SetGUID("guid-shutter");
            if (before) before(s);
        });
    }
    static bool Playing(IoShutter* s, const char* state) {
        return s->animator && s->animator->GetCurrentStateInfo(0).IsName(state);
    }
    // Looks the entity up by its own id and compares pointers, so another entity answering to that
    // id does not count. Null gives false.
    bool Registered(IEntity* e) const { return e && system->GetIEntityByInstanceId(e->GetInstanceID()) == e; }
    std::vector<IOWrapper*> Groups() const {
        std::vector<IOWrapper*> groups;
        // Only direct children of the system are looked at. Groups already marked for destruction
        // are left out, so a count taken while an old group is going shows just the ones that
        // stay.
        for (engine::Transform* child : system->GetTransform()->Children())
            if (auto* w = child->GetSceneObject()->GetComponent<IOWrapper>(); w && !child->GetSceneObject()->IsPendingDestroy())
                groups.push_back(w);
        return groups;
    }
    static std::vector<DirtySpot*> Stains(IOAirplane* plane) { return plane->GetComponentsInChildren<DirtySpot>(true); }
    // Steps until the shutter's arrival or departure is over (at most a minute); the seconds it took.
    float UntilFree(IoShutter* s) {
        // The cap keeps a shutter that never comes free from hanging the run; in that case about
        // 60 is returned and IsBusy() is still true, which the caller's own checks have to catch.
        float t = 0;
        for (; s->IsBusy() && t < 60; t += kDt) Step();
        return t;
    }
    // The shutter with an airplane parked inside, taps free again.
    IoShutter* ShutterWithAirplane() {
        IoShutter* s = Shutter();
        // The first tap finds nothing inside and so brings an airplane. Once the wait is over the
        // shutter is closed with instance set, and the next tap starts a departure.
        s->OnTap({}, 0);
        UntilFree(s);
        return s;
    }
};

// Walks one arrival in order: the tap opens the shutter and makes the group, which waits 5 s,
// rolls to the end mark and parks; the shutter then closes, and only after a further settling time
// are taps taken again.
TEST_F(HangarTest, ATapBringsAnAirplaneThatWaitsRollsInAndTheShutterClosesBehindIt) {
    IoShutter* shutter = Shutter();
    EXPECT_TRUE(shutter->firstCollid && !shutter->firstCollid->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(shutter->firstCollid->size, engine::Vector2(2, 4)) << "the in-view shape is the touch collider's";
    EXPECT_TRUE(shutter->OnTap({}, 0));
    EXPECT_EQ(shutter->state, 1);
    EXPECT_TRUE(Playing(shutter, "anim1"));

    // No step has run since the tap, so the group, the airplane and the registration of its stains
    // must all be done inside OnTap itself.
    ASSERT_EQ(Groups().size(), 1u);
    IOWrapper* group = Groups()[0];
    IOAirplane* plane = shutter->instance.Get();
    ASSERT_TRUE(plane);
    EXPECT_EQ(shutter->planeParent.Get(), group);
    EXPECT_EQ(group->Position(), kStarts);
    EXPECT_TRUE(Registered(group) && Registered(plane));
    for (DirtySpot* stain : Stains(plane)) EXPECT_TRUE(Registered(stain)) << stain->GetSceneObject()->Name();
    EXPECT_FLOAT_EQ(plane->initPos.x, kStarts.x);
    EXPECT_FLOAT_EQ(plane->initPos.z, IOAirplane::PLANE_Z);
    EXPECT_FALSE(plane->foamSprite[0]->GetSceneObject()->ActiveSelf()) << "the foam starts hidden";

    // OnTap returns true even for a tap it ignores, so the return value proves nothing. An ignored
    // tap shows in the unchanged state and in there still being one group.
    auto tapIgnored = [&](const char* when) {
        SCOPED_TRACE(when);
        const int state = shutter->state;
        EXPECT_TRUE(shutter->OnTap({}, 0));
        EXPECT_EQ(shutter->state, state);
        EXPECT_EQ(Groups().size(), 1u);
    };
    StepSeconds(4.9f);
    EXPECT_EQ(group->Position(), kStarts) << "waits outside 5 s";
    tapIgnored("the wait");
    // 4.9 s and 0.5 s make 5.4 s since the tap, about 0.4 s into the roll, so the group must be
    // strictly between its two marks.
    StepSeconds(0.5f);
    EXPECT_GT(group->Position().x, kStarts.x);
    EXPECT_LT(group->Position().x, kEnds.x - 0.1f);
    tapIgnored("the roll");

    float rolled = 0;
    // The state falls back to 0 at the moment of parking, which ends this loop; the limit of 30 s
    // turns a group that never arrives into a failed check.
    for (; shutter->state == 1 && rolled < 30; rolled += kDt) Step();
    EXPECT_EQ(shutter->state, 0);
    EXPECT_TRUE(Playing(shutter, "anim0"));
    // Arrival has a tolerance of 0.1 in x, so the group may stop at -0.1 rather than exactly 0.
    // Other tests therefore work from the group's actual position.
    EXPECT_GE(group->Position().x, kEnds.x - 0.1f);
    EXPECT_FLOAT_EQ(group->Position().y, kEnds.y);
    // PARKED_Z is compared in the group's space, whereas the tests of the flight and the dragging
    // compare PLANE_Z with the world z.
    EXPECT_FLOAT_EQ(plane->LocalPosition().z, IoShutter::PARKED_Z);
    // State 0 does not yet mean free: the shutter looks closed but stays busy for SETTLE_WAIT, so
    // code that wants to tap again must ask IsBusy().
    EXPECT_TRUE(shutter->IsBusy());
    tapIgnored("the settling");
    EXPECT_NEAR(UntilFree(shutter), IoShutter::SETTLE_WAIT, 0.1f);
    EXPECT_EQ(shutter->instance.Get(), plane);
}

TEST_F(HangarTest, ATapWithAnAirplaneInsideFliesItOutPastItsOldBoundAndBringsTheNext) {
    IoShutter* shutter = ShutterWithAirplane();
    // Held as Refs because both objects are destroyed during the test: a Ref then turns false,
    // while a raw pointer could not be asked.
    engine::Ref<IOAirplane> plane = shutter->instance;
    engine::Ref<IOWrapper> group = shutter->planeParent;
    ASSERT_TRUE(plane && group);
    // Read before the tap, which replaces RightSide with the exit mark. With the group parked near
    // x = 0 this is about 3, and the exit at 14 gives the airplane room to pass it.
    const float oldBound = plane->RightSide->GetTransform()->Position().x;
    const float height = plane->Position().y;

    EXPECT_TRUE(shutter->OnTap({}, 0));
    EXPECT_TRUE(Playing(shutter, "anim1"));
    EXPECT_EQ(plane->RightSide.Get(), shutter->mainExit->GetSceneObject());
    float flown = 0;
    // The Ref is tested first, since any step may destroy the airplane and its position could then
    // no longer be read.
    for (; plane && plane->Position().x <= oldBound + 1 && flown < 30; flown += kDt) Step();
    ASSERT_TRUE(plane);
    EXPECT_GT(plane->Position().x, oldBound + 1) << "past the old right bound";
    EXPECT_FLOAT_EQ(plane->Position().y, height);
    EXPECT_FLOAT_EQ(plane->Position().z, IOAirplane::PLANE_Z);
    EXPECT_TRUE(shutter->OnTap({}, 0)) << "ignored during the departure";
    EXPECT_EQ(shutter->state, 1);

    // Goes on counting from the first loop's time, so the whole flight has 60 s.
    for (; plane && flown < 60; flown += kDt) Step();
    EXPECT_FALSE(plane) << "flown out, the group is gone";
    EXPECT_FALSE(group);
    ASSERT_EQ(Groups().size(), 1u) << "the next one is on its way";
    IOAirplane* next = shutter->instance.Get();
    ASSERT_TRUE(next);
    // The next group already stands at the start mark when the old one is found gone, so the
    // shutter goes from departure to arrival without a free moment between them.
    EXPECT_EQ(Groups()[0]->Position(), kStarts);
    EXPECT_TRUE(shutter->IsBusy()) << "taps wait until the next airplane is in";
    EXPECT_TRUE(shutter->OnTap({}, 0));
    EXPECT_EQ(Groups().size(), 1u);

    UntilFree(shutter);
    EXPECT_EQ(shutter->state, 0);
    EXPECT_TRUE(Playing(shutter, "anim0"));
    EXPECT_GE(Groups()[0]->Position().x, kEnds.x - 0.1f);
}

// With no template there is nothing to wait for, so the first tap must not leave the shutter busy;
// otherwise the second tap, which closes it, would be swallowed.
TEST_F(HangarTest, ATappedShutterWithoutItsTemplateStaysOpenAndTakesTheNextTap) {
    IoShutter* shutter = Shutter([](IoShutter* s) { s->airport = nullptr; });
    EXPECT_TRUE(shutter->OnTap({}, 0));
    EXPECT_FALSE(shutter->IsBusy());
    EXPECT_TRUE(Groups().empty());
    EXPECT_TRUE(shutter->OnTap({}, 0));
    EXPECT_EQ(shutter->state, 0);
    EXPECT_TRUE(Playing(shutter, "anim0"));
}

TEST_F(HangarTest, TheShutterAnswersTouchesWithItsInViewShapeOrItsOffViewShape) {
    IoShutter* shutter = Shutter();
    system->cameraSize = {12.8f, 7.2f};
    auto* touch = dynamic_cast<engine::BoxCollider2D*>(shutter->TouchCollider());
    ASSERT_TRUE(touch);
    // The shutter at x = -6 is 26 units from this camera, well beyond a view 12.8 wide. From x = 0
    // it is 6 away, within the half width of 6.4.
    system->cameraPosition = {20, 0, -50};
    // The size changes during a step, not when the camera is moved. The same collider is resized
    // both ways, so the pointer taken above stays good.
    Step();
    EXPECT_EQ(touch->size, engine::Vector2(1, 1));
    system->cameraPosition = {0, 0, -50};
    Step();
    EXPECT_EQ(touch->size, engine::Vector2(2, 4));
}

TEST_F(HangarTest, TheAirplaneSlidesOnlyBetweenItsBoundsAtItsOwnHeightAndDepthAndGoesBackIntoItsGroup) {
    IoShutter* shutter = ShutterWithAirplane();
    IOAirplane* plane = shutter->instance.Get();
    IOWrapper* group = shutter->planeParent.Get();
    const Vector3 home = plane->Position();
    // Taken from where the group really stopped, which may be up to 0.1 short of the end mark.
    const float left = group->Position().x + kLeftBound, right = group->Position().x + kRightBound;
    Finger finger;
    IPointerInput* input = system->PointerInput();
    system->SetPointerInput(&finger);
    // by is the whole way the finger goes and x is where the airplane should end. Dragging by -8
    // from about 0 stops at the left bound near -3; dragging by {1, 3} moves it 1 in x and leaves
    // its height alone.
    struct Drag {
        const char* name;
        engine::Vector2 by;
        float x;
    };
    for (const Drag& drag : {Drag{"beyond the left bound", {-8, 0}, left}, Drag{"beyond the right bound", {8, 0}, right},
                             Drag{"up", {1, 3}, home.x + 1}, Drag{"down", {-1, -3}, home.x - 1}}) {
        SCOPED_TRACE(drag.name);
        // Each case starts from the parked place, as the one before may have left the airplane at
        // a bound.
        plane->SetPosition(home);
        const engine::Vector2 from{home.x, home.y};
        finger.at = from;
        ASSERT_EQ(plane->OnPointerDown(from, 0), plane);
        for (int i = 1; i <= 20; ++i) {
            // Moves in twentieths of the way, -0.4 a step for a drag of -8, so height and depth
            // are checked during the drag and not just at its end.
            finger.at = from + drag.by * (i / 20.0f);
            plane->OnPointerDrag(finger.at, 0);
            Step();
            EXPECT_FLOAT_EQ(plane->Position().y, home.y);
            EXPECT_FLOAT_EQ(plane->Position().z, IOAirplane::PLANE_Z);
        }
        // Time with the finger at rest, here and again after the release, so that the x compared
        // is the settled one.
        StepSeconds(0.5f);
        plane->OnPointerUp(from + drag.by, 0);
        StepSeconds(0.5f);
        EXPECT_NEAR(plane->Position().x, drag.x, 0.05f);
        EXPECT_FLOAT_EQ(plane->Position().y, home.y);
        EXPECT_FLOAT_EQ(plane->Position().z, IOAirplane::PLANE_Z);
        EXPECT_EQ(plane->GetTransform()->Parent(), group->GetTransform()) << "back under its group";
    }
    // The system was given a pointer to a local of this test, so the former input goes back before
    // that local is gone.
    system->SetPointerInput(input);
}

TEST_F(HangarTest, TheDustFadesOneSpriteAFrameAndWithTheFoamOnTheRoutineRunsOnThinningIt) {
    IoShutter* shutter = ShutterWithAirplane();
    IOAirplane* plane = shutter->instance.Get();
    const size_t n = plane->dustSprite.size();
    // One sprite already below the 0.1 limit: its turn sets it to 0, while the others are set to
    // dirtAlpha.
    plane->dustSprite[2]->color.a = 0.05f;
    plane->dirtAlpha = 0.5f;
    // The routine runs up to its first wait right here, so sprite 0 is already treated before any
    // step.
    engine::RoutineHandle fade = shutter->StartRoutine(plane->FadeOut());
    for (size_t frame = 0; frame < n; ++frame) {
        SCOPED_TRACE(frame);
        for (size_t i = 0; i < n; ++i) {
            // Sprites up to the current frame have had their turn. At frame 1 the alphas are 0.5,
            // 0.5, 0.05 and 1; at frame 2 the faint sprite becomes 0.
            const float expected = i == 2 && i <= frame ? 0 : i <= frame ? 0.5f : i == 2 ? 0.05f : 1;
            EXPECT_FLOAT_EQ(plane->dustSprite[i]->color.a, expected) << i;
        }
        // The level stays put throughout a pass and drops only after the last sprite, so all
        // sprites of one pass get the same value.
        EXPECT_FLOAT_EQ(plane->dirtAlpha, 0.5f);
        Step();
    }
    EXPECT_FLOAT_EQ(plane->dirtAlpha, 0.5f - kDt) << "one frame time a pass of " << n << " frames";
    // With four sprites this is 0.5 * 5 = 2.5 s plus a margin; the frame time cancels out.
    StepSeconds(0.5f / kDt * (n + 1) * kDt + 0.1f); // 0.5 / dt passes of n + 1 frames
    EXPECT_FALSE(fade.IsRunning()) << "without foam it ends with the dust";
    for (const auto& dust : plane->dustSprite) EXPECT_LE(dust->color.a, 0.1f);

    // The foam on, the dust gone: every pass of two frames thins each foam sprite.
    plane->isFoamOn = true;
    // One start well above the 0.1 limit, one just above it and one on it. At a sixtieth of a
    // second a frame, 0.3 * kDt is 0.005, which brings 0.105 down to the limit in one pass, and
    // the next pass makes it 0.
    const float start[] = {0.8f, 0.105f, 0.1f};
    for (size_t i = 0; i < 3; ++i) plane->foamSprite[i]->color.a = start[i];
    fade = shutter->StartRoutine(plane->FadeOut());
    EXPECT_FLOAT_EQ(plane->foamSprite[0]->color.a, 0.8f - 0.3f * kDt);
    EXPECT_FLOAT_EQ(plane->foamSprite[1]->color.a, 0.105f - 0.3f * kDt);
    EXPECT_EQ(plane->foamSprite[2]->color.a, 0) << "0.1 or less drops to 0";
    Step(2);
    EXPECT_FLOAT_EQ(plane->foamSprite[0]->color.a, 0.8f - 0.6f * kDt);
    EXPECT_EQ(plane->foamSprite[1]->color.a, 0);
    // Long enough for the first sprite: 0.3 * kDt every two frames is 0.15 a second, so falling
    // from 0.8 to 0.1 takes under 5 s.
    StepSeconds(10);
    EXPECT_TRUE(fade.IsRunning()) << "the foam keeps it going";
    EXPECT_EQ(plane->foamSprite[0]->color.a, 0);
    // With isFoamOn set the routine does not end by itself, so the test has to stop it.
    shutter->StopRoutine(fade);
}

// The first sprite is shown as the routine starts and the other two on the next two frames; after
// that foamAlpha climbs and the sprites end at full alpha.
TEST_F(HangarTest, TheFoamRisesSpriteBySpriteAndANewStartOnlyShowsItAgain) {
    IoShutter* shutter = ShutterWithAirplane();
    IOAirplane* plane = shutter->instance.Get();
    engine::RoutineHandle foam = shutter->StartRoutine(plane->FoamAlpha());
    EXPECT_TRUE(plane->isFoamOn);
    EXPECT_TRUE(plane->foamSprite[0]->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(plane->foamSprite[1]->GetSceneObject()->ActiveSelf()) << "one a frame";
    Step(2);
    EXPECT_TRUE(plane->foamSprite[2]->GetSceneObject()->ActiveSelf());
    StepSeconds(5);
    EXPECT_FALSE(foam.IsRunning());
    EXPECT_GE(plane->foamAlpha, 0.99f);
    for (const auto& sprite : plane->foamSprite) EXPECT_EQ(sprite->color.a, 1);

    // Hiding the foam leaves foamAlpha at the level it reached. The second run therefore shows the
    // sprites and ends within three frames, with their alpha at 0 and not the earlier 1.
    plane->ShowFoam(false);
    foam = shutter->StartRoutine(plane->FoamAlpha());
    Step(3);
    EXPECT_FALSE(foam.IsRunning());
    for (const auto& sprite : plane->foamSprite) {
        EXPECT_TRUE(sprite->GetSceneObject()->ActiveSelf());
        EXPECT_EQ(sprite->color.a, 0) << "the level stays reached: nothing rises again";
    }
}

// The fade takes 0.2 a second from 1, so 2.5 s leaves 0.5. At 4.8 s a straight fall would leave
// 0.04, but anything at 0.1 or less is shown as 0, while the routine itself runs on to about 5 s.
TEST_F(HangarTest, AStainFadesInAboutFiveSecondsAndOneAlreadyFaintDropsAtOnce) {
    IoShutter* shutter = ShutterWithAirplane();
    std::vector<DirtySpot*> stains = Stains(shutter->instance.Get());
    // Exactly on the limit, which counts as faint: the stain goes to 0 and its fade does not start
    // over from 1.
    stains[1]->sp->color.a = 0.1f;
    engine::RoutineHandle wipe = shutter->StartRoutine(stains[0]->FadeOut());
    engine::RoutineHandle faint = shutter->StartRoutine(stains[1]->FadeOut());
    EXPECT_EQ(stains[1]->sp->color.a, 0) << "0 at once";
    StepSeconds(2.5f);
    EXPECT_NEAR(stains[0]->sp->color.a, 0.5f, 0.01f);
    StepSeconds(2.3f);
    EXPECT_TRUE(wipe.IsRunning());
    EXPECT_EQ(stains[0]->sp->color.a, 0);
    StepSeconds(0.3f);
    EXPECT_FALSE(wipe.IsRunning());
    EXPECT_FALSE(faint.IsRunning());
}

TEST(RecordNumberTest, NumbersReadFromEitherDecimalMarkAndWriteWithAPointWhateverTheLocale) {
    testsupport::CommaLocale comma;
    EXPECT_EQ(RecordNumber::Write(0.35f), "0.35");
    struct Case {
        // Kept as Json because a record may hold the value as text, as a number or as null; read
        // is empty where no number should come out.
        Json text;
        std::optional<float> read;
    };
    // A single point or comma is a decimal mark. Two marks are refused even where they could be
    // thousands and decimals, so "1,000.5" gives nothing instead of a wrong value.
    for (const Case& c : {Case{"0.35", 0.35f}, Case{"0,35", 0.35f}, Case{0.35, 0.35f}, Case{"1", 1.0f}, Case{"", {}},
                          Case{"1,000.5", {}}, Case{"1,5,2", {}}, Case{"abc", {}}, Case{Json(), {}}}) {
        SCOPED_TRACE(c.text.dump());
        EXPECT_EQ(RecordNumber::Read(c.text), c.read);
    }
}

// The whole room written and rebuilt as when the child leaves and comes back: the scene's restore
// rebuilds each record, and the shutter looks for the airplane once the load is over.
class HangarRoomTest : public HangarTest {
protected:
    // Every top-level object goes, then the records come back as the room's restore makes them.
    void Rebuild(const Json& items) {
        // Only entities go; the room, the marks and other plain objects stay. They go at once, so
        // no old shutter or airplane is left for the rebuilt ones to be confused with.
        for (engine::Transform* child : system->GetTransform()->Children())
            if (child->GetSceneObject()->GetComponent<IObject>()) engine::World::DestroyImmediate(child->GetSceneObject());
        auto* builder = Make("SceneBuilder")->AddComponent<SceneBuilder>();
        bool loading = true;
        // The running routine is what tells the rest that a load is in progress. It reads the
        // local flag through a pointer, so it must finish, or its builder be destroyed, before
        // this function returns.
        builder->loadingCoroutine = builder->StartRoutine(Loading(&loading));
        // The restore makes objects from templates by guid, so the shutter needs one under the
        // guid its record carries.
        assets.byGuid["guid-shutter"] = ShutterTemplate();
        for (const Json& item : items)
            if (IObject* made = system->GenerateIObject(item)) made->FromJSON(item);
        // One step with the load still on, as in a real restore; then the flag falls and two more
        // steps let the routine end and the shutter look for its airplane.
        Step();
        loading = false;
        Step(2);
        engine::World::DestroyImmediate(builder->GetSceneObject());
    }
    static engine::Routine Loading(bool* loading) {
        while (*loading) co_await engine::WaitForNextFrame();
    }
    // The shutter as a template, marks and all, so the rebuilt one is the one the room had.
    std::shared_ptr<engine::Prefab> ShutterTemplate() {
        engine::SceneObject* root = engine::SceneObject::CreateTemplate("Shutter");
        root->AddComponent<engine::BoxCollider2D>()->SetSize({2, 4});
        Animated(root);
        auto* s = root->AddComponent<IoShutter>();
        s->SetGUID("guid-shutter");
        s->airport = assets.byGuid["guid-group"];
        for (auto [field, at] : {std::pair{&s->starts, kStarts}, {&s->ends, kEnds}, {&s->mainExit, kExit}}) {
            engine::SceneObject* mark = engine::SceneObject::CreateTemplate("Mark");
            mark->GetTransform()->SetParent(root->GetTransform(), false);
            // The marks hang under the shutter here, so its place is taken off: kStarts becomes
            // (-6, -1, -15), which lands on (-12, -1, -10) again once the shutter stands at (-6,
            // 0, 5).
            mark->GetTransform()->SetLocalPosition(at - Vector3{-6, 0, 5});
            *field = mark->GetTransform();
        }
        return std::make_shared<engine::Prefab>(root);
    }
    IoShutter* TheShutter() {
        std::vector<IoShutter*> all = system->GetComponentsInChildren<IoShutter>();
        // Null for none and also for more than one, so a restore that doubled the shutter fails
        // the caller's check.
        return all.size() == 1 ? all[0] : nullptr;
    }
    // Searches the top level only. The pointer leads into items, so it holds only while items
    // lives and is not changed.
    static const Json* Item(const Json& items, const std::string& guid) {
        for (const Json& item : items)
            if (item.value("guid", "") == guid) return &item;
        return nullptr;
    }
};

TEST_F(HangarRoomTest, TheShutterTheDraggedAirplaneAndItsStainsComeBackAsTheyWereLeft) {
    IoShutter* shutter = ShutterWithAirplane();
    IOAirplane* plane = shutter->instance.Get();
    // 1.5 is inside the bound of 3, so this is a place the child could have dragged it to.
    plane->SetPosition(plane->Position() + Vector3{1.5f, 0, 0});
    const Vector3 left = plane->Position();
    std::vector<DirtySpot*> stains = Stains(plane);
    stains[0]->sp->color.a = 0.35f;
    stains[2]->sp->color.a = 0;
    // Sets the open state straight from a record. A tap would start a departure instead, as the
    // airplane is inside.
    shutter->FromJSON(Json{{"state", "1"}}); // left open

    Json items;
    {
        testsupport::CommaLocale comma;
        // Goes through text and back under a comma locale, so a number written with the locale's
        // mark would show up in the checks below.
        items = Json::parse(engine::json::Dump(system->ExportJSON()))["items"];
    }
    const Json* saved = Item(items, "guid-shutter");
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["state"], "1");
    const Json* savedGroup = Item(items, "guid-group");
    ASSERT_TRUE(savedGroup) << items.dump();
    const Json& savedPlane = (*savedGroup)["children"][0];
    EXPECT_EQ(savedPlane["guid"], "guid-airplane");
    // Three, although the airplane also carries seven dust and foam sprites: those are plain
    // pictures and get no record.
    ASSERT_EQ(savedPlane["children"].size(), 3u);
    EXPECT_EQ(savedPlane["children"][0]["A"], "0.35");
    EXPECT_EQ(savedPlane["children"][1]["A"], "1");
    EXPECT_EQ(savedPlane["children"][2]["A"], "0");

    // Edits a copy, because the pointers and references above lead into items.
    Json edited = items;
    for (Json& item : edited)
        if (item.value("guid", "") == "guid-group") item["children"][0]["children"][0]["A"] = "0,35"; // a comma phone's save
    Rebuild(edited);
    IoShutter* back = TheShutter();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->state, 1);
    EXPECT_TRUE(Playing(back, "anim1"));
    IOAirplane* again = back->instance.Get();
    ASSERT_TRUE(again) << "found once the load is over";
    // The place went through text, so it is compared with a small tolerance.
    EXPECT_NEAR(again->Position().x, left.x, 1e-4f);
    EXPECT_NEAR(again->Position().y, left.y, 1e-4f);
    EXPECT_EQ(back->planeParent.Get(), again->GetComponentInParent<IOWrapper>());
    std::vector<DirtySpot*> restored = Stains(again);
    ASSERT_EQ(restored.size(), 3u);
    EXPECT_FLOAT_EQ(restored[0]->sp->color.a, 0.35f);
    EXPECT_FLOAT_EQ(restored[1]->sp->color.a, 1);
    EXPECT_FLOAT_EQ(restored[2]->sp->color.a, 0);
    for (DirtySpot* stain : restored) EXPECT_TRUE(Registered(stain));

    // Restored open with the airplane inside: the first tap only closes, the second flies it out.
    EXPECT_TRUE(back->OnTap({}, 0));
    // A tap on an open, idle shutter closes it and leaves the airplane alone, which is why
    // IsBusy() stays false and nothing moves in the following second.
    EXPECT_EQ(back->state, 0);
    EXPECT_TRUE(Playing(back, "anim0"));
    EXPECT_FALSE(back->IsBusy());
    StepSeconds(1);
    EXPECT_NEAR(again->Position().x, left.x, 1e-4f) << "the airplane stays";
    EXPECT_TRUE(back->OnTap({}, 0));
    EXPECT_TRUE(back->IsBusy());
    StepSeconds(3);
    EXPECT_GT(again->Position().x, left.x + 1);
}

TEST_F(HangarRoomTest, ARestoredAirplaneWithFewerRecordsThanEntitiesRestoresTheRestFromAnEmptyRecord) {
    IoShutter* shutter = ShutterWithAirplane();
    for (DirtySpot* stain : Stains(shutter->instance.Get())) stain->sp->color.a = 0.5f;
    // The airplane's three stain records are then replaced by a single one without a guid: nested
    // records are matched to the stains by position, so it goes to the first stain.
    Json items = system->ExportJSON()["items"];
    for (Json& item : items)
        if (item.value("guid", "") == "guid-group") item["children"][0]["children"] = Json::array({{{"A", "0.2"}}});
    Rebuild(items);
    IoShutter* back = TheShutter();
    ASSERT_TRUE(back && back->instance);
    std::vector<DirtySpot*> restored = Stains(back->instance.Get());
    EXPECT_FLOAT_EQ(restored[0]->sp->color.a, 0.2f);
    // The stains were at 0.5 when saved. Reading 1 here shows that a missing record gives the
    // template's value and not one left over from before.
    for (size_t i = 1; i < restored.size(); ++i) {
        EXPECT_FLOAT_EQ(restored[i]->sp->color.a, 1) << "the template's alpha";
        EXPECT_TRUE(Registered(restored[i]));
    }
    // A restored stain keeps its alpha until a fade starts again from 1.
    back->StartRoutine(restored[0]->FadeOut());
    // 0.2 is above the 0.1 limit, so this takes the branch that starts over from 1.
    EXPECT_EQ(restored[0]->sp->color.a, 1);
}

TEST_F(HangarTest, ACharacterSeatedOnADepartingAirplaneIsLetOffAtTheRootAndStaysInTheHandlersList) {
    IoShutter* shutter = ShutterWithAirplane();
    IOAirplane* plane = shutter->instance.Get();
    // A seat on the airplane that takes whatever is dropped on it, with a character on it.
    auto* seat = MakeEntity<droptest::Scripted>("Seat", plane->GetTransform(), {0, 0.5f, -0.2f}, {1, 1});
    seat->kind = ID::CHAIR;
    seat->takes = true;
    seat->SetISystem(system);
    auto* rider = MakeEntity<PaletteObject>("Rider", seat->GetTransform(), {0, 0.5f, -0.1f}, {0.5f, 1});
    rider->SetISystem(system);
    // The rider may be let go onto a chair or the ground; the ground is what it needs to land on
    // once its seat is leaving.
    rider->onReleaseFilter.AddInteractors({ID::CHAIR, ID::GROUND});
    rider->SetParent(seat);
    // Tells whether the rider outlived the group, which takes everything still under it along when
    // destroyed.
    engine::Ref<PaletteObject> kept(rider);
    system->gameplay.paletteObjects.emplace_back(rider);

    shutter->OnTap({}, 0);
    // Ends when the shutter lets go of this airplane. The old pointer is only compared, not
    // followed, since its object may be gone by then.
    for (int i = 0; i < 60 * 30 && shutter->instance.Get() == plane; ++i) Step();
    // Gives the rider frames to finish its drop before its place and parents are checked.
    Step(30);
    ASSERT_TRUE(kept) << "not destroyed with the group";
    EXPECT_EQ(kept->GetTransform()->Parent(), system->GetTransform());
    // The two parents differ: the transform hangs under the system, while the entity parent, which
    // was the seat, must be cleared.
    EXPECT_EQ(kept->Parent(), nullptr);
    EXPECT_TRUE(kept->GetSceneObject()->ActiveInHierarchy());
    EXPECT_GE(GroundTook("Rider"), 1) << "dropped where it stood, on the floor";
    EXPECT_TRUE(std::any_of(system->gameplay.paletteObjects.begin(), system->gameplay.paletteObjects.end(),
                            [&](const auto& p) { return p.Get() == kept.Get(); }));
    // The rider now sits at the root beside the room's objects, yet it must not be written among
    // the room's items.
    const Json room = system->ExportJSON();
    for (const Json& item : room["items"]) EXPECT_NE(item.value("name", ""), "Rider");
}

} // namespace
