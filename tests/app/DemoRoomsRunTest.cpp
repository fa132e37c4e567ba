// The themed demo rooms open from their build entries with their shipped furniture, and an object the
// child puts on the table top stays there: saved with the table, found there in the next run.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every name is matched against the run's listing or the saved JSON, and id serves as scene name,
// save file name and case name, so a misspelt entry fails when the test runs, not when it is
// built.
struct DemoRoom {
    const char* id;
    const char* table;      // the table wrapper
    const char* dragged;    // a loose object on the floor
    const char* onShelf;    // one of the shelf's objects
    std::vector<const char*> furnished;
    // GoogleTest finds this friend through the argument's type and prints the id for a failing
    // case instead of the struct's raw bytes.
    friend void PrintTo(const DemoRoom& room, std::ostream* out) { *out << room.id; }
};

class DemoRoomsRunTest : public testsupport::HeadlessTest, public testing::WithParamInterface<DemoRoom> {
protected:
    // Both the scene and dataDir stay the same from run to run, so what one run saves is there for
    // the next.
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, std::string("--scene ") + GetParam().id + " " + args, output); }
    engine::Json Listed(const std::string& name) const { return testsupport::ListedEntity(output, name); }
    // A rect holds left, top, width and height in that order; y grows downwards, so top plus
    // height is the bottom edge.
    static int Left(const engine::Json& e) { return engine::json::AsInt(e["rect"][0]); }
    static int Top(const engine::Json& e) { return engine::json::AsInt(e["rect"][1]); }
    static int Width(const engine::Json& e) { return engine::json::AsInt(e["rect"][2]); }
    static int Height(const engine::Json& e) { return engine::json::AsInt(e["rect"][3]); }
    std::string output;
};

TEST_P(DemoRoomsRunTest, OpensFurnishedAndKeepsWhatIsPutOnItsTableTop) {
    const DemoRoom& room = GetParam();
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    for (const char* name : room.furnished) {
        engine::Json e = Listed(name);
        ASSERT_FALSE(e.is_null()) << name << " is in the room: " << output;
        EXPECT_EQ(e["scene"], room.id) << name;
    }
    // These rects are from before the drag and fix its start and end, so both entities must exist
    // before the arithmetic.
    engine::Json object = Listed(room.dragged), top = Listed("TableTop");
    ASSERT_FALSE(object.is_null()) << output;
    ASSERT_FALSE(top.is_null()) << output;

    // From the object's middle to the middle of the table top. A held object rides 150 pixels above the
    // finger; it is let go with its bottom 10 pixels into the table top.
    int x0 = Left(object) + Width(object) / 2, y0 = Top(object) + Height(object) / 2;
    // With the table top at y 500 and an object 80 high, the finger ends at 500 + 10 - 40 + 150 =
    // 620, which puts the object's middle at 470 and its bottom at 510.
    int x1 = Left(top) + Width(top) / 2, y1 = Top(top) + 10 - Height(object) / 2 + 150;
    std::ostringstream script;
    script << "wait 7\ndown 0 " << x0 << " " << y0 << "\nwait 0.3\n";
    // Multiplying before dividing makes the fourth step land exactly on the target: from x 200 to
    // 501 the moves go to 275, 350, 425 and 501.
    for (int step = 1; step <= 4; ++step)
        script << "move 0 " << x0 + (x1 - x0) * step / 4 << " " << y0 + (y1 - y0) * step / 4 << "\nframes 5\n";
    script << "wait 0.6\nup 0 " << x1 << " " << y1 << "\nwait 1\nshot " << (dataDir / "dropped.png").string() << "\nquit\n";
    // The unnamed stream is closed at the end of this statement, so the whole script is on disk
    // before the run reads it.
    std::ofstream(dataDir / "drag.script") << script.str();
    ASSERT_EQ(Run("--script " + (dataDir / "drag.script").string()), 0) << output;

    auto saved = engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "Storage" / (std::string(room.id) + ".json")).value_or(""));
    ASSERT_TRUE(saved) << "leaving the game saves the room under its scene id: " << output;
    const engine::Json* table = nullptr;
    for (const engine::Json& item : (*saved)["items"]) {
        EXPECT_NE(item["name"], room.dragged) << "not loose on the floor: " << saved->dump();
        if (item["name"] == room.table) table = &item;
    }
    ASSERT_TRUE(table) << saved->dump();
    std::vector<std::string> onTable;
    // The objects on the table are saved one level down, under its first child, and not directly
    // under the table.
    for (const engine::Json& o : (*table)["children"][0]["children"]) onTable.push_back(o["name"]);
    EXPECT_NE(std::find(onTable.begin(), onTable.end(), room.dragged), onTable.end()) << saved->dump();
    // Two shipped objects and the dragged one make three; a lost or doubled object shows here even
    // when the search above succeeds.
    EXPECT_EQ(onTable.size(), 3u) << "the table's own two stay: " << saved->dump();

    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    // Looked up again because the earlier rects come from before the drag.
    object = Listed(room.dragged);
    top = Listed("TableTop");
    ASSERT_FALSE(object.is_null()) << output;
    int bottom = Top(object) + Height(object);
    EXPECT_GE(bottom, Top(top)) << "standing on the table top: " << output;
    EXPECT_LE(bottom, Top(top) + Height(top)) << output;
    EXPECT_GT(Left(object) + Width(object) / 2, Left(top));
    EXPECT_LT(Left(object) + Width(object) / 2, Left(top) + Width(top));
    EXPECT_FALSE(Listed(room.onShelf).is_null()) << "the rest of the room is as shipped: " << output;
}

// The lambda turns each id into part of a test name, so ids must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    ThemedWorlds, DemoRoomsRunTest,
    testing::Values(DemoRoom{"CoralKitchen", "CoralTable", "Starfish", "Jar",
                             {"Floor", "SeaweedMat", "Wall", "CoralTable", "CoralShelf", "ShelfTop", "Teapot", "Bowl", "Seashell", "Sponge"}},
                    DemoRoom{"CaptainsCabin", "CaptainsDesk", "Hat", "Lantern",
                             {"Floor", "CabinRug", "Wall", "CaptainsDesk", "CabinShelf", "ShelfTop", "Compass", "Map", "Bottle"}},
                    DemoRoom{"TreasureCove", "BarrelTable", "Crab", "Pearl",
                             {"Floor", "RockPool", "Wall", "BarrelTable", "RockLedge", "ShelfTop", "Coins", "Gem", "Spyglass", "Shovel"}}),
    [](const testing::TestParamInfo<DemoRoom>& info) { return std::string(info.param.id); });

} // namespace
