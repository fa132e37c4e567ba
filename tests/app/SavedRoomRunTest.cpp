// The room keeps its state between runs of the game: leaving the game saves it in the data folder's
// "Storage/", the next run restores it.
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

// Plays the room in separate game runs that share one data folder, so whatever the second run
// shows can only have come through the files under "save/Storage". The tests either let a run
// write the room file or plant one beforehand, then compare the listing and log in the output with
// the file left on disk. Each test looks at the output of its latest run, so a listing has to be
// read before the next run starts.
class SavedRoomRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    engine::Json Listed(const std::string& name) const { return testsupport::ListedEntity(output, name); }
    std::filesystem::path Room() const { return dataDir / "save" / "Storage" / "Room.json"; }
    std::string output;
};

TEST_F(SavedRoomRunTest, TheBallDraggedAlongTheFloorIsThereInTheNextRun) {
    ASSERT_EQ(Run("--scene Room --list-entities --frames 1"), 0) << output;
    engine::Json before = Listed("Ball");
    ASSERT_FALSE(before.is_null()) << "the shipped state brings the ball: " << output;
    // By the scale given further down, a left edge of 440 puts the ball's middle at x = (440 -
    // 640) / 100 + 0.5 = -1.5.
    EXPECT_EQ(engine::json::AsInt(engine::json::Get(before["rect"], 0)), 440);

    // The finger lands at 490, the middle of the 100 pixel wide ball, and lets go at 700, which is
    // (700 - 640) / 100 = 0.6 units: the position expected in the file.
    std::ofstream(dataDir / "drag.script") << "wait 7\n"
                                              "down 0 490 650\nwait 0.3\n"
                                              "move 0 560 650\nframes 5\nmove 0 640 650\nframes 5\nmove 0 700 650\n"
                                              "wait 0.6\nup 0 700 650\nwait 1\nquit\n";
    ASSERT_EQ(Run("--scene Room --script " + (dataDir / "drag.script").string()), 0) << output;
    // A missing file reads as empty text, which does not parse, so the assertion below covers both
    // a missing and a broken file.
    auto saved = engine::json::Parse(engine::Files::ReadText(Room()).value_or(""));
    ASSERT_TRUE(saved) << "leaving the game writes the room file";
    const engine::Json* ball = nullptr;
    // Only the top level of the items is searched, so a ball stored inside another object would
    // not be found. The pointer leads into the parsed document, which has to outlive it.
    for (const engine::Json& item : (*saved)["items"])
        if (item["guid"] == "demo-ball") ball = &item;
    ASSERT_TRUE(ball) << "on the floor, directly in the room: " << saved->dump();
    float x = engine::json::AsFloat((*ball)["pos_x"]), y = engine::json::AsFloat((*ball)["pos_y"]);
    EXPECT_NEAR(x, 0.6f, 0.1f) << saved->dump();

    // 100 pixels a unit, the camera at the room's left limit x = 0, the 1 x 1 ball's rectangle from its top left.
    ASSERT_EQ(Run("--scene Room --list-entities --frames 1"), 0) << output;
    engine::Json after = Listed("Ball");
    ASSERT_FALSE(after.is_null()) << output;
    // With x = 0.6 the left edge is 640 + 0.1 * 100 = 650. The saved value is used rather than
    // 0.6, so only rounding to whole pixels needs the tolerance of 1.
    EXPECT_NEAR(engine::json::AsInt(engine::json::Get(after["rect"], 0)), 640 + (x - 0.5f) * 100, 1) << "restored where it was left";
    EXPECT_NEAR(engine::json::AsInt(engine::json::Get(after["rect"], 1)), 360 - (y + 0.5f) * 100, 1);
}

TEST_F(SavedRoomRunTest, ARoomFileThatCannotBeSetAsideStaysAsItWasAndTheRoomShowsItsShippedState) {
    // The text is cut off inside an object and holds a raw control character, so it cannot parse.
    // The space after \x01 also ends the escape, which would otherwise take in the "c" of "cut".
    const std::string damaged = "{\"items\":[{\"guid\":\"demo-ball\", \x01 cut off";
    // A directory under the backup's name blocks the renaming, and creating it makes the storage
    // folder that the next line writes into.
    std::filesystem::create_directories(Room().parent_path() / "Room.json.corrupt"); // the name is taken
    ASSERT_TRUE(engine::Files::WriteTextAtomic(Room(), damaged));
    ASSERT_EQ(Run("--scene Room --list-entities --frames 1"), 0) << output;
    EXPECT_FALSE(Listed("Ball").is_null()) << "the shipped state, not an empty room: " << output;
    EXPECT_FALSE(Listed("Table").is_null()) << output;
    EXPECT_NE(output.find("Room.json is not a room file and could not be set aside"), std::string::npos) << output;
    EXPECT_NE(output.find("Room.json is damaged and could not be set aside; it is kept as it is"), std::string::npos)
        << "leaving the game says why the room was not saved: " << output;
    // Compared with the optional itself, so a deleted file fails here as well as a changed one.
    EXPECT_EQ(engine::Files::ReadText(Room()), damaged) << "the damaged bytes stay for a grown-up";
    EXPECT_TRUE(std::filesystem::is_directory(Room().parent_path() / "Room.json.corrupt"));
}

TEST_F(SavedRoomRunTest, ALongChainOfCustomAssetsLeavesOutItsObjectAndTheRoomLoads) {
    // Each custom asset names the next as its template: 5,000 files, then a pair that name each other.
    const std::filesystem::path storage = Room().parent_path();
    std::filesystem::create_directories(storage / "chain");
    std::filesystem::create_directories(storage / "pair");
    // File i names i + 1, so chain/0 leads to chain/1 and chain/4999 to chain/5000.
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(engine::Files::WriteTextAtomic(storage / "chain" / std::to_string(i),
                                                   "{\"PrefabGuid\":\"chain/" + std::to_string(i + 1) + "\"}"));
    // The chain does end at a real object, so its length alone is the reason for refusing it,
    // unlike the pair below, which never ends.
    ASSERT_TRUE(engine::Files::WriteTextAtomic(storage / "chain" / "5000", "{\"PrefabGuid\":\"demo-ball\"}"));
    ASSERT_TRUE(engine::Files::WriteTextAtomic(storage / "pair" / "a", "{\"PrefabGuid\":\"pair/b\"}"));
    ASSERT_TRUE(engine::Files::WriteTextAtomic(storage / "pair" / "b", "{\"PrefabGuid\":\"pair/a\"}"));
    auto record = [](const std::string& guid, const std::string& name, const char* x) {
        return engine::Json{{"name", name}, {"guid", guid}, {"path", ""}, {"pos_x", x}, {"pos_y", "-2.9"},
                            {"pos_z", "0"}, {"rot", {0, 0, 0, 1}}};
    };
    // The ball is an ordinary record beside the two bad ones, showing that they do not stop the
    // rest from loading.
    const engine::Json items = {record("demo-ball", "Ball", "-1.5"), record("chain/0", "Chained", "1"),
                                record("pair/a", "Paired", "2")};
    ASSERT_TRUE(engine::Files::WriteTextAtomic(Room(), engine::Json{{"items", items}}.dump()));
    ASSERT_EQ(Run("--scene Room --list-entities --frames 1"), 0) << output;
    EXPECT_FALSE(Listed("Ball").is_null()) << output;
    const std::string refused = "CustomAssetManager: chain/0 leads through more than";
    EXPECT_NE(output.find(refused), std::string::npos) << output;
    // The first and last occurrence coincide only when there is a single one; the check above has
    // already ruled out none at all.
    EXPECT_EQ(output.find(refused), output.rfind(refused)) << "logged once";
    EXPECT_NE(output.find("pair/a is rebuilt from itself"), std::string::npos) << output;
    auto saved = engine::json::Parse(engine::Files::ReadText(Room()).value_or(""));
    ASSERT_TRUE(saved);
    std::vector<std::string> kept;
    for (const engine::Json& item : (*saved)["items"])
        if (item["guid"] != "demo-ball") kept.push_back(item["guid"]);
    // Objects left out of the room must still be written back on leaving, once each and in their
    // old order, or a single run would lose them.
    EXPECT_EQ(kept, (std::vector<std::string>{"chain/0", "pair/a"})) << "the records are kept for later";
}

TEST_F(SavedRoomRunTest, TheConfigurationNamesTheRoomFileButNeverAPathOutsideItsFolder) {
    ASSERT_EQ(Run("--scene Room --frames 5 --config '{\"playMode\": true, \"sceneId\": \"Attic\"}'"), 0) << output;
    EXPECT_TRUE(engine::Files::Exists(dataDir / "save" / "Storage" / "Attic.json"));
    // The room went to the configured name instead of the default one, not to both.
    EXPECT_FALSE(engine::Files::Exists(Room()));

    ASSERT_EQ(Run("--scene Room --frames 5 --config '{\"playMode\": true, \"sceneId\": \"../../escaped\"}'"), 0) << output;
    // From "save/Storage", two steps up is the data folder and one step up is "save"; both places
    // are checked.
    EXPECT_FALSE(engine::Files::Exists(dataDir / "escaped.json"));
    EXPECT_FALSE(engine::Files::Exists(dataDir / "save" / "escaped.json"));
    EXPECT_NE(output.find("the name leaves the storage folder"), std::string::npos) << output;

    // The argument is valid JSON but an array, not an object, and ends the run with exit code 2.
    EXPECT_EQ(Run("--scene Room --config '[1]'"), 2) << output;
}

} // namespace
