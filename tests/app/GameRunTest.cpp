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
    EXPECT_NE(Run("--script " + Script("frames 2\njump 3\n")), 0);
    EXPECT_NE(output.find("line 2"), std::string::npos) << output;
}

TEST_F(GameRunTest, BadOptionsAreRefused) {
    EXPECT_NE(Run("--size huge"), 0);
    EXPECT_NE(Run("--frames"), 0);
    EXPECT_NE(Run("--scene NoSuchScene --frames 1"), 0);
}
