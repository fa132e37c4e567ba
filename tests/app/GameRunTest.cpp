/*
 * Runs the game with different command lines and judges it by its exit code, its text output and
 * the files it leaves. Good input must end with 0 and bad input with another code, in several
 * cases with a message that names the culprit. Scripts and device files are written into dataDir
 * first, since the game reads them from disk.
 */
#include "engine/base/Files.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class GameRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    // Each call overwrites the same run.script, so an earlier path then leads to the newer text.
    std::string Script(const std::string& text) {
        auto path = dataDir / "run.script";
        std::ofstream(path) << text;
        return path.string();
    }
    std::string output;
};

} // namespace

TEST_F(GameRunTest, AScriptPlaysToItsEndAndWritesItsScreenshot) {
    std::string shot = (dataDir / "shot.png").string();
    ASSERT_EQ(Run("--size 640x360 --script " + Script("frames 3\nwait 0.1\nshot " + shot + "\nquit\n")), 0) << output;
    auto bytes = engine::Files::ReadBytes(shot);
    ASSERT_TRUE(bytes.has_value());
    auto image = engine::Texture::LoadFromPNG(*bytes);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 640);
    EXPECT_EQ(image->Height(), 360);
}

TEST_F(GameRunTest, ABadScriptLineStopsTheRunWithItsLineNumber) {
    // The first line is valid and the second is not, so the expected number shows that lines are
    // counted from 1.
    EXPECT_NE(Run("--scene Room --script " + Script("frames 2\njump 3\n")), 0);
    EXPECT_NE(output.find("line 2"), std::string::npos) << output;
}

TEST_F(GameRunTest, BadOptionsAreRefused) {
    EXPECT_NE(Run("--size huge"), 0);
    EXPECT_NE(Run("--frames"), 0);
    EXPECT_NE(Run("--scene NoSuchScene --frames 1"), 0);
}

TEST_F(GameRunTest, ABadDeviceFileIsRefusedWithItsName) {
    auto file = dataDir / "phone.json";
    struct Case {
        const char* text;
        const char* named;
    } cases[] = {
        {"{\"network\": tru", "is not valid JSON"},
        {"{\"adverts\": {\"outcome\": \"later\"}}", "\"adverts.outcome\""},
    };
    // The first text is broken JSON; the second parses but holds a refused value, which the
    // message must name by its dotted path.
    for (const auto& c : cases) {
        std::ofstream(file) << c.text;
        EXPECT_NE(Run("--device " + file.string() + " --frames 1"), 0) << c.text;
        EXPECT_NE(output.find(file.string()), std::string::npos) << output;
        EXPECT_NE(output.find(c.named), std::string::npos) << output;
    }
    EXPECT_NE(Run("--device " + (dataDir / "missing.json").string() + " --frames 1"), 0);
    EXPECT_NE(output.find("missing.json: cannot be read"), std::string::npos) << output;
}

TEST_F(GameRunTest, TheClockStartsWhereItIsSetAndRunsOnWithTheFrames) {
    auto file = dataDir / "phone.json";
    std::ofstream(file) << R"({"network": false, "language": "German", "hosts": {"content": "https://content.test"}})";
    ASSERT_EQ(Run("--device " + file.string() + " --clock \"2025-12-31 23:59:58\" --frames 120 --verbose"), 0) << output;
    EXPECT_NE(output.find("clock at 2025-12-31 23:59:58"), std::string::npos) << output;
    // 120 frames carry the clock two seconds on, 60 frames to the second, and across the year's
    // end.
    EXPECT_NE(output.find("clock ran to 2026-01-01 00:00:00"), std::string::npos) << output;

    // In turn: a day February lacks, a missing time, an hour past 23 and a stray character after a
    // valid time.
    for (const char* bad : {"2025-02-30 10:00:00", "2025-12-31", "2025-12-31 24:00:00", "2025-12-31 10:00:00x"})
        EXPECT_NE(Run(std::string("--clock \"") + bad + "\" --frames 1"), 0) << bad;
}
