// A plain run walks the start-up videos to the home scene; the device settings can make the expansion
// file missing, and the answer to the download question decides whether the game goes on or ends.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the game start to finish and judges it by what it leaves behind: the log text, the
// screenshots, the recorded device calls and the saved preferences. A test first writes its script
// or device description into dataDir, then calls Run, and only afterwards reads those results.
// Runs within one test share the same save folder, so whatever one run stores is there for the
// next unless the test deletes it.
class StartUpRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) {
        // Consent was given on an earlier start, so no dialog covers the home scene.
        std::filesystem::create_directories(dataDir / "save");
        // The consent is written only when no preferences exist, so a later run in the same test
        // keeps what an earlier one saved. The temporary stream closes at the end of its
        // statement, so the file is complete before the game starts.
        if (!std::filesystem::exists(dataDir / "save" / "prefs.json"))
            std::ofstream(dataDir / "save" / "prefs.json") << R"({"CONSENT_AGREEMENT": {"int": 1}})";
        return testsupport::RunGame(dataDir, "--clock \"2027-03-01 10:00:00\" --verbose " + args, output);
    }
    // The record holds one JSON object per line, and the result keeps the order of the file, which
    // lets a test ask for the last call with back(). An empty call name matches every call of the
    // service. A missing file gives an empty list, and a line that does not parse is skipped.
    std::vector<engine::Json> DeviceCalls(const std::string& service, const std::string& call = {}) {
        std::vector<engine::Json> calls;
        std::istringstream lines(engine::Files::ReadText(dataDir / "save" / "device.jsonl").value_or(""));
        for (std::string line; std::getline(lines, line);)
            if (auto c = engine::json::Parse(line); c && (*c)["service"] == service && (call.empty() || (*c)["call"] == call))
                calls.push_back(*c);
        return calls;
    }
    // Replaces any earlier description, and the stream is closed on return, so it must come before
    // the Run that names the file with --device.
    void Device(const std::string& json) { std::ofstream(dataDir / "device.json") << json; }
    std::string output;
};

TEST_F(StartUpRunTest, BothVideosLeadToTheHomeScreenWhoseButtonsAnswerTaps) {
    const std::string d = dataDir.string();
    // The settings picture is taken before the tap at (640, 380), because that tap can leave the
    // home screen.
    std::ofstream(dataDir / "run.script") << "frames 30\nshot " << d << "/intro.png\nframes 48\nshot " << d
                                          << "/intro-later.png\nwait 1.7\nshot " << d
                                          << "/second.png\nwait 3\nshot " << d
                                          << "/home.png\ndown 0 900 60\nup 0 900 60\ndown 0 1180 60\nup 0 1180 60\nwait 0.5\nshot "
                                          << d << "/settings.png\ndown 0 640 380\nup 0 640 380\nwait 2.5\nquit\n";
    ASSERT_EQ(Run("--script " + d + "/run.script"), 0) << output;
    // Both positions are checked before they are compared: npos is the largest size_t, so a
    // missing home line would otherwise count as coming after the loading line.
    const size_t second = output.find("Loading HomeScene"), home = output.find("isles: the home scene is up");
    ASSERT_NE(second, std::string::npos) << output;
    ASSERT_NE(home, std::string::npos) << output;
    EXPECT_LT(second, home);
    // Play leaves for the world selection when the build has it, and is refused with the screen kept otherwise.
    const bool withWorlds =
        engine::Files::ReadText(std::filesystem::path(ISLES_BINARY_DIR) / "content" / "build.json").value_or("").find(
            "\"WorldSelection\"") != std::string::npos;
    // Each of these two lines compares "was the message found" with what the build contains, so
    // exactly one of the messages is expected in either kind of build. An unreadable build.json
    // counts as a build without the world selection.
    EXPECT_EQ(output.find("no scene \"WorldSelection\"; the home screen stays") != std::string::npos, !withWorlds) << output;
    EXPECT_EQ(output.find("configData.GetNextSceneType() :: ") != std::string::npos, withWorlds) << output;
    EXPECT_TRUE(DeviceCalls("alerts", "show").empty()) << "a device without a downloader never asks";

    // Takes y from the top as the script does, while the texture counts rows from the bottom: y 60
    // in a picture 720 high is row 659. The check inside is an EXPECT because gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    auto pixel = [&](const std::string& file, int x, int y) {
        auto bytes = engine::Files::ReadBytes(dataDir / file);
        auto image = bytes ? engine::Texture::LoadFromPNG(*bytes) : nullptr;
        EXPECT_NE(image, nullptr) << file;
        return image ? image->GetPixel(x, image->Height() - 1 - y) : engine::Color32{};
    };
    engine::Color32 intro = pixel("intro.png", 40, 40), next = pixel("second.png", 40, 40), sky = pixel("home.png", 1200, 200);
    EXPECT_GT(intro.r, 220) << "the intro's warm sky";
    EXPECT_LT(intro.b, 170);
    // The intro plays: 0.8 s later the sun has risen and the title has come down.
    auto early = engine::Texture::LoadFromFile((dataDir / "intro.png").string());
    auto later = engine::Texture::LoadFromFile((dataDir / "intro-later.png").string());
    ASSERT_TRUE(early && later);
    // The grid has 35 rows of 63 points, 2205 in all, and 2205 / 20 is 110, so at least 111 points
    // must differ by more than 60 summed over the three channels. Rows need no turning here, as
    // both pictures are read the same way.
    int moved = 0, looked = 0;
    for (int y = 20; y < 720; y += 20)
        for (int x = 20; x < 1280; x += 20, ++looked) {
            engine::Color32 a = early->GetPixel(x, y), b = later->GetPixel(x, y);
            moved += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
        }
    EXPECT_GT(moved, looked / 20) << "two different pictures of the intro";
    EXPECT_GT(pixel("intro-later.png", 40, 40).r, 220) << "still the intro";
    EXPECT_LT(next.r, 170) << "the second video's blue sky";
    EXPECT_GT(next.b, 200);
    EXPECT_GT(sky.b, 220) << "the home scene's sky";
    engine::Color32 panel = pixel("settings.png", 933, 300);
    EXPECT_LT(panel.r, 70) << "the settings panel is open";
    EXPECT_LT(panel.b, 120);
    auto prefs = engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "prefs.json").value_or(""));
    ASSERT_TRUE(prefs) << "the preferences are saved";
    EXPECT_EQ((*prefs)["Global_volume"]["int"], 0) << "the music switch was turned off";
}

TEST_F(StartUpRunTest, AMissingExpansionFileAsksAndTheAnswerDownloadsOrEndsTheRun) {
    const std::string device = (dataDir / "device.json").string();
    // A number in "alerts" is the index of the button that answers the question: 0 is "Download"
    // and 1 is "Exit" in the labels checked below.
    Device(R"({"expansion": {"available": true, "present": false, "fetch": true}, "alerts": [0]})");
    ASSERT_EQ(Run("--device " + device + " --frames " + std::to_string(testsupport::kFramesToHome + 150)), 0) << output;
    auto alerts = DeviceCalls("alerts", "show");
    ASSERT_EQ(alerts.size(), 1u) << output;
    EXPECT_EQ(alerts[0]["args"]["title"], "Mopo World");
    EXPECT_EQ(alerts[0]["args"]["labels"], (engine::Json{"Download", "Exit"}));
    EXPECT_EQ(DeviceCalls("expansion").back()["call"], "mainFilePath") << "the next end of the clip finds the file";
    EXPECT_NE(output.find("isles: the home scene is up"), std::string::npos) << output;

    // Clears the first run's device calls and preferences, so the second answer is met by a new
    // start; Run then writes the consent again.
    std::filesystem::remove_all(dataDir / "save");
    Device(R"({"expansion": {"available": true, "present": false}, "alerts": [1]})");
    ASSERT_EQ(Run("--device " + device + " --frames 2000"), 0) << output;
    // The run returns 0 whether the game was left or played on, so the log has to tell the two
    // endings apart.
    EXPECT_NE(output.find("SplashScreen: leaving the game"), std::string::npos) << output;
    EXPECT_EQ(output.find("isles: the home scene is up"), std::string::npos) << "\"Exit\" ends the run in the first scene";
}

} // namespace
