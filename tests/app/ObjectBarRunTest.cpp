// The object palette bar of the demo's Showcase room: its "Toys" toggle slides it up, a ball pulled
// upwards out of it joins the room, and the room keeps it.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class ObjectBarRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    std::string output;
};

TEST_F(ObjectBarRunTest, TheToggleShowsTheBarAndABallPulledOutOfItStaysInTheRoom) {
    // The toggle at (250, 670); shown, the ball stands at the right end of the row, at (1040, 640).
    std::filesystem::path script = dataDir / "bar.script";
    std::filesystem::path hidden = dataDir / "hidden.txt", pulled = dataDir / "pulled.txt";
    std::ofstream(script) << "wait 7\nlist " << hidden.string() << "\n"
                          << "down 0 250 670\nup 0 250 670\nwait 1.5\n"
                             "down 0 1040 640\nmove 0 1040 620\nmove 0 1040 560\nmove 0 1000 400\nmove 0 900 300\n"
                             "wait 0.5\nup 0 900 300\nwait 1\nlist "
                          << pulled.string() << "\nquit\n";
    ASSERT_EQ(Run("--scene Showcase --script " + script.string()), 0) << output;

    std::string before = engine::Files::ReadText(hidden).value_or("");
    engine::Json bar = testsupport::ListedEntity(before, "ObjectBar");
    ASSERT_FALSE(bar.is_null()) << before;
    EXPECT_EQ(bar["class"], "IEPalette");
    EXPECT_GE(bar["rect"][1].get<int>(), 720) << "hidden below the screen: " << bar.dump();
    EXPECT_TRUE(testsupport::ListedEntity(before, "Ball").is_null()) << "the row's instances are not the room's";

    std::string after = engine::Files::ReadText(pulled).value_or("");
    bar = testsupport::ListedEntity(after, "ObjectBar");
    EXPECT_EQ(bar["rect"], (engine::Json{0, 480, 1280, 240})) << "shown at the bottom";
    engine::Json ball = testsupport::ListedEntity(after, "Ball");
    ASSERT_FALSE(ball.is_null()) << after;
    EXPECT_LT(ball["rect"][1].get<int>(), 400) << "where the finger left it";

    std::string analytics = engine::Files::ReadText(dataDir / "save" / "analytics.jsonl").value_or("");
    EXPECT_NE(analytics.find(R"({"event":"Palette_Character_Selected","params":{"Name":"Ball"}})"), std::string::npos)
        << analytics;
    auto room = engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "Storage" / "Showcase.json").value_or(""));
    ASSERT_TRUE(room && room->is_object()) << output;
    ASSERT_EQ((*room)["items"].size(), 1u) << room->dump();
    EXPECT_EQ((*room)["items"][0]["guid"], "demo-ball");
}

} // namespace
