/*
 * Exercises the chopping pad, knife, oven, plates and mouth with foods in a simulated scene. The
 * tools depend on one another: the pad makes a food cuttable and the knife then cuts it, while the
 * oven cooks a food and serves the result on a plate. Cutting and cooking last as long as an
 * animation clip, so the tests step to just before or just after its end. The last groups cover
 * disposal, saving and loading, and eating.
 */
#include "objects/kitchen/KitchenScene.h"

#include "characters/entity/CharacterMouth.h"
#include "objects/kitchen/IOKnife.h"
#include "objects/kitchen/IOOven.h"
#include "objects/kitchen/IOPlateSimple.h"

#include "engine/anim/AnimatorController.h"
#include "engine/base/Log.h"
#include "core/ports/PaletteItem.h"

#include <gmock/gmock.h>

using engine::Json;
using engine::Vector2;
using engine::Vector3;

namespace {

// A figure for the mouth to belong to.
class Figure : public PaletteItem, public ICharacter {
    ENGINE_COMPONENT(Figure, PaletteItem)
public:
    void Init() override { id = ID::CHARACTER; }
    std::string PreferredGuid() const override { return "figure"; }
    // The state name never changes, so in the mouth test lying in bed can show only through the
    // figure's parent.
    std::string CurrentStateName() const override { return "Stand"; }
};
ENGINE_REGISTER(Figure)

class KitchenToolsTest : public kitchentest::KitchenScene {
protected:
    // Tests step relative to these lengths, so a clip can be made longer or shorter here without
    // touching the waits.
    static constexpr float kCutClip = 0.5f;
    static constexpr float kCookClip = 2.0f;

    // A knife whose cutting animation plays a clip of kCutClip seconds.
    IOKnife* AddKnife() {
        return Add<IOKnife>("knife", {0, 2, 0}, {0.4f, 1.5f}, [&](IOKnife* knife) {
            knife->knife = Make("still", knife->GetTransform());
            engine::SceneObject* anim = Make("cutting", knife->GetTransform());
            auto* animator = anim->AddComponent<engine::Animator>();
            animator->controller = engine::AnimatorController::Create("Knife");
            animator->controller->AddState("cut", kCutClip, true);
            // The animation starts switched off and the still knife on; a cut swaps the two for
            // the length of the clip.
            anim->SetActive(false);
            knife->knifeAnim = anim;
        });
    }
    // A closed oven with a closed and an open door, the cooking animation and a 3 x 3 touch box.
    IOOven* AddOven(bool withPlate = true) {
        return Add<IOOven>("oven", {6, 0, 0}, {3, 3}, [&](IOOven* oven) {
            oven->SetIsStatic(true);
            engine::SceneObject* closed = Make("door closed", oven->GetTransform());
            engine::SceneObject* open = Make("door open", oven->GetTransform());
            open->SetActive(false);
            // The order matters, because currentState is an index into this list: 0 is the closed
            // door and 1 the open one.
            oven->states = {closed, open};
            engine::SceneObject* anim = Make("cooking", oven->GetTransform());
            auto* animator = anim->AddComponent<engine::Animator>();
            animator->controller = engine::AnimatorController::Create("Oven");
            // At 9 seconds this state is far longer than the cooking one, so an oven that took its
            // time from the wrong state would miss the 2.1 seconds the tests wait.
            animator->controller->AddState("idle", 9, true);
            animator->controller->AddState("Fryingmachine", kCookClip, false);
            anim->SetActive(false);
            oven->animObject = anim;
            oven->stillObject = Make("still", oven->GetTransform());
            // A touch box separate from the main collider lets the oven accept taps while it
            // refuses drops, which is its condition before the first tap.
            auto* touch = Make("TouchCollider", oven->GetTransform())->AddComponent<engine::BoxCollider2D>();
            touch->SetSize({3, 3});
            oven->SetTouchCollider(touch);
            oven->openColliderOffset = {1, 0};
            oven->openColliderSize = {5, 3};
            oven->holdPoint = {0, -0.5f, -0.1f};
            // Without this template the oven has nothing to serve on, and the cooked food remains
            // its own child.
            if (withPlate) oven->platePrefab = Template<IOPlateSimple>("OvenPlate", "guid-oven-plate");
        });
    }
    IOPlateSimple* AddPlate(const std::string& name, Vector3 at, const std::function<void(IOPlateSimple*)>& set = nullptr) {
        return Add<IOPlateSimple>(name, at, {1.5f, 0.3f}, [&](IOPlateSimple* plate) {
            plate->baseLine = {0, 0.15f, 0};
            // Runs after the default base line is set, so a test can override it, and before
            // registration, so flags that shape the filter are already in place.
            if (set) set(plate);
        });
    }
    // Gives null when the touch collider is not a box. Callers use the result unchecked, which
    // suits ovens built by AddOven.
    static engine::BoxCollider2D* TouchBox(IOOven* oven) { return dynamic_cast<engine::BoxCollider2D*>(oven->TouchCollider()); }
};

TEST_F(KitchenToolsTest, ThePadMakesWhatLiesOnItCuttable) {
    auto slices = FoodTemplate("Slices");
    IEChoppingPad* pad = AddPad({0, -3, 0}, 1.0f);
    EXPECT_EQ(pad->id, ID::CHOPPING_PAD);
    struct Case {
        const char* name;
        bool cutProduct, furtherCut;
        bool atOnce, afterDelay;
    };
    // Raw food can be cut as soon as it lies on the pad. A product of an earlier cut must wait out
    // the delay, and then becomes cuttable only if it has a further cut form.
    const Case cases[] = {
        {"raw food", false, true, true, true},
        {"cut product with a further cut form", true, true, false, true},
        {"cut product without one", true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IOEatableAdvanced* food = AddFood("food", {0, -2, 0}, [&](auto* f) {
            f->cutted = c.cutProduct;
            if (c.furtherCut) f->cuttedPrefab = slices;
        });
        EXPECT_TRUE(pad->OnHandleInteractee(food));
        EXPECT_EQ(food->Parent(), pad);
        EXPECT_EQ(food->Cutable(), c.atOnce);
        // Only a cut product loses its main collider for the delay; raw food keeps it throughout.
        EXPECT_EQ(food->MainCollider()->Enabled(), !c.cutProduct) << "out of the knife's reach for the delay";
        IOEatableAdvanced* second = AddFood("second", {0, -2, 0});
        EXPECT_FALSE(pad->OnHandleInteractee(second)) << "occupied";
        second->DestroySceneObject();
        // The pad's delay is 1 second, so 1.1 is just past it.
        StepSeconds(1.1f);
        EXPECT_EQ(food->Cutable(), c.afterDelay);
        EXPECT_TRUE(food->MainCollider()->Enabled());
        // Being cuttable depends on lying on the pad, so clearing the parent has to take it away
        // again.
        food->SetParent(nullptr, nullptr); // taken off
        EXPECT_FALSE(food->Cutable());
        food->DestroySceneObject();
        Step(1);
    }
    // The last food has been taken off, so the pad is free and this refusal is about the kind of
    // object, not the space.
    EXPECT_FALSE(pad->OnHandleInteractee(AddCup("cup", {0, -2, 0}))) << "no advanced food";
}

TEST_F(KitchenToolsTest, TheKnifeCutsOnceAfterItsClipAndLeavesFoodThatWasEatenMeanwhile) {
    auto halves = FoodTemplate("Halves");
    IEChoppingPad* pad = AddPad();
    IOKnife* knife = AddKnife();
    EXPECT_EQ(knife->id, ID::KNIFE);
    EXPECT_TRUE(knife->onReleaseFilter.IsMatch(ID::EATABLE));
    for (bool eaten : {false, true}) {
        SCOPED_TRACE(eaten ? "food eaten during the cut" : "cut");
        IOEatableAdvanced* carrot = AddFood("carrot", {0, -2.5f, 0}, [&](auto* f) {
            f->cuttedPrefab = halves;
            f->spawnable = true;
        });
        // Asserted rather than expected, because without the pad the carrot is not cuttable and
        // the rest of the pass would mean nothing.
        ASSERT_TRUE(pad->OnHandleInteractee(carrot));
        EXPECT_TRUE(knife->OnHoverEnter(carrot));
        // The pass is accepted but must not begin a second cut; the count of one product further
        // down proves it.
        EXPECT_TRUE(knife->OnHover(carrot)) << "a second pass while cutting";
        EXPECT_TRUE(knife->playingAnim);
        EXPECT_FALSE(carrot->Cutable());
        EXPECT_FALSE(knife->knife->ActiveSelf());
        EXPECT_TRUE(knife->knifeAnim->ActiveSelf());
        // Removes the carrot while the knife is still working on it. The knife must finish its
        // clip and come back to rest without producing anything.
        if (eaten) trash->Dump(carrot);
        // With a 0.5 second clip this stops at 0.4, before the cut takes effect, and the next wait
        // reaches 0.6, after it.
        StepSeconds(kCutClip - 0.1f);
        EXPECT_TRUE(Named("Halves").empty());
        StepSeconds(0.2f);
        EXPECT_FALSE(knife->playingAnim);
        EXPECT_TRUE(knife->knife->ActiveSelf());
        EXPECT_FALSE(knife->knifeAnim->ActiveSelf());
        // The cut happens at the end of the clip, but its product needs further frames to appear.
        Step(2);
        EXPECT_EQ(Named("Halves").size(), eaten ? 0u : 1u);
        for (IOEatableAdvanced* h : Named("Halves")) h->DestroySceneObject();
        Step(1);
    }
    // It has a cut form, so the one thing missing is the pad.
    IOEatableAdvanced* loose = AddFood("loose", {-3, 0, 0}, [&](auto* f) { f->cuttedPrefab = halves; });
    knife->OnHoverEnter(loose);
    EXPECT_FALSE(knife->playingAnim) << "not on the pad: not cuttable";
}

TEST_F(KitchenToolsTest, TheOvenOpensTakesCooksPresentsAndClosesAfterThePlateIsTakenOut) {
    IOOven* oven = AddOven();
    auto pancake = FoodTemplate("Pancake");
    IOEatableAdvanced* batter = AddFood("batter", {6, 0, 0}, [&](auto* f) {
        f->preparedEatablePrefab = pancake;
        f->spawnable = true;
    });
    EXPECT_EQ(oven->id, ID::OVEN);
    EXPECT_FALSE(oven->MainCollider()->Enabled()) << "nothing goes in before the first tap";

    EXPECT_TRUE(oven->OnTap({}, 0));
    EXPECT_EQ(oven->currentState, 1);
    EXPECT_TRUE(oven->MainCollider()->Enabled());
    EXPECT_TRUE(oven->states[1]->ActiveSelf());
    EXPECT_EQ(TouchBox(oven)->size, Vector2(5, 3));

    // One drop does three things: it takes the food, shuts the door and starts cooking. Both
    // colliders go off, so neither a tap nor another drop can disturb the run.
    EXPECT_TRUE(oven->OnHandleInteractee(batter));
    EXPECT_EQ(oven->currentState, 0) << "the drop closes the door";
    EXPECT_TRUE(oven->created);
    EXPECT_FALSE(oven->TouchCollider()->Enabled());
    EXPECT_FALSE(oven->MainCollider()->Enabled());
    EXPECT_TRUE(oven->animObject->ActiveSelf());
    EXPECT_FALSE(oven->stillObject->ActiveSelf());
    EXPECT_EQ(oven->eatable.Get(), batter);

    StepSeconds(kCookClip + 0.1f);
    IOEatableAdvanced* cooked = One("Pancake");
    ASSERT_NE(cooked, nullptr);
    // The oven makes this plate itself when cooking ends. Its isSpawned mark means that dumping it
    // later destroys it instead of sending it back to a start.
    IOPlateSimple* plate = oven->getPlate();
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->isSpawned);
    EXPECT_EQ(cooked->Parent(), plate);
    EXPECT_THAT(plate->Child(), testing::ElementsAre(cooked));
    EXPECT_EQ(oven->currentState, 1) << "the door opens";
    EXPECT_FALSE(oven->created);
    EXPECT_TRUE(oven->TouchCollider()->Enabled());
    EXPECT_TRUE(oven->stillObject->ActiveSelf());

    // While the served plate is still inside, the door must stay open, or the food would be shut
    // in again.
    oven->OnTap({}, 0);
    EXPECT_EQ(oven->currentState, 1) << "presenting: the tap is ignored";

    // Clearing the parent is what tells the oven that the plate has left, so the next tap closes
    // the door.
    plate->SetParent(nullptr, nullptr); // taken out
    oven->OnTap({}, 0);
    EXPECT_EQ(oven->currentState, 0) << "closes";
    EXPECT_FALSE(oven->created) << "nothing raw inside: no cooking";
    EXPECT_EQ(TouchBox(oven)->size, Vector2(3, 3));
}

TEST_F(KitchenToolsTest, TheOvenRefusesCookedFoodAndOnlyHidesFoodWithoutACookedForm) {
    IOOven* oven = AddOven();
    oven->OnTap({}, 0);
    IOEatableAdvanced* cooked = AddFood("cooked", {6, 0, 0}, [](auto* f) { f->prepared = true; });
    IOPlateSimple* plate = AddPlate("plate", {6, 0, 0});
    // Puts the cooked food on the plate directly, so the oven has to look at the plate's contents
    // to refuse it.
    plate->PlaceEatable(cooked);
    IOPlateSimple* empty = AddPlate("empty", {6, 0, 0});
    EXPECT_FALSE(oven->OnHandleInteractee(cooked));
    EXPECT_FALSE(oven->OnHandleInteractee(plate)) << "its first food is cooked";
    EXPECT_FALSE(oven->OnHandleInteractee(empty));
    EXPECT_FALSE(oven->OnHandleInteractee(AddCup("cup", {6, 0, 0})));

    // The onion is raw, so the oven accepts it, but it has no cooked form to be replaced by.
    IOEatableAdvanced* onion = AddFood("onion", {6, 0, 0});
    EXPECT_TRUE(oven->OnHandleInteractee(onion));
    EXPECT_FALSE(onion->GetComponent<engine::SpriteRenderer>()->Enabled());
    StepSeconds(kCookClip + 0.1f);
    EXPECT_TRUE(Shown(onion));
    EXPECT_FALSE(onion->Prepared()) << "still raw";
    EXPECT_EQ(onion->Parent(), oven);
    EXPECT_EQ(oven->currentState, 1);
    // The onion is still in the oven and still raw, so shutting the door starts another run. In
    // the previous test the oven was empty by then and the same tap cooked nothing.
    oven->OnTap({}, 0);
    EXPECT_TRUE(oven->created) << "closing the door cooks it again";
}

TEST_F(KitchenToolsTest, APlateOfSeveralFoodsLosesThePlateAndTheRestInTheOven) {
    IOOven* oven = AddOven();
    oven->OnTap({}, 0);
    // Without this flag the platter would refuse the second food.
    IOPlateSimple* platter = AddPlate("platter", {6, 0, 0}, [](IOPlateSimple* p) { p->multiples = true; });
    IOEatableAdvanced* first = AddFood("first", {6, 0.5f, 0});
    IOEatableAdvanced* second = AddFood("second", {6, 0.5f, 0});
    ASSERT_TRUE(platter->OnHandleInteractee(first));
    ASSERT_TRUE(platter->OnHandleInteractee(second));
    // Taken before the drop, because both objects are expected to be gone a frame later and their
    // raw pointers would then be invalid.
    engine::Ref<IOEatableAdvanced> secondRef(second);
    engine::Ref<IOPlateSimple> platterRef(platter);
    // The first food on the platter moves into the oven. The second is destroyed outright,
    // although its spawnable flag was not set and the mouth would send such a food away to return.
    EXPECT_TRUE(oven->OnHandleInteractee(platter));
    EXPECT_EQ(first->Parent(), oven);
    Step(1);
    EXPECT_FALSE(platterRef);
    EXPECT_FALSE(secondRef);
}

TEST_F(KitchenToolsTest, WithoutAPlateTemplateTheCookedFoodStaysInsideAndTheNextRunCooksOnlyWhatIsRaw) {
    IOOven* oven = AddOven(false);
    oven->OnTap({}, 0);
    auto pancake = FoodTemplate("Pancake");
    IOEatableAdvanced* batter = AddFood("batter", {6, 0, 0}, [&](auto* f) {
        f->preparedEatablePrefab = pancake;
        f->spawnable = true;
    });
    ASSERT_TRUE(oven->OnHandleInteractee(batter));
    StepSeconds(kCookClip + 0.1f);
    ASSERT_NE(One("Pancake"), nullptr);
    EXPECT_EQ(One("Pancake")->Parent(), oven);
    EXPECT_EQ(oven->currentState, 1) << "opens";
    // Closing finds nothing to cook: the batter was destroyed when the pancake replaced it, and
    // the pancake is already cooked.
    oven->OnTap({}, 0);
    EXPECT_EQ(oven->currentState, 0);
    EXPECT_FALSE(oven->animObject->ActiveSelf()) << "the remembered food is gone; the cooked one is not cooked again";
    EXPECT_TRUE(oven->TouchCollider()->Enabled());
    // Waits a full cooking time again, so that a hidden second run would show up as a missing or
    // doubled pancake.
    StepSeconds(kCookClip + 0.1f);
    ASSERT_EQ(Named("Pancake").size(), 1u);
    EXPECT_TRUE(Shown(One("Pancake")));
}

TEST_F(KitchenToolsTest, PlatesTakeOneFoodOrSeveralGlassesAndStackingPlates) {
    IOPlateSimple* plate = AddPlate("plate", {0, 0, 0});
    EXPECT_EQ(plate->id, ID::SIMPLE_PLATE);
    EXPECT_TRUE(plate->onReleaseFilter.IsMatch(ID::OVEN));
    EXPECT_FALSE(plate->onReleaseFilter.IsMatch(ID::SIMPLE_PLATE));
    // The flag must be set before registration, as the filter is expected to include other plates
    // right away.
    IOPlateSimple* stacking = AddPlate("stacking", {0, 0.5f, 0}, [](IOPlateSimple* p) { p->isPlateStack = true; });
    EXPECT_TRUE(stacking->onReleaseFilter.IsMatch(ID::SIMPLE_PLATE));

    IOSimple* glass = Add<IOSimple>("glass", {0, 0.5f, 0}, {0.4f, 0.6f});
    EXPECT_TRUE(plate->OnHandleInteractee(glass)) << "no food yet";
    // The glass already on the plate doesn't use up its single food place, because only advanced
    // foods count towards it.
    IOEatableAdvanced* apple = AddFood("apple", {0, 0.5f, 0});
    EXPECT_TRUE(plate->OnHandleInteractee(apple));
    EXPECT_THAT(plate->Child(), testing::ElementsAre(apple)) << "only advanced food is listed";
    EXPECT_EQ(apple->Parent(), plate);
    IOEatableAdvanced* pear = AddFood("pear", {0, 0.5f, 0});
    EXPECT_FALSE(plate->OnHandleInteractee(pear)) << "second food without multiples";
    IOEatableAdvanced* below = AddFood("below", {0, -2, 0});
    IOPlateSimple* platter = AddPlate("platter", {3, 0, 0}, [](IOPlateSimple* p) { p->multiples = true; });
    EXPECT_FALSE(platter->OnHandleInteractee(below)) << "its bottom is below the plate's";
    // Being refused by the first plate leaves the pear free to be moved and dropped on another.
    pear->SetPosition({3, 0.5f, 0});
    EXPECT_TRUE(platter->OnHandleInteractee(pear));
    apple->SetParent(nullptr, nullptr);
    EXPECT_TRUE(plate->Child().empty());

    // Gives the pear time to settle; it was let go near the plate, not exactly on the base line.
    StepSeconds(1);
    // The base line is local to the platter, so it is converted to world space before being
    // compared with the pear's lower edge.
    EXPECT_NEAR(pear->Bottom(), platter->GetTransform()->TransformPoint(platter->baseLine).y, 1e-3f) << "sits on the base line";
}

TEST_F(KitchenToolsTest, DumpingAPlateDestroysTheOvensAndBringsAFixedOneBack) {
    for (bool spawned : {true, false}) {
        SCOPED_TRACE(spawned ? "spawned" : "fixed");
        IOPlateSimple* plate = AddPlate("plate", {2, 1, 0}, [&](IOPlateSimple* p) { p->isSpawned = spawned; });
        engine::Ref<IOPlateSimple> ref(plate);
        trash->Dump(plate);
        Step(1);
        if (spawned) {
            EXPECT_FALSE(ref);
            // The plate no longer exists in this pass, so the position checks below must not touch
            // it.
            continue;
        }
        ASSERT_TRUE(ref);
        EXPECT_LT(plate->Position().y, -90);
        // A fixed plate waits below y -90 for five seconds, as a fixed food does, and then returns
        // to its start at x 2.
        StepSeconds(5.1f);
        EXPECT_EQ(plate->Position().x, 2);
        EXPECT_GT(plate->Position().y, -90);
    }
}

TEST_F(KitchenToolsTest, PadAndPlateRecordsRoundTrip) {
    auto halves = Template<IOEatableAdvanced>("Halves", "guid-halves");
    halves->GetComponent<IOEatableAdvanced>()->cutted = true; // as the cut form's template is set
    IEChoppingPad* pad = AddPad({0, -3, 0}, 0.5f);
    // The guid matches the template's, which lets a saved entry be turned back into a food on
    // loading.
    IOEatableAdvanced* onPad = Add<IOEatableAdvanced>("Halves", {0, -2.5f, 0}, {1, 1}, [](auto* f) {
        f->SetGUID("guid-halves");
        f->cutted = true;
    });
    ASSERT_TRUE(pad->OnHandleInteractee(onPad));
    auto plateTemplate = Template<IOPlateSimple>("Plate", "guid-plate");
    plateTemplate->GetComponent<IOPlateSimple>()->baseLine = {0, 0.15f, 0};
    IOPlateSimple* plate = AddPlate("Plate", {4, 0, 0}, [](IOPlateSimple* p) { p->SetGUID("guid-plate"); });
    IOEatableAdvanced* onPlate = Add<IOEatableAdvanced>("Halves", {4, 0.5f, 0}, {1, 1}, [](auto* f) { f->SetGUID("guid-halves"); });
    ASSERT_TRUE(plate->OnHandleInteractee(onPlate));
    StepSeconds(1);

    // Going through text and back checks the record as it would be stored, not just the object in
    // memory. The parse result is used unchecked, so a failed parse would break the test here.
    Json padRecord = *engine::json::Parse(engine::json::Dump(pad->ToJSON(Json())));
    EXPECT_EQ(padRecord["name"], "pad");
    ASSERT_EQ(padRecord["children"].size(), 1u);
    EXPECT_EQ(padRecord["children"][0]["guid"], "guid-halves");
    EXPECT_FALSE(padRecord.contains("guid")) << "no entity record of its own";
    // Unlike the pad, the plate writes its guid, because it has to be generated again from its
    // template, whereas the pad loads into the object that is already there.
    Json plateRecord = *engine::json::Parse(engine::json::Dump(plate->ToJSON(Json())));
    EXPECT_EQ(plateRecord["guid"], "guid-plate");
    EXPECT_EQ(plateRecord["name"], "Plate");
    ASSERT_EQ(plateRecord["children"].size(), 1u);

    onPad->DestroySceneObject();
    // The food on the plate goes with it. Otherwise One would find two halves after loading and
    // return null.
    plate->DestroySceneObject();
    Step(1);
    EXPECT_FALSE(pad->IsOccupied());

    engine::LogCapture log;
    // An unknown guid must be logged and skipped, without stopping the entries around it from
    // loading.
    padRecord["children"].push_back(Json{{"guid", "guid-unknown"}, {"pos_x", "0"}, {"pos_y", "0"}, {"pos_z", "0"}});
    padRecord["children"].push_back(7); // a damaged entry is passed over
    plateRecord["children"].push_back(Json::array({1, 2}));
    pad->FromJSON(padRecord);
    EXPECT_TRUE(log.Contains("guid-unknown Not Found"));
    IOEatableAdvanced* back = One("Halves");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Parent(), pad);
    // The template is marked as cut, so loading places the food under the same rule as a drop: no
    // main collider until the 0.5 second delay is over.
    EXPECT_FALSE(back->MainCollider()->Enabled()) << "a cut product waits out the pad's delay";

    IObject* rebuilt = system->GenerateIObject(plateRecord);
    ASSERT_NE(rebuilt, nullptr);
    // Generating and loading are separate calls, and the single child expected afterwards shows
    // that the food isn't restored twice.
    rebuilt->FromJSON(plateRecord);
    auto* plateBack = dynamic_cast<IOPlateSimple*>(rebuilt);
    ASSERT_NE(plateBack, nullptr);
    ASSERT_EQ(plateBack->Child().size(), 1u);
    EXPECT_EQ(plateBack->Child().front()->GetSceneObject()->Name(), "Halves");
    pad->FromJSON(Json()); // a missing node changes nothing
    // One on the pad and one on the rebuilt plate; loading the empty node neither removed nor
    // added any.
    EXPECT_EQ(Named("Halves").size(), 2u);
}

TEST_F(KitchenToolsTest, TheMouthEatsFoodUnlessItsFigureIsInBed) {
    clips.insert("eating");
    auto* bed = AddScripted("bed", ID::BED, {0, -2, 0}, {3, 1});
    Figure* figure = Add<Figure>("figure", {4, 0, 0}, {1, 2});
    // Hung under the figure's transform, which ties this mouth to that figure.
    CharacterMouth* mouth = Add<CharacterMouth>("mouth", {4, 0.8f, 0}, {0.4f, 0.3f}, nullptr, figure->GetTransform());
    EXPECT_EQ(mouth->id, ID::CHARACTER_MOUTH);
    EXPECT_EQ(mouth->eatingSound, "eating");
    IOEatableAdvanced* bread = AddFood("bread", {4, 1, 0}, [](auto* f) { f->spawnable = true; });
    engine::Ref<IOEatableAdvanced> breadRef(bread);
    EXPECT_FALSE(mouth->OnHandleInteractee(AddCup("cup", {4, 1, 0})));

    // Only the figure's parent changes here. The same bread is accepted once the figure is out of
    // bed, so the refusal must leave it unharmed.
    figure->SetParent(bed, nullptr);
    EXPECT_FALSE(mouth->OnHandleInteractee(bread)) << "in bed";
    figure->SetParent(nullptr, nullptr);
    EXPECT_TRUE(mouth->OnHandleInteractee(bread));
    EXPECT_THAT(Played(), testing::Contains("eating"));
    Step(1);
    EXPECT_FALSE(breadRef) << "the trash asked the food, which went for good";

    // Not marked spawnable, so eating sends it away rather than destroying it, and this shows
    // within the call.
    IOEatableAdvanced* fixed = AddFood("cheese", {-4, 1, 0});
    EXPECT_TRUE(mouth->OnHandleInteractee(fixed));
    EXPECT_LT(fixed->Position().y, -90) << "a fixed food goes away and comes back";
    EXPECT_TRUE(trash->list.empty()) << "the food dealt with its own disposal";
}

} // namespace
