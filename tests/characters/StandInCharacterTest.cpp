// The stand-in figure and hand: the poses a bed and a seat give the figure, and how a hand holds things.
#include "core/DropTestScene.h"

#include "characters/entity/StandInCharacter.h"
#include "objects/seats/IEBed.h"
#include "objects/seats/IOChair.h"
#include "objects/taps/RestPoint.h"

#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class StandInCharacterTest : public droptest::DropScene {
protected:
    // A figure with a rig of three poses and an animator that knows "Idle".
    StandInCharacter* Figure(const std::string& name, engine::Vector3 at) {
        return Add<StandInCharacter>(name, at, {1, 2}, [&](StandInCharacter* f) {
            engine::SceneObject* rig = Make("Rig", f->GetTransform());
            for (const char* pose : {"Stand", "Sit-Lady", "Sleep"})
                Make(pose, rig->GetTransform())->AddComponent<engine::SpriteRenderer>();
            auto* animator = f->GetSceneObject()->AddComponent<engine::Animator>();
            animator->controller = engine::AnimatorController::Create("figure");
            // "Walk" is added ahead of "Idle" so that finding the figure in "Idle" later does not
            // just mean it is in the first state added.
            for (const char* s : {"Walk", "Idle"}) animator->controller->AddState(s, 1, true);
        });
    }
    static std::string Shown(StandInCharacter* f) {
        // The names of all active poses are joined, so equality with one name also proves the
        // others are hidden. If "Stand" stayed on beside "Sleep", the result would be
        // "StandSleep".
        std::string shown;
        engine::Transform* rig = f->GetTransform()->Find("Rig");
        for (int i = 0; i < rig->ChildCount(); ++i)
            if (rig->GetChild(i)->GetSceneObject()->ActiveSelf()) shown += rig->GetChild(i)->GetSceneObject()->Name();
        return shown;
    }
    static bool FacingLeft(StandInCharacter* f) {
        return f->GetTransform()->Find("Rig/Sleep")->GetSceneObject()->GetComponent<engine::SpriteRenderer>()->flipX;
    }
};

TEST_F(StandInCharacterTest, ABedPutsTheFigureToSleepFacingItsSideAndASeatSitsItDown) {
    struct Case {
        const char* name;
        bool bed;
        bool right;
        const char* pose;
        bool facingLeft;
    };
    const Case cases[] = {
        {"right-oriented bed", true, true, "Sleep", false},
        {"left-oriented bed", true, false, "Sleep", true},
        {"chair", false, false, "Sit-Lady", false},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases sit at x = 20, 40 and 60, which keeps the furniture of one case away from the
        // figures of the next.
        x += 20;
        StandInCharacter* figure = Figure("figure", {x, 0, 0});
        EXPECT_EQ(Shown(figure), "Stand");
        IEntity* taker = nullptr;
        if (c.bed) {
            taker = Add<IEBed>("bed", {x, 0, 0}, {3, 1}, [&](IEBed* b) { b->rightOriented = c.right; });
        } else {
            taker = Add<IOChair>("chair", {x, 0, 0}, {2, 2});
        }
        ASSERT_TRUE(figure->OnHandleInteractor(taker));
        EXPECT_EQ(figure->CurrentState(), c.pose);
        EXPECT_EQ(Shown(figure), c.pose);
        EXPECT_EQ(FacingLeft(figure), c.facingLeft);
        // A chair is a taker too, but it must not be reported as a bed.
        EXPECT_EQ(figure->CurrentBed(), c.bed ? taker : nullptr);
        if (!c.bed) {
            EXPECT_TRUE(figure->animator->GetCurrentStateInfo(0).IsName("Idle"));
        }

        // A second figure is refused and stays as it was; the first, picked up, stands and frees the bed.
        StandInCharacter* other = Figure("other", {x, 0, 0});
        EXPECT_FALSE(other->OnHandleInteractor(taker));
        EXPECT_EQ(Shown(other), "Stand");
        figure->OnSelected();
        EXPECT_EQ(Shown(figure), "Stand");
        EXPECT_EQ(figure->CurrentBed(), nullptr);
        EXPECT_TRUE(other->OnHandleInteractor(taker)) << "the place is free again";
    }
}

TEST_F(StandInCharacterTest, AHandHoldsOneThingAtItsPointTurnedByTheRestMarkerTheLeftHandMirrored) {
    struct Case {
        const char* name;
        bool left;
        float angle;
    };
    // The cup's rest marker says 20 degrees in both cases; the left hand is expected to turn it
    // the other way, to -20.
    for (const Case& c : {Case{"right hand", false, 20}, Case{"left hand", true, -20}}) {
        SCOPED_TRACE(c.name);
        StandInCharacter* figure = Figure("figure", {0, 0, 0});
        auto* hand = Add<StandInHand>("hand", {0.5f, 0.2f, 0}, {0.3f, 0.3f}, [&](StandInHand* h) {
            h->GetTransform()->SetParent(figure->GetTransform(), true);
            h->holdingPoint = {0.1f, 0.2f, -0.05f};
            h->isLeftHand = c.left;
        });
        EXPECT_EQ(hand->id, ID::CHARACTER_HAND);
        auto* cup = Add<IOSimple>("cup", {3, 0, 0}, {1, 1}, [](IOSimple* o) {
            auto* rest = o->GetSceneObject()->AddComponent<RestPoint>();
            rest->restPoint = {0.3f, -0.4f};
            rest->rotationInDegrees = 20;
        });
        // Asked while the hand is still empty, so the refusal cannot come from the hand being
        // full. The book is offered after the cup for the opposite reason.
        EXPECT_FALSE(hand->OnHandleInteractee(figure)) << "never its own figure";
        ASSERT_TRUE(hand->OnHandleInteractee(cup));
        EXPECT_FALSE(hand->OnHandleInteractee(Add<IOSimple>("book", {3, 0, 0}))) << "one thing at a time";
        StepSeconds(1.5f);
        EXPECT_EQ(cup->GetTransform()->Parent(), hand->GetTransform());
        engine::Vector3 p = cup->LocalPosition();
        // The cup sits at the holding point minus its rest point: 0.1 - 0.3 = -0.2 and 0.2 -
        // (-0.4) = 0.6, with z taken from the holding point. Both hands share these numbers, so
        // only the angle is mirrored.
        EXPECT_NEAR(p.x, -0.2f, 1e-4);
        EXPECT_NEAR(p.y, 0.6f, 1e-4);
        EXPECT_NEAR(p.z, -0.05f, 1e-4);
        float z = cup->LocalRotation().EulerAngles().z;
        // Angles are compared modulo a full turn. If -20 degrees is read back as 340, then 340 -
        // (-20) = 360 and the remainder is 0.
        EXPECT_NEAR(std::remainder(z - c.angle, 360.0f), 0, 1e-3);

        // Reparenting the cup, with no call on the hand, is enough to empty the hand and reset the
        // cup's rotation.
        cup->SetParent(nullptr);
        EXPECT_EQ(hand->Held(), nullptr);
        EXPECT_EQ(cup->LocalRotation(), engine::Quaternion::Identity()) << "upright again out of the hand";
        EXPECT_TRUE(hand->OnHandleInteractee(cup));
        // The next pass builds its figure and hand at the same origin, so this pair is destroyed
        // and a frame is run first.
        engine::World::Destroy(figure->GetSceneObject());
        Step();
    }
}

} // namespace
