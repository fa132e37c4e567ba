// Animal Town's living room played headless by its wear script: the sun hat and the glasses onto Mum,
// the sailor outfit onto Dad, and out by back. The analytics name who took what, the character file
// keeps what they wear, the room file Dad's old outfit, and the next visit shows them dressed alike.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testing::Contains;
using testing::IsSupersetOf;

// The helpers read what a run leaves under dataDir, so they mean something only after Run has
// returned. Both runs of the test share that folder, which is how the first visit's save reaches
// the second.
class LivingRoomWearRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& script) {
        return testsupport::RunGame(dataDir, "--scene LivingRoom --clock \"2026-06-10 10:00:00\" --script " + script, output);
    }
    // Builds one string per Interaction event, in file order: Interactee SunHat with Interactor
    // Mum gives "SunHat on Mum". Lines that don't parse and other events are skipped, and a file
    // that can't be opened gives an empty list.
    std::vector<std::string> Interactions() const {
        std::vector<std::string> out;
        std::ifstream analytics(dataDir / "save" / "analytics.jsonl");
        for (std::string line; std::getline(analytics, line);) {
            auto j = engine::json::Parse(line);
            if (!j || engine::json::AsString((*j)["event"]) != "Interaction") continue;
            out.push_back(engine::json::AsString((*j)["params"]["Interactee"]) + " on " +
                          engine::json::AsString((*j)["params"]["Interactor"]));
        }
        return out;
    }
    engine::Json Stored(const std::string& file) const { return testsupport::StoredFile(dataDir, file); }
    engine::Json WearablesOf(const std::string& guid) const {
        return testsupport::WearablesOf(Stored("CharacterPalette.json"), guid);
    }
    // Keeps duplicates, which the counts at the end of the test depend on.
    std::vector<std::string> Names(const std::string& listing) const {
        std::vector<std::string> names;
        for (const engine::Json& line :
             testsupport::ListingLines(engine::Files::ReadText(dataDir / listing).value_or("")))
            names.push_back(engine::json::AsString(line["name"]));
        return names;
    }
    std::string output;
};

TEST_F(LivingRoomWearRunTest, TheHatGlassesAndOutfitStayOnForTheNextVisit) {
    std::string script =
        engine::Files::ReadText(testsupport::SourceDir() / "content" / "living_room_wear.script").value_or("");
    // An unreadable script arrives here as an empty string, so this stops the test before a run
    // that would play nothing.
    ASSERT_FALSE(script.empty());
    // Each pass searches from the start again and swaps the 6 characters of @DATA@ for the data
    // folder, until none is left.
    for (size_t at; (at = script.find("@DATA@")) != std::string::npos;) script.replace(at, 6, dataDir.string());
    // The temporary stream closes at the end of this statement, so the script is fully written
    // before Run starts the game.
    std::ofstream(dataDir / "play.script") << script;
    ASSERT_EQ(Run((dataDir / "play.script").string()), 0) << output;

    EXPECT_THAT(Interactions(), IsSupersetOf({"SunHat on Mum", "RoundGlasses on Mum", "SailorOutfit on Dad"}));
    // Compares the whole object, so a missing or an additional slot fails as well; Dad is checked
    // for bodyWear alone.
    EXPECT_EQ(WearablesOf("demo-character-mum"),
              engine::Json::parse(R"({"headWear": {"guid": "demo-wear-sun-hat"}, "eyeWear": {"guid": "demo-wear-glasses"},
                                      "bodyWear": {"guid": "demo-outfit-mum"}})"));
    EXPECT_EQ(WearablesOf("demo-character-dad")["bodyWear"]["guid"], "demo-outfit-sailor");
    std::vector<std::string> roomItems;
    // Held in a local because the loop walks a reference into it.
    engine::Json room = Stored("LivingRoom.json");
    for (const engine::Json& item : room["items"]) roomItems.push_back(engine::json::AsString(item["name"]));
    EXPECT_THAT(roomItems, Contains("Outfit_dad")) << "Dad's old outfit lies in the room";
    EXPECT_THAT(roomItems, testing::Not(Contains("SunHat"))) << "worn things go with their character";

    // This script only waits, lists and quits, so whatever is worn in the listing was not put on
    // during this visit.
    std::ofstream(dataDir / "again.script") << "wait 7\nlist " << (dataDir / "again.txt").string() << "\nquit\n";
    ASSERT_EQ(Run((dataDir / "again.script").string()), 0) << output;
    std::vector<std::string> names = Names("again.txt");
    // An exact count catches both failures: 0 if the hat was lost, 2 if it came back on Mum and in
    // the room too.
    EXPECT_EQ(std::count(names.begin(), names.end(), "SunHat"), 1) << "worn again, and once";
    EXPECT_EQ(std::count(names.begin(), names.end(), "RoundGlasses"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Outfit_dad"), 1);
}

} // namespace
