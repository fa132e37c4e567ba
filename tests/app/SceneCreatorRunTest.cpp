// The scene creator in the game: from the room tiles into a custom room in create mode, a paper
// dropped on its wall and floor, the back key storing the thumbnail that the tile then shows, and the
// reset that empties the room again.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

class SceneCreatorRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    std::filesystem::path Stored(const std::string& name) const { return dataDir / "save" / "Storage" / name; }
    std::string Script(const std::string& name, const std::string& steps) {
        std::filesystem::path file = dataDir / name;
        std::ofstream(file) << steps;
        return file.string();
    }
    std::string Shot(const std::string& name) const { return (dataDir / name).string(); }
    engine::Json RoomFile() const {
        return engine::json::Parse(engine::Files::ReadText(Stored("custom_rooms/room_1.json")).value_or("")).value_or(nullptr);
    }
    // True when the screenshot is bluer than red at pixel (x, y) from its top left.
    static bool Blue(const std::shared_ptr<engine::Texture>& shot, int x, int y) {
        engine::Color32 c = shot->GetPixel(x, shot->Height() - 1 - y);
        return c.b > c.r + 40;
    }
    std::string output;
};

TEST_F(SceneCreatorRunTest, ATileOpensItsRoomInCreateModeAndShowsTheThumbnailTakenOnTheWayBack) {
    // Tile 1 at (260, 380); the ball lies at (665, 620), the bin at (100, 580), the striped wallpaper at
    // (340, 620) and the tiled floor paper at (790, 620).
    std::string script = Script("furnish.script", "wait 7\n"
                                                  "down 0 260 380\nup 0 260 380\nwait 8\n"
                                                  "shot " + Shot("room.png") + "\n"
                                                  "down 0 665 620\nwait 0.3\nmove 0 400 700\nmove 0 100 710\nwait 0.6\n"
                                                  "shot " + Shot("hover.png") + "\n"
                                                  "up 0 100 710\nwait 0.5\n"
                                                  "shot " + Shot("thrown.png") + "\n"
                                                  "down 0 340 620\nwait 0.3\nmove 0 450 450\nmove 0 600 300\nwait 0.5\nup 0 600 300\nwait 0.5\n"
                                                  "down 0 790 620\nwait 0.3\nmove 0 740 650\nmove 0 700 660\nwait 0.5\nup 0 700 660\nwait 0.5\n"
                                                  "shot " + Shot("papered.png") + "\n"
                                                  "back\nwait 12\n"
                                                  "shot " + Shot("tiles.png") + "\nquit\n");
    ASSERT_EQ(Run("--scene SceneCreatorRooms --script " + script), 0) << output;

    engine::Json room = RoomFile();
    ASSERT_TRUE(room.is_object()) << output;
    EXPECT_EQ(room["SkinnedWall"], (engine::Json{{"wallpaper", "demo-wallpaper-stripes"}}));
    EXPECT_EQ(room["SkinnedFloor"], (engine::Json{{"floorpaper", "demo-floorpaper-tiles"}}));
    std::vector<std::string> left;
    for (const engine::Json& item : room["items"]) left.push_back(engine::json::AsString(item["guid"]));
    EXPECT_EQ(left, (std::vector<std::string>{"demo-wallpaper-dots", "demo-floorpaper-grass"}))
        << "the dropped papers are gone, and the ball thrown away";

    auto thumbnail = engine::Texture::LoadFromFile(Stored("custom_rooms/room_1.png").string());
    ASSERT_TRUE(thumbnail) << output;
    EXPECT_EQ(thumbnail->Width(), 500);
    EXPECT_EQ(thumbnail->Height(), 500);

    auto before = engine::Texture::LoadFromFile(Shot("room.png")), papered = engine::Texture::LoadFromFile(Shot("papered.png"));
    auto tiles = engine::Texture::LoadFromFile(Shot("tiles.png"));
    auto hover = engine::Texture::LoadFromFile(Shot("hover.png")), thrown = engine::Texture::LoadFromFile(Shot("thrown.png"));
    ASSERT_TRUE(before && papered && tiles && hover && thrown);
    // The bin's glow, wider than the bin, shows beside it only while the ball is over it.
    auto green = [](const std::shared_ptr<engine::Texture>& shot) { return int(shot->GetPixel(28, shot->Height() - 1 - 580).g); };
    EXPECT_GT(green(hover), green(before) + 30);
    EXPECT_EQ(green(thrown), green(before));
    EXPECT_FALSE(Blue(before, 640, 200)) << "the wall's own picture";
    EXPECT_TRUE(Blue(papered, 640, 200)) << "the striped wallpaper";
    EXPECT_TRUE(Blue(tiles, 260, 300)) << "tile 1 shows the papered room";
    EXPECT_FALSE(Blue(tiles, 640, 300)) << "tile 2 keeps its own picture";

    // The reset answered "Yes" deletes both files; the room then starts from its shipped papers.
    std::ofstream(dataDir / "device.json") << "{\"alerts\": [0]}";
    script = Script("reset.script", "wait 7\n"
                                    "down 0 410 230\nup 0 410 230\nwait 1\n"
                                    "shot " + Shot("reset.png") + "\n"
                                    "down 0 260 380\nup 0 260 380\nwait 8\nquit\n");
    ASSERT_EQ(Run("--scene SceneCreatorRooms --device " + (dataDir / "device.json").string() + " --script " + script), 0)
        << output;
    EXPECT_FALSE(engine::Files::Exists(Stored("custom_rooms/room_1.png")));
    room = RoomFile();
    ASSERT_TRUE(room.is_object()) << output;
    EXPECT_TRUE(room["SkinnedWall"].is_null()) << room.dump();
    EXPECT_TRUE(room["SkinnedFloor"].is_null()) << room.dump();
    EXPECT_EQ(room["items"].size(), 5u) << "the shipped papers and ball: " << room.dump();
}

TEST_F(SceneCreatorRunTest, ARoomFurnishedFromTheDrawerIsFoundFurnishedAgainWithItsThumbnailOnTheTile) {
    // The drawer's toggle at (1180, 670) opens it on chairs; the bedroom chair stands at (630, 625) and
    // is pulled up into the room. "Wall" at (1072, 370) shows the wallpapers, of which the striped one
    // at (476, 625) is tapped; "Close" at (1180, 370) shuts the drawer.
    std::string script = Script("drawer.script", "wait 7\n"
                                                 "down 0 260 380\nup 0 260 380\nwait 8\n"
                                                 "down 0 1180 670\nup 0 1180 670\nwait 2\n"
                                                 "shot " + Shot("open.png") + "\n"
                                                 "down 0 630 625\nmove 0 630 560\nmove 0 630 480\nmove 0 630 400\n"
                                                 "move 0 630 330\nwait 0.5\nup 0 630 330\nwait 1\n"
                                                 "down 0 1072 370\nup 0 1072 370\nwait 2\n"
                                                 "down 0 476 625\nup 0 476 625\nwait 0.5\n"
                                                 "down 0 1180 370\nup 0 1180 370\nwait 2\n"
                                                 "shot " + Shot("closed.png") + "\n"
                                                 "back\nwait 12\n"
                                                 "shot " + Shot("tiles.png") + "\nquit\n");
    ASSERT_EQ(Run("--scene SceneCreatorRooms --script " + script), 0) << output;

    engine::Json room = RoomFile();
    ASSERT_TRUE(room.is_object()) << output;
    EXPECT_EQ(room["SkinnedWall"], (engine::Json{{"wallpaper", "demo-wallpaper-stripes"}})) << "papered from the strip";
    std::vector<std::string> guids;
    for (const engine::Json& item : room["items"]) guids.push_back(engine::json::AsString(item["guid"]));
    EXPECT_EQ(std::count(guids.begin(), guids.end(), "demo-bedroom-chair"), 1) << room.dump();
    EXPECT_EQ(std::count(guids.begin(), guids.end(), "demo-wallpaper-stripes"), 1) << "the room's own paper stays";

    auto open = engine::Texture::LoadFromFile(Shot("open.png")), closed = engine::Texture::LoadFromFile(Shot("closed.png"));
    auto tiles = engine::Texture::LoadFromFile(Shot("tiles.png"));
    ASSERT_TRUE(open && closed && tiles);
    auto cream = [](const std::shared_ptr<engine::Texture>& shot) {
        engine::Color32 c = shot->GetPixel(200, shot->Height() - 1 - 500);
        return c.r > 235 && c.g > 220 && c.b > 180;
    };
    EXPECT_TRUE(cream(open)) << "the drawer's panel fills the bottom of the screen";
    EXPECT_FALSE(cream(closed)) << "closed, the room shows there again";
    EXPECT_TRUE(Blue(closed, 640, 200)) << "the striped wallpaper";
    EXPECT_TRUE(Blue(tiles, 260, 300)) << "tile 1 shows the papered room";

    // Back in the room: the chair is there, a movable object of the room.
    script = Script("again.script", "wait 7\ndown 0 260 380\nup 0 260 380\nwait 8\n"
                                    "list " + (dataDir / "again.txt").string() + "\nquit\n");
    ASSERT_EQ(Run("--scene SceneCreatorRooms --script " + script), 0) << output;
    std::string listing = engine::Files::ReadText(dataDir / "again.txt").value_or("");
    engine::Json chair = testsupport::ListedEntity(listing, "BedroomChair");
    EXPECT_FALSE(chair.is_null()) << listing;
}

} // namespace

namespace {

// Play mode in a custom room: a grown-up pulled out of the character drawer onto the floor; back in
// create mode the bin takes her, and she is in the drawer's page again when play mode opens it.
TEST_F(SceneCreatorRunTest, ACharacterThrownInTheBinGoesBackIntoTheCharacterDrawer) {
    const std::string pull = "down 1 440 620\nframes 3\nmove 1 440 600\nframes 3\nmove 1 440 550\nframes 3\n"
                             "move 1 440 480\nframes 5\nmove 1 440 430\nframes 5\nwait 0.5\nup 1 440 430\nwait 1.5\n";
    const std::string toBin = "down 1 440 540\nwait 0.3\nmove 1 350 550\nframes 5\nmove 1 220 560\nframes 5\n"
                              "move 1 110 570\nframes 5\nwait 0.6\nup 1 110 570\nwait 1.5\n";
    const std::string modeSwitch = "down 0 880 60\nup 0 880 60\nwait 1.5\n";
    const std::string drawer = "down 0 1080 705\nup 0 1080 705\nwait 2\n";
    std::string script = Script("bin.script", "wait 7\ndown 0 260 380\nup 0 260 380\nwait 8\n" + modeSwitch + drawer + pull +
                                                  "down 0 1080 455\nup 0 1080 455\nwait 1.5\n" + modeSwitch + "list " +
                                                  Shot("placed.txt") + "\n" + toBin + modeSwitch + drawer + "list " +
                                                  Shot("back.txt") + "\nshot " + Shot("back.png") + "\nquit\n");
    ASSERT_EQ(Run("--scene SceneCreatorRooms --script " + script), 0) << output;
    auto aunt = [&](const std::string& listing) {
        return testsupport::ListedEntity(engine::Files::ReadText(dataDir / listing).value_or(""), "Aunt");
    };
    ASSERT_FALSE(aunt("placed.txt").is_null()) << output;
    EXPECT_FALSE(aunt("placed.txt")["inPalette"].get<bool>()) << "on the floor in create mode";
    const std::string analytics = engine::Files::ReadText(dataDir / "save" / "analytics.jsonl").value_or("");
    EXPECT_NE(analytics.find(R"({"event":"Interaction","params":{"Interactee":"Aunt","Interactor":"Trash"}})"), std::string::npos)
        << analytics;
    ASSERT_FALSE(aunt("back.txt").is_null());
    EXPECT_TRUE(aunt("back.txt")["inPalette"].get<bool>()) << "in the drawer's page again";
    EXPECT_GT(aunt("back.txt")["rect"][1].get<int>(), 480) << "shown in the open drawer";
}

} // namespace
