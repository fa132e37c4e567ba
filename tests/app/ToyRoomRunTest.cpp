// The object library's "Toy room", played headless as a child would: the bubble machine switched on
// and off, the gift opened over the radio, the television switched by its remote, the back key, and a
// second visit that finds the channel as it was left.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/RunHelpers.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ToyRoomRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, "--scene ToyRoom " + args, output); }
    engine::Json Listed(const std::string& name) const { return testsupport::ListedEntity(output, name); }
    static std::vector<int> Rect(const engine::Json& e) {
        std::vector<int> r;
        for (const auto& v : e["rect"]) r.push_back(engine::json::AsInt(v));
        return r;
    }
    // A tap at a screen point.
    static std::string TapAt(int x, int y) {
        std::string at = std::to_string(x) + " " + std::to_string(y);
        return "down 0 " + at + "\nup 0 " + at + "\nwait 0.5\n";
    }
    std::string TapOn(const std::string& name) {
        engine::Json e = Listed(name);
        EXPECT_FALSE(e.is_null()) << name << " is listed: " << output;
        if (e.is_null()) return "";
        std::vector<int> r = Rect(e);
        return TapAt(r[0] + r[2] / 2, r[1] + r[3] / 2);
    }
    // The entities of a `list FILE` step, by class.
    std::multiset<std::string> Classes(const std::string& file) const {
        std::multiset<std::string> classes;
        std::ifstream in(dataDir / file);
        for (std::string line; std::getline(in, line);)
            if (auto j = engine::json::Parse(line); j && j->contains("class")) classes.insert((*j)["class"].get<std::string>());
        return classes;
    }
    std::set<std::string> Names(const std::string& file) const {
        std::set<std::string> names;
        std::ifstream in(dataDir / file);
        for (std::string line; std::getline(in, line);)
            if (auto j = engine::json::Parse(line); j && j->contains("name")) names.insert((*j)["name"].get<std::string>());
        return names;
    }
    engine::Json Saved() const {
        return testsupport::SavedRoom(dataDir, "ToyRoom");
    }
    static const engine::Json* Item(const engine::Json& room, const std::string& name) {
        for (const engine::Json& item : room["items"])
            if (item["name"] == name) return &item;
        return nullptr;
    }
    engine::Color32 Pixel(const std::filesystem::path& png, int x, int y) {
        auto image = engine::Texture::LoadFromPNG(engine::Files::ReadBytes(png).value_or(std::vector<std::uint8_t>{}));
        if (!image) return {};
        return image->GetPixel(x, image->Height() - 1 - y);
    }
    std::string output;
};

TEST_F(ToyRoomRunTest, BubblesTheGiftAndTheTelevisionPlayAndTheChannelIsThereOnTheNextVisit) {
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    for (const char* name : {"BubbleMachine", "MusicBox", "SpinningTop", "TicketMachine", "CashMachine", "Television",
                             "Remote", "GiftBox", "Radio", "PictureBook", "MagnifyingGlass"})
        EXPECT_FALSE(Listed(name).is_null()) << name << " comes with the shipped start file: " << output;
    // The gift stands beside the radio on the table, over its right end: the tap goes where both are.
    std::vector<int> gift = Rect(Listed("GiftBox")), radio = Rect(Listed("Radio"));
    ASSERT_EQ(gift.size(), 4u);
    ASSERT_EQ(radio.size(), 4u);
    const int gx = (gift[0] + radio[0] + radio[2]) / 2, gy = gift[1] + gift[3] / 2;
    ASSERT_TRUE(gx > gift[0] && gx < radio[0] + radio[2] && gy > radio[1] && gy < radio[1] + radio[3]);

    const std::string list = "list " + (dataDir / "save").string() + "/";
    const std::string script = "wait 7\n" + TapOn("BubbleMachine") + "wait 2\n" + list + "blowing.txt\n" +
                               TapOn("BubbleMachine") + "wait 16\n" + list + "after.txt\nshot " +
                               (dataDir / "before-gift.png").string() + "\n" + TapAt(gx, gy) +
                               "wait 1\n" + list + "gift.txt\n" + TapOn("Remote") + TapOn("Remote") + "wait 1\nshot " +
                               (dataDir / "first.png").string() + "\nback\nwait 1\n";
    std::ofstream(dataDir / "play.script") << script;
    ASSERT_EQ(Run("--script " + (dataDir / "play.script").string()), 0) << output;

    EXPECT_GE(Classes("save/blowing.txt").count("IOBubble"), 3u) << "one bubble every half second while on";
    EXPECT_EQ(Classes("save/after.txt").count("IOBubble"), 0u) << "none left 16 s after switching off";
    std::set<std::string> afterGift = Names("save/gift.txt");
    EXPECT_TRUE(afterGift.count("Teddy")) << "the surprise";
    EXPECT_FALSE(afterGift.count("GiftBox")) << "the box is gone";

    std::multiset<std::string> tapped;
    std::ifstream analytics(dataDir / "save" / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);)
        if (auto j = engine::json::Parse(line); j && (*j)["event"] == "Tapped") tapped.insert((*j)["params"]["Name"]);
    EXPECT_EQ(tapped, (std::multiset<std::string>{"BubbleMachine", "BubbleMachine", "Radio", "Remote", "Remote"}))
        << "the gift lets its tap through to the radio under it";
    // The gift stands nearer than the radio (its foot is lower on the table top), whichever the start file
    // lists first: it is offered the tap first and is drawn over the radio there, in its red.
    engine::Color32 atTap = Pixel(dataDir / "before-gift.png", gx, gy);
    EXPECT_TRUE(atTap.r > 200 && atTap.g < 90 && atTap.b < 100)
        << int(atTap.r) << " " << int(atTap.g) << " " << int(atTap.b);

    engine::Json room = Saved();
    ASSERT_TRUE(room.is_object()) << "the back key left the room and saved it: " << output;
    const engine::Json* machine = Item(room, "BubbleMachine");
    const engine::Json* set = Item(room, "TVSet");
    ASSERT_TRUE(machine && set) << room.dump();
    EXPECT_EQ((*machine)["state"], "0");
    ASSERT_TRUE((*set)["children"].is_array()) << room.dump();
    EXPECT_EQ((*set)["children"][0]["state"], "2") << "two taps on the remote";
    EXPECT_TRUE(Item(room, "Teddy")) << room.dump();
    EXPECT_FALSE(Item(room, "GiftBox")) << room.dump();

    std::ofstream(dataDir / "visit.script") << "wait 7\nshot " << (dataDir / "second.png").string() << "\nback\nwait 1\n";
    ASSERT_EQ(Run("--script " + (dataDir / "visit.script").string()), 0) << output;
    const engine::Json secondRoom = Saved();
    const engine::Json* again = Item(secondRoom, "TVSet");
    ASSERT_TRUE(again);
    EXPECT_EQ((*again)["children"][0]["state"], "2");
    // The "Cars" channel's grey road on the screen (the others show sea, night sky or a dark glass), as
    // the child sees it both times.
    for (const char* shot : {"first.png", "second.png"}) {
        SCOPED_TRACE(shot);
        engine::Color32 screen = Pixel(dataDir / shot, 70, 505);
        EXPECT_EQ(screen.r, 0x49);
        EXPECT_EQ(screen.g, 0x50);
        EXPECT_EQ(screen.b, 0x57);
    }
}

} // namespace
