// The demo room's table and shelf are furniture: what the child puts on them is saved with them. In
// create mode the back key stores the room's thumbnail before the game goes back.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Run takes the whole argument string, so each test names its own scene and mode; Listed needs the
// output of a run made with --list-entities.
class FurnitureRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    engine::Json Listed(const std::string& name) const { return testsupport::ListedEntity(output, name); }
    std::filesystem::path Storage() const { return dataDir / "save" / "Storage"; }
    std::string output;
};

// The demo's drag: the ball from the floor onto the table top.
constexpr const char* kBallOntoTable = "wait 7\ndown 0 490 650\nwait 0.3\nmove 0 600 640\nframes 5\n"
                                       "move 0 750 625\nframes 5\nmove 0 900 615\nframes 5\nmove 0 950 612\n"
                                       "wait 0.6\nup 0 950 612\nwait 1\nquit\n";

// Two runs share dataDir: the first plays the drag and saves the room, the second loads that save
// and lists it after one frame.
TEST_F(FurnitureRunTest, TheBallPutOnTheTableIsSavedWithTheTableAndIsThereInTheNextRun) {
    std::ofstream(dataDir / "ball.script") << kBallOntoTable;
    ASSERT_EQ(Run("--scene Room --script " + (dataDir / "ball.script").string()), 0) << output;

    auto saved = engine::json::Parse(engine::Files::ReadText(Storage() / "Room.json").value_or(""));
    ASSERT_TRUE(saved) << output;
    // This points into saved, which must stay alive and unchanged while table is used; still null
    // after the loop means the table was not saved.
    const engine::Json* table = nullptr;
    for (const engine::Json& item : (*saved)["items"]) {
        EXPECT_NE(item["guid"], "demo-ball") << "the ball is not loose in the room: " << saved->dump();
        if (item["guid"] == "demo-table") table = &item;
    }
    ASSERT_TRUE(table) << saved->dump();
    std::vector<std::string> onTable;
    for (const engine::Json& o : (*table)["children"][0]["children"]) onTable.push_back(o["guid"]);
    // Order counts here: the shipped cup and plate come first, and the ball put down later follows
    // them.
    EXPECT_EQ(onTable, (std::vector<std::string>{"demo-cup", "demo-plate", "demo-ball"})) << saved->dump();

    ASSERT_EQ(Run("--scene Room --list-entities --frames 1"), 0) << output;
    engine::Json ball = Listed("Ball"), tableTop = Listed("TableTop");
    ASSERT_FALSE(ball.is_null()) << output;
    ASSERT_FALSE(tableTop.is_null()) << output;
    int ballBottom = engine::json::AsInt(ball["rect"][1]) + engine::json::AsInt(ball["rect"][3]);
    // Entry 1 of a rect is the top edge and entry 3 the height. With the table top at y 480, the
    // ball's bottom may lie from 493 to 497.
    EXPECT_NEAR(ballBottom, engine::json::AsInt(tableTop["rect"][1]) + 15, 2) << "standing on the table top: " << output;
}

TEST_F(FurnitureRunTest, TheBackKeyInCreateModeWritesTheThumbnailAndGoesHome) {
    std::ofstream(dataDir / "back.script") << "wait 7\nback\nwait 2\nshot " << (dataDir / "late.png").string() << "\n";
    // The config switches create mode on; its single quotes hold the JSON, with its own double
    // quotes, together as one argument.
    ASSERT_EQ(Run("--verbose --scene Room --config '{\"sceneId\":\"Room\",\"createMode\":1}' --script " + (dataDir / "back.script").string()), 0)
        << output;

    // The bytes and then the decoded texture are checked before use, so an absent or undecodable
    // PNG fails the test instead of crashing it.
    auto bytes = engine::Files::ReadBytes(Storage() / "Room.png");
    ASSERT_TRUE(bytes) << output;
    auto thumbnail = engine::Texture::LoadFromPNG(*bytes);
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(thumbnail->Width(), 500);
    EXPECT_EQ(thumbnail->Height(), 500);
    EXPECT_TRUE(engine::Files::Exists(Storage() / "Room.json")) << "the room is saved on the way out";
    EXPECT_NE(output.find("configData.GetNextSceneType() :: NONE"), std::string::npos)
        << "going back asks for the home scene: " << output;
}

TEST_F(FurnitureRunTest, TheBackKeyInPlayModeWritesNoThumbnail) {
    std::ofstream(dataDir / "back.script") << "wait 7\nback\nwait 2\n";
    // A run that failed early would leave no thumbnail either, so the exit code must be 0 before
    // the file's absence means anything.
    ASSERT_EQ(Run("--scene Room --script " + (dataDir / "back.script").string()), 0) << output;
    EXPECT_FALSE(engine::Files::Exists(Storage() / "Room.png"));
}

} // namespace
