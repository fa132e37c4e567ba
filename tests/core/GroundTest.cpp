/*
 * Checks how the grounds and surfaces answer an object dropped on them: whether they take it,
 * where it ends up, at which depth, and whether it becomes their child. Tests mostly call
 * OnHandleInteractee directly on a ground built with known numbers, then step frames until the
 * move is over; the strip is tested through a full release. Tests that need an untouched room for
 * each case call TearDown and SetUp themselves inside the loop. The last two tests cover how
 * surfaces save their children and build them again.
 */
#include "DropTestScene.h"

#include "core/ground/IEBoundaries.h"
#include "core/ground/IECounterStandingSurface.h"
#include "core/ground/IEGroundForAll.h"
#include "core/ground/IETableTop.h"
#include "core/ground/IOGap.h"
#include "core/ports/PaletteItem.h"
#include "core/util/Utilities.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/render/Camera.h"
#include "engine/services/AnalyticsService.h"

#include <gmock/gmock.h>

using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using droptest::Cup;

// Characters and the other palette objects, as far as surfaces see them.
class Baby : public PaletteItem, public ICharacter {
    ENGINE_COMPONENT(Baby, PaletteItem)
public:
    // The id is what surfaces judge an object by; the guid and the state name are fixed answers
    // that let the class be created.
    void Init() override { id = ID::BABY_CHARACTER; }
    std::string PreferredGuid() const override { return "baby"; }
    std::string CurrentStateName() const override { return "Stand"; }
};
ENGINE_REGISTER(Baby)

class Pet : public PaletteItem {
    ENGINE_COMPONENT(Pet, PaletteItem)
public:
    void Init() override { id = ID::PET; }
    std::string PreferredGuid() const override { return "pet"; }
};
ENGINE_REGISTER(Pet)

class GroundTest : public droptest::DropScene {
protected:
    // A cup whose 1 x 1 box has its bottom at `bottom`.
    Cup* CupAt(const std::string& name, float x, float bottom, float z = 0) {
        // The box is 1 high and centred on the object, so the centre lies 0.5 above the bottom.
        // The filter lists the kinds of ground the cup may be released on.
        return AddCup(name, {x, bottom + 0.5f, z}, {ID::GROUNDSURFACE, ID::GROUND, ID::BOUNDARIES});
    }
    // The three fields are set in the hook because the ground works out its collider size and
    // startZ from them when it registers. Setting them afterwards would leave startZ at the old
    // values.
    template <typename T> T* Ground(const std::string& name, Vector3 position, float width, float height, float depth) {
        return Add<T>(name, position, {width, height}, [&](T* g) {
            g->width = width;
            g->height = height;
            g->depth = depth;
        });
    }
    int Sounded(const std::string& key) const {
        // Played returns a new vector on each call, so it is kept in a local; begin and end must
        // come from the same one.
        auto played = Played();
        return int(std::count(played.begin(), played.end(), key));
    }
};

TEST_F(GroundTest, DepthComesFromTheHeightOnTheGround) {
    IEGround* floor = Ground<IEGround>("floor", {0, 5, 20}, 30, 10, 50);
    EXPECT_EQ(floor->id, ID::GROUND);
    // Depth runs from startZ at the ground's bottom edge to the ground's own z at its top. Here
    // startZ is 20 - 50 = -30, and a height of 5 out of 10 gives -30 + 50 x 5 / 10 = -5.
    EXPECT_EQ(floor->startZ, -30);
    EXPECT_EQ(floor->GetZOrder(5), -5) << "5 above its bottom of 0";

    // With no depth set, the collider's height as it was before the ground resized it.
    IEGround* rug = Add<IEGround>("rug", {0, 0, 4}, {2, 3}, [](IEGround* g) {
        g->width = 8;
        g->height = 1;
        g->depth = 0;
    });
    // The box was 3 high when the ground registered, so depth becomes 3 and startZ 4 - 3 = 1. The
    // box is resized to 8 x 1 after that; reading it later would give a depth of 1.
    EXPECT_EQ(rug->depth, 3);
    EXPECT_EQ(rug->startZ, 1);
    EXPECT_EQ(rug->MainCollider()->size, Vector2(8, 1));
    EXPECT_EQ(rug->MainCollider()->offset, Vector2(0, 0));
}

TEST_F(GroundTest, APlainGroundRefusesWhatLiesBelowItTheMainGroundTakesIt) {
    IEGround* floor = Ground<IEGround>("floor", {0, 5, 20}, 30, 10, 50);
    // The floor spans y 0 to 10 and this cup's bottom is at -0.5, just under it. Its z of -45 must
    // stay as it was, since a refusal may not move the object.
    Cup* low = CupAt("low", 0, -0.5f, -45);
    EXPECT_FALSE(floor->OnHandleInteractee(low));
    EXPECT_EQ(low->Position().z, -45);

    Cup* high = CupAt("high", 0, 5, -45);
    EXPECT_TRUE(floor->OnHandleInteractee(high));
    EXPECT_EQ(high->Position(), Vector3(0, 5.5f, -5));
    EXPECT_EQ(high->GetTransform()->Parent(), system->GetTransform()) << "a ground does not parent";

    // Same numbers as the plain floor, and the same cup that floor refused. The depth formula
    // simply carries on below the bottom edge, which puts the cup in front of startZ.
    IEMainGround* main = Ground<IEMainGround>("main", {0, 5, 20}, 30, 10, 50);
    EXPECT_TRUE(main->OnHandleInteractee(low));
    EXPECT_EQ(low->Position().z, -32.5f) << "-30 + 50 x -0.5 / 10";
}

TEST_F(GroundTest, TheMainGroundKeepsEveryObjectInsideTheRoom) {
    // The room's box and the camera come before the main ground, which already holds the limits
    // taken from them right after it is added.
    room->AddComponent<engine::BoxCollider2D>()->SetSize({20, 12}); // x from -10 to 10
    auto* camera = Make("Camera", room->GetTransform(), {0, 1, -50})->AddComponent<engine::Camera>();
    camera->orthographicSize = 5; // the view's bottom at -4
    IEMainGround* main = Ground<IEMainGround>("main", {0, -2, 10}, 20, 4, 8);
    ASSERT_EQ(main->leftLimit, -10);
    ASSERT_EQ(main->rightLimit, 10);
    ASSERT_EQ(main->bottomLimit, -4);

    struct Case {
        const char* name;
        Vector2 centre;
        Vector2 after;
    };
    const Case cases[] = {
        {"inside stays", {3, -2}, {3, -2}},
        {"past the left edge", {-10.2f, -2}, {-9.5f, -2}},
        {"past the right edge", {10.3f, -1}, {9.5f, -1}},
        {"below the view", {2, -5}, {2, -3.5f}},
        {"below and left", {-12, -6}, {-9.5f, -3.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cup* cup = AddCup(c.name, {c.centre.x, c.centre.y, -45});
        // Read before the drop, because depth follows the height at which the cup was let go, not
        // the one it is moved to. For "below the view" the bottom is -5.5, which gives 2 + 8 x
        // -1.5 / 4 = -1, while the final bottom of -4 would give 2.
        float bottom = cup->Bottom();
        EXPECT_TRUE(main->OnHandleInteractee(cup));
        // Gives a cup outside the limits time to move back in. Limits apply to the cup's edges, so
        // with a half width of 0.5 the centre stops at -9.5 or 9.5, and at -3.5 above the view's
        // bottom.
        Step(20);
        EXPECT_EQ(cup->Position(), Vector3(c.after.x, c.after.y, main->GetZOrder(bottom)));
        EXPECT_EQ(cup->GetTransform()->Parent(), system->GetTransform());
    }
}

TEST_F(GroundTest, ASurfaceLandsFromAboveSlidesFromBesideAndRefusesFromBelow) {
    struct Case {
        const char* name;
        float bottom; // of the cup; the shelf spans -0.5 to 0.5
        bool taken;
        int sounds;
        int passes; // until the move ends
    };
    const Case cases[] = {
        {"level with the top: a bounce with its sound", 0.5f, true, 1, 35},
        {"just below the top: a silent slide", 0.49f, true, 0, 13},
        {"below the shelf's bottom: refused", -0.51f, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture sets a room up once per test, so each case trades it for a new one.
        // Otherwise sounds and cups of the previous case would still be there. The framework's own
        // TearDown then closes the last room.
        TearDown();
        SetUp();
        IEGroundSurface* shelf = Add<IEGroundSurface>("shelf", {2, 0, 3}, {4, 1}, [](IEGroundSurface* s) {
            s->localY = 0.25f;
            s->localZ = -0.5f;
        });
        EXPECT_EQ(shelf->id, ID::GROUNDSURFACE);
        Cup* cup = CupAt("cup", 2.5f, c.bottom, -45);
        EXPECT_EQ(shelf->OnHandleInteractee(cup), c.taken);
        // Parent gives the entity an object belongs to, so it is null for a cup that hangs
        // directly under the room.
        if (!c.taken) {
            EXPECT_EQ(cup->Parent(), nullptr);
            EXPECT_FALSE(cup->Moving());
            continue;
        }
        EXPECT_EQ(cup->Parent(), shelf);
        // Starts at 1 because the move makes its first pass inside OnHandleInteractee. The limit
        // of 100 ends the loop if the move never finishes.
        int passes = 1;
        while (cup->Moving() && passes < 100) {
            Step();
            ++passes;
        }
        EXPECT_NEAR(passes, c.passes, 1) << "a frame more or less where the steps add up to a hair under 1";
        EXPECT_EQ(Sounded("groundHit"), c.sounds);
        // Local to the shelf at x 2: 2.5 - 2 = 0.5 across. The height is the shelf's top edge,
        // then localY, then half the cup, and z is localZ. Bounce and slide end at the same spot.
        EXPECT_EQ(cup->LocalPosition(), Vector3(0.5f, 0.5f + 0.25f + 0.5f, -0.5f));
        EXPECT_NEAR(cup->Bottom(), 0.75f, 1e-6) << "the top edge plus localY";
    }
}

TEST_F(GroundTest, EarlierChildrenOfASurfaceArePushedBackAsMoreArrive) {
    IEGroundSurface* shelf = Add<IEGroundSurface>("shelf", {0, 0, 3}, {6, 1});
    std::vector<Cup*> cups;
    for (int i = 0; i < 3; ++i) {
        cups.push_back(CupAt("cup" + std::to_string(i), -2.0f + 2.0f * float(i), 1, -45));
        ASSERT_TRUE(shelf->OnHandleInteractee(cups.back()));
        // Lets the landing finish before the next cup arrives; a bounce takes about 35 passes, so
        // 40 are enough.
        Step(40);
    }
    const float step = IEGroundSurface::CHILD_DEPTH_STEP;
    // A new arrival pushes the newest earlier child by one step and the one before it by two. cup0
    // therefore moves 1 step when cup1 lands and 2 more when cup2 lands, 3 in all, while cup1
    // moves once.
    EXPECT_NEAR(cups[0]->Position().z, 3 + 3 * step, 1e-6) << "pushed once by each later drop: 1 + 2";
    EXPECT_NEAR(cups[1]->Position().z, 3 + 1 * step, 1e-6);
    EXPECT_NEAR(cups[2]->Position().z, 3, 1e-6) << "the newest in front";
}

TEST_F(GroundTest, ACounterPlacesAtItsSpotAndAnnouncesEveryArrivalAndDeparture) {
    auto* counter = Add<IECounterStandingSurface>("counter", {0, 0, 2}, {4, 1});
    EXPECT_EQ(counter->id, ID::COUNTER_SURFACE);
    std::vector<std::string> heard;
    counter->OnCharacterAttached.Subscribe([&] { heard.push_back("attached"); });
    // The token is kept so that this listener alone can be taken off later, while the other one
    // stays.
    int token = counter->OnCharacterRemoved.Subscribe([&] { heard.push_back("removed"); });

    Cup* cup = CupAt("cup", 1, 0.5f);
    ASSERT_TRUE(counter->OnHandleInteractee(cup));
    Step(40);
    EXPECT_FLOAT_EQ(cup->LocalPosition().x, counter->xPos);
    // The depth is checked as a range and not as one value, unlike x, which has to match the
    // counter's xPos.
    EXPECT_GE(cup->LocalPosition().z, -0.01f);
    EXPECT_LE(cup->LocalPosition().z, 0.1f);
    // Plain SetParent calls are announced too, not just drops. The last removal happens after the
    // listener was taken off, so three entries are heard out of four changes.
    cup->SetParent(nullptr);
    counter->OnCharacterRemoved.Unsubscribe(token);
    cup->SetParent(counter);
    cup->SetParent(nullptr);
    EXPECT_THAT(heard, ElementsAre("attached", "removed", "attached"));
}

TEST_F(GroundTest, ATableTopRefusesChairsCharactersAndSimpleTrolleys) {
    IETableTop* table = Ground<IETableTop>("table", {0, 0, 5}, 6, 2, 1);
    for (int kind : {ID::CHAIR, ID::CHARACTER, ID::SIMPLETROLLEY}) {
        SCOPED_TRACE(kind);
        Cup* thing = CupAt("thing", 0, 0);
        // Set after the cup has registered, because Init would overwrite id with the cup's kind.
        thing->id = kind;
        EXPECT_FALSE(table->OnHandleInteractee(thing));
        EXPECT_EQ(thing->Parent(), nullptr);
        thing->GetSceneObject()->SetActive(false);
    }
    // The table spans y -1 to 1, so a bottom of -1.5 is refused for its height although the kind
    // is allowed.
    Cup* below = CupAt("below", 0, -1.5f);
    EXPECT_FALSE(table->OnHandleInteractee(below));

    Cup* cup = CupAt("cup", 1, 0, -45);
    EXPECT_TRUE(table->OnHandleInteractee(cup));
    EXPECT_EQ(cup->Parent(), table);
    // The cup keeps the place where it was dropped and only its depth changes: startZ is 5 - 1 =
    // 4, and a bottom halfway up the table gives 4 + 1 x 1 / 2 = 4.5.
    EXPECT_EQ(cup->Position(), Vector3(1, 0.5f, table->GetZOrder(0)));
}

TEST_F(GroundTest, AGroundForAllParentsEveryKind) {
    // Same box as the table in the test above, which refuses a chair. The pad takes it, at 4 + 1 x
    // 1.5 / 2 = 4.75, but still refuses a cup whose bottom of -2 lies under its own.
    IEGroundForAll* pad = Ground<IEGroundForAll>("pad", {0, 0, 5}, 6, 2, 1);
    Cup* chair = CupAt("chair", 0, 0.5f, -45);
    chair->id = ID::CHAIR;
    EXPECT_TRUE(pad->OnHandleInteractee(chair));
    EXPECT_EQ(chair->Parent(), pad);
    EXPECT_EQ(chair->Position().z, pad->GetZOrder(0.5f));
    EXPECT_FALSE(pad->OnHandleInteractee(CupAt("below", 0, -2)));
}

TEST_F(GroundTest, TheBoundaryStripPushesOutAndReleasesAgain) {
    using D = IEBoundaries::Direction;
    struct Case {
        const char* name;
        D direction;
        float multiplier;
        Vector2 centre;
        Vector2 after;
    };
    // The strip is centred on the origin, 2 across its direction and 20 along it; the cup is 1 x 1.
    const Case cases[] = {
        {"left of the centre goes left", D::HORIZONTAL, 0.1f, {-0.3f, 0}, {-1.6f, 0}},
        {"on the centre goes right", D::HORIZONTAL, 0.1f, {0, 0.2f}, {1.6f, 0.2f}},
        {"below the centre goes down", D::VERTICAL, 0.1f, {0.3f, -0.2f}, {0.3f, -1.6f}},
        {"above the centre goes up", D::VERTICAL, 0.1f, {0, 0.4f}, {0, 1.6f}},
        {"no gap: pushed once, not forever", D::HORIZONTAL, 0, {0.5f, 0}, {1.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Size 2 lies along the push direction and 20 across it, so the cup can only get clear the
        // short way.
        Vector2 size = c.direction == D::HORIZONTAL ? Vector2(2, 20) : Vector2(20, 2);
        auto* strip = Add<IEBoundaries>("strip", {0, 0, 1}, size, [&](IEBoundaries* b) {
            b->direction = c.direction;
            b->multiplier = c.multiplier;
        });
        EXPECT_EQ(strip->id, ID::BOUNDARIES);
        Cup* cup = AddCup("cup", {c.centre.x, c.centre.y, 0}, {ID::BOUNDARIES});

        // A real release, not a direct call: the cup finds the strip, is pushed out and is
        // released again from there. It moves at once, so no frames are stepped.
        cup->OnReleased();

        // The final distance is half the strip, half the cup and the gap: 1 + 0.5 + 0.1 = 1.6.
        // With a multiplier of 0 it is 1.5, where the cup's edge still meets the strip's, so a
        // further push has to be ruled out.
        EXPECT_NEAR(cup->Position().x, c.after.x, 1e-5);
        EXPECT_NEAR(cup->Position().y, c.after.y, 1e-5);
        // Once clear of the strip nothing else is under the cup, so the second release ends at the
        // main ground far below. The strip's push remains the sole event sent.
        EXPECT_EQ(GroundTook("cup"), 1) << "released again beside the strip";
        EXPECT_THAT(Events(), ElementsAre("Interaction Interactee=cup Interactor=strip"));
    }
}

TEST_F(GroundTest, AGapSendsToTheNearestSafePointTheFirstOfTwoEqualOnes) {
    struct Case {
        const char* name;
        std::vector<Vector3> points;
        float x; // where the cup ends
    };
    const Case cases[] = {
        {"the nearer one", {{-3, 0, 9}, {2, 0, 9}}, 2},
        {"two equal ones: the first", {{-3, 0, 9}, {3, 0, 9}}, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        IOGap* gap = Add<IOGap>("gap", {0, 0, 1}, {2, 2}, [&](IOGap* g) {
            for (Vector3 p : c.points) g->SafePoints.emplace_back(Make("point", room->GetTransform(), p)->GetTransform());
        });
        EXPECT_EQ(gap->id, ID::GAP);
        Cup* cup = AddCup("cup", {0, 4, 0.5f});
        // Only x and height come from the point: y is 0 plus half the cup, and the cup keeps its
        // own z of 0.5 although the points lie at 9. In the second case both points are 3 away in
        // x, and the order of the list decides.
        EXPECT_EQ(gap->MoveToNearestSafePoint(cup), Vector3(c.x, 0.5f, 0.5f)) << "its bottom on the point";
        EXPECT_TRUE(gap->OnHandleInteractee(cup));
        // The first pass runs inside the call, so ten more steps make eleven.
        Step(10); // 11 passes
        EXPECT_EQ(cup->Position(), Vector3(c.x, 0.5f, 0.5f));
    }
}

TEST_F(GroundTest, AGapWithoutSafePointsDoesNothing) {
    IOGap* gap = Add<IOGap>("gap", {0, 0, 1}, {2, 2});
    // Nothing was set on this gap, so the match with WALL comes from its own default filter.
    EXPECT_TRUE(gap->onReleaseFilter.IsMatch(ID::WALL));
    Cup* cup = AddCup("cup", {0.5f, 0.5f, 0}, {ID::GAP});
    // With no point to send the cup to, the gap must answer false; on release the cup, which lies
    // over the gap, then goes on to the main ground instead of getting stuck.
    EXPECT_FALSE(gap->OnHandleInteractee(cup));
    cup->OnReleased();
    EXPECT_EQ(GroundTook("cup"), 1);
}

TEST_F(GroundTest, SurfacesKeepTheirChildrenButNoPaletteObjects) {
    for (bool tableTop : {false, true}) {
        SCOPED_TRACE(tableTop ? "table top" : "surface");
        TearDown();
        SetUp();
        IEGroundSurface* surface = tableTop ? Ground<IETableTop>("table", {0, 0, 5}, 10, 2, 1)
                                            : Add<IEGroundSurface>("shelf", {0, 0, 5}, {10, 2});
        Cup* book = CupAt("book", -2, 1);
        book->SetGUID("book-guid");
        book->SetParent(surface);
        Baby* baby = Add<Baby>("baby", {0, 1, 0});
        baby->SetParent(surface);
        Pet* pet = Add<Pet>("pet", {1, 1, 0});
        pet->SetParent(surface);
        // Has a guid like the book, so being inactive is the one thing that keeps it out of the
        // record. The baby and the pet are active and are left out as palette items.
        Cup* hidden = CupAt("hidden", 2, 1);
        hidden->SetGUID("hidden-guid");
        hidden->SetParent(surface);
        hidden->GetSceneObject()->SetActive(false);

        // An empty node makes the surface start a record of its own. Four children are attached
        // and one is written.
        engine::Json record = surface->ToJSON(engine::Json());
        EXPECT_EQ(record["name"], surface->GetSceneObject()->Name());
        ASSERT_EQ(record["children"].size(), 1u);
        EXPECT_EQ(record["children"][0]["guid"], "book-guid");
        EXPECT_TRUE(surface->ToJSON(engine::Json{{"kept", 1}}).contains("kept")) << "a given node is filled";
    }
}

TEST_F(GroundTest, SurfacesRebuildTheirChildrenAndSkipMissingTemplates) {
    // Registered with the loader under its guid. Nothing is stored for "lost-guid", so that lookup
    // gives null and the child has to be skipped.
    Template<Cup>("book", "book-guid");
    for (bool tableTop : {false, true}) {
        SCOPED_TRACE(tableTop ? "table top" : "surface");
        IEGroundSurface* surface = tableTop ? Ground<IETableTop>("table", {0, 0, 5}, 10, 2, 1)
                                            : Add<IEGroundSurface>("shelf", {0, 20, 5}, {10, 2});
        // Puts the saved cup's bottom exactly on the surface's top edge. Positions are stored as
        // text, so the number goes through FormatFloat.
        float y = surface->Top() + 0.5f;
        engine::Json node = {{"name", "x"},
                             {"children",
                              {{{"guid", "book-guid"}, {"pos_x", "1.5"}, {"pos_y", engine::NumberText::FormatFloat(y)},
                                {"pos_z", "0"}},
                               {{"guid", "lost-guid"}, {"pos_x", "0"}, {"pos_y", "0"}, {"pos_z", "0"}}}}};
        engine::LogCapture log;
        surface->FromJSON(node);
        // A second call on a surface that is already filled: the count of one child below also
        // shows that an empty node adds nothing.
        surface->FromJSON(engine::Json()); // nothing for no node

        std::vector<IObject*> children;
        for (IObject* o : Utilities::GetImmediateIEntities<IObject>(surface->GetTransform())) children.push_back(o);
        ASSERT_EQ(children.size(), 1u);
        EXPECT_EQ(children[0]->GetSceneObject()->Name(), "book");
        EXPECT_EQ(children[0]->Parent(), surface);
        EXPECT_EQ(children[0]->GetISystem(), system);
        // The log is opened anew in each round, so the shelf's message from the first round cannot
        // be found in the table top's.
        EXPECT_EQ(log.Contains("lost-guid Not Found"), !tableTop) << "the table top skips it silently";
        // Both rounds share one room, so the shelf is switched off before the table top is built.
        surface->GetSceneObject()->SetActive(false);
    }
}

} // namespace
