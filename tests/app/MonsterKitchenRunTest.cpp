// Monster Town's kitchen, played headless as a child would: the world selection leads to it, a glass
// from the table dropped into the ice-cream machine's slot turns orange at a tap of the machine, the
// jar pours into the glass in its own slot, the jug held over the other glass pours into it, the back key saves the room with the machine's glass in its
// record, and the next visit finds that glass in the slot again, empty.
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

using Rect = testsupport::ScreenRect;
const std::string kSelection = R"( --config '{"nextSceneType":"SCENE_SELECTION"}')";

class MonsterKitchenRunTest : public testsupport::HeadlessTest {
protected:
    // How far a picked-up thing rides above the finger, in screen pixels at the room's camera.
    static constexpr int kLift = 150;

    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    std::vector<Rect> RectsOf(const std::string& name) const {
        std::vector<Rect> rects;
        for (const engine::Json& line : testsupport::ListingLines(output))
            if (line["name"] == name && line["rect"].is_array()) rects.push_back(testsupport::RectOf(line));
        return rects;
    }
    Rect RectOf(const std::string& name) const {
        auto rects = RectsOf(name);
        EXPECT_FALSE(rects.empty()) << name << " is listed: " << output;
        return rects.empty() ? Rect{} : rects.front();
    }
    // The glass standing in a slot (its bottom inside the slot), or an empty rectangle.
    Rect GlassIn(const Rect& slot) const {
        for (const Rect& glass : RectsOf("Glass"))
            if (slot.Holds(glass.cx(), glass.y + glass.h - 5)) return glass;
        return {};
    }
    static std::string Drag(Rect a, Rect b) { return testsupport::DragOnto(a, b, kLift); }
    static bool Orange(engine::Color c) { return c.r > 0.8f && c.g > 0.45f && c.g < 0.75f && c.b < 0.3f; }
    // The liquid a little above a glass's bottom.
    static engine::Color Liquid(const std::filesystem::path& shot, const Rect& glass) {
        return testsupport::MeanColour(shot, glass.cx() - 6, glass.y + glass.h - 20);
    }
    std::string output;
};

TEST_F(MonsterKitchenRunTest, AGlassInTheMachinesSlotTurnsOrangeAtATapAndComesBackInTheSlot) {
    // The road's listings: the world card, the room's card, then the room's things.
    ASSERT_EQ(Run("--scene WorldSelection" + kSelection + " --list-entities --frames 1"), 0) << output;
    const Rect world = RectOf("MonsterTown");
    ASSERT_EQ(Run("--scene MonsterTownLevels" + kSelection + " --list-entities --frames 1"), 0) << output;
    const Rect card = RectOf("MonsterKitchen");
    ASSERT_EQ(Run("--scene MonsterKitchen --list-entities --frames 1"), 0) << output;
    for (const char* name : {"BigJar", "IceCreamMachine", "MonsterTable", "Jug", "IceCream", "Bread", "Fish"})
        EXPECT_FALSE(RectsOf(name).empty()) << name << " is in the room: " << output;
    const std::vector<Rect> slots = RectsOf("Slot");
    ASSERT_EQ(slots.size(), 2u) << output;
    const Rect jarSlot = slots[0], machineSlot = slots[1], machine = RectOf("IceCreamMachine"), jar = RectOf("BigJar");
    const Rect inJar = GlassIn(jarSlot);
    ASSERT_GT(inJar.w, 0) << "a glass stands in the jar's slot: " << output;
    EXPECT_EQ(GlassIn(machineSlot).w, 0) << "the machine's slot starts empty";
    std::vector<Rect> onTable;
    for (const Rect& glass : RectsOf("Glass"))
        if (glass.cy() < jarSlot.y) onTable.push_back(glass);
    ASSERT_EQ(onTable.size(), 2u) << output;
    const Rect moved = onTable[1], stays = onTable[0], jug = RectOf("Jug");
    // The jug's pouring area lies below its spout, 90 pixels left of and below its middle.
    const Rect over{stays.cx() + 90 - jug.w / 2, stays.cy() - 90 - jug.h / 2, jug.w, jug.h};

    std::filesystem::remove_all(dataDir / "save");
    const std::filesystem::path dropped = dataDir / "dropped.png", poured = dataDir / "poured.png", jugged = dataDir / "jug.png";
    std::string hold = Drag(jug, over);
    const size_t letGo = hold.rfind("wait 0.2");
    std::ostringstream script;
    script << "wait 7\n" << testsupport::TapOn(world, 0, 3) << "list " << (dataDir / "levels.txt").string() << "\n"
           << testsupport::TapOn(card, 0, 8) << "list " << (dataDir / "room.txt").string() << "\n"
           << Drag(moved, machineSlot) << "wait 1\nshot " << dropped.string() << "\n"
           << testsupport::TapOn(machine, 0, 1.5) << testsupport::TapOn(jar, 0, 1.5) << "shot " << poured.string() << "\n"
           << hold.substr(0, letGo) << "wait 1.5\nshot " << jugged.string() << "\n" << hold.substr(letGo)
           << "back\nwait 3\nlist " << (dataDir / "back.txt").string() << "\n";
    std::ofstream(dataDir / "play.script") << script.str();
    ASSERT_EQ(Run("--scene WorldSelection" + kSelection + " --script " + (dataDir / "play.script").string()), 0) << output;

    auto sceneOf = [&](const char* file) {
        std::ifstream in(dataDir / file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto lines = testsupport::ListingLines(text);
        return lines.empty() ? std::string() : engine::json::AsString(lines.front()["scene"]);
    };
    EXPECT_EQ(sceneOf("levels.txt"), "MonsterTownLevels") << "the world card leads to the world's rooms";
    EXPECT_EQ(sceneOf("room.txt"), "MonsterKitchen") << "and the room's card to the kitchen";
    EXPECT_EQ(sceneOf("back.txt"), "MonsterTownLevels") << "back leaves the room";

    std::vector<std::string> taken;
    std::ifstream analytics(dataDir / "save" / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);)
        if (auto j = engine::json::Parse(line); j && (*j)["event"] == "Interaction" && (*j)["params"]["Interactee"] == "Glass")
            taken.push_back(std::string((*j)["params"]["Interactor"]));
    // The jar's glass rebuilt into its slot, the table's two, then the child's drop into the machine.
    EXPECT_EQ(taken, (std::vector<std::string>{"Slot", "TableTop", "TableTop", "Slot"}));

    const Rect inMachine{machineSlot.x + (machineSlot.w - moved.w) / 2, machineSlot.y, moved.w, moved.h};
    EXPECT_FALSE(Orange(Liquid(dropped, inMachine))) << "the glass arrives empty";
    EXPECT_TRUE(Orange(Liquid(poured, inMachine))) << "the machine's tap fills it orange";
    EXPECT_TRUE(Orange(Liquid(poured, inJar))) << "the jar's tap fills its own glass";
    auto grape = [](engine::Color c) { return c.b > 0.6f && c.r > 0.4f && c.r < 0.7f && c.g < 0.6f; };
    EXPECT_FALSE(grape(Liquid(poured, stays)));
    EXPECT_TRUE(grape(Liquid(jugged, stays))) << "the jug held over the glass pours grape juice into it";

    engine::Json room = testsupport::SavedRoom(dataDir, "MonsterKitchen");
    ASSERT_TRUE(room.is_object()) << output;
    const engine::Json* machineRecord = nullptr;
    const engine::Json* jarRecord = nullptr;
    for (const engine::Json& item : room["items"]) {
        if (item["guid"] == "monster-ice-cream-machine") machineRecord = &item;
        if (item["guid"] == "monster-big-jar") jarRecord = &item;
        EXPECT_NE(item["guid"], "monster-glass") << "no glass is left loose";
    }
    ASSERT_TRUE(machineRecord && jarRecord) << room.dump();
    EXPECT_EQ((*machineRecord)["MugHolder"]["name"], "Slot");
    EXPECT_EQ((*machineRecord)["MugHolder"]["IOGlass"]["guid"], "monster-glass") << machineRecord->dump();
    EXPECT_EQ((*jarRecord)["children"].size(), 1u) << jarRecord->dump();

    // The second visit: the glass stands in the machine's slot again, empty, as a glass keeps no liquid.
    const std::filesystem::path again = dataDir / "again.png";
    ASSERT_EQ(Run("--scene MonsterKitchen --list-entities --frames 420 --shot " + again.string()), 0) << output;
    const Rect back = GlassIn(RectsOf("Slot")[1]);
    ASSERT_GT(back.w, 0) << output;
    EXPECT_FALSE(Orange(Liquid(again, back)));
}

} // namespace
