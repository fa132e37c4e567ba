#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

class PlayableRoomTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    // The screenshot a script wrote into the test's folder, or none.
    std::shared_ptr<engine::Texture> Shot(const std::string& name) const {
        return engine::Texture::LoadFromPNG(engine::Files::ReadBytes(dataDir / name).value_or(std::vector<std::uint8_t>{}));
    }
    // A listed entity's rectangle in a listing the script wrote.
    std::vector<int> RectIn(const std::string& listing, const std::string& name) const {
        engine::Json e = testsupport::ListedEntity(engine::Files::ReadText(dataDir / listing).value_or(""), name);
        std::vector<int> r;
        if (e.is_object())
            for (const auto& v : e["rect"]) r.push_back(engine::json::AsInt(v));
        return r;
    }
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

// The Room opens with both arrows on screen (the next arrow sits where the other rooms have theirs),
// and its spyglass shows the room from its right end, the plant, easing back to where the child stands.
TEST_F(PlayableRoomTest, TheRoomOpensWithBothArrowsShownAndItsSpyglassPansAcrossIt) {
    ASSERT_EQ(Run("--scene Room --script " + testsupport::ShippedScript("room_look_around.script", dataDir).string()), 0)
        << output;
    for (const char* arrow : {"PreviousScene", "NextScene"}) {
        std::vector<int> r = RectIn("room-open.txt", arrow);
        ASSERT_EQ(r.size(), 4u) << arrow;
        EXPECT_GE(r[0], 0) << arrow;
        EXPECT_LE(r[0] + r[2], 1280) << arrow << " on screen";
    }
    // The arrow's yellow disc is drawn at its place.
    auto open = Shot("room-open.png");
    ASSERT_TRUE(open);
    std::vector<int> next = RectIn("room-open.txt", "NextScene");
    engine::Color32 disc = open->GetPixel(next[0] + 20, open->Height() - 1 - (next[1] + next[3] / 2));
    EXPECT_GT(disc.r, 200);
    EXPECT_GT(disc.g, 160);
    EXPECT_LT(disc.b, 140);

    // The spyglass moves with the room: 340 pixels left while the camera stands at the right end.
    const int atRest = RectIn("room-open.txt", "Spyglass").at(0);
    const int panStart = RectIn("room-pan-start.txt", "Spyglass").at(0);
    const int panEnd = RectIn("room-pan-end.txt", "Spyglass").at(0);
    EXPECT_NEAR(atRest - panStart, 340, 30) << "the pan starts at the room's right end";
    EXPECT_EQ(panEnd, atRest) << "and ends where the camera stood";
    // The plant at the right end is in view at the start of the pan and out of it at the end.
    auto start = Shot("room-pan-start.png"), end = Shot("room-pan-end.png");
    ASSERT_TRUE(start && end);
    auto green = [](const engine::Texture& t, int x, int y) {
        engine::Color32 c = t.GetPixel(x, t.Height() - 1 - y);
        return c.g > c.r + 40 && c.g > c.b;
    };
    EXPECT_TRUE(green(*start, 1120, 540)) << "the plant";
    EXPECT_FALSE(green(*end, 1120, 540));
}

// In December snow falls: white flakes over the room that are no longer where they were a second later;
// in March the same second changes nothing.
TEST_F(PlayableRoomTest, SnowFallsInTheRoomInDecemberAndNotInMarch) {
    struct Seen {
        long white = 0; // pure white pixels of the first shot below the top buttons
        long moved = 0; // pixels white in one shot and not in the other
    };
    auto look = [&](const char* clock) {
        Seen seen;
        EXPECT_EQ(Run(std::string("--scene Room --clock \"") + clock + "\" --script " +
                      testsupport::ShippedScript("snow.script", dataDir).string()),
                  0)
            << output;
        auto first = Shot("snow-1.png"), second = Shot("snow-2.png");
        if (!first || !second) return seen;
        // Below the top buttons: the snow button itself is white.
        for (int y = 160; y < first->Height(); ++y)
            for (int x = 0; x < first->Width(); ++x) {
                auto white = [&](const engine::Texture& t) {
                    engine::Color32 c = t.GetPixel(x, t.Height() - 1 - y);
                    return c.r > 245 && c.g > 245 && c.b > 245;
                };
                bool a = white(*first), b = white(*second);
                seen.white += a;
                seen.moved += a != b;
            }
        return seen;
    };
    const Seen december = look("2026-12-14 10:00:00");
    const Seen march = look("2026-03-14 10:00:00");
    EXPECT_LT(march.moved, 20) << "nothing falls in March";
    EXPECT_GT(december.white, march.white + 300) << "flakes over the room";
    EXPECT_GT(december.moved, 500) << "falling";
}
