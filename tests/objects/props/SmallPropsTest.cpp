// Small props as the child meets them: a toy car driven about, a hanger with clothes, a picture frame
// at play and in the creator, a butterfly let go in the air, shakers, soap and heavy shopping.
#include "core/DropTestScene.h"
#include "core/TouchTestScene.h"

#include "characters/entity/StandInBodyWear.h"
#include "characters/entity/StandInCharacter.h"
#include "core/combine/MergerSystem.h"
#include "objects/props/IOHanger.h"
#include "objects/props/IOPictureFrame.h"
#include "objects/props/IOToyCar.h"
#include "objects/props/SmallProps.h"

#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using engine::Json;
using engine::Vector2;
using engine::Vector3;

namespace {

// Looks at direct children only, so the caller must pass the object that the counted ones are put
// under.
int CountNamed(engine::Transform* parent, const std::string& name) {
    int n = 0;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        engine::SceneObject* o = parent->GetChild(i)->GetSceneObject();
        // An object may still be listed under its parent after it has been destroyed, so the name
        // alone is not enough.
        if (o->Name() == name && o->IsAlive()) ++n;
    }
    return n;
}

// A picture of 1 x h world units (100 pixels a unit).
std::shared_ptr<engine::Sprite> Picture(float h) {
    // A height of 1.6 gives a texture of 100 x 160 pixels, which is 1 x 1.6 units.
    return engine::Sprite::Create(std::make_shared<engine::Texture>(100, int(h * 100)), {0, 0, 100, h * 100});
}

// ---- Driving the car with a real finger ----

class ToyCarDriveTest : public touchtest::TouchScene {
protected:
    IOToyCar* Car(bool facingRight) {
        puff = std::make_shared<engine::Prefab>(engine::SceneObject::CreateTemplate("Puff"));
        IOToyCar* car = MakeEntity<IOToyCar>("Car", nullptr, {0, 0, 0}, {1, 1});
        car->isPointingRight = facingRight;
        // The puff comes from behind the car: at x -0.6 when it faces right, 0.6 when it faces
        // left. Turning has to mirror this point along with the picture.
        car->smokePoint = {facingRight ? -0.6f : 0.6f, -0.2f, 0};
        car->smoke = puff;
        car->headLight = Make("HeadLight", car->GetTransform(), {0.5f, 0, 0});
        car->SetISystem(system);
        return car;
    }
    // Puffs are counted under the system and not under the car, so they stay where they were made
    // as the car drives on.
    int Puffs() { return CountNamed(system->GetTransform(), "Puff"); }
    std::shared_ptr<engine::Prefab> puff;
};

TEST_F(ToyCarDriveTest, ADrivenCarPuffsAtOnceTurnsWhenDrivenBackAndCountsStraightUpAsRight) {
    struct Case {
        const char* name;
        bool facingRight;
        std::vector<Vector2> path; // finger positions after the press at the car, one every 0.25 s
        // A minimum and not an exact count, because the number depends on how the frames fall
        // against the gap between puffs.
        int puffsAtLeast;
        bool endsRight;
        // Shows whether the car was mirrored since it started, not which way it faces. Both -1
        // rows have turned, one to the left and one to the right.
        float scaleX;
        float smokeX;
    };
    // A left-facing car's picture is drawn facing left at scale 1, so turning it right mirrors it too.
    for (const Case& c : {Case{"dragged right", true, {{1, 0}, {2, 0}}, 1, true, 1, -0.6f},
                          Case{"then left past 0.2 s", true, {{1, 0}, {-2, 0}}, 2, false, -1, 0.6f},
                          Case{"straight up", false, {{0, 2}}, 1, true, -1, -0.6f}}) {
        SCOPED_TRACE(c.name);
        IOToyCar* car = Car(c.facingRight);
        Step();
        EXPECT_FALSE(car->headLight->ActiveSelf()) << "off until driven";
        Down(1, ScreenOf({0, 0}));
        // Two frames after the press, before the finger moves anywhere, the car already counts as
        // driven.
        Step(2);
        EXPECT_EQ(Puffs(), 1) << "the first puff comes with the first move";
        EXPECT_TRUE(car->headLight->ActiveSelf());
        for (Vector2 at : c.path) {
            MoveTo(1, ScreenOf(at));
            // Each stop lasts longer than the 0.2 s the car waits between puffs, so the drive back
            // is free to make its own. The whole path takes 0.5 s, so the first puff is still
            // there to be counted.
            StepSeconds(0.25f);
        }
        EXPECT_GE(Puffs(), c.puffsAtLeast);
        EXPECT_FLOAT_EQ(car->LocalScale().x, c.scaleX);
        EXPECT_FLOAT_EQ(car->smokePoint.x, c.smokeX);
        EXPECT_EQ(car->isPointingRight, c.endsRight);
        Up(1, ScreenOf(c.path.back()));
        Step(2);
        EXPECT_FALSE(car->headLight->ActiveSelf()) << "off from release";
        // Longer than a puff's one second, so one made at the very end has gone as well, unless
        // the release made a new one.
        StepSeconds(1.2f);
        EXPECT_EQ(Puffs(), 0) << "each puff lasts a second; landing makes none";
        // The next case puts its car at the same spot and presses there, so this one must be gone
        // first.
        engine::World::DestroyImmediate(car->GetSceneObject());
        Step();
    }
}

TEST_F(ToyCarDriveTest, ACarHeldStillPuffsNoMoreThanEveryFifthOfASecond) {
    Car(true);
    Down(1, ScreenOf({0, 0}));
    StepSeconds(0.5f);
    // 0.5 s allows the press's puff and two more at most.
    EXPECT_GE(Puffs(), 1);
    // With 0.2 s between puffs they can come at 0, 0.2 and 0.4 s. Each lasts a second, so all of
    // them are still there at 0.5 s and the count misses none.
    EXPECT_LE(Puffs(), 3);
}

// ---- Drops onto hands, hangers and cloth ----

class SmallPropsTest : public droptest::DropScene {
protected:
    StandInHand* Hand(Vector3 at) {
        return Add<StandInHand>("Hand", at, {1, 1}, [](StandInHand* h) { h->holdingPoint = {0, 0, -0.1f}; });
    }
    // The garment's own picture is 0.5 tall and the hanging one 1.6. The difference matters: a
    // hanger that measured the wrong picture would put the coat at 0.4 - 0.25 = 0.15 and not at
    // -0.4.
    StandInBodyWear* Coat(const std::string& name, Vector3 at, float hangedHeight = 1.6f) {
        return Add<StandInBodyWear>(name, at, {1, 1}, [&](StandInBodyWear* c) {
            c->GetSceneObject()->AddComponent<engine::SpriteRenderer>()->sprite = Picture(0.5f);
            c->hanged = Picture(hangedHeight);
            c->SetGUID("guid-" + name);
        });
    }
    IOHanger* Hanger(Vector3 at) {
        // The hang point is above the hanger's centre and slightly nearer than it in z; the
        // garment's final local position is compared with it.
        return Add<IOHanger>("Hanger", at, {1.2f, 1}, [](IOHanger* h) { h->hangPoint = {0, 0.4f, -0.1f}; });
    }
};

TEST_F(SmallPropsTest, AHandRefusesTheHeavyCarAndHeavyShoppingAndTakesTheLightCar) {
    struct Case {
        const char* name;
        bool taken;
    };
    for (const Case& c : {Case{"heavy car", false}, Case{"heavy shopping", false}, Case{"light car", true}}) {
        SCOPED_TRACE(c.name);
        StandInHand* hand = Hand({0, 0, 0});
        IObject* thing;
        if (std::string(c.name) == "heavy shopping")
            thing = Add<IOHeavyShoppingObjects>(c.name, {0.1f, 0.1f, 0});
        else
            thing = Add<IOToyCar>(c.name, {0.1f, 0.1f, 0}, {1, 1},
                                  [&](IOToyCar* car) { car->isHeavyCar = std::string(c.name) == "heavy car"; });
        // Goes through the whole release, so the object itself looks for a target. The hand is
        // never called directly.
        thing->OnReleased();
        EXPECT_EQ(hand->Held() == thing, c.taken);
        // The refusal sits in the object's own filter: heavy things do not list hands as a target,
        // and so they fall to the ground.
        EXPECT_EQ(thing->onReleaseFilter.IsMatch(ID::CHARACTER_HAND), c.taken);
        EXPECT_EQ(GroundTook(c.name), c.taken ? 0 : 1);
        // Both go, so that the next case cannot be taken by a hand left at the same spot.
        engine::World::DestroyImmediate(thing->GetSceneObject());
        engine::World::DestroyImmediate(hand->GetSceneObject());
    }
}

TEST_F(SmallPropsTest, AHangerTakesOneGarmentHungByItsTopAndRefusesTheRest) {
    IOHanger* hanger = Hanger({0, 0, 0});
    StandInBodyWear* coat = Coat("Coat", {0.2f, 0.1f, 0});
    StandInBodyWear* second = Coat("SecondCoat", {-0.2f, 0.1f, 0});
    droptest::Cup* cup = AddCup("Cup", {0.1f, -0.1f, 0}, {ID::HANGER});
    struct Case {
        const char* name;
        IObject* thing;
        bool taken;
    };
    // The order matters, as the cases share one hanger. The coat must come first: the second coat
    // is refused because the place is taken.
    for (const Case& c : {Case{"a coat", coat, true}, Case{"a second coat", second, false}, Case{"a cup", cup, false}}) {
        SCOPED_TRACE(c.name);
        // Asks the hanger directly, so the answers are the hanger's own and no release filter
        // plays a part.
        EXPECT_EQ(hanger->OnHandleInteractee(c.thing), c.taken);
    }
    StepSeconds(0.5f);
    EXPECT_EQ(hanger->Child(), coat);
    EXPECT_EQ(coat->GetTransform()->Parent(), hanger->GetTransform());
    // Its top at hangPoint: 0.4 less half of the 1.6-unit hanging picture.
    Vector3 local = coat->LocalPosition();
    EXPECT_NEAR(local.x, 0, 1e-4);
    // Gives -0.4: the garment's centre hangs half its height below the point.
    EXPECT_NEAR(local.y, 0.4f - 0.8f, 1e-4);
    EXPECT_NEAR(local.z, -0.1f, 1e-4);
    EXPECT_EQ(coat->GetComponent<engine::SpriteRenderer>()->sprite, coat->hanged);
}

TEST_F(SmallPropsTest, ATouchOnAHangerLiftsItsGarmentAndAnEmptyHangerTakesNothing) {
    IOHanger* hanger = Hanger({0, 0, 0});
    // Null tells the caller that there is nothing to drag, and the hanger itself is never offered.
    EXPECT_EQ(hanger->OnPointerDown({0, 0}, 1), nullptr) << "empty hanger";
    EXPECT_TRUE(hanger->IsStatic());
    StandInBodyWear* coat = Coat("Coat", {0.2f, 0.1f, 0});
    // Here the coat gets to the hanger by being released over it, which also tests its filter.
    coat->OnReleased();
    ASSERT_EQ(hanger->Child(), coat) << "the coat's filter holds hangers";
    StepSeconds(0.5f);
    // The hanger passes the touch on by returning its garment, so the drag that follows moves the
    // coat and not the hanger.
    EXPECT_EQ(hanger->OnPointerDown({0, 0}, 1), coat);
    EXPECT_TRUE(coat->IsSelected());
    EXPECT_EQ(hanger->Child(), nullptr) << "lifted off, the hanger is empty";
    EXPECT_NE(coat->GetComponent<engine::SpriteRenderer>()->sprite, coat->hanged) << "its own picture again";
}

TEST_F(SmallPropsTest, AHangerRecordIsOnlyItsGarmentAndBringsItBack) {
    Template<StandInBodyWear>("Scarf", "guid-scarf");
    IOHanger* hanger = Hanger({0, 0, 0});
    EXPECT_TRUE(hanger->ToJSON(Json()).is_null()) << "empty: the given node unchanged";
    StandInBodyWear* scarf = Coat("Scarf", {0.1f, 0.1f, 0});
    scarf->SetGUID("guid-scarf");
    ASSERT_TRUE(hanger->OnHandleInteractee(scarf));
    StepSeconds(0.5f);
    // The node passed in has a "name", yet the record ends with one key, "child". A hanger with a
    // garment drops what it was given, while an empty one hands it back unchanged.
    Json record = hanger->ToJSON(Json{{"name", "kept?"}});
    ASSERT_EQ(record.size(), 1u) << record.dump();
    EXPECT_EQ(record["child"]["guid"], "guid-scarf");

    // The original goes first, so the garment found later can only have come from the template.
    engine::World::DestroyImmediate(scarf->GetSceneObject());
    IOHanger* again = Hanger({3, 0, 0});
    again->FromJSON(record);
    StepSeconds(0.5f);
    ASSERT_NE(again->Child(), nullptr);
    EXPECT_EQ(again->Child()->PrefabGuid(), "guid-scarf");
    EXPECT_EQ(again->Child()->GetTransform()->Parent(), again->GetTransform());

    // A garment whose template is gone is kept in the record, not lost.
    IOHanger* third = Hanger({6, 0, 0});
    Json missing{{"child", {{"name", "Cape"}, {"guid", "guid-gone"}, {"pos_x", "6"}, {"pos_y", "0"}, {"pos_z", "0"}}}};
    third->FromJSON(missing);
    EXPECT_EQ(third->Child(), nullptr);
    // The entry that could not be built is written out again exactly as it was read. Loading and
    // saving without the template therefore loses nothing.
    EXPECT_EQ(third->ToJSON(Json()), missing);
}

TEST_F(SmallPropsTest, AButterflyReleasedOverAShelfStaysInTheAirAtItsOwnDepth) {
    // This shelf accepts whatever it is offered, so if the butterfly stays free it is because it
    // never offers itself.
    Add<droptest::Scripted>("Shelf", {0, -0.5f, 0}, {3, 1}, [](droptest::Scripted* s) {
        s->kind = ID::GROUNDSURFACE;
        s->takes = true;
    });
    IOButterfly* butterfly = Add<IOButterfly>("Butterfly", {0.2f, 0.3f, 4});
    EXPECT_EQ(butterfly->id, ID::BUTTERFLY);
    // An empty filter means that no kind of object is a target for its release.
    EXPECT_TRUE(butterfly->onReleaseFilter.IsEmpty());
    // Puts the butterfly where a drag would leave it: moved in x and y, and at the drag depth in
    // place of its own 4.
    butterfly->SetPosition({0.5f, 0.2f, InteractiveSystem::DRAG_Z_ORDER});
    butterfly->OnReleased();
    StepSeconds(1);
    Vector3 p = butterfly->Position();
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 0.2f);
    // Only the depth goes back to the 4 it was created with; x and y stay where it was let go.
    EXPECT_FLOAT_EQ(p.z, 4);
    EXPECT_EQ(GroundTook("Butterfly"), 0);
    EXPECT_EQ(butterfly->GetTransform()->Parent(), system->GetTransform());
}

TEST_F(SmallPropsTest, ShakersShakeWhileCarriedAndRestWhenLetGo) {
    IOSaltPepper* salt = Add<IOSaltPepper>("Salt", {0, 0, 0}, {1, 1}, [](IOSaltPepper* s) {
        auto* animator = s->GetSceneObject()->AddComponent<engine::Animator>();
        auto controller = engine::AnimatorController::Create("shaker");
        for (const char* state : {"anim0", "anim1"}) controller->AddState(state, 1, true);
        animator->controller = controller;
    });
    // Anything other than "anim1" is reported as "anim0", so the second check really says that the
    // shaking has stopped.
    auto state = [&] { return salt->animator->GetCurrentStateInfo(0).IsName("anim1") ? "anim1" : "anim0"; };
    salt->OnPointerDown({0, 0}, 1);
    salt->OnPointerDrag({0.5f, 0}, 1);
    // The animator changes state when the frame runs, so the state is read only after a step.
    Step();
    EXPECT_STREQ(state(), "anim1");
    salt->OnPointerUp({0.5f, 0}, 1);
    Step();
    EXPECT_STREQ(state(), "anim0");
}

TEST_F(SmallPropsTest, ASoapBottleDroppedOnTheClothMergesByTheRecipe) {
    // The recipe names the two merge ids and the path of the result. That path must be the same
    // string as the key in byPath below, or no template is found for it.
    assets.recipes = MergerScriptable::FromJson(
        Json::parse(R"({"mergerItems": [{"A": "SOAP", "B": "CLOTH", "path": "prefabs/soapy_cloth.json"}]})"));
    assets.byPath["prefabs/soapy_cloth.json"] = Template<IOSimple>("SoapyCloth", "guid-soapy");
    auto* cloth = Add<droptest::Scripted>("Cloth", {0, 0, 0}, {1, 1}, [](droptest::Scripted* s) {
        s->MergeId = ID::MergeID::CLOTH;
    });
    IOSoapBottle* soap = Add<IOSoapBottle>("Soap", {0.2f, 0.1f, 0});
    EXPECT_EQ(soap->MergeId, ID::MergeID::SOAP);
    soap->OnReleased();
    // Both ingredients are switched off and not destroyed, so their pointers can still be asked
    // here.
    EXPECT_FALSE(soap->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(cloth->GetSceneObject()->ActiveSelf());
    // The result appears once and directly under the system, which is where CountNamed looks.
    EXPECT_EQ(CountNamed(system->GetTransform(), "SoapyCloth"), 1);
}

// ---- The picture frame in each mode ----

class PictureFrameTest : public touchtest::TouchScene {};

TEST_F(PictureFrameTest, AFrameStaysWhenDraggedInPlayModeAndMovesInCreateMode) {
    struct Case {
        const char* mode;
        bool moves;
    };
    for (const Case& c : {Case{"play", false}, Case{"create", true}}) {
        SCOPED_TRACE(c.mode);
        IOPictureFrame* frame = MakeEntity<IOPictureFrame>("Frame", nullptr, {0, 0, 0}, {1, 1});
        frame->SetISystem(system);
        // The two modes are set up by different calls on otherwise equal frames, so the mode alone
        // decides whether the drag works.
        if (c.moves) frame->InitInCreateMode();
        else frame->InitInPlayMode();
        Down(1, ScreenOf({0, 0}));
        Step(2);
        MoveTo(1, ScreenOf({2, 1}));
        StepSeconds(0.5f);
        // The finger ends at x 2. The check asks only for more than 1, so a frame that trails the
        // finger a little still counts as moved.
        EXPECT_EQ(frame->Position().x > 1, c.moves) << frame->Position().x;
        // Read while the finger is still down, as releasing would end the selection.
        EXPECT_EQ(frame->IsSelected(), c.moves);
        Up(1, ScreenOf({2, 1}));
        Step(2);
        engine::World::DestroyImmediate(frame->GetSceneObject());
    }
}

} // namespace
