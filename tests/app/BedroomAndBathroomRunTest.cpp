// The object library's room "Bedroom and bathroom", played headless as a child would: the mug dragged
// onto the chair, a tissue into the toilet, the child figure put to bed, the back key, and a second
// visit that finds the mug on its chair.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/RunHelpers.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class BedroomAndBathroomRunTest : public testsupport::HeadlessTest {
protected:
    // How far a picked-up thing rides above the finger, in screen pixels at this room's camera.
    static constexpr int kLift = 150;

    int Run(const std::string& args) { return testsupport::RunGame(dataDir, "--scene BedroomAndBathroom " + args, output); }
    engine::Json Listed(const std::string& name) const { return testsupport::ListedEntity(output, name); }
    using Rect = testsupport::ScreenRect;
    Rect RectOf(const std::string& name) const {
        engine::Json e = Listed(name);
        EXPECT_FALSE(e.is_null()) << name << " is listed: " << output;
        return testsupport::RectOf(e);
    }
    // A drag of the named thing that lets it go with its centre over the target's centre, raised by up
    // pixels (a tall figure let go lower would touch the floor, which takes it first).
    std::string Drag(const std::string& thing, const std::string& target, int up = 0) const {
        Rect a = RectOf(thing), b = RectOf(target);
        int x1 = b.cx(), y1 = b.cy() + kLift - up;
        std::ostringstream s;
        s << "down 0 " << a.cx() << " " << a.cy() << "\nwait 0.3\n";
        for (int i = 1; i <= 12; ++i)
            s << "move 0 " << a.cx() + (x1 - a.cx()) * i / 12 << " " << a.cy() + (y1 - a.cy()) * i / 12 << "\nframes 2\n";
        s << "wait 0.2\nup 0 " << x1 << " " << y1 << "\nwait 1.5\n";
        return s.str();
    }
    engine::Json Saved() const {
        return testsupport::SavedRoom(dataDir, "BedroomAndBathroom");
    }
    static const engine::Json* Item(const engine::Json& room, const std::string& guid) {
        for (const engine::Json& item : room["items"])
            if (item["guid"] == guid) return &item;
        return nullptr;
    }
    std::string output;
};

TEST_F(BedroomAndBathroomRunTest, TheMugSitsOnTheChairATissueIsFlushedAndTheChildSleepsAndTheMugIsThereNextTime) {
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    for (const char* name : {"BedFrame", "Chair", "KidsSeat", "SmallTable", "VibratingChair", "ToiletBowl", "SpaceToilet",
                             "Tissue", "Mug", "Teddy", "StoryBook", "GrownUp", "Kid", "Hand"})
        EXPECT_FALSE(Listed(name).is_null()) << name << " is in the room: " << output;
    const std::string script = "wait 7\n" + Drag("Mug", "Chair") + Drag("Tissue", "ToiletBowl") + Drag("Kid", "BedFrame", 20) +
                               "back\nwait 1\n";
    std::ofstream(dataDir / "play.script") << script;
    ASSERT_EQ(Run("--script " + (dataDir / "play.script").string()), 0) << output;

    std::vector<std::string> taken;
    std::ifstream analytics(dataDir / "save" / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);)
        if (auto j = engine::json::Parse(line); j && (*j)["event"] == "Interaction" && (*j)["params"]["Interactor"] != "Floor")
            taken.push_back(std::string((*j)["params"]["Interactee"]) + " on " + std::string((*j)["params"]["Interactor"]));
    EXPECT_EQ(taken, (std::vector<std::string>{"Mug on Chair", "Tissue on ToiletBowl", "Kid on BedFrame"}));

    engine::Json room = Saved();
    ASSERT_TRUE(room.is_object()) << "the back key left the room and saved it: " << output;
    const engine::Json* chair = Item(room, "demo-bedroom-chair");
    ASSERT_TRUE(chair) << room.dump();
    ASSERT_EQ((*chair)["children"].size(), 1u) << room.dump();
    const engine::Json& seat = (*chair)["children"][0];
    ASSERT_TRUE(seat.is_object()) << room.dump();
    EXPECT_EQ(seat.size(), 1u) << "only the child: " << seat.dump();
    EXPECT_EQ(seat["child"]["guid"], "demo-mug");
    EXPECT_EQ(Item(room, "demo-mug"), nullptr) << "the mug is saved by its chair, not loose";
    int tissues = 0;
    for (const engine::Json& item : room["items"]) tissues += item["guid"] == "demo-tissue";
    EXPECT_EQ(tissues, 1) << "one of the two was flushed";
    for (const engine::Json& item : room["items"]) EXPECT_NE(item["name"], "Kid") << "figures are never in the room file";

    // The second visit: the mug sits on the chair again and is saved there again.
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    Rect mug = RectOf("Mug"), onChair = RectOf("Chair");
    EXPECT_TRUE(onChair.Holds(mug.cx(), mug.cy())) << output;
    std::ofstream(dataDir / "visit.script") << "wait 7\nback\nwait 1\n";
    ASSERT_EQ(Run("--script " + (dataDir / "visit.script").string()), 0) << output;
    engine::Json second = Saved();
    const engine::Json* again = Item(second, "demo-bedroom-chair");
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)["children"][0]["child"]["guid"], "demo-mug");
}

TEST_F(BedroomAndBathroomRunTest, AMugCarriedAboveTheTopOfTheScreenAndLetGoIsDrawnWhereItLandsAndSavedInFrontOfTheWall) {
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    const Rect mug = RectOf("Mug"), table = RectOf("SmallTable");
    // Carried over the bedside table with the finger near the top edge, so the held mug rides above the
    // screen, then let go there.
    const int x = table.cx(), y = 100;
    std::ostringstream script;
    script << "wait 7\ndown 0 " << mug.cx() << " " << mug.cy() << "\nwait 0.3\n";
    for (int i = 1; i <= 12; ++i)
        script << "move 0 " << mug.cx() + (x - mug.cx()) * i / 12 << " " << mug.cy() + (y - mug.cy()) * i / 12 << "\nframes 2\n";
    script << "wait 0.3\nup 0 " << x << " " << y << "\nwait 2\nlist " << (dataDir / "high.txt").string() << "\nshot "
           << (dataDir / "high.png").string() << "\nback\nwait 2\n";
    std::ofstream(dataDir / "high.script") << script.str();
    ASSERT_EQ(Run("--script " + (dataDir / "high.script").string()), 0) << output;

    const engine::Json landed = testsupport::ListedEntity(engine::Files::ReadText(dataDir / "high.txt").value_or(""), "Mug");
    ASSERT_FALSE(landed.is_null());
    const Rect at = testsupport::RectOf(landed);
    EXPECT_GE(at.y, 0) << "down on the screen again";
    EXPECT_LE(at.y + at.h, table.y + table.h) << "fallen no lower than the floor";
    // Its yellow shows where it is listed, not the wall behind it.
    const engine::Color seen = testsupport::MeanColour(dataDir / "high.png", at.x + 10, at.y + at.h - 15, 2);
    EXPECT_TRUE(seen.r > 0.85f && seen.g > 0.75f && seen.b < 0.75f) << seen.r << " " << seen.g << " " << seen.b;
    const engine::Json room = Saved();
    const engine::Json* saved = Item(room, "demo-mug");
    ASSERT_TRUE(saved);
    EXPECT_LT(engine::json::AsFloat((*saved)["pos_z"]), 30) << "in front of the wall (its z is 30), so the next visit draws it too";
}

} // namespace
