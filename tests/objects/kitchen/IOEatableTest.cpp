/*
 * Puts plain and advanced foods through hovering, eating, combining, cutting and cooking in a
 * simulated scene, and checks what becomes of the food and its product. Foods get their fields in
 * a callback that runs before they register, because their set-up reads some of those values. An
 * action answers at once, but products appear and used-up foods vanish frames later, so the tests
 * step the scene before looking. Products are found by their template's name, which is why
 * leftovers are destroyed between passes of a loop.
 */
#include "objects/kitchen/KitchenScene.h"

#include "objects/food/IOEatable.h"

#include <gmock/gmock.h>

#include <algorithm>

using engine::Color;
using engine::Vector3;

namespace {

class IOEatableTest : public kitchentest::KitchenScene {};

// Sorting has to come first, because std::unique drops only neighbouring duplicates: {3, 1, 3}
// becomes {1, 3, 3} and then {1, 3}.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

TEST_F(IOEatableTest, FoodAndFruitsTakeTheirKindsAndFilters) {
    // A plain object supplies the kinds that foods share with it, so the table names just what a
    // food adds.
    IOSimple* plain = Add<IOSimple>("plain", {});
    const std::vector<int> base = plain->onReleaseFilter.Interactors();
    // Takes its list by value, so base stays unchanged from row to row. The vectors are later
    // compared element by element, so the filter must report its kinds in ascending order without
    // repeats.
    auto with = [&](std::vector<int> extra) {
        extra.insert(extra.end(), base.begin(), base.end());
        return Sorted(extra);
    };
    struct Case {
        const char* name;
        IEntity* food;
        int kind;
        std::vector<int> filter;
    };
    // The fruit rows bypass the helper: their lists are the complete filters, not additions to the
    // plain object's kinds.
    const Case cases[] = {
        {"food", Add<IOEatable>("bread", {}), ID::EATABLE,
         with({ID::CHARACTER_MOUTH, ID::SIMPLE_PLATE, ID::FOUR_LEGGED_MOUTH})},
        {"advanced", AddFood("carrot"), ID::EATABLE,
         with({ID::CHARACTER_MOUTH, ID::SIMPLE_PLATE, ID::FOUR_LEGGED_MOUTH, ID::CHOPPING_PAD, ID::JUICER, ID::OVEN,
               ID::EATABLE})},
        {"banana", Add<Banana>("banana", {}), ID::BANANA, {}},
        {"pineapple", Add<PineApple>("pineapple", {}), ID::PINEAPPLE, {ID::APPLE}},
        {"apple", Add<Apple>("apple", {}), ID::APPLE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.food->id, c.kind);
        EXPECT_EQ(c.food->onReleaseFilter.Interactors(), c.filter);
    }
    auto* mouth = AddScripted("mouth", ID::CHARACTER_MOUTH, {});
    auto* shelf = AddScripted("shelf", ID::GROUNDSURFACE, {});
    // This unchecked cast holds only while the first row is the one made as IOEatable; reordering
    // the table would break it.
    auto* food = static_cast<IOEatable*>(cases[0].food);
    EXPECT_TRUE(food->OnHoverEnter(mouth));
    EXPECT_FALSE(food->OnHoverEnter(shelf));
    // Eating a plain food switches its scene object off within the call, but the object still
    // exists and can be queried.
    food->OnConsume();
    EXPECT_FALSE(food->GetSceneObject()->ActiveSelf());
}

TEST_F(IOEatableTest, ColourFlagsFollowTheJuiceAndFoodColours) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, none{0, 0, 0, 0};
    struct Case {
        const char* name;
        Color juice, colour;
        bool juiceable, pot;
        Color colourAfter;
    };
    // A set juice colour alone decides the juiceable flag, while the pot wants exactly one of the
    // two colours. With red juice and no food colour, the food colour is filled in as red and the
    // pot accepts it; with green also set, green stays and the pot refuses.
    const Case cases[] = {
        {"juice only", red, none, true, true, red},
        {"juice and colour", red, green, true, false, green},
        {"colour only", none, green, false, true, green},
        {"neither", none, none, false, false, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The colours must be in place before registration, since the derived flags are read
        // straight after this call without a step.
        IOEatableAdvanced* food = AddFood(c.name, {}, [&](IOEatableAdvanced* f) {
            f->juiceColor = c.juice;
            f->eatableColor = c.colour;
        });
        EXPECT_EQ(food->Juiceable(), c.juiceable);
        EXPECT_EQ(food->InteractableWithPot(), c.pot);
        EXPECT_EQ(food->eatableColor, c.colourAfter);
        EXPECT_EQ(food->eatableId, food->engine::Behaviour::GetInstanceID());
    }
    EXPECT_TRUE(IOEatableAdvanced::IsDefaultColor(none));
    // Alpha counts too: black at half opacity is a chosen colour, not the default.
    EXPECT_FALSE(IOEatableAdvanced::IsDefaultColor({0, 0, 0, 0.5f}));
}

TEST_F(IOEatableTest, CombinationIsRefusedWithoutTwoDifferentAdvancedFoodsSharingAProduct) {
    auto sandwich = FoodTemplate("Sandwich");
    auto salad = FoodTemplate("Salad");
    IOEatableAdvanced* bread = AddFood("bread", {}, [&](auto* f) { f->processedEatable = {sandwich}; });
    IOEatableAdvanced* other = AddFood("stone", {}, [&](auto* f) { f->processedEatable = {salad}; });
    IOSimple* cup = Add<IOSimple>("cup", {});
    IOEatable* plain = Add<IOEatable>("plain food", {});
    struct Case {
        const char* name;
        IObject* dropped;
    };
    // Each row breaks a different condition. Bread dropped on itself would share Sandwich
    // trivially, so that refusal has to rest on the object's identity, whereas the stone fails
    // because {Sandwich} and {Salad} have nothing in common.
    const Case cases[] = {{"wrong kind", cup}, {"itself", bread}, {"plain food", plain}, {"no shared product", other}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(bread->OnHandleInteractee(c.dropped));
    }
    // Two frames leave time for a wrongly started combination to show its product before its
    // absence is checked.
    Step(2);
    EXPECT_TRUE(Named("Sandwich").empty());
    EXPECT_TRUE(Shown(bread));
}

TEST_F(IOEatableTest, TwoSharedProductsCombineIntoTheFirstInTheDroppedFoodsOrder) {
    auto sandwich = FoodTemplate("Sandwich");
    auto toast = FoodTemplate("Toast");
    IOEatableAdvanced* cheese = AddFood("cheese", {2, 0, 0}, [&](auto* f) { f->processedEatable = {sandwich, toast}; });
    IOEatableAdvanced* bread =
        AddFood("bread", {2, 0, 0}, [&](auto* f) { f->processedEatable = {toast, sandwich}; f->spawnable = true; });
    // The dropped bread lists toast first and the cheese knows toast too, so toast wins. The index
    // refers to the receiving food's own array, where toast stands second, hence 1.
    EXPECT_TRUE(cheese->OnHandleInteractee(bread));
    EXPECT_EQ(cheese->index, 1);
    Step(1);
    EXPECT_EQ(Named("Toast").size(), 1u);
    EXPECT_TRUE(Named("Sandwich").empty());

    // Two copies of one food combine into the first product of their array.
    IOEatableAdvanced* a = AddFood("copy", {}, [&](auto* f) { f->processedEatable = {sandwich, toast}; f->spawnable = true; });
    // The same name and products as the first copy, yet a separate object, so the rule against
    // combining a food with itself doesn't apply.
    IOEatableAdvanced* b = AddFood("copy", {}, [&](auto* f) { f->processedEatable = {sandwich, toast}; f->spawnable = true; });
    EXPECT_TRUE(a->OnHandleInteractee(b));
    Step(1);
    EXPECT_EQ(Named("Sandwich").size(), 1u);
}

TEST_F(IOEatableTest, UsedUpFoodIsDestroyedWhenSpawnableAndOtherwiseBackAtItsStartAfterFiveSeconds) {
    auto sandwich = FoodTemplate("Sandwich");
    for (bool spawnable : {true, false}) {
        SCOPED_TRACE(spawnable ? "spawnable" : "fixed");
        IOEatableAdvanced* cheese = AddFood("cheese", {3, 0, 0}, [&](auto* f) {
            f->processedEatable = {sandwich};
            f->spawnable = spawnable;
        });
        // Where a food registers becomes its start. Bread begins at y 1 and x -2, the values
        // checked below in its record and after its return.
        IOEatableAdvanced* bread = AddFood("bread", {-2, 1, 0}, [&](auto* f) {
            f->processedEatable = {sandwich};
            f->spawnable = spawnable;
            f->SetGUID("guid-bread");
        });
        // These references turn false once their object is destroyed, whereas the raw pointers
        // would dangle and must not be used then.
        engine::Ref<IOEatableAdvanced> breadRef(bread), cheeseRef(cheese);
        // This move leaves the start alone: the bread later comes back to x -2, not x 3.
        bread->SetPosition({3, 0.2f, 0}); // let go over the cheese
        EXPECT_TRUE(cheese->OnHandleInteractee(bread));
        Step(2);
        ASSERT_EQ(Named("Sandwich").size(), 1u);
        EXPECT_EQ(Named("Sandwich").front()->Position(), Vector3(3, 0, 0)) << "the product takes the cheese's place";
        if (spawnable) {
            EXPECT_FALSE(breadRef) << "destroyed";
            EXPECT_FALSE(cheeseRef);
        } else {
            EXPECT_LT(bread->Position().y, -90) << "sent away, not hanging where it was let go";
            EXPECT_EQ(bread->ToJSON(engine::Json())["pos_y"], "1") << "saved while away: at its start";
            // Just past the five seconds after which a fixed food returns.
            StepSeconds(5.1f);
            EXPECT_EQ(bread->Position().x, -2);
            EXPECT_EQ(cheese->Position().x, 3);
            EXPECT_TRUE(Shown(bread));
            EXPECT_TRUE(Shown(cheese));
        }
        // A sandwich left over would make the next pass count two.
        for (IOEatableAdvanced* f : Named("Sandwich")) f->DestroySceneObject();
        if (cheeseRef) cheese->DestroySceneObject();
        if (breadRef) bread->DestroySceneObject();
        Step(1);
    }
}

TEST_F(IOEatableTest, ACutProductTakesTheFoodsPlaceUnderItsHolder) {
    auto halves = FoodTemplate("Halves");
    IEChoppingPad* pad = AddPad({0, -3, 0});
    auto* basket = AddScripted("basket", ID::BASKET, {5, 0, 0}, {2, 2});
    engine::SceneObject* slot = Make("slot", basket->GetTransform(), {0, 0.5f, 0});
    // The holder is the entity that owns the food, and the other pointer is the transform it hangs
    // under. They differ for the basket, whose slot is a child object, and the product must take
    // over both.
    struct Case {
        const char* name;
        IEntity* holder;
        engine::Transform* under;
        Vector3 at; // the food's local position, or its world position when loose
    };
    const Case cases[] = {
        {"in a basket slot", basket, slot->GetTransform(), {0.2f, 0.1f, 0}},
        {"on the pad", pad, pad->GetTransform(), {0, 0.5f, -0.1f}},
        {"loose", nullptr, system->GetTransform(), {-4, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IOEatableAdvanced* carrot = AddFood("carrot", {}, [&](auto* f) {
            f->cuttedPrefab = halves;
            f->spawnable = true;
        });
        if (c.holder) {
            // Parent first, then place: the position is meant relative to the slot or pad.
            carrot->SetParent(c.holder, c.under);
            carrot->SetLocalPosition(c.at);
        } else {
            carrot->SetPosition(c.at);
        }
        // The cut is called directly, without pad or knife. The carrot is hidden immediately but
        // still exists until the step, so it can still be asked about its state.
        carrot->ProcessCutting();
        EXPECT_FALSE(carrot->Cutable());
        EXPECT_FALSE(Shown(carrot)) << "hidden at once";
        Step(1);
        // One gives null for no match as well as for several, so this also proves that a single
        // product was made.
        IOEatableAdvanced* product = One("Halves");
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->GetTransform()->Parent(), c.under);
        EXPECT_EQ(product->Parent(), c.holder);
        if (c.holder) EXPECT_EQ(product->GetTransform()->LocalPosition(), c.at);
        else EXPECT_EQ(product->Position(), c.at);
        EXPECT_EQ(product->StartPosition(), product->Position()) << "a used-up fixed product comes back here";
        EXPECT_TRUE(product->Cutted());
        EXPECT_FALSE(product->Prepared());
        EXPECT_EQ(product->GetISystem(), nullptr) << "registered a frame later";
        // The product needs two frames: it appears in the first, and has its system and kind after
        // the second.
        Step(1);
        EXPECT_EQ(product->GetISystem(), system);
        EXPECT_EQ(product->id, ID::EATABLE) << "its set-up ran";
        EXPECT_TRUE(Named("carrot").empty());
        product->DestroySceneObject();
        Step(1);
    }
}

TEST_F(IOEatableTest, CookingReplacesByTheCookedFormOrOnlyHidesTheFood) {
    auto pancake = FoodTemplate("Pancake");
    IOEatableAdvanced* batter = AddFood("batter", {1, 0, 0}, [&](auto* f) {
        f->preparedEatablePrefab = pancake;
        f->spawnable = true;
    });
    // No cooked form is set here, so the same call should merely hide the onion for the cooking
    // time and then show it again.
    IOEatableAdvanced* onion = AddFood("onion", {-1, 0, 0});
    batter->PrepareEatable(2);
    onion->PrepareEatable(2);
    // The checks bracket the two seconds: nothing has changed at 1.9, and both foods are done at
    // 2.1.
    StepSeconds(1.9f);
    EXPECT_TRUE(Named("Pancake").empty());
    EXPECT_FALSE(Shown(onion));
    StepSeconds(0.2f);
    ASSERT_NE(One("Pancake"), nullptr);
    EXPECT_TRUE(One("Pancake")->Prepared());
    EXPECT_FALSE(One("Pancake")->Cutted());
    EXPECT_TRUE(Shown(onion));
    EXPECT_FALSE(onion->Prepared()) << "no cooked form: still raw";
}

} // namespace
