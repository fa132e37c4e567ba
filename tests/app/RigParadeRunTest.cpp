// The rig parade, played headless by its shipped script: the five rigs stand in the room, each playing
// its idle, and the two shots a second apart show every cape bent another way.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// Runs the shipped parade script once in the game, then judges the run from what it left behind:
// its log, two screenshots and an object listing. The script is copied with its output paths
// turned into the test's data folder, so the run has to finish before the shots and listing can be
// read. Each rig's listed rectangle then frames the same area in both shots, and the cape's colour
// is compared pixel by pixel.
class RigParadeRunTest : public testsupport::HeadlessTest {
protected:
    std::filesystem::path Script() const {
        std::string text = engine::Files::ReadText(testsupport::SourceDir() / "content" / "rig_parade.script").value_or("");
        // Only a command at the start of a line gets the folder: "shot a.png" becomes "shot
        // <dataDir>/a.png", while waits and touches stay as they are.
        text = std::regex_replace(text, std::regex("^(shot|list) ", std::regex::multiline), "$1 " + dataDir.string() + "/");
        std::ofstream(dataDir / "play.script") << text;
        return dataDir / "play.script";
    }
    // Numbers from every line of that name are appended, so a missing rig gives 0 and a rig listed
    // twice gives 8; the caller's check for 4 catches both.
    std::vector<int> ListedRect(const std::string& name) const {
        std::ifstream in(dataDir / "rig_parade_listing.txt");
        std::vector<int> r;
        for (std::string line; std::getline(in, line);)
            if (auto j = engine::json::Parse(line); j && (*j)["name"] == name)
                for (const auto& v : (*j)["rect"]) r.push_back(engine::json::AsInt(v));
        return r;
    }
    std::shared_ptr<engine::Texture> Shot(const std::string& png) const {
        return engine::Texture::LoadFromPNG(engine::Files::ReadBytes(dataDir / png).value_or(std::vector<std::uint8_t>{}));
    }
    std::string output;
};

// Pixels of a cape's colour in a rectangle (top-left origin, widened to take in a swinging hem).
std::vector<bool> CapePixels(const engine::Texture& shot, const std::vector<int>& r, engine::Color32 cape) {
    std::vector<bool> mask;
    // A rectangle {100, 200, 50, 80} is scanned over x 60 to 189 and y 180 to 279, 13,000 entries
    // row by row.
    for (int y = r[1] - 20; y < r[1] + r[3]; ++y)
        for (int x = r[0] - 40; x < r[0] + r[2] + 40; ++x) {
            // Rectangles count y from the top, GetPixel from the bottom, hence the flip.
            engine::Color32 p = shot.GetPixel(x, shot.Height() - 1 - y);
            mask.push_back(std::abs(p.r - cape.r) < 6 && std::abs(p.g - cape.g) < 6 && std::abs(p.b - cape.b) < 6);
        }
    return mask;
}

} // namespace

TEST_F(RigParadeRunTest, EveryRigStandsInTheRoomAndItsCapeBendsBetweenTwoShotsASecondApart) {
    ASSERT_EQ(testsupport::RunGame(dataDir, "--scene RigParade --script " + Script().string(), output), 0) << output;
    auto first = Shot("rig_parade_1.png"), second = Shot("rig_parade_2.png");
    ASSERT_TRUE(first && second) << output;
    EXPECT_EQ(output.find("has no bone"), std::string::npos) << "every mesh finds its bones";
    EXPECT_EQ(output.find("SpriteMesh "), std::string::npos) << "every mesh loads";

    // Each rig and the base tone of its cape's picture.
    struct Rig {
        const char* name;
        engine::Color32 cape;
    } rigs[] = {{"GrownUp", {230, 57, 70}}, {"Child", {58, 134, 255}}, {"Baby", {255, 143, 163}},
                {"Pet", {82, 183, 136}}, {"Creature", {142, 125, 190}}};
    for (const Rig& rig : rigs) {
        SCOPED_TRACE(rig.name);
        std::vector<int> rect = ListedRect(rig.name);
        ASSERT_EQ(rect.size(), 4u) << "listed as a movable object of the room";
        EXPECT_GT(rect[0], 0);
        EXPECT_LT(rect[0] + rect[2], 1280) << "inside the view";
        // Both masks use one rectangle, so index i is the same screen pixel in each.
        std::vector<bool> a = CapePixels(*first, rect, rig.cape), b = CapePixels(*second, rect, rig.cape);
        int shown = 0, moved = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            shown += a[i] ? 1 : 0;
            // Pixels gained and lost both count: a 20 pixel tall strip shifted sideways by one
            // changes 40, still too few.
            moved += a[i] != b[i] ? 1 : 0;
        }
        EXPECT_GT(shown, 100) << "the cape shows";
        EXPECT_GT(moved, 40) << "and bends another way a second later";
    }
}
