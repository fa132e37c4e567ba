// Monster Town's dining room, played headless by its demo script: the tomato dropped into the cooking
// pot turns the soup red, a ladle taken off its rack scoops the soup and pours it into a glass on the
// table, and hangs on the rack again; the chameleon eats blackberries, the mixing bowl a pea pod, the
// fork tips while held and the cheese let go low over the table lands in front of it; the back key
// saves the room with the pot's state and the rack's ladles, and the next visit finds both ladles
// hanging on the rack.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Rect = testsupport::ScreenRect;

class MonsterDiningRoomRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    std::string Read(const std::string& file) const { return engine::Files::ReadText(dataDir / file).value_or(""); }
    static std::vector<Rect> RectsOf(const std::string& listing, const std::string& name) {
        std::vector<Rect> rects;
        for (const engine::Json& line : testsupport::ListingLines(listing))
            if (line["name"] == name && line["rect"].is_array()) rects.push_back(testsupport::RectOf(line));
        return rects;
    }
    // The analytics events of the run, as "event Interactee>Interactor" or "event Name".
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        std::stringstream lines(Read("save/analytics.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            auto j = engine::json::Parse(line);
            if (!j) continue;
            const engine::Json& p = (*j)["params"];
            if ((*j)["event"] == "Interaction")
                events.push_back("Interaction " + engine::json::AsString(p["Interactee"]) + ">" + engine::json::AsString(p["Interactor"]));
            else if ((*j)["event"] == "Object_Selected")
                events.push_back("Object_Selected " + engine::json::AsString(p["Name"]));
        }
        return events;
    }
    static bool Red(engine::Color c) { return c.r > 0.75f && c.g < 0.4f && c.b < 0.4f; }
    std::string output;
};

TEST_F(MonsterDiningRoomRunTest, TheSoupGoesFromThePotByLadleIntoAGlassAndTheLadleHangsOnTheRackAgain) {
    // The main road reaches the room: its card on Monster Town's room selection.
    ASSERT_EQ(Run(R"(--scene MonsterTownLevels --config '{"nextSceneType":"SCENE_SELECTION"}' --list-entities --frames 1)"), 0) << output;
    EXPECT_EQ(RectsOf(output, "MonsterDiningRoom").size(), 1u) << output;

    std::string script = engine::Files::ReadText(testsupport::SourceDir() / "content" / "monster_dining_room.script").value_or("");
    ASSERT_FALSE(script.empty());
    for (size_t at; (at = script.find("@DATA@")) != std::string::npos;) script.replace(at, 6, dataDir.string());
    std::ofstream(dataDir / "play.script") << script;
    ASSERT_EQ(Run("--scene MonsterDiningRoom --script " + (dataDir / "play.script").string()), 0) << output;

    // The script's fingers come down where the room's start puts the tomato and the first ladle.
    const std::string start = Read("start.txt");
    for (const char* name : {"CookingPot", "LadleRack", "LadleStand", "Spatula", "DiningTable", "MonsterTable", "Fork", "Spoon",
                             "MixingBowl", "Chameleon", "Tomato", "Cheese", "PeaPod", "Blackberries"})
        EXPECT_EQ(RectsOf(start, name).size(), 1u) << name << ": " << start;
    const std::vector<Rect> ladles = RectsOf(start, "Ladle"), glasses = RectsOf(start, "Glass");
    ASSERT_EQ(ladles.size(), 2u) << start;
    ASSERT_EQ(glasses.size(), 2u) << start;
    ASSERT_EQ(RectsOf(start, "Tomato").size(), 1u);
    EXPECT_TRUE(RectsOf(start, "Tomato")[0].Holds(450, 650));
    EXPECT_TRUE(ladles[0].Holds(194, 336));
    const Rect pot = RectsOf(start, "CookingPot")[0], rack = RectsOf(start, "LadleStand")[0];

    const std::vector<std::string> events = Events();
    auto after = [&](const std::string& first, const std::string& then) {
        auto a = std::find(events.begin(), events.end(), first);
        return a != events.end() && std::find(a, events.end(), then) != events.end();
    };
    EXPECT_TRUE(after("Object_Selected Tomato", "Interaction Tomato>CookingPot")) << "the tomato went into the pot";
    EXPECT_TRUE(after("Object_Selected Ladle", "Interaction Ladle>LadleStand")) << "the ladle hung on the rack again";

    // The soup red at the pot's rim, the first glass red after the pour, the second empty.
    EXPECT_TRUE(Red(testsupport::MeanColour(dataDir / "cooked.png", pot.cx() - 30, pot.y + 20)));
    auto liquid = [&](const char* shot, const Rect& glass) { return testsupport::MeanColour(dataDir / shot, glass.cx() - 6, glass.y + glass.h - 20); };
    EXPECT_FALSE(Red(liquid("cooked.png", glasses[0]))) << "empty before";
    EXPECT_TRUE(Red(liquid("poured.png", glasses[0]))) << "the ladle poured the soup into it";
    EXPECT_TRUE(Red(liquid("hung.png", glasses[0])));
    EXPECT_FALSE(Red(liquid("hung.png", glasses[1])));
    // Hung again in its own slot, where it started.
    const std::vector<Rect> hung = RectsOf(Read("hung.txt"), "Ladle");
    ASSERT_EQ(hung.size(), 2u);
    EXPECT_NEAR(hung[0].cx(), ladles[0].cx(), 3);
    EXPECT_NEAR(hung[0].y, ladles[0].y, 3);

    // The chameleon munches with its tongue out, then wears a colour of its own; the batter turns green.
    const Rect chameleon = RectsOf(start, "Chameleon")[0], bowl = RectsOf(start, "MixingBowl")[0];
    auto pink = [](engine::Color c) { return c.r > 0.9f && c.g > 0.45f && c.g < 0.7f && c.b > 0.5f && c.b < 0.75f; };
    // The tongue's middle, 1.3 to the right of the chameleon's box and 0.01 below its middle.
    const int tongueX = chameleon.cx() + 130, tongueY = chameleon.cy() + 1;
    const engine::Color tongue = testsupport::MeanColour(dataDir / "munch.png", tongueX, tongueY, 1);
    EXPECT_TRUE(pink(tongue)) << tongue.r << " " << tongue.g << " " << tongue.b << " at " << tongueX << "," << tongueY;
    EXPECT_FALSE(pink(testsupport::MeanColour(dataDir / "chameleon.png", tongueX, tongueY, 1))) << "for a second";
    const engine::Color before = testsupport::MeanColour(dataDir / "cooked.png", chameleon.cx() - 20, chameleon.cy());
    const engine::Color afterwards = testsupport::MeanColour(dataDir / "chameleon.png", chameleon.cx() - 20, chameleon.cy());
    EXPECT_GT(std::fabs(before.r - afterwards.r) + std::fabs(before.g - afterwards.g) + std::fabs(before.b - afterwards.b), 0.3f);
    const engine::Color batter = testsupport::MeanColour(dataDir / "batter.png", bowl.cx() - 30, bowl.cy() - 26);
    EXPECT_TRUE(batter.g > batter.r + 0.1f && batter.g > batter.b + 0.3f) << batter.r << " " << batter.g << " " << batter.b;
    // The fork tipped in the hand (its box turned), back upright on the left table top.
    const std::vector<Rect> held = RectsOf(Read("fork.txt"), "Fork"), putBack = RectsOf(Read("table.txt"), "Fork");
    ASSERT_EQ(held.size(), 1u);
    ASSERT_EQ(putBack.size(), 1u);
    EXPECT_GT(held[0].w, 100);
    EXPECT_EQ(putBack[0].w, RectsOf(start, "Fork")[0].w);
    EXPECT_TRUE(RectsOf(start, "TableTopLeft")[0].Holds(putBack[0].cx(), putBack[0].y + putBack[0].h - 5));
    // The cheese on the table's bottom line.
    EXPECT_TRUE(after("Object_Selected Cheese", "Interaction Cheese>MonsterTable"));
    const std::vector<Rect> cheese = RectsOf(Read("table.txt"), "Cheese");
    ASSERT_EQ(cheese.size(), 1u);
    const Rect table = RectsOf(start, "MonsterTable")[0];
    EXPECT_NEAR(cheese[0].y + cheese[0].h, table.y + table.h, 2);

    // The back key saved the room: the pot's state, and the ladles in the rack's stand.
    engine::Json room = testsupport::SavedRoom(dataDir, "MonsterDiningRoom");
    ASSERT_TRUE(room.is_object()) << output;
    const engine::Json* potRecord = nullptr;
    const engine::Json* rackRecord = nullptr;
    for (const engine::Json& item : room["items"]) {
        if (item["guid"] == "monster-cooking-pot") potRecord = &item;
        if (item["guid"] == "monster-ladle-rack") rackRecord = &item;
        EXPECT_NE(item["guid"], "monster-ladle") << "no ladle is left loose";
    }
    ASSERT_TRUE(potRecord && rackRecord) << room.dump();
    EXPECT_EQ((*potRecord)["state"], "1");
    const engine::Json& stand = (*rackRecord)["children"][0];
    EXPECT_EQ(stand["name"], "LadleStand");
    ASSERT_EQ(stand["children"].size(), 2u) << rackRecord->dump();
    for (const engine::Json& ladle : stand["children"]) EXPECT_EQ(ladle["guid"], "monster-ladle");

    // The next visit: both ladles hang on the rack where they started. The spatula hanging there is
    // not written by the stand, so it is gone.
    ASSERT_EQ(Run("--scene MonsterDiningRoom --list-entities --frames 1"), 0) << output;
    const std::vector<Rect> again = RectsOf(output, "Ladle");
    ASSERT_EQ(again.size(), 2u) << output;
    for (const Rect& ladle : again) {
        EXPECT_TRUE(rack.Holds(ladle.cx(), ladle.y + 10)) << "its hook on the rack";
        EXPECT_TRUE(ladles[0].cx() == ladle.cx() || ladles[1].cx() == ladle.cx());
    }
    EXPECT_TRUE(RectsOf(output, "Spatula").empty());
}

} // namespace
