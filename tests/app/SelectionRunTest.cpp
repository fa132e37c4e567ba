// World and scene selection played headless as a child would: a tap on a world reaches its level-select
// scene, a tap on a room reaches the room, the arrows walk the catalogue and back leads to the world.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kSelection = R"( --config '{"nextSceneType":"SCENE_SELECTION"}')";

// The last game scene of the catalogue, where the previous arrow of the first one leads.
std::string LastGameScene() {
    auto catalogue = engine::json::Parse(
        engine::Files::ReadText(testsupport::SourceDir() / "content/resources/data/scenes.json").value_or(""));
    if (!catalogue || !(*catalogue)["gameScenesData"].is_array() || (*catalogue)["gameScenesData"].empty()) return "";
    return engine::json::AsString((*catalogue)["gameScenesData"].back()["sceneName"]);
}

class SelectionRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    // The listing of a scene opened on its own.
    void List(const std::string& scene, const std::string& config) {
        ASSERT_EQ(Run("--scene " + scene + config + " --list-entities --frames 1"), 0) << output;
    }
    // A tap at the centre of a listed entity's screen rectangle, then the wait for the loading screen.
    std::string TapOn(const std::string& name) {
        engine::Json e = testsupport::ListedEntity(output, name);
        EXPECT_FALSE(e.is_null()) << name << " is listed: " << output;
        if (e.is_null()) return "";
        int x = engine::json::AsInt(e["rect"][0]) + engine::json::AsInt(e["rect"][2]) / 2;
        int y = engine::json::AsInt(e["rect"][1]) + engine::json::AsInt(e["rect"][3]) / 2;
        std::string at = std::to_string(x) + " " + std::to_string(y);
        return "down 0 " + at + "\nup 0 " + at + "\nwait 8\n";
    }
    // "event param=value" for the selection and scene events of the run, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        std::ifstream analytics(dataDir / "save" / "analytics.jsonl");
        for (std::string line; std::getline(analytics, line);) {
            auto j = engine::json::Parse(line);
            if (!j) continue;
            std::string name = (*j)["event"];
            const engine::Json& params = (*j)["params"];
            if (name == "World_Open") out.push_back(name + " " + std::string(params["world_id"]));
            if ((name == "Scene_Opened" || name == "Scene_Closed") && params.contains("scene_id"))
                out.push_back(name + " " + std::string(params["scene_id"]));
        }
        return out;
    }
    // The last game scene of the catalogue, where the previous arrow of the first one wraps to.
    static std::string LastGameScene() {
        auto catalogue = engine::json::Parse(
            engine::Files::ReadText(std::filesystem::path(ISLES_SOURCE_DIR) / "content/resources/data/scenes.json").value_or(""));
        if (!catalogue || !(*catalogue)["gameScenesData"].is_array() || (*catalogue)["gameScenesData"].empty()) return "";
        return engine::json::AsString((*catalogue)["gameScenesData"].back()["sceneName"]);
    }
    std::string output;
};

TEST_F(SelectionRunTest, TapsOnAWorldAndARoomReachTheRoomAndTheArrowsWalkTheCatalogue) {
    List("WorldSelection", kSelection);
    for (const char* world : {"UnderwaterTown", "PirateTown", "City"})
        EXPECT_FALSE(testsupport::ListedEntity(output, world).is_null()) << world;
    std::string script = "wait 7\n" + TapOn("UnderwaterTown");
    List("UnderwaterTownLevels", kSelection);
    EXPECT_FALSE(testsupport::ListedEntity(output, "CoralKitchen").is_null()) << output;
    script += TapOn("Room");
    List("Room", "");
    const std::string shot = (dataDir / "room.png").string();
    script += "shot " + shot + "\n" + TapOn("PreviousScene");
    const std::string last = LastGameScene();
    ASSERT_FALSE(last.empty());
    List(last, "");
    script += TapOn("NextScene") + "back\nwait 8\nquit\n";

    std::ofstream(dataDir / "walk.script") << script;
    std::filesystem::remove_all(dataDir / "save");
    ASSERT_EQ(Run("--scene WorldSelection" + kSelection + " --script " + (dataDir / "walk.script").string()), 0) << output;
    // Previous from the first game scene wraps to the last, whose next is the first again; neither
    // carries a world. Back then leaves the stack's room for the level-select scene below it.
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "World_Open UnderwaterTown", "Scene_Closed None_", "Scene_Opened UnderwaterTown_Room",
                            "Scene_Closed UnderwaterTown_", "Scene_Closed UnderwaterTown_Room", "Scene_Closed None_" + last,
                            "Scene_Closed None_Room", "Scene_Closed UnderwaterTown_"}))
        << output;

    // The room, entered last through the arrow, was played and saved, without the arrows.
    auto room = engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "Storage" / "Room.json").value_or(""));
    ASSERT_TRUE(room && room->is_object()) << output;
    ASSERT_FALSE((*room)["items"].empty());
    for (const engine::Json& item : (*room)["items"]) {
        EXPECT_NE(item["name"], "PreviousScene");
        EXPECT_NE(item["name"], "NextScene");
    }
    // The previous arrow's yellow disc at the room's left edge, above its dark triangle.
    auto image = engine::Texture::LoadFromPNG(engine::Files::ReadBytes(shot).value_or(std::vector<std::uint8_t>{}));
    ASSERT_TRUE(image);
    engine::Color32 disc = image->GetPixel(50, image->Height() - 1 - 362);
    EXPECT_GT(disc.r, 0xf0);
    EXPECT_GT(disc.g, 0xc0);
    EXPECT_LT(disc.b, 0x90);
}

} // namespace
