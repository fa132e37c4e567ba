// The secret passages room and the attic, played headless through their shipped scripts: into the den
// through the wardrobe and back, the puzzles and the star cave, up into the loft and down again.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Plays a shipped script in a headless run and judges it by what the run leaves in the test's
// folder: entity listings, the analytics log and the saved room. RunScript has to come first in a
// test, because Listing and Events read what that run wrote. A file that is absent reads as empty
// text or as no events, so a check for content fails instead of crashing. The tests assert the
// exit code before looking at anything else and print the captured output when it is not 0.
class SecretPassagesRunTest : public testsupport::HeadlessTest {
protected:
    // Runs a shipped script with its screenshots and listings written into the test's folder.
    int RunScript(const std::string& scene, const std::string& script) {
        // A script that cannot be opened yields no lines, so an empty copy is written and played.
        std::ifstream in(testsupport::SourceDir() / "content" / script);
        std::ostringstream out;
        for (std::string line; std::getline(in, line);) {
            // Both prefixes are five characters long, which substr(5) relies on: "shot a.png"
            // becomes "shot <dataDir>/a.png". A command of another length added here would cut the
            // file name in the wrong place.
            for (const char* step : {"shot ", "list "})
                if (line.rfind(step, 0) == 0) line = step + (dataDir / line.substr(5)).string();
            out << line << "\n";
        }
        // The temporary stream closes at the end of this statement, so the copy is complete on
        // disk before the game opens it.
        std::ofstream(dataDir / script) << out.str();
        return testsupport::RunGame(dataDir, "--scene " + scene + " --script " + (dataDir / script).string(), output);
    }
    // The lines of a listing the script wrote.
    std::string Listing(const std::string& file) const { return engine::Files::ReadText(dataDir / file).value_or(""); }
    static engine::Json Entity(const std::string& listing, const std::string& name) {
        return testsupport::ListedEntity(listing, name);
    }
    // The events of the runs, as "name" or "name param=value" for their text parameters.
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        std::ifstream analytics(dataDir / "save" / "analytics.jsonl");
        for (std::string line; std::getline(analytics, line);) {
            auto j = engine::json::Parse(line);
            if (!j) continue;
            std::string text = (*j)["event"];
            // Parameters are appended in stored order, and numbers and booleans are dropped: an
            // event Scene_Closed with scene_id "City_Den" becomes "Scene_Closed
            // scene_id=City_Den". The Tapped check below needs Name to come before Hierarchy.
            for (auto& [key, value] : (*j)["params"].items())
                if (value.is_string()) text += " " + key + "=" + value.get<std::string>();
            events.push_back(text);
        }
        return events;
    }
    // Compares whole strings, so the expected text must spell out all text parameters of the
    // event. Order and repeats do not matter.
    static bool Has(const std::vector<std::string>& events, const std::string& event) {
        for (const auto& e : events)
            if (e == event) return true;
        return false;
    }
    std::string output;
};

TEST_F(SecretPassagesRunTest, TheWardrobesSmallDoorLeadsIntoTheDenAndItsWayOutBackWithTheWardrobeSavedClosed) {
    ASSERT_EQ(RunScript("SecretPassages", "secret_passages.script"), 0) << output;
    const std::string den = Listing("den_listing.txt");
    EXPECT_NE(den.find(R"("scene":"Den")"), std::string::npos) << den;
    EXPECT_FALSE(Entity(den, "Ball").is_null()) << "the den's own start file: " << den;
    const std::string back = Listing("back_listing.txt");
    EXPECT_FALSE(Entity(back, "Wardrobe").is_null()) << "back in the room: " << back;

    std::vector<std::string> events = Events();
    EXPECT_TRUE(Has(events, "CityScenes_Opened Scene_Name=Den"));
    EXPECT_TRUE(Has(events, "Tapped Name=SecretDoor Hierarchy=SecretPassages.Wardrobe.Back.SecretDoor"));
    EXPECT_TRUE(Has(events, "Scene_Closed scene_id=City_Den")) << "the den was entered with its world";

    auto room = engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "Storage" / "SecretPassages.json").value_or(""));
    ASSERT_TRUE(room && room->is_object()) << output;
    // Fatal on purpose: the checks below index the first item, which must exist.
    ASSERT_EQ((*room)["items"].size(), 1u) << room->dump();
    EXPECT_EQ((*room)["items"][0]["guid"], "demo-wardrobe");
    // This state is saved as text, so the comparison is with "0" and not with the number.
    EXPECT_EQ((*room)["items"][0]["state"], "0") << "the tap that went in closed the wardrobe again";
}

TEST_F(SecretPassagesRunTest, ThePuzzlesOpenTheirDoorsAndTheStarPieceOpensTheStarCave) {
    ASSERT_EQ(RunScript("SecretPassages", "star_cave.script"), 0) << output;
    const std::string puzzles = Listing("puzzles_listing.txt");
    engine::Json treasure = Entity(puzzles, "Treasure");
    ASSERT_FALSE(treasure.is_null()) << "the torches put out show the treasure: " << puzzles;
    // A rect is x, y, width, height; an entity listed with no width would not count as shown.
    EXPECT_GT(engine::json::AsInt(treasure["rect"][2]), 0);
    const std::string cave = Listing("star_cave_listing.txt");
    EXPECT_NE(cave.find(R"("scene":"StarCave")"), std::string::npos) << cave;
    EXPECT_FALSE(Entity(cave, "Exit").is_null()) << cave;
    EXPECT_TRUE(Has(Events(), "Scene_Opened scene_id=City_StarCave"));
}

TEST_F(SecretPassagesRunTest, TheLadderClimbsIntoTheLoftAndTheHatchLeadsDownAgain) {
    ASSERT_EQ(RunScript("Attic", "attic.script"), 0) << output;
    // In the loft the camera stands over the hidden area: the ladder is off the screen to the left.
    engine::Json loftLadder = Entity(Listing("loft_listing.txt"), "Ladder");
    engine::Json ladder = Entity(Listing("attic_listing.txt"), "Ladder");
    ASSERT_FALSE(loftLadder.is_null() || ladder.is_null()) << output;
    // Left edge plus width is the right edge, so the whole ladder must be off screen: x -300 and
    // width 120 give -180 and pass, x -100 gives 20 and fails.
    EXPECT_LT(engine::json::AsInt(loftLadder["rect"][0]) + engine::json::AsInt(loftLadder["rect"][2]), 0);
    EXPECT_GT(engine::json::AsInt(ladder["rect"][0]), 0) << "down again, the ladder is in view";
    EXPECT_LT(engine::json::AsInt(ladder["rect"][0]), 1280);
}

} // namespace
