// The airport's hangar, played headless through content/hangar.script as a child would: the world
// card and the room's card lead in, a tap on the shutter brings an airplane that rolls in, a drag
// slides it to the right and the back key leaves, saving it; the next visit finds it where it was
// left, and a tap flies it out and brings the next one. The script runs in two parts, so the room
// file left by the first visit can be read.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Rect = testsupport::ScreenRect;
const std::string kSelection = R"( --config '{"nextSceneType":"SCENE_SELECTION"}' --clock "2026-06-10 10:00:00")";

class HangarRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& scene, const std::string& script) {
        std::ofstream(dataDir / "play.script") << script;
        return testsupport::RunGame(dataDir, "--scene " + scene + kSelection + " --script " + (dataDir / "play.script").string(),
                                    output);
    }
    std::vector<engine::Json> Listing(const char* file) const {
        return testsupport::ListingLines(engine::Files::ReadText(dataDir / file).value_or(""));
    }
    std::string SceneOf(const char* file) const {
        auto lines = Listing(file);
        return lines.empty() ? std::string() : engine::json::AsString(lines.front()["scene"]);
    }
    std::vector<Rect> RectsOf(const char* file, const char* cls) const {
        std::vector<Rect> rects;
        for (const engine::Json& line : Listing(file))
            if (line["class"] == cls) rects.push_back(testsupport::RectOf(line));
        return rects;
    }
    std::string output;
};

TEST_F(HangarRunTest, TheShutterBringsAnAirplaneThatStaysWhereItWasDraggedAndFliesOutForTheNext) {
    std::string script = engine::Files::ReadText(testsupport::SourceDir() / "content" / "hangar.script").value_or("");
    ASSERT_FALSE(script.empty());
    for (size_t at; (at = script.find("@DATA@")) != std::string::npos;) script.replace(at, 6, dataDir.string());
    const size_t again = script.find("# In again");
    ASSERT_NE(again, std::string::npos);

    ASSERT_EQ(Run("WorldSelection", script.substr(0, again)), 0) << output;
    EXPECT_EQ(SceneOf("levels.txt"), "AirportLevels") << "the world card leads to the airport's rooms";
    EXPECT_EQ(SceneOf("empty.txt"), "Hangar");
    EXPECT_TRUE(RectsOf("empty.txt", "IOAirplane").empty()) << "the hangar starts empty";
    ASSERT_EQ(RectsOf("empty.txt", "IoShutter").size(), 1u);
    const std::vector<Rect> inside = RectsOf("inside.txt", "IOAirplane");
    ASSERT_EQ(inside.size(), 1u) << "the tap brought one airplane in";
    const std::vector<Rect> dragged = RectsOf("dragged.txt", "IOAirplane");
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_GT(dragged[0].x, inside[0].x + 100) << "dragged to the right";
    EXPECT_EQ(dragged[0].y, inside[0].y) << "at its own height";
    EXPECT_EQ(SceneOf("back.txt"), "AirportLevels") << "back leaves the room";

    // The shutter's waiting airplane shows in the open doorway; then the shutter is closed again.
    const Rect door = RectsOf("empty.txt", "IoShutter")[0];
    auto teal = [](engine::Color c) { return c.g > 0.5f && c.b > 0.45f && c.r < 0.3f; };
    EXPECT_TRUE(teal(testsupport::MeanColour(dataDir / "closed.png", door.cx(), door.cy() - 40))) << "closed slats";
    EXPECT_FALSE(teal(testsupport::MeanColour(dataDir / "waiting.png", door.cx(), door.cy() - 40))) << "rolled up";
    EXPECT_TRUE(teal(testsupport::MeanColour(dataDir / "dragged.png", door.cx(), door.cy() - 40))) << "closed behind it";

    engine::Json room = testsupport::SavedRoom(dataDir, "Hangar");
    const engine::Json* shutter = nullptr;
    const engine::Json* group = nullptr;
    for (const engine::Json& item : room["items"]) {
        if (item["guid"] == "airport-shutter") shutter = &item;
        if (item["guid"] == "airport-airplane-group") group = &item;
    }
    ASSERT_TRUE(shutter && group) << room.dump();
    EXPECT_EQ((*shutter)["state"], "0");
    const engine::Json& plane = (*group)["children"][0];
    EXPECT_EQ(plane["guid"], "airport-airplane") << group->dump();
    EXPECT_NEAR(engine::json::AsFloat(plane["pos_x"]), (dragged[0].cx() - 640) / 100.0f, 0.05f);
    ASSERT_EQ(plane["children"].size(), 3u) << "its three stains";
    for (const engine::Json& stain : plane["children"]) EXPECT_EQ(stain["A"], "1");

    // The second visit, from the room selection.
    ASSERT_EQ(Run("AirportLevels", "wait 7\n" + script.substr(again)), 0) << output;
    const std::vector<Rect> back = RectsOf("again.txt", "IOAirplane");
    ASSERT_EQ(back.size(), 1u) << "the airplane is kept";
    EXPECT_EQ(back[0].x, dragged[0].x) << "where it was left";
    EXPECT_EQ(back[0].y, dragged[0].y);
    const std::vector<Rect> leaving = RectsOf("leaving.txt", "IOAirplane");
    ASSERT_EQ(leaving.size(), 1u);
    EXPECT_GT(leaving[0].x, back[0].x + 100) << "past the bound it was dragged to, out through the exit";
    EXPECT_EQ(leaving[0].y, back[0].y);
    const std::vector<Rect> next = RectsOf("next.txt", "IOAirplane");
    ASSERT_EQ(next.size(), 1u) << "the first flew out, the next waits";
    EXPECT_LT(next[0].cx(), door.x + door.w) << "in the doorway";
    const std::vector<Rect> in = RectsOf("next_in.txt", "IOAirplane");
    ASSERT_EQ(in.size(), 1u);
    EXPECT_NEAR(in[0].x, inside[0].x, 12) << "rolled in where the first one stopped";
}

} // namespace
