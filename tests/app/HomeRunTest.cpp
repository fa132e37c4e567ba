// The game's start in the home scene: `--scene` asks the game manager for a scene behind the loading
// screen, the back key leads home and, there, asks through the native alert whether to leave.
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

class HomeRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    // The colour near a screenshot's lower right corner, clear of the room's objects, or (sky) near its
    // upper right corner under the buttons, where the loading and home pictures show their skies.
    engine::Color32 Corner(const std::string& file, bool sky = false) {
        auto bytes = engine::Files::ReadBytes(dataDir / file);
        auto image = bytes ? engine::Texture::LoadFromPNG(*bytes) : nullptr;
        EXPECT_NE(image, nullptr) << file;
        return image ? image->GetPixel(image->Width() - 80, sky ? image->Height() - 1 - 200 : 70) : engine::Color32{};
    }
    std::string Alerts() {
        std::istringstream lines(engine::Files::ReadText(dataDir / "save" / "device.jsonl").value_or(""));
        std::string found;
        for (std::string line; std::getline(lines, line);)
            if (line.find("\"alerts\"") != std::string::npos) found += line + "\n";
        return found;
    }
    std::string output;
};

TEST_F(HomeRunTest, ARoomOpensBehindTheLoadingScreenAndTwoBacksAskToLeave) {
    const std::string d = dataDir.string();
    std::ofstream(dataDir / "device.json") << R"({"alerts": [0]})";
    std::ofstream(dataDir / "run.script") << "frames 40\nshot " << d << "/loading.png\nwait 7\nshot " << d
                                          << "/room.png\nback\nwait 2\nshot " << d << "/home.png\nback\nwait 1\nshot "
                                          << d << "/late.png\nquit\n";
    ASSERT_EQ(Run("--scene Room --device " + d + "/device.json --script " + d + "/run.script"), 0) << output;

    engine::Color32 loading = Corner("loading.png", true), room = Corner("room.png"), home = Corner("home.png", true);
    EXPECT_GT(loading.b, 240) << "the loading screen's deep blue sky covers the screen";
    EXPECT_LT(loading.r, 90);
    EXPECT_GT(room.r, 180) << "the room's floor";
    EXPECT_LT(room.b, 120);
    EXPECT_GT(home.b, 220) << "the home scene's pale sky";
    EXPECT_GT(home.r, 120);
    EXPECT_TRUE(engine::Files::Exists(dataDir / "save" / "Storage" / "Room.json")) << "the room is saved when left";

    const std::string alerts = Alerts();
    EXPECT_NE(alerts.find("Do you want to exit?"), std::string::npos) << alerts;
    EXPECT_NE(alerts.find("\"Yes\""), std::string::npos) << alerts;
    EXPECT_FALSE(engine::Files::Exists(dataDir / "late.png")) << "\"Yes\" ends the run before the script does";
}

TEST_F(HomeRunTest, WithoutASceneTheGameStaysHomeAndAnUnknownSceneOrALoneConfigurationIsRefused) {
    // A first start asks for consent over the home scene, until it has been agreed.
    const std::string toHome = "--frames " + std::to_string(testsupport::kFramesToHome + 30);
    ASSERT_EQ(Run(toHome + " --shot " + (dataDir / "asked.png").string()), 0) << output;
    EXPECT_LT(Corner("asked.png").b, 120) << "the consent dialog's backdrop";
    std::ofstream(dataDir / "save" / "prefs.json") << R"({"CONSENT_AGREEMENT": {"int": 1}})";
    ASSERT_EQ(Run(toHome + " --shot " + (dataDir / "home.png").string()), 0) << output;
    engine::Color32 home = Corner("home.png", true);
    EXPECT_GT(home.b, 220) << "the home scene's sky once consent is given";
    EXPECT_NE(Run("--scene NoSuchScene --frames 1"), 0);
    EXPECT_NE(output.find("NoSuchScene"), std::string::npos) << output;
    EXPECT_EQ(Run("--config '{\"sceneId\":\"Room\"}' --frames 1"), 2) << "a configuration without its scene";
}

} // namespace
