// Monster Town's hall, played headless through its shipped script as a child would: the wardrobe's door
// tapped open lets the toys in its shelves be touched, the ball taken out, the red disc put on the
// gramophone, the doors, box and radio tapped, the trumpet onto the gift holder, the key over the gift
// box; the back key saves the room, and the next visit finds the door open and the disc playing.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using Rect = testsupport::ScreenRect;

class MonsterHallRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    std::string Listing(const std::string& file) const { return engine::Files::ReadText(dataDir / file).value_or(""); }
    static Rect RectIn(const std::string& listing, const std::string& name) {
        return testsupport::RectOf(testsupport::ListedEntity(listing, name));
    }
    // The record of a part of a wrapper, by its name.
    static engine::Json Part(const engine::Json& wrapper, const std::string& name) {
        for (const engine::Json& part : wrapper["children"])
            if (part.is_object() && part["name"] == name) return part;
        return engine::Json();
    }
    std::string output;
};

TEST_F(MonsterHallRunTest, TheOpenedWardrobeAndTheDiscOnTheGramophoneComeBackAtTheNextVisit) {
    const auto script = testsupport::ShippedScript("monster_hall.script", dataDir);
    ASSERT_EQ(Run("--scene MonsterHall --script " + script.string()), 0) << output;

    // Shut, the wardrobe's toys cannot be touched (no collider is listed); open, they can.
    const std::string start = Listing("hall_start.txt"), open = Listing("hall_open.txt");
    for (const char* toy : {"PlushMonster", "ToyBall"}) {
        EXPECT_EQ(RectIn(start, toy).w, 0) << toy << " behind the shut door: " << start;
        EXPECT_GT(RectIn(open, toy).w, 0) << toy << " once the door has opened: " << open;
    }
    const Rect wardrobe = RectIn(open, "TapWardrobe"), ballAfter = RectIn(Listing("hall_playing.txt"), "ToyBall");
    EXPECT_FALSE(wardrobe.Holds(ballAfter.cx(), ballAfter.cy())) << "the ball was taken out";

    // The disc went onto the gramophone, the trumpet onto the gift holder; the key opened the gift box.
    const auto events = testsupport::AnalyticsEvents(dataDir, {"Interaction"});
    auto has = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) != events.end(); };
    EXPECT_TRUE(has("Interaction Interactee=DiscRed Interactor=Gramophone")) << testing::PrintToString(events);
    EXPECT_TRUE(has("Interaction Interactee=Trumpet Interactor=GiftHolder")) << testing::PrintToString(events);
    const std::string all = Listing("hall_all.txt");
    EXPECT_GT(RectIn(all, "GiftBox").h, RectIn(start, "GiftBox").h) << "the key opened the gift box: its collider grew";
    const Rect gramophone = RectIn(all, "Gramophone"), disc = RectIn(all, "DiscRed");
    EXPECT_TRUE(gramophone.Holds(disc.cx(), disc.cy())) << all;
    const engine::Json back = testsupport::ListingLines(Listing("hall_back.txt")).front();
    EXPECT_NE(back["scene"], "MonsterHall") << "back leaves the room";

    // The room file: the door's state inside the wardrobe's record, the disc inside the gramophone's.
    const engine::Json room = testsupport::SavedRoom(dataDir, "MonsterHall");
    ASSERT_TRUE(room.is_object()) << output;
    std::map<std::string, engine::Json> items;
    for (const engine::Json& item : room["items"]) items[item["name"]] = item;
    EXPECT_EQ(Part(items["TapWardrobe"], "Door")["state"], "1") << items["TapWardrobe"].dump();
    const engine::Json gramophoneRecord = Part(items["MusicCorner"], "Gramophone");
    ASSERT_EQ(gramophoneRecord["children"].size(), 1u) << items["MusicCorner"].dump();
    EXPECT_EQ(gramophoneRecord["children"][0]["guid"], "monster-disc-red");
    EXPECT_EQ(Part(items["DiscShelf"], "ShelfTop")["children"].size(), 1u) << "the blue disc stays on the shelf";
    EXPECT_EQ(items["GiftHolder"]["children"][0]["guid"], "monster-trumpet");
    EXPECT_EQ(items["GiftStand"]["children"][0]["guid"], "monster-drum");
    EXPECT_EQ(items["MagicDoor"]["state"], "1");
    EXPECT_EQ(items["MysteryBox"]["state"], "1");
    EXPECT_EQ(Part(items["Cupboard"], "CupboardDoor")["state"], "1");
    EXPECT_TRUE(items.count("ToyBall")) << "the ball lies loose in the room";
    EXPECT_FALSE(items.count("DiscRed") || items.count("Trumpet")) << "held things are saved by their holders";

    // The next visit: the door stands open (its toys can be touched) and the disc is on the gramophone.
    ASSERT_EQ(Run("--scene MonsterHall --list-entities --frames 420 --shot " + (dataDir / "again.png").string()), 0)
        << output;
    EXPECT_GT(testsupport::RectOf(testsupport::ListedEntity(output, "PlushMonster")).w, 0) << output;
    const Rect again = testsupport::RectOf(testsupport::ListedEntity(output, "DiscRed"));
    EXPECT_TRUE(testsupport::RectOf(testsupport::ListedEntity(output, "Gramophone")).Holds(again.cx(), again.cy()))
        << output;
    const Rect trumpet = testsupport::RectOf(testsupport::ListedEntity(output, "Trumpet"));
    EXPECT_TRUE(testsupport::RectOf(testsupport::ListedEntity(output, "GiftHolder")).Overlaps(trumpet)) << output;
}

} // namespace
