// The object library's "Playroom", played headless as a child would: a block into the basket (and the
// teddy, too big for it), a ball into the open bin and back after its wait, the lid on the bin and the
// next ball refused, the back key, and a second visit where the block is still in the basket and
// travels with it.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/RunHelpers.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

class PlayroomRunTest : public testsupport::HeadlessTest {
protected:
    // A held object rides 1.5 units (150 pixels) above the finger once it is lifted.
    static constexpr int kLift = 150;

    using Rect = testsupport::ScreenRect;

    int Run(const std::string& args) { return testsupport::RunGame(dataDir, "--scene Playroom " + args, output); }
    static Rect RectOf(const engine::Json& entity) { return testsupport::RectOf(entity); }
    Rect Listed(const std::string& name) {
        engine::Json e = testsupport::ListedEntity(output, name);
        EXPECT_FALSE(e.is_null()) << name << " is listed: " << output;
        return RectOf(e);
    }
    // The entity's rectangle in a listing the script wrote.
    Rect InList(const std::string& file, const std::string& name) {
        std::string text = engine::Files::ReadText(dataDir / file).value_or("");
        engine::Json e = testsupport::ListedEntity(text, name);
        EXPECT_FALSE(e.is_null()) << name << " in " << file << ": " << text;
        return RectOf(e);
    }
    std::string ListStep(const std::string& file) { return "list " + (dataDir / file).string() + "\n"; }
    // Presses at from, slides the finger to to in a few steps, lets the held object settle, lifts.
    static std::string Drag(int pointer, std::pair<int, int> from, std::pair<int, int> to) {
        std::ostringstream s;
        const std::string p = std::to_string(pointer) + " ";
        s << "down " << p << from.first << " " << from.second << "\n";
        for (int i = 1; i <= 4; ++i)
            s << "move " << p << from.first + (to.first - from.first) * i / 4 << " "
              << from.second + (to.second - from.second) * i / 4 << "\n";
        s << "wait 1\nup " << p << to.first << " " << to.second << "\nwait 1\n";
        return s.str();
    }
    // Carries the object at its centre so that it hangs with its centre at (x, y).
    static std::string Carry(int pointer, const Rect& object, int x, int y) {
        return Drag(pointer, {object.cx(), object.cy()}, {x, y + kLift});
    }
    std::set<std::pair<std::string, std::string>> Interactions() const {
        std::set<std::pair<std::string, std::string>> pairs;
        std::ifstream analytics(dataDir / "save" / "analytics.jsonl");
        for (std::string line; std::getline(analytics, line);)
            if (auto j = engine::json::Parse(line); j && (*j)["event"] == "Interaction")
                pairs.emplace((*j)["params"]["Interactee"], (*j)["params"]["Interactor"]);
        return pairs;
    }
    engine::Json SavedBasket() const {
        auto saved = engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "Storage" / "Playroom.json").value_or(""));
        if (!saved) return {};
        for (const engine::Json& item : (*saved)["items"])
            if (item["guid"] == "demo-toy-basket") return item;
        return {};
    }
    std::string output;
};

TEST_F(PlayroomRunTest, TheBasketKeepsTheBlockTheBinThrowsTheBallAwayUntilItsLidIsOn) {
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    const Rect basket = Listed("ToyBasket"), block = Listed("ToyBlock"), smallBall = Listed("SmallBall");
    const Rect bin = Listed("Dustbin"), lid = Listed("DustbinLid"), ball = Listed("Ball");
    const Rect teddy = Listed("BigTeddy");
    for (const char* name : {"LowShelf", "BigBlock"}) Listed(name);

    // Let go over the open tops, above the shallow floor.
    std::string script = "wait 7\n" + Carry(0, block, basket.cx(), basket.y + 30) + Carry(4, teddy, basket.cx(), basket.y + 10) +
                         Carry(1, smallBall, bin.cx(), bin.y + 60) +
                         ListStep("thrown.txt") + "wait 5\n" + ListStep("back.txt") + Carry(2, lid, bin.cx(), bin.y + 10) +
                         Carry(3, ball, bin.cx(), bin.y + 40) + ListStep("refused.txt") + "back\nwait 1\n";
    std::ofstream(dataDir / "play.script") << script;
    ASSERT_EQ(Run("--script " + (dataDir / "play.script").string()), 0) << output;

    auto interactions = Interactions();
    for (auto pair : {std::pair<std::string, std::string>{"ToyBlock", "ToyBasket"}, {"SmallBall", "Dustbin"},
                      {"DustbinLid", "Dustbin"}})
        EXPECT_TRUE(interactions.count(pair)) << pair.first << " into " << pair.second;
    EXPECT_FALSE(interactions.count({"Ball", "Dustbin"})) << "the closed bin refuses the next ball";
    EXPECT_FALSE(interactions.count({"BigTeddy", "ToyBasket"})) << "too big for the basket";

    EXPECT_GT(InList("thrown.txt", "SmallBall").y, 720) << "thrown away: out of view";
    const Rect back = InList("back.txt", "SmallBall");
    EXPECT_EQ(back.x, smallBall.x) << "back at its start after 5 s";
    EXPECT_EQ(back.y, smallBall.y);
    const Rect refused = InList("refused.txt", "Ball");
    EXPECT_LT(refused.y + refused.h, 720) << "the refused ball stays in the room";

    engine::Json saved = SavedBasket();
    ASSERT_TRUE(saved.is_object()) << output;
    ASSERT_EQ(saved["children"].size(), 1u) << saved.dump();
    EXPECT_EQ(saved["children"][0]["guid"], "demo-toy-block");

    // The second visit: the block is in the basket, and the basket carries it along.
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    const Rect basket2 = Listed("ToyBasket"), block2 = Listed("ToyBlock");
    EXPECT_GE(block2.x, basket2.x);
    EXPECT_LE(block2.x + block2.w, basket2.x + basket2.w);
    EXPECT_GE(block2.y, basket2.y);
    EXPECT_LE(block2.y + block2.h, basket2.y + basket2.h);
    // Held by its top right corner, away from the block, and carried 200 pixels to the right.
    const std::pair<int, int> grip{basket2.x + basket2.w - 20, basket2.y + 20};
    std::ofstream(dataDir / "carry.script") << "wait 7\n"
                                            << Drag(0, grip, {grip.first + 200, grip.second + kLift})
                                            << ListStep("carried.txt") << "back\nwait 1\n";
    ASSERT_EQ(Run("--script " + (dataDir / "carry.script").string()), 0) << output;
    const Rect carriedBasket = InList("carried.txt", "ToyBasket"), carriedBlock = InList("carried.txt", "ToyBlock");
    EXPECT_NEAR(carriedBasket.x - basket2.x, 200, 2);
    EXPECT_EQ(carriedBlock.x - block2.x, carriedBasket.x - basket2.x) << "the block moves with the basket";
    EXPECT_EQ(carriedBlock.y - block2.y, carriedBasket.y - basket2.y);
    EXPECT_EQ(SavedBasket()["children"].size(), 1u);
}

} // namespace
