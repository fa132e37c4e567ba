// Things let go over a box or a hanger, or on the floor in front of it, go where the child aimed, with the
// rooms' floors and walls in their whole shapes: the shipped scripts content/in_front_playroom.script and
// content/in_front_garden.script, played headless, read back from their listings and room files.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/NumberText.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

// Each test plays one script through Play, which leaves a listing, an event log and a room file in
// the data folder, and then reads these back. Interactions tells which holder took a thing, InList
// where it stood on the screen, and Saved how the room file keeps it. Play must come first, as the
// readers find nothing before a run.
class InFrontRunTest : public testsupport::HeadlessTest {
protected:
    using Rect = testsupport::ScreenRect;
    // Listed rectangles count y downwards, so the lower edge has the larger y: y 500 with h 40
    // ends at 540, and a bigger result stands lower on the screen.
    static int Bottom(const Rect& r) { return r.y + r.h; }

    // Plays the shipped script of that name in the scene, its listing and picture in the data folder.
    void Play(const std::string& script, const std::string& scene) {
        std::string text =
            engine::Files::ReadText(testsupport::SourceDir() / "content" / (script + ".script")).value_or("");
        // A script that could not be read arrives as empty text and stops here, before the game is
        // started with it.
        ASSERT_FALSE(text.empty()) << script;
        // The 6 is the length of the token. The search starts again at the front after a
        // replacement, so the loop ends only if the folder's own path does not contain the token.
        for (size_t at; (at = text.find("@DATA@")) != std::string::npos;) text.replace(at, 6, dataDir.string());
        std::ofstream(dataDir / "play.script") << text;
        ASSERT_EQ(testsupport::RunGame(dataDir, "--scene " + scene + " --script " + (dataDir / "play.script").string(),
                                       output),
                  0)
            << output;
    }
    Rect InList(const std::string& file, const std::string& name) const {
        engine::Json e = testsupport::ListedEntity(engine::Files::ReadText(dataDir / file).value_or(""), name);
        EXPECT_FALSE(e.is_null()) << name << " in " << file;
        return testsupport::RectOf(e);
    }
    // A pair holds the thing first and its taker second. The set drops order and repeats, so a
    // test can ask whether something was taken, but not when or how often.
    std::set<std::pair<std::string, std::string>> Interactions() const {
        std::set<std::pair<std::string, std::string>> pairs;
        std::ifstream analytics(dataDir / "save" / "analytics.jsonl");
        for (std::string line; std::getline(analytics, line);)
            if (auto j = engine::json::Parse(line); j && (*j)["event"] == "Interaction")
                pairs.emplace((*j)["params"]["Interactee"], (*j)["params"]["Interactor"]);
        return pairs;
    }
    // The room file's record of that name directly in the room, or null.
    engine::Json Saved(const std::string& scene, const std::string& name) const {
        engine::Json room = testsupport::SavedRoom(dataDir, scene);
        // Looks through the room's top level and not inside holders, so a thing kept by a box or a
        // hanger is not found; the garden test relies on this for the coat.
        if (room.is_object())
            for (const engine::Json& item : room["items"])
                if (item["name"] == name) return item;
        return {};
    }
    static float Depth(const engine::Json& record) {
        // The room file keeps positions as text; one that does not parse counts as depth 0.
        return engine::NumberText::ParseFloat(engine::json::AsString(record["pos_z"])).value_or(0);
    }
    std::string output;
};

TEST_F(InFrontRunTest, InThePlayroomABallLetGoLowOverTheBasketGoesInAndTheTeddyInFrontStandsInFront) {
    Play("in_front_playroom", "Playroom");

    auto taken = Interactions();
    EXPECT_TRUE(taken.count({"SmallBall", "ToyBasket"})) << "let go over the basket, where the floor lies too";
    EXPECT_TRUE(taken.count({"BigTeddy", "Floor"})) << "too big for the basket: the floor behind it";

    const Rect basket = InList("playroom.txt", "ToyBasket"), ball = InList("playroom.txt", "SmallBall");
    const Rect teddy = InList("playroom.txt", "BigTeddy");
    EXPECT_NEAR(ball.cx(), 220, 3) << "in the basket where it was let go";
    EXPECT_GT(Bottom(ball), basket.y);
    EXPECT_NEAR(teddy.cx(), 345, 3) << "on the floor where it was let go";
    EXPECT_GT(Bottom(teddy), Bottom(basket)) << "its feet in front of the basket's";

    engine::Json savedBasket = Saved("Playroom", "ToyBasket"), savedTeddy = Saved("Playroom", "BigTeddy");
    ASSERT_TRUE(savedBasket.is_object() && savedTeddy.is_object()) << output;
    // A single child means that the teddy did not go in as well, and the check guards the index
    // below.
    ASSERT_EQ(savedBasket["children"].size(), 1u) << savedBasket.dump();
    EXPECT_EQ(savedBasket["children"][0]["guid"], "demo-small-ball");
    EXPECT_LT(Depth(savedTeddy), Depth(savedBasket)) << "nearer than the basket, so drawn in front of it";
}

TEST_F(InFrontRunTest, InTheGardenTheCoatHangsOnTheHangerAndTheScarfInFrontStaysOnTheFloor) {
    Play("in_front_garden", "GardenAndHall");

    auto taken = Interactions();
    EXPECT_TRUE(taken.count({"Coat", "Hanger"})) << "over the hanger in front of the wall";
    EXPECT_FALSE(taken.count({"Coat", "Wall"}));
    EXPECT_TRUE(taken.count({"Scarf", "Floor"})) << "on the floor in front of the stand";

    const Rect hanger = InList("garden.txt", "Hanger"), scarf = InList("garden.txt", "Scarf");
    const Rect stand = InList("garden.txt", "CoatStand");
    EXPECT_NEAR(scarf.cx(), 1180, 3);
    // The tolerance lets the centre lie from 562 to 568, so a scarf that slid to another resting
    // height fails.
    EXPECT_NEAR(scarf.cy(), 565, 3) << "where it was let go, not at the foot of the wall";
    EXPECT_GT(scarf.y, Bottom(stand)) << "in front of the stand's foot";
    EXPECT_GT(InList("garden.txt", "Coat").y, hanger.y) << "hung below the hanger";

    engine::Json savedStand = Saved("GardenAndHall", "CoatStand");
    ASSERT_TRUE(savedStand.is_object()) << output;
    ASSERT_EQ(savedStand["children"].size(), 1u) << savedStand.dump();
    // The stand's entry wraps the hung thing in a "child" record, while the basket's entry above
    // is the thing's own record.
    EXPECT_EQ(savedStand["children"][0]["child"]["guid"], "demo-garden-coat") << savedStand.dump();
    EXPECT_TRUE(Saved("GardenAndHall", "Scarf").is_object()) << "the scarf lies loose in the room";
    EXPECT_TRUE(Saved("GardenAndHall", "Coat").is_null()) << "the coat is saved with its hanger";
}

} // namespace
