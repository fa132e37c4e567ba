// The object library's "Night nursery", played headless as a child would: both animation boards
// tapped, the moon tapped for the stars, the lift sent up to the attic, the back key; then a second
// visit on which neither board shows the clip it showed before.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class NightNurseryRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, "--scene NightNursery " + args, output); }
    // Every listed entity of that name, in listing order.
    static std::vector<std::vector<int>> Rects(const std::string& listing, const std::string& name) {
        std::vector<std::vector<int>> rects;
        std::istringstream in(listing);
        for (std::string line; std::getline(in, line);) {
            auto j = engine::json::Parse(line);
            if (!j || !j->is_object() || (*j)["name"] != name) continue;
            std::vector<int> r;
            for (const auto& v : (*j)["rect"]) r.push_back(engine::json::AsInt(v));
            rects.push_back(r);
        }
        return rects;
    }
    static std::string TapAt(int x, int y) {
        std::string at = std::to_string(x) + " " + std::to_string(y);
        return "down 0 " + at + "\nframes 3\nup 0 " + at + "\nframes 3\n";
    }
    static std::string TapOn(const std::vector<int>& r) { return TapAt(r[0] + r[2] / 2, r[1] + r[3] / 2); }
    // Board x (as saved) -> its "prevClip".
    std::map<std::string, std::string> SavedClips() const {
        std::map<std::string, std::string> clips;
        auto room = engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "Storage" / "NightNursery.json").value_or(""));
        if (!room) return clips;
        for (const engine::Json& item : (*room)["items"])
            if (item["name"] == "AnimationBoard") clips[item["pos_x"].get<std::string>()] = item.value("prevClip", "");
        return clips;
    }
    // Pixels of the rectangle that differ between two screenshots.
    int Changed(const std::string& a, const std::string& b, const std::vector<int>& r) const {
        auto load = [&](const std::string& f) {
            return engine::Texture::LoadFromPNG(engine::Files::ReadBytes(dataDir / f).value_or(std::vector<std::uint8_t>{}));
        };
        auto ia = load(a), ib = load(b);
        if (!ia || !ib) return -1;
        int changed = 0;
        for (int y = r[1]; y < r[1] + r[3]; ++y)
            for (int x = r[0]; x < r[0] + r[2]; ++x) {
                engine::Color32 pa = ia->GetPixel(x, ia->Height() - 1 - y), pb = ib->GetPixel(x, ib->Height() - 1 - y);
                changed += pa.r != pb.r || pa.g != pb.g || pa.b != pb.b;
            }
        return changed;
    }
    std::string Shot(const char* name) const { return "shot " + (dataDir / name).string() + "\n"; }
    std::string output;
};

TEST_F(NightNurseryRunTest, BoardsMoonAndLiftPlayAndTheNextVisitShowsOtherClips) {
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    const auto boards = Rects(output, "AnimationBoard");
    ASSERT_EQ(boards.size(), 2u) << "both boards come with the shipped start file: " << output;
    const auto moon = Rects(output, "Moon"), button = Rects(output, "LiftButton");
    ASSERT_EQ(moon.size(), 1u);
    ASSERT_EQ(button.size(), 1u);
    for (const char* toy : {"LiftTeddy", "LiftBall", "LiftDuck"}) EXPECT_EQ(Rects(output, toy).size(), 1u) << toy;

    const std::string script = "wait 7\n" + Shot("before.png") + TapOn(boards[0]) + TapOn(boards[1]) + Shot("boards.png") +
                               TapOn(moon[0]) + "wait 2.5\n" + Shot("stars.png") + TapOn(button[0]) + "wait 2\nlist " +
                               (dataDir / "after.txt").string() + "\nback\nwait 7\nquit\n";
    std::ofstream(dataDir / "play.script") << script;
    ASSERT_EQ(Run("--script " + (dataDir / "play.script").string()), 0) << output;

    // Each figure plays its board's clip: its picture changes.
    for (const auto& board : boards) {
        std::vector<int> figure = {board[0] + 10, board[1] + 20, board[2] / 2, board[3] - 40};
        EXPECT_GT(Changed("before.png", "boards.png", figure), 200) << "figure at x " << board[0];
    }
    // Stars come out in the window beside the moon.
    std::vector<int> window = {130, 80, 240, 150};
    EXPECT_GT(Changed("boards.png", "stars.png", window), 200);
    // The lift sent its three toys to the attic's own system: listed as the attic's now.
    const std::string after = engine::Files::ReadText(dataDir / "after.txt").value_or("");
    EXPECT_FALSE(after.empty());
    for (const char* toy : {"LiftTeddy", "LiftBall", "LiftDuck"}) {
        engine::Json line = testsupport::ListedEntity(after, toy);
        ASSERT_FALSE(line.is_null()) << toy << ": " << after;
        EXPECT_EQ(line["system"], "ToyLoft") << toy;
    }
    const std::string analytics = engine::Files::ReadText(dataDir / "save" / "analytics.jsonl").value_or("");
    EXPECT_NE(analytics.find("{\"event\":\"Switch_Scene\",\"params\":{\"Scene\":\"ToyLoft\"}}"), std::string::npos) << analytics;

    const auto first = SavedClips();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_NE(first.begin()->second, first.rbegin()->second);
    for (const auto& [x, clip] : first) EXPECT_FALSE(clip.empty()) << x;

    std::ofstream(dataDir / "visit.script") << "wait 7\n" << Shot("second.png") << "back\nwait 7\nquit\n";
    ASSERT_EQ(Run("--script " + (dataDir / "visit.script").string()), 0) << output;
    const auto second = SavedClips();
    ASSERT_EQ(second.size(), 2u);
    for (const auto& [x, clip] : second) {
        EXPECT_NE(clip, first.at(x)) << "board at x " << x << " shows a clip other than its prevClip";
        EXPECT_FALSE(clip.empty());
    }
    // The toys are the room's own: back beside the lift at the next visit.
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    for (const char* toy : {"LiftTeddy", "LiftBall", "LiftDuck"}) EXPECT_EQ(Rects(output, toy).size(), 1u) << toy;
}

// The shipped script: after the lift, the attic's own toys take the child's touches there; the duck is
// picked up and set down further right in the attic.
TEST_F(NightNurseryRunTest, AToySentUpToTheAtticIsPickedUpAndMovedThere) {
    ASSERT_EQ(Run("--clock \"2026-03-14 21:30:00\" --script " + testsupport::ShippedScript("night_nursery.script", dataDir).string()), 0)
        << output;
    auto rect = [&](const std::string& listing, const std::string& name) {
        engine::Json e = testsupport::ListedEntity(engine::Files::ReadText(dataDir / listing).value_or(""), name);
        EXPECT_EQ(e["system"], "ToyLoft") << name << " in " << listing;
        std::vector<int> r;
        for (const auto& v : e["rect"]) r.push_back(engine::json::AsInt(v));
        return r;
    };
    const std::vector<int> before = rect("nursery-attic.txt", "LiftDuck"), after = rect("nursery-attic-moved.txt", "LiftDuck");
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(after.size(), 4u);
    EXPECT_GT(after[0], before[0] + 100) << "set down further right";
    const std::vector<int> loft = rect("nursery-attic-moved.txt", "LoftFloor");
    EXPECT_LE(after[0] + after[2], loft[0] + loft[2]) << "still in the attic";
    EXPECT_LE(after[1] + after[3], loft[1] + loft[3]);
    const std::string analytics = engine::Files::ReadText(dataDir / "save" / "analytics.jsonl").value_or("");
    EXPECT_NE(analytics.find(R"({"event":"Object_Selected","params":{"Name":"LiftDuck","Hierarchy":"ToyLoft.LiftDuck"}})"),
              std::string::npos)
        << analytics;
    EXPECT_GT(Changed("nursery-attic.png", "nursery-attic-moved.png", {650, 290, 260, 150}), 300) << "the duck is drawn where it went";
}

} // namespace
