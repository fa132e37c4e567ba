// The object library's "Sky and chalk" room, played headless by its shipped script: a red stroke on the
// chalk board that the duster wipes, the drone flown up and right by its arrows and landed by the stop
// button, the back key; the room file keeps the drone resting where it landed, for the next visit.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Plays one scene by script and checks it through screenshot pixels, the rectangles of listed
// entities and the saved room file. Both tests run the game twice on the same data folder: the
// first run ends with the back key, which saves the room, and the second only lists the entities,
// so it shows what was restored. The places a script presses are compared with the listed
// controls, so a control that has moved is reported as such and not just as a drone that failed to
// fly.
class SkyAndChalkRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, "--scene SkyAndChalk " + args, output); }
    // The shipped script with its files written into the test's folder.
    std::filesystem::path Script() const {
        std::string text = engine::Files::ReadText(testsupport::SourceDir() / "content" / "sky_and_chalk.script").value_or("");
        // The multiline flag lets ^ match at the start of each line; without it only the first
        // line of the script could be rewritten. $1 puts the matched command back in front of the
        // folder, so "list a.list" becomes "list <dataDir>/a.list".
        text = std::regex_replace(text, std::regex("^(shot|list) ", std::regex::multiline), "$1 " + dataDir.string() + "/");
        std::ofstream(dataDir / "play.script") << text;
        return dataDir / "play.script";
    }
    // A listing holds one JSON object per line. The first one with the name is returned, lines
    // that do not parse are passed over, and a null value means not listed, which the test uses to
    // show that the arrows are hidden.
    engine::Json Listed(const std::string& file, const std::string& name) const {
        std::ifstream in(dataDir / file);
        for (std::string line; std::getline(in, line);)
            if (auto j = engine::json::Parse(line); j && (*j)["name"] == name) return *j;
        return {};
    }
    static std::vector<int> Rect(const engine::Json& e) {
        std::vector<int> r;
        for (const auto& v : e["rect"]) r.push_back(engine::json::AsInt(v));
        return r;
    }
    // The script's press of a control lands in the middle of the control as listed.
    static bool Pressed(const std::string& script, const std::vector<int>& r) {
        // Without four numbers there is no centre to compute, so a control with an incomplete
        // rectangle counts as not pressed.
        if (r.size() != 4) return false;
        // The centre is rounded down and must match the script's numbers exactly: a rectangle of
        // [150, 500, 101, 100] gives " 200 550". Either of the pointers 0 and 1 may do the
        // pressing.
        const std::string at = " " + std::to_string(r[0] + r[2] / 2) + " " + std::to_string(r[1] + r[3] / 2);
        return script.find("down 1" + at) != std::string::npos || script.find("down 0" + at) != std::string::npos;
    }
    // Red chalk pixels in the screenshot's rectangle (top-left origin).
    int RedPixels(const std::string& png, int x0, int y0, int x1, int y1) const {
        auto image = engine::Texture::LoadFromPNG(engine::Files::ReadBytes(dataDir / png).value_or(std::vector<std::uint8_t>{}));
        // A missing or unreadable screenshot gives -1, not 0, so that the check for a wiped board
        // cannot pass without a picture.
        if (!image) return -1;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // GetPixel counts rows from the bottom, while the rectangle counts from the top,
                // so y 0 reads row Height() - 1.
                const engine::Color32 p = image->GetPixel(x, image->Height() - 1 - y);
                n += p.r > 200 && p.g < 60 && p.b < 60 ? 1 : 0;
            }
        return n;
    }
    std::string output;
};

TEST_F(SkyAndChalkRunTest, ChalkIsDrawnAndWipedTheDroneFliesAndLandsAndIsSavedResting) {
    const std::filesystem::path script = Script();
    ASSERT_EQ(Run("--script " + script.string()), 0) << output;
    // The copy that was played is read back; the rewriting touched only shot and list lines, so
    // the presses are still the shipped ones.
    const std::string text = engine::Files::ReadText(script).value_or("");

    // The board is at [840, 180, 300, 180] on the screen; the stroke crosses it at y 270 to 280.
    EXPECT_GT(RedPixels("chalk_red.png", 850, 200, 1130, 290), 1000) << "a red line on the board";
    // The same rectangle as for the stroke, so the zero means that the red counted above is gone.
    EXPECT_EQ(RedPixels("chalk_wiped.png", 850, 200, 1130, 290), 0) << "the duster wiped it";

    const engine::Json right = Listed("flight_controls.list", "Right"), stop = Listed("flight_controls.list", "Stop");
    EXPECT_TRUE(Pressed(text, Rect(right))) << "the script holds the listed right arrow: " << right;
    EXPECT_TRUE(Pressed(text, Rect(stop))) << "and presses the listed stop button: " << stop;
    const std::vector<int> before = Rect(Listed("flight_controls.list", "Drone"));
    const std::vector<int> flown = Rect(Listed("flown.list", "Drone"));
    const std::vector<int> landed = Rect(Listed("landed.list", "Drone"));
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(flown.size(), 4u);
    ASSERT_EQ(landed.size(), 4u);
    // Screen y grows downwards, so higher means a smaller number: from y 480 the drone has to get
    // above 380.
    EXPECT_LT(flown[1], before[1] - 100) << "up in the air";
    EXPECT_GT(flown[0], before[0]) << "to the right, with the camera scrolling along";
    EXPECT_GE(landed[1], before[1] - 60) << "down again: on the grass, or at the foot of the schoolhouse wall";
    EXPECT_TRUE(Listed("landed.list", "Right").is_null()) << "the arrows are hidden after the stop";

    auto saved = engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "Storage" / "SkyAndChalk.json").value_or(""));
    ASSERT_TRUE(saved) << "the back key saved the room";
    // Points into saved, which must stay alive and unchanged while drone is used; it stays null if
    // the room was saved without the drone.
    const engine::Json* drone = nullptr;
    for (const engine::Json& item : (*saved)["items"])
        if (item["name"] == "Drone") drone = &item;
    ASSERT_TRUE(drone) << *saved;
    // The type is checked apart from the value, so a state saved as text fails here with the item
    // printed.
    EXPECT_TRUE((*drone)["state"].is_number_integer()) << *drone;
    EXPECT_EQ((*drone)["state"], 0);
    EXPECT_GT(engine::json::AsFloat((*drone)["pos_x"]), 5) << "7 units right of where it rested";
    // World y grows upwards, unlike the y of the listed rectangles, so landed means a low value
    // here.
    EXPECT_LT(engine::json::AsFloat((*drone)["pos_y"]), -0.5f) << "landed, not left in the air";

    // No script this time: the room is loaded from the save of the first run, and output then
    // holds the new listing.
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    const engine::Json again = testsupport::ListedEntity(output, "Drone");
    ASSERT_FALSE(again.is_null()) << output;
    EXPECT_GT(Rect(again)[0], 1000) << "the next visit finds it where it landed";
    EXPECT_FALSE(testsupport::ListedEntity(output, "MarkerRed").is_null());
}

TEST_F(SkyAndChalkRunTest, ADroneStoppedHighOverTheParkLandsOnTheGrassInFrontAndStaysThereNextVisit) {
    // Touched, flown straight up by the up arrow, stopped over the sky (no schoolhouse behind it).
    std::ofstream(dataDir / "up.script") << "wait 7\ndown 0 540 480\nup 0 540 480\nwait 0.5\nlist " << (dataDir / "controls.list").string()
                                         << "\ndown 1 200 550\nwait 1.2\nup 1 200 550\nwait 0.2\nlist " << (dataDir / "flown.list").string()
                                         << "\ndown 0 1170 610\nup 0 1170 610\nwait 1.5\nshot " << (dataDir / "landed.png").string()
                                         << "\nlist " << (dataDir / "landed.list").string() << "\nback\nwait 2\n";
    ASSERT_EQ(Run("--script " + (dataDir / "up.script").string()), 0) << output;
    // The helper gets the literal press in place of a whole script, so this passes only if the
    // listed centre is exactly 200, 550. The literal must be kept equal to the press written into
    // up.script above.
    EXPECT_TRUE(Pressed("down 1 200 550", Rect(Listed("controls.list", "Up")))) << "the script holds the listed up arrow";
    EXPECT_TRUE(Pressed("down 0 1170 610", Rect(Listed("controls.list", "Stop")))) << "and presses the listed stop button";
    const std::vector<int> before = Rect(Listed("controls.list", "Drone"));
    const std::vector<int> flown = Rect(Listed("flown.list", "Drone"));
    const std::vector<int> landed = Rect(Listed("landed.list", "Drone"));
    ASSERT_EQ(flown.size(), 4u);
    ASSERT_EQ(landed.size(), 4u);
    EXPECT_LT(flown[1], before[1] - 200) << "high over the park";
    // All four numbers must agree. The flight went straight up, so the drone has to come down at
    // the same x, and the camera must show it at the same place.
    EXPECT_EQ(landed, before) << "back on the grass where it took off";
    // Drawn in front of the sky: its orange body, not the sky's blue.
    const engine::Color body = testsupport::MeanColour(dataDir / "landed.png", landed[0] + landed[2] / 2 - 30, landed[1] + landed[3] / 2 + 5, 2);
    // Compares the two channels with each other, not with fixed values, so shading may vary as
    // long as the patch is more red than blue.
    EXPECT_GT(body.r, body.b) << "the drone is drawn where it landed";

    engine::Json saved = testsupport::SavedRoom(dataDir, "SkyAndChalk");
    const engine::Json* drone = nullptr;
    for (const engine::Json& item : saved["items"])
        if (item["name"] == "Drone") drone = &item;
    ASSERT_TRUE(drone) << saved.dump();
    EXPECT_LT(engine::json::AsFloat((*drone)["pos_y"]), -0.5f) << "landed, not left in the air";
    // Depth is checked as well as height, since a lower pos_z lies nearer the viewer and a drone
    // behind the scenery would be hidden although its rectangle is right.
    EXPECT_LT(engine::json::AsFloat((*drone)["pos_z"]), 35) << "in front of the grass and the sky";

    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    // Equal to the rectangle from before the flight, so saving and loading must not shift the
    // drone even by a pixel.
    EXPECT_EQ(Rect(testsupport::ListedEntity(output, "Drone")), before) << "the next visit finds it on the grass";
}

} // namespace
