// Animal Town's living room played headless by its hands script: a tea cup into Mum's hand, the carrot
// into her mouth, the apple refused by it, the puppy into Dad's hand, and out by back. The analytics say
// what took what; the character files keep the cup in Mum's hand but the puppy only in the room's
// placement; the next visits put both back once, and a dance restored with Mum hides her cup.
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
using testing::Not;

class LivingRoomHandsRunTest : public testsupport::HeadlessTest {
protected:
    // June: no snow falls across the pictures.
    int Run(const std::string& script) {
        return testsupport::RunGame(dataDir, "--scene LivingRoom --clock \"2026-06-10 10:00:00\" --script " + script, output);
    }
    std::string ListingText(const std::string& file) const {
        return engine::Files::ReadText(dataDir / file).value_or("");
    }
    // The first line named name after the line named owner (the parts follow their character).
    engine::Json PartOf(const std::string& file, const std::string& owner, const std::string& name) const {
        bool seen = false;
        for (const engine::Json& line : testsupport::ListingLines(ListingText(file))) {
            if (line["name"] == owner) seen = true;
            else if (seen && line["name"] == name) return line;
        }
        return engine::Json();
    }
    std::vector<engine::Json> Named(const std::string& file, const std::string& name) const {
        std::vector<engine::Json> found;
        for (const engine::Json& line : testsupport::ListingLines(ListingText(file)))
            if (line["name"] == name) found.push_back(line);
        return found;
    }
    std::vector<std::string> Events(const std::vector<std::string>& names) const {
        return testsupport::AnalyticsEvents(dataDir, names);
    }
    engine::Json Stored(const std::string& file) const { return testsupport::StoredFile(dataDir, file); }
    void PlayTheHandsScript() {
        std::string script = engine::Files::ReadText(testsupport::SourceDir() / "content" / "living_room_hands.script").value_or("");
        ASSERT_FALSE(script.empty());
        for (size_t at; (at = script.find("@DATA@")) != std::string::npos;) script.replace(at, 6, dataDir.string());
        std::ofstream(dataDir / "play.script") << script;
        ASSERT_EQ(Run((dataDir / "play.script").string()), 0) << output;
    }
    // Another visit: settled, listed into file and pictured.
    void Visit(const std::string& name) {
        std::ofstream(dataDir / (name + ".script"))
            << "wait 7\nlist " << (dataDir / (name + ".txt")).string() << "\nshot " << (dataDir / (name + ".png")).string()
            << "\nquit\n";
        ASSERT_EQ(Run((dataDir / (name + ".script")).string()), 0) << output;
    }
    std::string output;
};

TEST_F(LivingRoomHandsRunTest, ACupAndAPuppyGoIntoHandsTheCarrotIntoAMouthAndEachComesBackOnce) {
    PlayTheHandsScript();
    // What took what: the cup and the puppy in right hands, the carrot eaten, the apple (a fruit, no
    // food) blocked by Mum and dropped at her feet.
    std::vector<std::string> events = Events({"Placed_On_Character", "Interaction", "Obstruction"});
    std::vector<std::string> played;
    for (const std::string& e : events)
        if (e.find("Floor") == std::string::npos) played.push_back(e);
    EXPECT_EQ(played, (std::vector<std::string>{
                          "Placed_On_Character Entity=R_Hand Object=TeaCup",
                          "Interaction Interactee=TeaCup Interactor=RightHand",
                          "Interaction Interactee=Carrot Interactor=Mouth",
                          "Obstruction Interactee=Apple Obstructor=Mum",
                          "Placed_On_Character Entity=R_Hand Object=Biscuit",
                          "Interaction Interactee=Biscuit Interactor=RightHand",
                      }))
        << output;
    EXPECT_TRUE(Named("held.txt", "Carrot").empty()) << "eaten";
    EXPECT_EQ(Named("start.txt", "Carrot").size(), 1u);
    testsupport::ScreenRect mumsHand = testsupport::RectOf(PartOf("held.txt", "Mum", "RightHand"));
    testsupport::ScreenRect dadsHand = testsupport::RectOf(PartOf("held.txt", "Dad", "RightHand"));
    std::vector<engine::Json> cups = Named("held.txt", "TeaCup");
    ASSERT_EQ(cups.size(), 2u);
    EXPECT_TRUE(testsupport::RectOf(cups[0]).Overlaps(mumsHand) || testsupport::RectOf(cups[1]).Overlaps(mumsHand));
    EXPECT_TRUE(testsupport::RectOf(Named("held.txt", "Biscuit").at(0)).Overlaps(dadsHand));

    // The files: Mum's record holds the cup under her hand's name; no record holds the puppy, which
    // the room's placement keeps; the room file keeps the other cup but not the held one.
    engine::Json records = Stored("CharacterPalette.json");
    ASSERT_TRUE(records.is_object()) << output;
    EXPECT_EQ(records["demo-character-mum"]["parts"]["RightHand"]["child"]["guid"], "demo-tea-cup");
    for (const auto& [guid, record] : records.items()) {
        SCOPED_TRACE(guid);
        EXPECT_EQ(engine::json::Dump(record["parts"]).find("demo-pet-biscuit"), std::string::npos);
    }
    EXPECT_TRUE(Stored("SystemTabs.json")["LivingRoom"]["characters"].contains("demo-pet-biscuit"));
    int roomCups = 0;
    const engine::Json room = Stored("LivingRoom.json");
    for (const engine::Json& item : room["items"]) roomCups += item["name"] == "TeaCup";
    EXPECT_EQ(roomCups, 1);

    // The next visit: the cup in Mum's hand again (held at once, a second event) and one puppy, in
    // Dad's hand again.
    Visit("second");
    EXPECT_EQ(Named("second.txt", "TeaCup").size(), 2u);
    EXPECT_TRUE(testsupport::RectOf(Named("second.txt", "TeaCup")[1]).Overlaps(testsupport::RectOf(PartOf("second.txt", "Mum", "RightHand"))));
    ASSERT_EQ(Named("second.txt", "Biscuit").size(), 1u) << "the tab puts it back once";
    EXPECT_TRUE(testsupport::RectOf(Named("second.txt", "Biscuit")[0]).Overlaps(testsupport::RectOf(PartOf("second.txt", "Dad", "RightHand"))));
    std::vector<std::string> placed = Events({"Placed_On_Character"});
    EXPECT_EQ(std::count(placed.begin(), placed.end(), "Placed_On_Character Entity=R_Hand Object=TeaCup"), 2);
    EXPECT_EQ(std::count(placed.begin(), placed.end(), "Placed_On_Character Entity=R_Hand Object=Biscuit"), 2);
}

TEST_F(LivingRoomHandsRunTest, MumsCupStaysHiddenWhileARestoredDanceRuns) {
    PlayTheHandsScript();
    // Mum left dancing, as the animation picker's choice of a dance is saved.
    engine::Json tabs = Stored("SystemTabs.json");
    tabs["LivingRoom"]["characters"]["demo-character-mum"]["CharacterState"] = {{"name", "Stand"}, {"animation", "Dance_Hop"}};
    ASSERT_TRUE(engine::Files::WriteTextAtomic(dataDir / "save" / "Storage" / "SystemTabs.json", engine::json::Dump(tabs)));
    Visit("dancing");
    EXPECT_EQ(Named("dancing.txt", "TeaCup").size(), 1u) << "the held cup is hidden, the rug's is listed";
    EXPECT_FALSE(PartOf("dancing.txt", "Mum", "RightHand").is_null());
    EXPECT_EQ(Stored("CharacterPalette.json")["demo-character-mum"]["parts"]["RightHand"]["child"]["guid"], "demo-tea-cup")
        << "saved as if held";
}

} // namespace
