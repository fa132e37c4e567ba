// The object library's room "Lamps and cupboards", played headless as a child would: taps on the floor
// lamp, the cupboard and the toy chest, the back key, and a second visit that finds them as they were.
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

namespace {

class LampsAndCupboardsRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) {
        return testsupport::RunGame(dataDir, "--scene LampsAndCupboards " + args, output);
    }
    engine::Json Listed(const std::string& name) const { return testsupport::ListedEntity(output, name); }
    // A tap at the centre of a listed entity's screen rectangle.
    std::string TapOn(const std::string& name) {
        engine::Json e = Listed(name);
        EXPECT_FALSE(e.is_null()) << name << " is listed: " << output;
        if (e.is_null()) return "";
        int x = engine::json::AsInt(e["rect"][0]) + engine::json::AsInt(e["rect"][2]) / 2;
        int y = engine::json::AsInt(e["rect"][1]) + engine::json::AsInt(e["rect"][3]) / 2;
        std::string at = std::to_string(x) + " " + std::to_string(y);
        return "down 0 " + at + "\nup 0 " + at + "\nwait 0.5\n";
    }
    engine::Json Saved() const {
        return testsupport::SavedRoom(dataDir, "LampsAndCupboards");
    }
    static const engine::Json* Item(const engine::Json& room, const std::string& guid) {
        for (const engine::Json& item : room["items"])
            if (item["guid"] == guid) return &item;
        return nullptr;
    }
    // A screenshot's pixel, counted from the top left.
    engine::Color32 Pixel(const std::filesystem::path& png, int x, int y) {
        auto image = engine::Texture::LoadFromPNG(engine::Files::ReadBytes(png).value_or(std::vector<std::uint8_t>{}));
        if (!image) return {};
        return image->GetPixel(x, image->Height() - 1 - y);
    }
    std::string output;
};

TEST_F(LampsAndCupboardsRunTest, TapsOnTheLampCupboardAndChestAreSavedAndShownOnTheNextVisit) {
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    for (const char* name : {"FloorLamp", "Radio", "WallSwitch", "Cupboard", "Jack", "ToyChest", "BlockA"})
        EXPECT_FALSE(Listed(name).is_null()) << name << " comes with the shipped start file: " << output;
    const std::string script = "wait 7\n" + TapOn("FloorLamp") + TapOn("Cupboard") + TapOn("ToyChest") +
                               "wait 1\nshot " + (dataDir / "first.png").string() + "\nback\nwait 1\n";
    std::ofstream(dataDir / "taps.script") << script;
    ASSERT_EQ(Run("--script " + (dataDir / "taps.script").string()), 0) << output;

    std::set<std::string> tapped;
    std::ifstream analytics(dataDir / "save" / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);)
        if (auto j = engine::json::Parse(line); j && (*j)["event"] == "Tapped") tapped.insert((*j)["params"]["Name"]);
    EXPECT_EQ(tapped, (std::set<std::string>{"FloorLamp", "Cupboard", "ToyChest"}));

    engine::Json room = Saved();
    ASSERT_TRUE(room.is_object()) << "the back key left the room and saved it: " << output;
    const engine::Json* lamp = Item(room, "demo-floor-lamp");
    const engine::Json* cupboard = Item(room, "demo-cupboard");
    const engine::Json* chest = Item(room, "demo-toy-chest");
    ASSERT_TRUE(lamp && cupboard && chest) << room.dump();
    EXPECT_EQ((*lamp)["state"], "1");
    EXPECT_EQ((*cupboard)["state"], "1");
    ASSERT_EQ((*cupboard)["children"].size(), 1u) << room.dump();
    EXPECT_EQ((*cupboard)["children"][0]["name"], "Jack");
    EXPECT_EQ((*cupboard)["children"][0]["state"], "0");
    EXPECT_EQ((*chest)["state"], "1");
    EXPECT_EQ((*chest)["children"].size(), 2u) << "one entry per slot";

    // The second visit restores the states and saves them again untouched.
    std::ofstream(dataDir / "visit.script") << "wait 7\nshot " << (dataDir / "second.png").string() << "\nback\nwait 1\n";
    ASSERT_EQ(Run("--script " + (dataDir / "visit.script").string()), 0) << output;
    engine::Json again = Saved();
    for (const char* guid : {"demo-floor-lamp", "demo-cupboard", "demo-toy-chest"}) {
        const engine::Json* item = Item(again, guid);
        ASSERT_TRUE(item) << again.dump();
        EXPECT_EQ((*item)["state"], "1") << guid;
    }
    EXPECT_EQ((*Item(again, "demo-cupboard"))["children"], (*cupboard)["children"]);

    // The dimmed lamp's shade, and the open cupboard's leaf at its right edge, as the child sees them.
    for (const char* shot : {"first.png", "second.png"}) {
        SCOPED_TRACE(shot);
        engine::Color32 lampShade = Pixel(dataDir / shot, 140, 380);
        EXPECT_EQ(lampShade.r, 0xf2);
        EXPECT_EQ(lampShade.g, 0xd8);
        engine::Color32 leaf = Pixel(dataDir / shot, 810, 450);
        EXPECT_GT(leaf.r, leaf.b) << "the wooden open leaf, not the wallpaper";
        EXPECT_LT(leaf.r, 0xc0);
    }
}

TEST_F(LampsAndCupboardsRunTest, TheJackInTheBoxPopsInTheOpenCupboardAndStaysThere) {
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    const std::string jack = TapOn("Jack");
    const engine::Json boxed = Listed("Jack");
    const std::string script = "wait 7\n" + TapOn("Cupboard") + "wait 1\nshot " + (dataDir / "boxed.png").string() + "\n" + jack +
                               "wait 1\nshot " + (dataDir / "popped.png").string() +
                               "\nlist " + (dataDir / "popped.list").string() + "\nback\nwait 1\n";
    std::ofstream(dataDir / "jack.script") << script;
    ASSERT_EQ(Run("--script " + (dataDir / "jack.script").string()), 0) << output;
    EXPECT_EQ(output.find("Jack handled By Floor"), std::string::npos) << "a tap is not a drop";
    const std::string listing = engine::Files::ReadText(dataDir / "popped.list").value_or("");
    EXPECT_EQ(testsupport::ListedEntity(listing, "Jack")["rect"], boxed["rect"]) << "still in its cupboard: " << listing;
    // The clown's face over the box, where the cupboard's dark back shows while it is boxed.
    const engine::Color back = testsupport::MeanColour(dataDir / "boxed.png", 645, 398, 1);
    const engine::Color face = testsupport::MeanColour(dataDir / "popped.png", 645, 398, 1);
    EXPECT_GT(face.r + face.g + face.b, back.r + back.g + back.b + 0.3f) << "popped and drawn in front of the cupboard";

    engine::Json room = Saved();
    const engine::Json* cupboard = Item(room, "demo-cupboard");
    ASSERT_TRUE(cupboard) << room.dump();
    ASSERT_EQ((*cupboard)["children"].size(), 1u) << room.dump();
    const engine::Json& record = (*cupboard)["children"][0];
    EXPECT_EQ(record["state"], "1");
    EXPECT_LT(engine::json::AsFloat(record["pos_z"]), engine::json::AsFloat((*cupboard)["pos_z"])) << "in front of its cupboard";
}

} // namespace
