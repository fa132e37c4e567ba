/*
 * Drops objects onto others by calling OnReleased and drives moves frame by frame, then compares
 * what happened with exact expected lists, positions and counts. The release tests line up
 * scripted entities, merge partners and combination parties behind the dropped cup; who was asked
 * is read from a shared journal, and the outcome from analytics events, sounds, the trash and the
 * scene. The motion tests advance time with Step, so their expectations are numbers of passes
 * rather than durations. Both fixtures build on the same drop scene. Setup writes to the same
 * journal, so it has to be cleared between building a scene and releasing the cup.
 */
#include "DropTestScene.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/render/SpriteRenderer.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>

using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

using coretest::Journal;
using droptest::Cup;
using droptest::Scripted;

// Kinds in the cup's filter and out of i
constexpr int kShelf = ID::GROUNDSURFACE;
// The table's cup has kShelf alone in its filter, so entities of this kind are asked
// OnObstructInteractee but not OnHandleInteractee, as the wall and lamp cases show.
constexpr int kOther = ID::SIMPLE;

// The two Over overloads and Merger share one counter, so scripted entities and ready-made objects
// form a single line whose order is the order of the calls. A case that swaps two of these calls
// tests a different walk.
class ReleaseTest : public droptest::DropScene {
protected:
    // Overlapping entities, one behind the other in creation order (depth steps too large to
    // reorder them), all over the cup at the origin.
    Scripted* Over(const std::string& name, int kind) {
        // The count rises before it is used: the first entity stands at (0.1, 0, 1.1), the third
        // at (0.3, 0, 1.3).
        float n = float(++overlapping);
        return AddScripted(name, kind, {0.1f * n, 0, 1 + 0.1f * n});
    }
    // Moves an object that already exists to the next place in the line, so its first position
    // does not matter.
    IObject* Over(IObject* object) {
        ++overlapping;
        object->GetTransform()->SetPosition({0.1f * float(overlapping), 0, 1 + 0.1f * float(overlapping)});
        return object;
    }
    // A template of a plain movable object (the combination's prepared object, a merge result).
    std::shared_ptr<engine::Prefab> PlainTemplate(const std::string& name, const std::string& guid) {
        return Template<Cup>(name, guid);
    }
    // Every live scene object with that name.
    int Count(const std::string& name) {
        int n = 0;
        // A template carries the same name as the objects made from it, such as "omelette", and
        // would otherwise be counted as a merge result.
        for (engine::SceneObject* o : engine::World::AllObjects()) n += !o->IsTemplate() && o->Name() == name;
        return n;
    }
    // The cup is created at the default position and then moved into line by Over, which also uses
    // up one place of the count.
    Cup* Merger(const std::string& name, ID::MergeID mergeId) {
        Cup* m = Add<Cup>(name, {}, {1, 1}, [mergeId](Cup* c) { c->MergeId = mergeId; });
        Over(m);
        return m;
    }

    // Belongs to this class, so the base fixture's SetUp does not reset it; the table does that by
    // hand for each case.
    int overlapping = 0;
};

// One drop per case: who is offered the cup, in which order, and what the child hears and the
// analytics service learns.
TEST_F(ReleaseTest, ResolutionTable) {
    // The last three members have defaults, so a case names them just when it expects a merge, a
    // logged error or a surviving object.
    struct Case {
        const char* name;
        std::function<void(Cup&)> build;
        std::vector<std::string> calls;  // the journal, ground included
        std::vector<std::string> events;
        std::vector<std::string> sounds;
        int merged = 0;          // merge results made
        const char* logged = ""; // an error line that must be written
        const char* stays = "";  // an object that must still be in play, untouched
    };
    // The build functions run later, inside the loop and after the scene has been remade. They
    // must reach the scene through the fixture and the cup they are given, not through objects
    // captured here.
    const std::vector<Case> cases = {
        {"the hover target takes it although others overlap",
         [this](Cup& cup) {
             Over("shelf", kShelf)->takes = true;
             // At (5, 5) the hover target is clear of the cup at the origin, so the walk over
             // overlapping entities could not have found it. The willing shelf does overlap and is
             // still not asked.
             Scripted* hover = AddScripted("hover", kShelf, {5, 5, 0});
             hover->takes = true;
             cup.SetHover(hover);
         },
         {"hover:OnHandleInteractee"},
         {"Interaction Interactee=cup Interactor=hover"},
         {"release"}},
        {"a refusing hover target is tried again in the walk, then the next one takes it",
         [this](Cup& cup) {
             // The hover target also overlaps, so it is asked twice. The first refusal is not
             // followed by OnObstructInteractee; that question belongs to the walk, which then
             // goes on to the shelf.
             cup.SetHover(Over("hover", kShelf));
             Over("shelf", kShelf)->takes = true;
         },
         {"hover:OnHandleInteractee", "hover:OnHandleInteractee", "hover:OnObstructInteractee",
          "shelf:OnHandleInteractee"},
         {"Interaction Interactee=cup Interactor=shelf"},
         {"release"}},
        {"an entity the cup takes as its own child does not end the walk",
         [this](Cup& cup) {
             // The spoon would take the cup if asked, yet the journal has no entry for it: the
             // cup's own grab comes before the question, and the walk moves on to the shelf.
             cup.grabs = "spoon";
             Over("spoon", kShelf)->takes = true;
             Over("shelf", kShelf)->takes = true;
         },
         {"shelf:OnHandleInteractee"},
         {"Interaction Interactee=cup Interactor=shelf"},
         {"release"}},
        {"a combination ends the drop: no event, no sound, no ground",
         [this](Cup& cup) {
             // Combinations match by guid, so both the cup and the pot need one. The willing shelf
             // behind is there to show, by the empty journal, that nobody is asked once a
             // combination is made.
             cup.SetGUID("cup-guid");
             system->ComboSystem->combinations.push_back({PlainTemplate("cup", "cup-guid"),
                                                          PlainTemplate("pot", "pot-guid"),
                                                          PlainTemplate("teapot", "teapot-guid")});
             Over(Add<Cup>("pot", {}, {1, 1}, [](Cup* c) { c->SetGUID("pot-guid"); }));
             Over("behind", kShelf)->takes = true;
         },
         {},
         {},
         {}},
        {"an obstructor sends Obstruction and stops the walk",
         [this](Cup& cup) {
             // The obstructor stands before a shelf that would take the cup. Its yes ends the
             // walk, so the shelf is not asked, and the ground does not get the cup either.
             Over("wall", kOther)->obstructs = true;
             Over("shelf", kShelf)->takes = true;
         },
         {"wall:OnObstructInteractee"},
         {"Obstruction Interactee=cup Obstructor=wall"},
         {}},
        {"a merge partner followed by an obstructor counts as the taker",
         [this](Cup& cup) {
             // A merge partner found in the walk is held back until the walk ends. Here the wall
             // ends it, and the held partner decides the result: the event is an Interaction with
             // the egg, not an Obstruction.
             cup.MergeId = ID::MergeID::FISH;
             Merger("egg", ID::MergeID::EGG1);
             Over("wall", kOther)->obstructs = true;
         },
         {"wall:OnObstructInteractee"},
         {"Interaction Interactee=cup Interactor=egg"},
         {"release"},
         1},
        {"two merge partners make one result, with the later one",
         [this](Cup& cup) {
             // Both eggs fit the recipe. The second replaces the first as the held partner, so one
             // omelette is made and the event names egg2.
             cup.MergeId = ID::MergeID::FISH;
             Merger("egg", ID::MergeID::EGG1);
             Merger("egg2", ID::MergeID::EGG1);
         },
         {},
         {"Interaction Interactee=cup Interactor=egg2"},
         {"release"},
         1},
        {"a later partner whose result cannot load leaves the earlier one's merge",
         [this](Cup& cup) {
             cup.MergeId = ID::MergeID::FISH;
             // No asset is put under the path "missing", so the soap, though later in the line,
             // cannot replace the egg as partner. Without this check the drop would lose a merge
             // that works.
             assets.recipes->mergerItems.push_back({ID::MergeID::SOAP, ID::MergeID::FISH, "missing"});
             Merger("egg", ID::MergeID::EGG1);
             Merger("soap", ID::MergeID::SOAP);
         },
         {},
         {"Interaction Interactee=cup Interactor=egg"},
         {"release"},
         1},
        {"the fish over the egg alone: they merge",
         [this](Cup& cup) {
             // The recipe lists EGG1 first and FISH second while the dropped cup is the fish, so
             // this also covers a match in the reverse order.
             cup.MergeId = ID::MergeID::FISH;
             Merger("egg", ID::MergeID::EGG1);
         },
         {},
         {"Interaction Interactee=cup Interactor=egg"},
         {"release"},
         1},
        {"the fish over the egg and a shelf that takes it: the shelf has it and the egg stays",
         [this](Cup& cup) {
             // The egg comes first in the line, yet the shelf behind it wins: an entity that takes
             // the cup overrides a held merge, so no omelette is made and the egg must stay
             // active.
             cup.MergeId = ID::MergeID::FISH;
             Merger("egg", ID::MergeID::EGG1);
             Over("shelf", kShelf)->takes = true;
         },
         {"shelf:OnHandleInteractee"},
         {"Interaction Interactee=cup Interactor=shelf"},
         {"release"},
         0,
         "",
         "egg"},
        {"the fish over the egg and a shelf that refuses it: they merge",
         [this](Cup& cup) {
             // The shelf is in the cup's filter and is asked both questions. As it answers no to
             // both, the walk runs out and the held merge with the egg goes ahead.
             cup.MergeId = ID::MergeID::FISH;
             Merger("egg", ID::MergeID::EGG1);
             Over("shelf", kShelf);
         },
         {"shelf:OnHandleInteractee", "shelf:OnObstructInteractee"},
         {"Interaction Interactee=cup Interactor=egg"},
         {"release"},
         1},
        {"nothing matches, so the main ground",
         [this](Cup&) { Over("lamp", kOther); },
         {"lamp:OnObstructInteractee", "ground took cup"},
         {},
         {}},
        {"a taker that throws: logged, and the cup goes to the main ground",
         [this](Cup& cup) {
             // The broken entity is the hover target and also overlaps the cup, yet it is asked
             // once: unlike a refusal, an exception ends the search and sends the cup straight to
             // the ground.
             Scripted* broken = Over("broken", kShelf);
             broken->throws = true;
             cup.SetHover(broken);
         },
         {"broken:OnHandleInteractee", "ground took cup"},
         {},
         {},
         0,
         "broken holder"},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run inside one test, so the scene is remade by hand. The calls stay paired
        // with the framework's own: the first TearDown undoes its SetUp, and its final TearDown
        // undoes the last SetUp here.
        TearDown();
        SetUp();
        overlapping = 0;
        // The recipe list must exist before build runs, because the soap case appends to it. The
        // omelette recipe is therefore first in every case.
        assets.recipes = std::make_shared<MergerScriptable>();
        assets.recipes->mergerItems.push_back({ID::MergeID::EGG1, ID::MergeID::FISH, "omelette"});
        assets.byPath["omelette"] = PlainTemplate("omelette", "omelette-guid");
        Cup* cup = AddCup("cup", {0, 0, 0}, {kShelf});
        c.build(*cup);
        // Drops whatever building the scene wrote, so the journal holds the calls of this one
        // release.
        Journal().clear();
        engine::LogCapture log;

        cup->OnReleased();

        EXPECT_THAT(Journal(), ElementsAreArray(c.calls));
        EXPECT_THAT(Events(), ElementsAreArray(c.events));
        EXPECT_THAT(Played(), ElementsAreArray(c.sounds));
        // Holds for every outcome, a throwing target included: a hover target left set would be
        // offered the cup first at its next release.
        EXPECT_EQ(cup->HoverInteractor(), nullptr);
        EXPECT_EQ(Count("omelette"), c.merged);
        // Both optional checks look at the first character, so an empty string means that the case
        // has nothing to check.
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
        if (*c.stays) {
            engine::Transform* kept = room->GetTransform()->Find(c.stays);
            ASSERT_TRUE(kept);
            EXPECT_TRUE(kept->GetSceneObject()->ActiveSelf()) << c.stays;
            EXPECT_TRUE(cup->GetSceneObject()->ActiveSelf()) << "the dropped object is not used up";
        }
    }
}

TEST_F(ReleaseTest, ACombinationPutsThePreparedObjectWhereTheOtherStoodAndTrashesBoth) {
    auto tea = PlainTemplate("tea", "tea-guid");
    auto pot = PlainTemplate("pot", "pot-guid");
    // Tea is listed first and pot second, so the round with the pot dropped meets the pair in the
    // reverse of the listed order.
    system->ComboSystem->combinations.push_back({tea, pot, PlainTemplate("teapot", "teapot-guid")});

    // Either way round: pot dropped on tea, and tea dropped on po
    for (bool potDropped : {true, false}) {
        SCOPED_TRACE(potDropped ? "pot on tea" : "tea on pot");
        Cup* dropped = AddCup(potDropped ? "pot" : "tea", {0, 0, 0});
        dropped->SetGUID(potDropped ? "pot-guid" : "tea-guid");
        Cup* below = Add<Cup>(potDropped ? "tea" : "pot", {0.3f, 0.2f, 2}, {1, 1},
                              [&](Cup* c) { c->SetGUID(potDropped ? "tea-guid" : "pot-guid"); });

        dropped->OnReleased();

        IObject* made = nullptr;
        for (IObject* o : room->GetComponentsInChildren<IObject>())
            if (o->PrefabGuid() == "teapot-guid") made = o;
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Position(), Vector3(0.3f, 0.2f, 2));
        // The lower object stood directly in the room, so the result goes under the system; the
        // shelf test below covers a lower object that has a holder.
        EXPECT_EQ(made->GetTransform()->Parent(), system->GetTransform());
        EXPECT_EQ(made->GetISystem(), system);
        for (Cup* party : {dropped, below}) {
            EXPECT_EQ(party->GetTransform()->Parent(), trash->GetTransform());
            EXPECT_FALSE(party->GetSceneObject()->ActiveSelf());
        }
        EXPECT_EQ(trash->list.back().Get(), below) << "the dropped one first, then the other";
        // The second round meets at the same spot, (0.3, 0.2, 2), where an active teapot would
        // overlap the next drop.
        made->GetSceneObject()->SetActive(false);
    }
}

TEST_F(ReleaseTest, ACombinationOnAShelfLeavesTheNewObjectOnTheShelf) {
    auto tea = PlainTemplate("tea", "tea-guid");
    auto pot = PlainTemplate("pot", "pot-guid");
    system->ComboSystem->combinations.push_back({tea, pot, PlainTemplate("teapot", "teapot-guid")});
    Scripted* shelf = AddScripted("shelf", kOther, {10, 10, 5});
    Cup* potOnShelf = Add<Cup>("pot", {10.5f, 10, 5}, {1, 1}, [](Cup* c) { c->SetGUID("pot-guid"); });
    // Taking the parent keeps the pot's place in the world, which makes its local position 10.5 -
    // 10 = 0.5 along x. The result must end with that same local position.
    potOnShelf->SetParent(shelf);
    Cup* cup = AddCup("tea", {10.5f, 10, 0});
    cup->SetGUID("tea-guid");

    cup->OnReleased();

    // Both inputs go to the trash, so the pot is no longer below the shelf and the one cup found
    // here is the new object.
    IObject* made = shelf->GetComponentInChildren<Cup>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->PrefabGuid(), "teapot-guid");
    EXPECT_EQ(made->Parent(), shelf);
    EXPECT_EQ(made->LocalPosition(), Vector3(0.5f, 0, 0));
}

TEST_F(ReleaseTest, AMergeMakesTheResultAtThePartnersPlaceUnrotatedAndHidesBoth) {
    assets.recipes = std::make_shared<MergerScriptable>();
    assets.recipes->mergerItems.push_back({ID::MergeID::EGG1, ID::MergeID::FISH, "omelette"});
    assets.byPath["omelette"] = PlainTemplate("omelette", "omelette-guid");
    Cup* egg = AddCup("egg", {0, 0, 0});
    egg->MergeId = ID::MergeID::EGG1;
    Cup* fish = Add<Cup>("fish", {0.4f, 0.1f, 3}, {1, 1}, [](Cup* c) { c->MergeId = ID::MergeID::FISH; });
    // The partner is tilted by 30 degrees so that a result copying its rotation as well as its
    // position would be noticed.
    fish->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 0, 30));

    egg->OnReleased();

    IObject* omelette = nullptr;
    for (IObject* o : room->GetComponentsInChildren<IObject>())
        if (o->PrefabGuid() == "omelette-guid") omelette = o;
    ASSERT_NE(omelette, nullptr);
    EXPECT_EQ(omelette->Position(), Vector3(0.4f, 0.1f, 3));
    EXPECT_EQ(omelette->GetTransform()->Rotation(), engine::Quaternion::Identity());
    EXPECT_EQ(omelette->GetISystem(), system);
    EXPECT_FALSE(egg->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(fish->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(trash->list.empty()) << "merged inputs are hidden, not thrown away";
}

TEST_F(ReleaseTest, AMergeWhoseResultCannotLoadChangesNothingAndTheCupGoesToTheGround) {
    assets.recipes = std::make_shared<MergerScriptable>();
    // The recipe matches, but its path has no asset. The inputs must not be hidden before the
    // result is known to load, or the player would lose both for nothing.
    assets.recipes->mergerItems.push_back({ID::MergeID::EGG1, ID::MergeID::FISH, "missing"});
    Cup* egg = AddCup("egg", {0, 0, 0});
    egg->MergeId = ID::MergeID::EGG1;
    Cup* fish = Add<Cup>("fish", {0.4f, 0, 3}, {1, 1}, [](Cup* c) { c->MergeId = ID::MergeID::FISH; });

    egg->OnReleased();

    EXPECT_TRUE(egg->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(fish->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(GroundTook("egg"), 1);
    EXPECT_THAT(Events(), IsEmpty());
}

TEST_F(ReleaseTest, RecipesReadByIngredientNameInEitherOrderTheFirstWins) {
    auto recipes = MergerScriptable::FromJson(engine::Json::parse(R"({"mergerItems": [
        {"A": "EGG1", "B": "FISH", "path": "omelette"},
        {"A": "GRAVY", "B": "FISH", "path": "unknown ingredient"},
        {"A": "FISH", "B": "EGG1", "path": "second"}]})"));
    // Three entries are read and two remain: the one naming GRAVY is skipped without giving up the
    // rest of the list.
    ASSERT_EQ(recipes->mergerItems.size(), 2u);
    assets.recipes = recipes;
    Cup* egg = AddCup("egg", {});
    Cup* fish = AddCup("fish", {5, 5, 0});
    egg->MergeId = ID::MergeID::EGG1;
    fish->MergeId = ID::MergeID::FISH;
    Cup* soap = AddCup("soap", {9, 9, 0});
    soap->MergeId = ID::MergeID::SOAP;

    // The pair (fish, egg) fits the entry "second" exactly as written, yet "omelette" is expected
    // both times: place in the list decides, not the order of the ingredients.
    for (auto [a, b] : {std::pair{egg, fish}, std::pair{fish, egg}}) {
        const MergeItems* recipe = system->mergerSystem->FindRecipe(a, b);
        ASSERT_NE(recipe, nullptr);
        EXPECT_EQ(recipe->path, "omelette");
    }
    EXPECT_EQ(system->mergerSystem->FindRecipe(egg, soap), nullptr);
    EXPECT_EQ(system->mergerSystem->FindRecipe(AddCup("plain", {20, 0, 0}), fish), nullptr)
        << "an entity without a merge id matches nothing";
}

TEST_F(ReleaseTest, TheTrashKeepsWhatItsOnDumpRefuses) {
    struct Keeps : IObject {};
    Cup* cup = AddCup("cup", {1, 2, 0});
    trash->Dump(cup);
    EXPECT_EQ(cup->Parent(), trash);
    EXPECT_FALSE(cup->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(system->iObjects.count(cup->GetTouchableInstanceID()), 0u) << "a deactivated object leaves the registry";

    IOSimple* book = Add<IOSimple>("book", {3, 3, 0});
    // With respawnable off the book deals with being dumped itself, so the trash must neither hide
    // it nor list it. The list still holds one entry, the cup.
    book->respawnable = false;
    trash->Dump(book);
    EXPECT_TRUE(book->GetSceneObject()->ActiveSelf()) << "it disposed of itself";
    EXPECT_EQ(trash->list.size(), 1u);
}

// ---- Motions ----

// The touch input of a finger held still at one world point.
class StillFinger : public IPointerInput {
public:
    Vector2 GetCurrentWorldPosition(int) override { return at; }
    void AutoScroll() override {}
    Vector2 at;
};

class MotionTest : public droptest::DropScene {
protected:
    StillFinger finger;
    int finished = 0;
    // Replaces the record's finish callback and returns the same record. The count runs over all
    // moves of a test, so an interrupted move shows up as a missing increment.
    std::shared_ptr<LerpFunction> Counting(std::shared_ptr<LerpFunction> record) {
        record->OnFinish = [this](IObject*) { ++finished; };
        return record;
    }
    int Sounded(const std::string& key) const {
        // The local variable makes begin and end come from the same container.
        auto played = Played();
        return int(std::count(played.begin(), played.end(), key));
    }
};

// Each pass adds 0.03 and the first, at progress 0, runs inside MoveTo. Twelve steps give 0.36,
// the thirteenth 0.39 crosses the first contact at 4/11 (about 0.364), and pass 35 reaches 34 x
// 0.03 = 1.02 and ends the move.
TEST_F(MotionTest, TheLandingRecordSoundsOnceAtTheFirstContactAndFinishesOnceAfter35Passes) {
    Cup* cup = AddCup("cup", {0, 10, 0});
    cup->MoveTo({0, 0, 3}, Counting(LerpFunction::GetGroundHitFunction()), false);
    EXPECT_EQ(cup->Position(), Vector3(0, 10, 3)) << "the depth at once, the first pass at the start";

    Step(12); // passes 2..13: progress up to 0.36, short of 4/11
    EXPECT_EQ(Sounded("groundHit"), 0);
    Step(1);
    EXPECT_EQ(Sounded("groundHit"), 1);

    Step(20); // pass 34: progress 0.99
    EXPECT_EQ(finished, 0);
    Step(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cup->Position(), Vector3(0, 0, 3));
    EXPECT_FALSE(cup->Moving());
    // Stepping on after the end shows that neither the callback nor the sound comes a second time.
    Step(10);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Sounded("groundHit"), 1);
}

TEST_F(MotionTest, WithoutARecordTheMoveIsLinearAtFiveFrameTimesPerPass) {
    Cup* cup = AddCup("cup", {0, 0, 0});
    cup->MoveTo({12, 0, 0});
    Step(6); // progress 6 x 5/60 = 0.5
    EXPECT_NEAR(cup->Position().x, 6, 1e-4);
    Step(7); // twelve steps of 5/60 add up to a hair under 1
    // Compared exactly, because the last pass must land on the target: thirteen steps of 5/60 make
    // 1.083, which would put the cup at 13 if progress were not capped.
    EXPECT_EQ(cup->Position().x, 12);
    EXPECT_FALSE(cup->Moving());
    EXPECT_THAT(Played(), IsEmpty());
}

TEST_F(MotionTest, ALocalMoveIsInTheParentsCoordinates) {
    engine::SceneObject* shelf = Make("shelf", room->GetTransform(), {10, 5, 0});
    Cup* cup = AddCup("cup", {0, 0, 0});
    cup->GetTransform()->SetParent(shelf->GetTransform());
    cup->MoveTo({1, 2, 0.5f}, nullptr, true);
    // Enough for a move without a record, which takes 13 steps. The target (1, 2, 0.5) is added to
    // the shelf's (10, 5, 0) to give the world position below.
    Step(15);
    EXPECT_EQ(cup->LocalPosition(), Vector3(1, 2, 0.5f));
    EXPECT_EQ(cup->Position(), Vector3(11, 7, 0.5f));
}

TEST_F(MotionTest, ANewMoveOrAPickStopsTheRunningOne) {
    Cup* cup = AddCup("cup", {0, 0, 0});
    cup->MoveTo({10, 0, 0}, Counting(LerpFunction::GetLerpFunction(engine::Easing::Linear, 0.1f)), false);
    Step(3);
    Vector3 from = cup->Position();
    // The new target keeps the x reached so far, so a leftover pass of the first move, still
    // heading for x = 10, would show in the final position.
    cup->MoveTo({from.x, 5, 0}, Counting(LerpFunction::GetLerpFunction(engine::Easing::Linear, 0.1f)), false);
    Step(15);
    EXPECT_EQ(finished, 1) << "the first move never finishes";
    EXPECT_EQ(cup->Position(), Vector3(from.x, 5, 0));

    cup->MoveTo({0, 0, 0}, Counting(LerpFunction::GetLerpFunction(engine::Easing::Linear, 0.1f)), false);
    Step(2);
    // The finger that picks the cup stays where it pressed.
    finger.at = {cup->Position().x, cup->Position().y};
    system->SetPointerInput(&finger);
    cup->OnPointerDown(finger.at, 1);
    // Read after the press, so a shift made by the press itself is not mistaken for the stopped
    // move still running.
    Vector3 picked = cup->Position();
    Step(15);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(cup->Position().x, picked.x);
    EXPECT_FALSE(cup->Moving());
}

// At 0.5 per pass each move takes two steps. When the first ends, its callback has already started
// the second, so the cleanup of the first must not clear the new routine; Moving is still true at
// that point.
TEST_F(MotionTest, AMoveStartedByTheFinishCallbackRuns) {
    Cup* cup = AddCup("cup", {0, 0, 0});
    auto first = LerpFunction::GetLerpFunction(engine::Easing::Linear, 0.5f);
    first->OnFinish = [](IObject* o) { o->MoveTo({0, 4, 0}, LerpFunction::GetLerpFunction(engine::Easing::Linear, 0.5f)); };
    cup->MoveTo({2, 0, 0}, first);
    Step(2);
    EXPECT_TRUE(cup->Moving());
    Step(2);
    EXPECT_EQ(cup->Position(), Vector3(0, 4, 0));
}

TEST_F(MotionTest, AnInactiveObjectJumpsWithoutRoutineSoundOrCallback) {
    Cup* cup = AddCup("cup", {0, 0, 0});
    cup->SetEnabled(false);
    cup->MoveTo({3, 4, 5}, Counting(LerpFunction::GetGroundHitFunction()), false);
    EXPECT_EQ(cup->Position(), Vector3(3, 4, 5));
    // Longer than the 35 passes of the landing record, so a routine started by mistake would have
    // finished and been counted. Code that waits for OnFinish gets no call when the object is
    // inactive.
    Step(40);
    EXPECT_EQ(finished, 0);
    EXPECT_THAT(Played(), IsEmpty());
}

// The height is measured from the bottom of the box: a centre at 2.5 is a fall of 2 and still
// slides, one at 2.75 is a fall of 2.25 and bounces. These values are exact in binary, so rounding
// cannot tip the limit case.
TEST_F(MotionTest, DropToSlidesOverExactlyTwoUnitsAndFallsWithOneBounceBeyond) {
    for (float height : {2.0f, 2.25f}) {
        SCOPED_TRACE(height);
        // The cup's box is 1 high: its bottom is 0.5 below its centre.
        Cup* cup = AddCup("cup", {4, height + 0.5f, 0});
        engine::AudioSystem::ClearHistory();
        cup->DropTo(0, 7);
        std::vector<float> bottoms{cup->Position().y - 0.5f};
        // The cap of 100 samples ends the loop if the move does not stop.
        while (cup->Moving() && bottoms.size() < 100) {
            Step();
            bottoms.push_back(cup->Position().y - 0.5f);
        }
        EXPECT_EQ(cup->Position(), Vector3(4, 0.5f, 7));
        if (height > 2) {
            EXPECT_EQ(bottoms.size(), 26u) << "one pass per frame, the first at once";
            // Progress grows by 0.08 per pass and is squared for the fall, so after one step the
            // bottom is at 2.25 x (1 - 0.0064) = 2.2356.
            EXPECT_NEAR(bottoms[1], height * (1 - 0.08f * 0.08f), 1e-4) << "it accelerates";
            // The fall lands by sample 13, where progress would be 1.04. Searching from sample 14
            // leaves out the fall, whose heights exceed the bounce.
            float bounce = *std::max_element(bottoms.begin() + 14, bottoms.end());
            EXPECT_NEAR(bounce, 1, 0.01) << "one bounce of one unit after the landing";
            EXPECT_EQ(Sounded("groundHit"), 1);
        } else {
            EXPECT_NEAR(bottoms[1], height * (1 - 5 * kDt), 1e-4) << "linear, 5 frame times per pass";
            // Read backwards the heights must not decrease, which means that the cup does not rise
            // at any step.
            EXPECT_TRUE(std::is_sorted(bottoms.rbegin(), bottoms.rend())) << "straight down, no bounce";
            EXPECT_EQ(Sounded("groundHit"), 0);
        }
        cup->GetSceneObject()->SetActive(false);
    }
}

TEST_F(MotionTest, ResetPositionHidesAndDisablesDuringItsWaitThenSettlesAtTheStart) {
    Cup* cup = AddCup("cup", {2, 3, 0});
    auto* picture = Make("Picture", cup->GetTransform())->AddComponent<engine::SpriteRenderer>();
    engine::SceneObject* shelf = Make("shelf", room->GetTransform(), {20, 20, 0});
    cup->SetParent(nullptr);
    cup->GetTransform()->SetParent(shelf->GetTransform());
    cup->SetPosition({8, 9, 1});

    // The routine runs up to its wait at once, so the checks below need no step: the cup is
    // already back at its start but hidden, untouchable and not yet given to the ground.
    cup->StartRoutine(cup->ResetPosition(1));
    EXPECT_EQ(cup->Position(), Vector3(2, 3, 0));
    EXPECT_FALSE(picture->Enabled());
    EXPECT_FALSE(cup->TouchCollider()->Enabled());
    EXPECT_FALSE(cup->MainCollider()->Enabled());
    EXPECT_EQ(GroundTook("cup"), 0);

    StepSeconds(1);
    // One more frame after the full second lets the routine resume, even if the summed frame times
    // fall slightly short of the wait.
    Step();
    EXPECT_TRUE(picture->Enabled());
    EXPECT_TRUE(cup->TouchCollider()->Enabled());
    EXPECT_TRUE(cup->MainCollider()->Enabled());
    EXPECT_EQ(cup->GetTransform()->Parent(), system->GetTransform());
    EXPECT_EQ(GroundTook("cup"), 1) << "released where it started";
}

TEST_F(MotionTest, TheBaseSoundsAndAnswers) {
    Cup* cup = AddCup("cup", {});
    cup->PlayPickSound();
    cup->PlayGroundHitSound();
    EXPECT_THAT(Played(), ElementsAre("pick up", "groundHit"));
    // The answer false leaves the object to the caller; the trash test above relies on it when the
    // trash keeps the cup.
    EXPECT_FALSE(cup->OnDump());
    EXPECT_FALSE(cup->OnBackButton());
    EXPECT_FALSE(cup->OnTap({0, 0}, 1));
}

TEST_F(MotionTest, TheRecordOfAMovableObject) {
    Cup* byHand = AddCup("lamp", {1, 2, 3});
    EXPECT_TRUE(byHand->ToJSON(engine::Json()).is_null()) << "placed by hand in the scene: never saved";

    // The value 0.1 has no exact binary form, so the record must write it in its short form.
    // Positions are saved as text and the rotation as numbers, and the comparison of dumped text
    // also fixes the order of the keys.
    Cup* cup = AddCup("cup", {1.5f, -2.25f, 0.1f});
    cup->SetGUID("cup-guid");
    engine::Json record = cup->ToJSON(engine::Json());
    EXPECT_EQ(engine::json::Dump(record),
              R"({"name":"cup","guid":"cup-guid","path":"","pos_x":"1.5","pos_y":"-2.25","pos_z":"0.1","rot":[0.0,0.0,0.0,1.0]})");
}

} // namespace
