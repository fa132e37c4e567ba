// The demo room opened as a room of the underwater world: bubbles follow a dragged object, and
// leaving names the world.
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
namespace fs = std::filesystem;

// Plays the same scripted drag twice, once with a world name in the scene's config and once
// without, and compares the two runs. DragBall writes the script, runs the game and leaves a
// screenshot and an analytics file in that run's folder; BubblePixels and SceneClosedWith then
// read them.
class UnderwaterRoomTest : public testsupport::HeadlessTest {
protected:
    // Drags the ball to and fro along the floor and takes a screenshot while it is still held.
    int DragBall(const fs::path& folder, const std::string& config) {
        // Each run has its own folder, so the saves and pictures do not mix. It must exist before
        // the script is opened for writing.
        fs::create_directories(folder);
        fs::path script = folder / "drag.script";
        std::ofstream out(script);
        out << "wait 7\ndown 0 490 650\nwait 0.3\n";
        for (int i = 0; i < 3; ++i) out << "move 0 1000 600\nframes 4\nmove 0 500 640\nframes 4\n";
        out << "frames 5\nshot " << (folder / "drag.png").string() << "\nup 0 500 640\nwait 0.5\nquit\n";
        // Closed by hand because the stream lives until the function returns, and the game has to
        // find the whole script on disk before that.
        out.close();
        return testsupport::RunGame(folder, "--scene Room --config '" + config + "' --script " + script.string(), output);
    }
    // Pixels of the bubbles' pale blue in the band the ball was dragged through.
    static int BubblePixels(const fs::path& shot) {
        auto bytes = engine::Files::ReadBytes(shot);
        auto image = bytes ? engine::Texture::LoadFromPNG(*bytes) : nullptr;
        // -1 marks a picture that could not be read, as distinct from 0, a picture without such
        // pixels.
        if (!image) return -1;
        int count = 0;
        for (int y = 400; y < 700; ++y)
            for (int x = 400; x < 1000; ++x) {
                engine::Color32 c = image->GetPixel(x, image->Height() - 1 - y);
                // A colour such as (150, 200, 230) counts, while white fails on its red and a
                // neutral grey fails because its blue does not exceed its red by 40.
                if (c.b > 180 && c.g > 170 && c.r < 200 && c.b > c.r + 40) ++count;
            }
        return count;
    }
    static bool SceneClosedWith(const fs::path& folder, const std::string& sceneId) {
        std::istringstream lines(engine::Files::ReadText(folder / "save" / "analytics.jsonl").value_or(""));
        for (std::string line; std::getline(lines, line);) {
            auto e = engine::json::Parse(line);
            if (e && engine::json::AsString(engine::json::Get(*e, "event")) == "Scene_Closed" &&
                engine::json::AsString(engine::json::Get(engine::json::Get(*e, "params"), "scene_id")) == sceneId)
                return true;
        }
        return false;
    }
    std::string output;
};

TEST_F(UnderwaterRoomTest, ADraggedObjectLeavesBubblesAndLeavingNamesTheWorld) {
    ASSERT_EQ(DragBall(dataDir / "underwater", R"({"sceneId":"Room","playMode":true,"worldName":"UnderwaterTown"})"), 0)
        << output;
    EXPECT_TRUE(SceneClosedWith(dataDir / "underwater", "UnderwaterTown_Room"));
    ASSERT_EQ(DragBall(dataDir / "plain", R"({"sceneId":"Room","playMode":true})"), 0) << output;
    // Without a world name the first half of the id reads "None".
    EXPECT_TRUE(SceneClosedWith(dataDir / "plain", "None_Room"));

    int underwater = BubblePixels(dataDir / "underwater" / "drag.png");
    int plain = BubblePixels(dataDir / "plain" / "drag.png");
    ASSERT_GE(plain, 0);
    // Other things in the room may pass the colour filter too, so the plain run serves as the base
    // and the bubbles must add more than 100 pixels to it.
    EXPECT_GT(underwater, plain + 100) << "underwater " << underwater << ", plain " << plain;
}

} // namespace
