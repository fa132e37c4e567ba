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

class PlayableRoomTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    std::vector<engine::Json> Events() {
        std::vector<engine::Json> events;
        std::istringstream lines(engine::Files::ReadText(dataDir / "save" / "analytics.jsonl").value_or(""));
        for (std::string line; std::getline(lines, line);)
            if (auto j = engine::json::Parse(line)) events.push_back(*j);
        return events;
    }
    std::string output;
};

bool IsEvent(const engine::Json& e, const std::string& name, const std::string& key = {}, const std::string& value = {}) {
    if (engine::json::AsString(engine::json::Get(e, "event")) != name) return false;
    return key.empty() || engine::json::AsString(engine::json::Get(engine::json::Get(e, "params"), key)) == value;
}

} // namespace

// The demonstration script of scripts/play: the ball is dragged from the floor onto the table top, then
// the cup is tapped.
TEST_F(PlayableRoomTest, TheBallDraggedOntoTheTableLandsThereAndATapIsSent) {
    std::string script = engine::Files::ReadText(testsupport::SourceDir() / "content" / "demo.script").value_or("");
    ASSERT_FALSE(script.empty());
    std::string shot = (dataDir / "room.png").string();
    script.replace(script.find("@SHOT@"), 6, shot);
    std::ofstream(dataDir / "demo.script") << script;

    ASSERT_EQ(Run("--scene Room --script " + (dataDir / "demo.script").string()), 0) << output;

    auto events = Events();
    int selected = -1, dropped = -1, tapped = -1;
    for (int i = 0; i < int(events.size()); ++i) {
        if (selected < 0 && IsEvent(events[i], "Object_Selected", "Name", "Ball")) selected = i;
        if (selected >= 0 && dropped < 0 && IsEvent(events[i], "Interaction", "Interactee", "Ball"))
            dropped = i;
        if (dropped >= 0 && IsEvent(events[i], "Tapped")) tapped = i;
    }
    ASSERT_GE(selected, 0) << "the ball was never picked up";
    ASSERT_GE(dropped, 0) << "the ball was never dropped";
    EXPECT_TRUE(IsEvent(events[dropped], "Interaction", "Interactor", "TableTop")) << events[dropped].dump();
    EXPECT_GE(tapped, 0) << "no tap was sent after the drop";

    // The ball is drawn where it landed, on the table (screen pixels, origin top left).
    auto bytes = engine::Files::ReadBytes(shot);
    ASSERT_TRUE(bytes.has_value());
    auto image = engine::Texture::LoadFromPNG(*bytes);
    ASSERT_NE(image, nullptr);
    engine::Color32 c = image->GetPixel(950, image->Height() - 1 - 470);
    EXPECT_GT(c.r, 230);
    EXPECT_GT(c.g, 190);
    EXPECT_LT(c.b, 130) << "expected the beach ball's yellow middle stripe at its landing place";
}

TEST_F(PlayableRoomTest, EntitiesAreListedWithTheirScreenRectangles) {
    ASSERT_EQ(Run("--scene Room --list-entities --frames 1"), 0) << output;
    std::istringstream lines(output);
    bool sawTableTop = false, sawCup = false;
    for (std::string line; std::getline(lines, line);) {
        auto j = engine::json::Parse(line);
        if (!j || !j->is_object()) continue;
        std::string name = engine::json::AsString(engine::json::Get(*j, "name"));
        if (name == "TableTop") {
            sawTableTop = true;
            EXPECT_EQ(engine::json::AsString(engine::json::Get(*j, "class")), "IETableTop");
            EXPECT_EQ(engine::json::AsInt(engine::json::Get(*j, "id")), 4);
        }
        if (name == "Cup") {
            sawCup = true;
            const auto& rect = engine::json::Get(*j, "rect");
            EXPECT_EQ(engine::json::AsInt(engine::json::Get(rect, 2)), 90);
            EXPECT_EQ(engine::json::AsInt(engine::json::Get(rect, 3)), 100);
        }
    }
    EXPECT_TRUE(sawTableTop && sawCup) << output;
}
