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

namespace {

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
    EXPECT_EQ(engine::json::AsInt(engine::json::Get(before["rect"], 0)), 440);

    std::ofstream(dataDir / "drag.script") << "wait 7\n"
                                              "down 0 490 650\nwait 0.3\n"
                                              "move 0 560 650\nframes 5\nmove 0 640 650\nframes 5\nmove 0 700 650\n"
                                              "wait 0.6\nup 0 700 650\nwait 1\nquit\n";
    ASSERT_EQ(Run("--scene Room --script " + (dataDir / "drag.script").string()), 0) << output;
    auto saved = engine::json::Parse(engine::Files::ReadText(Room()).value_or(""));
    ASSERT_TRUE(saved) << "leaving the game writes the room file";
    const engine::Json* ball = nullptr;
    for (const engine::Json& item : (*saved)["items"])
        if (item["guid"] == "demo-ball") ball = &item;
    ASSERT_TRUE(ball) << "on the floor, directly in the room: " << saved->dump();
    float x = engine::json::AsFloat((*ball)["pos_x"]), y = engine::json::AsFloat((*ball)["pos_y"]);
    EXPECT_NEAR(x, 0.6f, 0.1f) << saved->dump();

    // 100 pixels a unit, the camera at the room's left limit x = 0, the 1 x 1 ball's rectangle from its top left.
    ASSERT_EQ(Run("--scene Room --list-entities --frames 1"), 0) << output;
    engine::Json after = Listed("Ball");
    ASSERT_FALSE(after.is_null()) << output;
    EXPECT_NEAR(engine::json::AsInt(engine::json::Get(after["rect"], 0)), 640 + (x - 0.5f) * 100, 1) << "restored where it was left";
    EXPECT_NEAR(engine::json::AsInt(engine::json::Get(after["rect"], 1)), 360 - (y + 0.5f) * 100, 1);
}

TEST_F(SavedRoomRunTest, TheConfigurationNamesTheRoomFileButNeverAPathOutsideItsFolder) {
    ASSERT_EQ(Run("--scene Room --frames 5 --config '{\"playMode\": true, \"sceneId\": \"Attic\"}'"), 0) << output;
    EXPECT_TRUE(engine::Files::Exists(dataDir / "save" / "Storage" / "Attic.json"));
    EXPECT_FALSE(engine::Files::Exists(Room()));

    ASSERT_EQ(Run("--scene Room --frames 5 --config '{\"playMode\": true, \"sceneId\": \"../../escaped\"}'"), 0) << output;
    EXPECT_FALSE(engine::Files::Exists(dataDir / "escaped.json"));
    EXPECT_FALSE(engine::Files::Exists(dataDir / "save" / "escaped.json"));
    EXPECT_NE(output.find("the name leaves the storage folder"), std::string::npos) << output;

    EXPECT_EQ(Run("--scene Room --config '[1]'"), 2) << output;
}

} // namespace
