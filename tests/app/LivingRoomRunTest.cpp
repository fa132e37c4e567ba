// Animal Town's living room played headless by its demo script: Mum seated on the chair, the child put
// to bed, a tap on seated Mum and one on Dad, who stands, then Dad across the floor, the character
// drawer opened and closed, and back out of the room. The listing names the states and the analytics
// what took whom; the character files keep everyone's place and state, which a second visit and a
// restart show again.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

class LivingRoomRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, "--scene LivingRoom " + args, output); }
    // The listing line of that name in a `list FILE` file; null when it has none.
    engine::Json Listed(const std::string& file, const std::string& name) const {
        return testsupport::ListedEntity(engine::Files::ReadText(dataDir / file).value_or(""), name);
    }
    std::vector<std::string> Events(const std::vector<std::string>& names) const {
        return testsupport::AnalyticsEvents(dataDir, names);
    }
    // A file of the run's storage, parsed; null when missing or not JSON.
    engine::Json Stored(const std::string& file) const { return testsupport::StoredFile(dataDir, file); }
    // Plays the demo script; its listings and pictures land in dataDir.
    void PlayTheDemoScript() {
        std::string script = engine::Files::ReadText(testsupport::SourceDir() / "content" / "living_room.script").value_or("");
        ASSERT_FALSE(script.empty());
        for (size_t at; (at = script.find("@DATA@")) != std::string::npos;) script.replace(at, 6, dataDir.string());
        std::ofstream(dataDir / "play.script") << script;
        ASSERT_EQ(Run("--script " + (dataDir / "play.script").string()), 0) << output;
    }
    std::string output;
};

TEST_F(LivingRoomRunTest, ASeatedAndASleepingCharacterAndOnlyTheStandingOneAsksForThePicker) {
    PlayTheDemoScript();

    struct Expected {
        const char* name;
        const char* guid;
        const char* before;
        const char* after;
    };
    for (const Expected& e : {Expected{"Mum", "demo-character-mum", "Stand", "Sit-Lady"},
                              Expected{"Kid", "demo-character-kid", "Stand", "Sleep"},
                              Expected{"Dad", "demo-character-dad", "Stand", "Stand"}}) {
        SCOPED_TRACE(e.name);
        engine::Json before = Listed("before.txt", e.name), after = Listed("after.txt", e.name);
        ASSERT_FALSE(before.is_null() || after.is_null()) << output;
        EXPECT_EQ(before["class"], "CharacterBehaviour");
        EXPECT_EQ(before["state"], e.before);
        EXPECT_EQ(after["state"], e.after);
        EXPECT_EQ(after["guid"], e.guid);
        EXPECT_EQ(after["inPalette"], false);
    }
    // Seated on the chair, her feet stay on the floor, left of where she stood.
    testsupport::ScreenRect stood = testsupport::RectOf(Listed("before.txt", "Mum"));
    testsupport::ScreenRect seated = testsupport::RectOf(Listed("after.txt", "Mum"));
    testsupport::ScreenRect chair = testsupport::RectOf(Listed("before.txt", "Chair"));
    EXPECT_TRUE(chair.Holds(seated.cx(), chair.cy())) << "over the chair";
    EXPECT_LT(seated.x, stood.x);
    testsupport::ScreenRect bed = testsupport::RectOf(Listed("before.txt", "BedFrame"));
    testsupport::ScreenRect kid = testsupport::RectOf(Listed("after.txt", "Kid"));
    EXPECT_TRUE(bed.Holds(kid.cx(), bed.cy())) << "in the bed";

    // The placement puts the family down where they stood: no drop at the start.
    std::vector<std::string> family;
    for (const std::string& e : Events({"Interaction"}))
        if (e.find("Interactee=Mum ") != std::string::npos || e.find("Interactee=Dad ") != std::string::npos ||
            e.find("Interactee=Kid ") != std::string::npos)
            family.push_back(e);
    EXPECT_EQ(family, (std::vector<std::string>{
                                           "Interaction Interactee=Mum Interactor=Chair",
                                           "Interaction Interactee=Kid Interactor=BedFrame",
                                           "Interaction Interactee=Mum Interactor=Chair",
                                           "Interaction Interactee=Dad Interactor=Floor",
                                           "Interaction Interactee=Dad Interactor=Floor",
                                       }))
        << output;
    // A press picks a character up and the lift sets it down again before the tap is told: Mum is back
    // on her chair by then, so only Dad's tap asks for the picker (which the stand-in opens as nothing).
    EXPECT_EQ(Events({"Tapped", "Animation_selector_triggered"}),
              (std::vector<std::string>{
                  "Tapped Name=Mum Hierarchy=LivingRoom.BedroomChair.Chair.Mum",
                  "Animation_selector_triggered scene_id=LivingRoom character_id=demo-character-dad",
                  "Tapped Name=Dad Hierarchy=LivingRoom.Dad",
              }))
        << output;
    // The room file keeps the furniture but never the characters, whom the placement tab keeps.
    engine::Json room = testsupport::SavedRoom(dataDir, "LivingRoom");
    ASSERT_TRUE(room.is_object()) << output;
    std::vector<std::string> saved;
    for (const engine::Json& item : room["items"]) saved.push_back(engine::json::AsString(item["name"]));
    EXPECT_EQ(saved, (std::vector<std::string>{"BedRight", "BedroomChair", "KidsChair", "Toilet", "Bowl", "Apple", "TeaCup",
                                               "TeaCup", "Carrot", "SunHat", "RoundGlasses", "SailorOutfit"}));
}

TEST_F(LivingRoomRunTest, TheDrawerOpensWithTheRoomRisingAboveItAndClosesAgain) {
    PlayTheDemoScript();
    struct Expected {
        const char* listing;
        const char* showing;
        int lift; // how far the room stands above its place, in pixels
    };
    testsupport::ScreenRect wall = testsupport::RectOf(Listed("moved.txt", "Wall"));
    testsupport::ScreenRect drawer = testsupport::RectOf(Listed("moved.txt", "CharacterPalette"));
    EXPECT_GE(drawer.y, 720) << "hidden below the screen";
    for (const Expected& e : {Expected{"moved.txt", "Hidden", 0}, Expected{"open.txt", "Visible", 240},
                              Expected{"closed.txt", "Hidden", 0}}) {
        SCOPED_TRACE(e.listing);
        engine::Json palette = Listed(e.listing, "CharacterPalette");
        ASSERT_FALSE(palette.is_null()) << output;
        EXPECT_EQ(palette["showing"], e.showing);
        EXPECT_NEAR(testsupport::RectOf(Listed(e.listing, "Wall")).y, wall.y - e.lift, 2);
        if (e.lift) EXPECT_NEAR(testsupport::RectOf(palette).y + testsupport::RectOf(palette).h, 720, 2) << "on the screen's bottom";
    }
    // Open, the drawer shows the world's button with its icon and the type button.
    EXPECT_FALSE(Listed("open.txt", "Press").is_null());
    EXPECT_FALSE(Listed("open.txt", "TypeButton").is_null());
}

TEST_F(LivingRoomRunTest, TheCharacterFilesKeepEveryonesPlaceAndASecondVisitAndARestartShowThem) {
    PlayTheDemoScript();
    EXPECT_FALSE(Listed("left.txt", "PlayArea").is_null()) << "back leaves the room for home";

    engine::Json tabs = Stored("SystemTabs.json");
    ASSERT_TRUE(tabs.is_object()) << output;
    ASSERT_TRUE(tabs.contains("LivingRoom")) << tabs.dump();
    const engine::Json& characters = tabs["LivingRoom"]["characters"];
    engine::Json states = Stored("CharacterPalette.json");
    struct Expected {
        const char* guid;
        engine::Json state;
    };
    for (const Expected& e : {Expected{"demo-character-mum", {{"name", "Sit-Lady"}, {"chair", "demo-bedroom-chair"}}},
                              Expected{"demo-character-dad", {{"name", "Stand"}}},
                              Expected{"demo-character-kid", {{"name", "Sleep"}, {"bed", "demo-bed-right"}, {"orientation", "sleep-right"}}}}) {
        SCOPED_TRACE(e.guid);
        const engine::Json& entry = characters[e.guid];
        for (const char* key : {"pos_x", "pos_y", "pos_z"}) EXPECT_TRUE(entry[key].is_string()) << key;
        EXPECT_EQ(entry["CharacterState"], e.state);
        EXPECT_EQ(states[e.guid]["guid"], e.guid);
        EXPECT_TRUE(states[e.guid]["pos"].is_string());
    }
    EXPECT_LT(std::stof(engine::json::AsString(characters["demo-character-dad"]["pos_x"])), -2) << "across the floor";
    EXPECT_EQ(engine::Files::ReadText(dataDir / "save" / "Storage" / "FavouritesTab.json").value_or(""),
              R"(["CharacterBehaviour/SLOT_0","CharacterBehaviour/SLOT_1","CharacterBehaviour/SLOT_2"])");

    // A restart into the room's level card, in, out by back and in again.
    const std::string visits = "wait 7\n"
                               "down 0 340 390\nup 0 340 390\nwait 8\nlist " + (dataDir / "visit1.txt").string() + "\n"
                               "back\nwait 7\n"
                               "down 0 340 390\nup 0 340 390\nwait 8\nlist " + (dataDir / "visit2.txt").string() + "\n"
                               "shot " + (dataDir / "visit2.png").string() + "\nquit\n";
    std::ofstream(dataDir / "visits.script") << visits;
    ASSERT_EQ(testsupport::RunGame(dataDir, "--scene AnimalTownLevels --config '{\"nextSceneType\":\"SCENE_SELECTION\"}' --script " +
                                                (dataDir / "visits.script").string(),
                                   output),
              0)
        << output;
    for (const char* visit : {"visit1.txt", "visit2.txt"}) {
        SCOPED_TRACE(visit);
        for (const char* name : {"Mum", "Dad", "Kid"}) {
            SCOPED_TRACE(name);
            engine::Json before = Listed("closed.txt", name), again = Listed(visit, name);
            ASSERT_FALSE(again.is_null()) << output;
            EXPECT_EQ(again["state"], before["state"]);
            // Where they stood: the same left edge and feet (the idle's breathing changes the height).
            testsupport::ScreenRect was = testsupport::RectOf(before), is = testsupport::RectOf(again);
            EXPECT_NEAR(is.x, was.x, 2);
            EXPECT_NEAR(is.y + is.h, was.y + was.h, 2);
        }
    }
}

TEST_F(LivingRoomRunTest, AnimalTownLeadsToTheLivingRoom) {
    ASSERT_EQ(testsupport::RunGame(dataDir, "--scene WorldSelection --config '{\"nextSceneType\":\"SCENE_SELECTION\"}' "
                                            "--list-entities --frames 1",
                                   output),
              0)
        << output;
    engine::Json card = testsupport::ListedEntity(output, "AnimalTown");
    ASSERT_FALSE(card.is_null()) << output;
    EXPECT_EQ(card["class"], "WorldSelectionItem");
    ASSERT_EQ(testsupport::RunGame(dataDir, "--scene AnimalTownLevels --config '{\"nextSceneType\":\"SCENE_SELECTION\"}' "
                                            "--list-entities --frames 1",
                                   output),
              0)
        << output;
    engine::Json room = testsupport::ListedEntity(output, "LivingRoom");
    ASSERT_FALSE(room.is_null()) << output;
    EXPECT_EQ(room["sceneId"], "LivingRoom");
    EXPECT_EQ(room["world"], "AnimalTown");
}

} // namespace
