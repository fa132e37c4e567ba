/*
 * Checks how a simple object sets itself up, sounds and reacts to being thrown away. Objects are
 * built through the fixture's helper, whose callback supplies the values that initialisation then
 * reads or replaces. The later tests call OnDump and follow its outcomes: refused for headwear, a
 * delayed return for a respawnable object, destruction for the rest. Simulated time must be
 * stepped before a return or a destruction is checked.
 */
#include "DropTestScene.h"

#include "core/ground/IEGroundSurface.h"

#include "engine/audio/AudioSystem.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

using engine::Vector3;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class IOSimpleTest : public droptest::DropScene {
protected:
    // Values set in the callback are in place before initialisation, which is why the sound keys
    // given there are already resolved when this returns.
    IOSimple* AddSimple(const std::string& name, Vector3 position, const std::function<void(IOSimple*)>& before = {}) {
        return Add<IOSimple>(name, position, {1, 1}, before);
    }
};

TEST_F(IOSimpleTest, InitSetsTheKindAndTheDefaultFilterOfFourteenKinds) {
    // BED is put in beforehand and is absent from the expected list, so initialisation must
    // replace the filter, not add to it.
    IOSimple* book = AddSimple("book", {}, [](IOSimple* b) { b->onReleaseFilter.AddInteractors({ID::BED}); });
    EXPECT_EQ(book->id, ID::SIMPLE);
    std::vector<int> expected{ID::DELETE, ID::GROUND, ID::WALL, ID::GROUNDSURFACE, ID::CHARACTER_HAND,
                              ID::BOUNDARIES, ID::BASKET, ID::CHAIR, ID::DUSTBIN, ID::CONVEYOR_BELT,
                              ID::GIFTPAPER, ID::GAP, ID::TRASH, ID::LUGGAGECARRIER};
    // The vectors are compared element by element, so the expected kinds are put in ascending
    // order whatever their numeric values.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(book->onReleaseFilter.Interactors(), expected);
}

TEST_F(IOSimpleTest, SoundKeysFallBackToTheirDefaultsOrToSilence) {
    struct Case {
        const char* name;
        std::set<std::string> clips;
        const char* pickSound;
        const char* dropSound;
        bool heavy;
        const char* pickKey;
        const char* dropKey;
    };
    // A heavy object never falls back to the light drop sound: in the last case that clip exists,
    // yet the drop key ends up empty.
    const Case cases[] = {
        {"configured keys that exist", {"squeak", "thud", "book impact", "light object drop impact"}, "squeak", "thud",
         false, "squeak", "thud"},
        {"missing keys fall back", {"book impact", "light object drop impact"}, "squeak", "thud", false, "book impact",
         "light object drop impact"},
        {"heavy, without keys", {"heavy object impact sound", "light object drop impact"}, "", "", true,
         "", "heavy object impact sound"},
        {"heavy, its sound missing too", {"light object drop impact"}, "", "", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown(); // a fresh scene: the sound player keeps the clips it found
        SetUp();
        // Set after SetUp and before the object is created, because the keys are resolved against
        // these clips during creation.
        clips = c.clips;
        IOSimple* book = AddSimple(std::string("book ") + c.name, {}, [&](IOSimple* b) {
            b->pickSound = c.pickSound;
            b->dropSound = c.dropSound;
            b->isHeavySound = c.heavy;
        });
        EXPECT_EQ(book->pickSound, c.pickKey);
        EXPECT_EQ(book->dropSound, c.dropKey);

        engine::AudioSystem::ClearHistory();
        book->PlayPickSound();
        book->PlayGroundHitSound();
        std::vector<std::string> expected;
        // An empty key must play nothing, so the third case expects one sound and the fourth none.
        for (const char* key : {c.pickKey, c.dropKey})
            if (*key) expected.push_back(key);
        EXPECT_EQ(Played(), expected);
    }
}

TEST_F(IOSimpleTest, ThrowingAwayAHatLeavesItToTheTrash) {
    IOSimple* hat = AddSimple("hat", {1, 1, 0});
    // Assigned after creation, since initialisation sets the id to SIMPLE.
    hat->id = ID::HEAD_WEAR;
    EXPECT_FALSE(hat->OnDump());
    trash->Dump(hat);
    EXPECT_EQ(hat->Parent(), trash);
    EXPECT_FALSE(hat->GetSceneObject()->ActiveSelf());
}

TEST_F(IOSimpleTest, ARespawnableObjectComesBackToItsStartAfterFiveSecondsAndIsSavedThere) {
    IOSimple* ball = AddSimple("ball", {2, 3, 0});
    ball->SetGUID("ball-guid");
    // Moves the ball off its start, so the checks can tell the start (2, 3) from the place where
    // it was thrown away (6, 4).
    ball->SetPosition({6, 4, 1});

    EXPECT_TRUE(ball->OnDump());
    // The wait is spent 100 units lower: 4 - 100 = -96, with x and z kept.
    EXPECT_EQ(ball->Position(), Vector3(6, -96, 1)) << "out of view, still in play";
    EXPECT_TRUE(ball->GetSceneObject()->ActiveSelf());
    engine::Json record = ball->ToJSON(engine::Json());
    EXPECT_EQ(record["pos_x"], "2");
    EXPECT_EQ(record["pos_y"], "3");
    EXPECT_EQ(record["pos_z"], "0");

    StepSeconds(4.9f);
    EXPECT_EQ(GroundTook("ball"), 0);
    // 4.9 + 0.2 = 5.1 seconds, just past the five-second wait.
    StepSeconds(0.2f);
    // Comparing z with itself leaves only x and y to be checked.
    EXPECT_EQ(ball->Position(), Vector3(2, 3, ball->Position().z));
    EXPECT_EQ(GroundTook("ball"), 1) << "settled where it started, as if dropped";
    EXPECT_EQ(ball->ToJSON(engine::Json())["pos_x"], "2");
}

// Thrown away while it lies on a shelf (the thing on it used up in a combination): it leaves the shelf
// at once, so a save during the wait lists it where it comes back and the shelf without it.
TEST_F(IOSimpleTest, AnObjectThrownAwayFromAShelfLeavesItAtOnce) {
    auto* shelf = Add<IEGroundSurface>("shelf", {0, 1, 0}, {4, 0.2f});
    IOSimple* ball = AddSimple("ball", {1, 1.6f, 0});
    ball->SetGUID("ball-guid");
    ball->SetParent(shelf);

    EXPECT_TRUE(ball->OnDump());
    EXPECT_EQ(ball->Parent(), nullptr);
    EXPECT_EQ(ball->GetTransform()->Parent(), system->GetTransform());
    EXPECT_TRUE(shelf->ToJSON(engine::Json())["children"].empty());
    const engine::Json room = system->ExportJSON();
    engine::Json saved;
    // If no item has the guid, saved stays null and the assertion below stops the test before its
    // fields are read.
    for (const engine::Json& item : room["items"])
        if (item["guid"] == "ball-guid") saved = item;
    ASSERT_TRUE(saved.is_object()) << "saved on its own";
    EXPECT_EQ(saved["pos_x"], "1");
    // The height at creation is written, not the lowered one of the wait.
    EXPECT_EQ(saved["pos_y"], "1.6") << "where it comes back";
}

TEST_F(IOSimpleTest, APlainObjectThrownAwayIsDestroyed) {
    IOSimple* wrapper = AddSimple("wrapper", {});
    // Without this the object would come back like the ball above, as respawnable is on by
    // default.
    wrapper->respawnable = false;
    // The reference tests false once the object is destroyed, whereas the raw pointer would
    // dangle.
    engine::Ref<IOSimple> alive(wrapper);
    EXPECT_TRUE(wrapper->OnDump());
    Step();
    EXPECT_FALSE(alive);
}

} // namespace
