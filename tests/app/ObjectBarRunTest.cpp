// The demo's Showcase room: its things are picked up like the demo room's, its "Toys" toggle slides the
// object palette bar up, a ball pulled upwards out of it lands in the room, and the room keeps it.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ObjectBarRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    std::string output;
};

// Every listing line of the named entity, in listing order.
std::vector<engine::Json> AllListed(const std::string& listing, const std::string& name) {
    std::vector<engine::Json> found;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
        if (auto j = engine::json::Parse(line); j && j->is_object() && (*j)["name"] == name) found.push_back(*j);
    return found;
}

TEST_F(ObjectBarRunTest, TheRoomsThingsArePickedUpAndABallPulledOutOfTheBarLandsAndStaysInTheRoom) {
    // The apple from the shelf onto the table; then the toggle at (250, 670) shows the bar, where the ball
    // stands at the right end of the row, at (1040, 640); pulled up and let go, it lands in the room.
    std::filesystem::path script = dataDir / "bar.script";
    std::filesystem::path hidden = dataDir / "hidden.txt", pulled = dataDir / "pulled.txt";
    std::ofstream(script) << "wait 7\nlist " << hidden.string() << "\n"
                          << "down 0 180 212\nwait 0.3\nmove 0 400 300\nframes 3\nmove 0 800 500\nframes 3\n"
                             "move 0 900 600\nwait 0.3\nup 0 900 600\nwait 1.5\n"
                             "down 0 250 670\nup 0 250 670\nwait 1.5\n"
                             "down 0 1040 640\nmove 0 1040 620\nmove 0 1040 560\nmove 0 1000 400\nmove 0 600 300\n"
                             "wait 0.5\nup 0 600 300\nwait 1.5\n"
                             "down 0 250 410\nup 0 250 410\nwait 1.5\nshot " << (dataDir / "showcase.png").string()
                          << "\nlist " << pulled.string() << "\nback\nwait 1\n";
    ASSERT_EQ(Run("--scene Showcase --script " + script.string()), 0) << output;
    EXPECT_EQ(output.find("no main ground"), std::string::npos) << output;

    std::string before = engine::Files::ReadText(hidden).value_or("");
    engine::Json bar = testsupport::ListedEntity(before, "ObjectBar");
    ASSERT_FALSE(bar.is_null()) << before;
    EXPECT_EQ(bar["class"], "IEPalette");
    EXPECT_GE(bar["rect"][1].get<int>(), 720) << "hidden below the screen: " << bar.dump();
    for (const char* name : {"Apple", "Book", "Cup", "Ball", "Plate"})
        EXPECT_EQ(testsupport::ListedEntity(before, name)["class"], "IOSimple") << name << " can be picked up: " << before;
    EXPECT_EQ(AllListed(before, "Ball").size(), 1u) << "the row's instances are not the room's";

    std::string after = engine::Files::ReadText(pulled).value_or("");
    testsupport::ScreenRect apple = testsupport::RectOf(testsupport::ListedEntity(after, "Apple"));
    testsupport::ScreenRect top = testsupport::RectOf(testsupport::ListedEntity(after, "TableTop"));
    EXPECT_NEAR(apple.y + apple.h, top.y + top.h / 2, top.h) << "the apple stands on the table: " << after;
    std::vector<engine::Json> balls = AllListed(after, "Ball");
    ASSERT_EQ(balls.size(), 2u) << after;
    testsupport::ScreenRect ball = testsupport::RectOf(balls[0]);
    testsupport::ScreenRect floor = testsupport::RectOf(testsupport::ListedEntity(after, "Floor"));
    EXPECT_GE(ball.y + ball.h, floor.y) << "it fell to the floor rather than hang in the air: " << balls[0].dump();

    std::string analytics = engine::Files::ReadText(dataDir / "save" / "analytics.jsonl").value_or("");
    EXPECT_NE(analytics.find(R"({"event":"Palette_Character_Selected","params":{"Name":"Ball"}})"), std::string::npos)
        << analytics;
    engine::Json room = testsupport::SavedRoom(dataDir, "Showcase");
    ASSERT_TRUE(room.is_object()) << output;
    int savedBalls = 0;
    bool appleOnTable = false;
    for (const engine::Json& item : room["items"]) {
        savedBalls += item["guid"] == "demo-ball";
        if (item["guid"] == "demo-table") appleOnTable = item.dump().find("demo-apple") != std::string::npos;
    }
    EXPECT_EQ(savedBalls, 2) << room.dump();
    EXPECT_TRUE(appleOnTable) << room.dump();
}

} // namespace
