// The object library's room "Juice bar", played headless as a child would: an orange dropped on the
// juice machine's press turns the glass in its slot orange, a tap of the water tap fills the ladle
// under it with water, the back key saves the room, and the next visit finds the glass in its slot.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/render/Texture.h"
#include "support/GameRun.h"
#include "support/RunHelpers.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class JuiceBarRunTest : public testsupport::HeadlessTest {
protected:
    // How far a picked-up thing rides above the finger, in screen pixels at this room's camera.
    static constexpr int kLift = 150;

    int Run(const std::string& args) { return testsupport::RunGame(dataDir, "--scene JuiceBar " + args, output); }
    using Rect = testsupport::ScreenRect;
    // The listed rectangles of every entity of that name, in listing order.
    std::vector<Rect> RectsOf(const std::string& name) const {
        std::vector<Rect> rects;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            auto j = engine::json::Parse(line);
            if (!j || !j->is_object() || (*j)["name"] != name || !(*j)["rect"].is_array()) continue;
            const engine::Json& r = (*j)["rect"];
            rects.push_back({engine::json::AsInt(r[0]), engine::json::AsInt(r[1]), engine::json::AsInt(r[2]), engine::json::AsInt(r[3])});
        }
        return rects;
    }
    Rect RectOf(const std::string& name) const {
        auto rects = RectsOf(name);
        EXPECT_FALSE(rects.empty()) << name << " is listed: " << output;
        return rects.empty() ? Rect{} : rects.front();
    }
    static std::string Drag(Rect a, Rect b) { return testsupport::DragOnto(a, b, kLift); }
    engine::Json Saved() const {
        return testsupport::SavedRoom(dataDir, "JuiceBar");
    }
    // The mean colour of a small square of a screenshot around (x, y).
    static engine::Color Seen(const std::filesystem::path& shot, int x, int y) { return testsupport::MeanColour(shot, x, y); }
    static bool Orange(engine::Color c) { return c.r > 0.8f && c.g > 0.35f && c.g < 0.65f && c.b < 0.2f; }
    static bool Blue(engine::Color c) { return c.b > 0.8f && c.r < 0.2f && c.g < 0.2f; }
    std::string output;
};

TEST_F(JuiceBarRunTest, AnOrangePressedTurnsTheSlotsGlassOrangeTheTapFillsTheLadleAndTheGlassStaysInItsSlot) {
    ASSERT_EQ(Run("--list-entities --frames 1"), 0) << output;
    for (const char* name : {"JuiceMachine", "Juicer", "Slot", "Glass", "Ladle", "WaterTap", "Orange", "Strawberry", "Lemon",
                             "Banana", "Drinker", "Mouth"})
        EXPECT_FALSE(RectsOf(name).empty()) << name << " is in the room: " << output;
    const Rect slot = RectOf("Slot"), tap = RectOf("WaterTap"), ladle = RectOf("Ladle");
    Rect inSlot;
    for (const Rect& glass : RectsOf("Glass"))
        if (slot.Holds(glass.cx(), glass.y + glass.h - 5)) inSlot = glass;
    ASSERT_GT(inSlot.w, 0) << "a glass stands in the machine's slot: " << output;

    const std::filesystem::path before = dataDir / "before.png", juiced = dataDir / "juiced.png", water = dataDir / "water.png";
    std::ostringstream script;
    script << "wait 7\nshot " << before.string() << "\n"
           << Drag(RectOf("Orange"), RectOf("Juicer")) << "wait 3\nshot " << juiced.string() << "\n"
           << "down 1 " << tap.cx() << " " << tap.cy() << "\nup 1 " << tap.cx() << " " << tap.cy() << "\nwait 1.5\n"
           << "shot " << water.string() << "\nback\nwait 1\n";
    std::ofstream(dataDir / "play.script") << script.str();
    ASSERT_EQ(Run("--script " + (dataDir / "play.script").string()), 0) << output;

    std::vector<std::string> taken;
    std::ifstream analytics(dataDir / "save" / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);)
        if (auto j = engine::json::Parse(line); j && (*j)["event"] == "Interaction" && (*j)["params"]["Interactor"] != "Floor")
            taken.push_back(std::string((*j)["params"]["Interactee"]) + " on " + std::string((*j)["params"]["Interactor"]));
    // Each of the two visits gives the slot's glass back to the slot it is restored into, nearest under it.
    EXPECT_EQ(taken, (std::vector<std::string>{"Glass on Slot", "Glass on Slot", "Orange on Juicer"}));

    // The glass's liquid, a little above its bottom, and the ladle's bowl.
    const int liquidX = inSlot.cx(), liquidY = inSlot.y + inSlot.h - 20;
    const int bowlX = ladle.x + 33, bowlY = ladle.cy();
    EXPECT_FALSE(Orange(Seen(before, liquidX, liquidY))) << "the glass starts empty";
    EXPECT_TRUE(Orange(Seen(juiced, liquidX, liquidY))) << "the pressed orange's juice fills the glass";
    EXPECT_FALSE(Blue(Seen(juiced, bowlX, bowlY)));
    EXPECT_TRUE(Blue(Seen(water, bowlX, bowlY))) << "the tap's water fills the ladle";

    engine::Json room = Saved();
    ASSERT_TRUE(room.is_object()) << "the back key left the room and saved it: " << output;
    const engine::Json* machine = nullptr;
    int loose = 0;
    for (const engine::Json& item : room["items"]) {
        if (item["guid"] == "demo-juicebar-machine") machine = &item;
        loose += item["guid"] == "demo-juicebar-glass";
    }
    ASSERT_TRUE(machine) << room.dump();
    EXPECT_EQ(loose, 2) << "the slot's glass is saved by the juicer, not loose";
    const engine::Json& juicer = (*machine)["children"][0];
    EXPECT_EQ(juicer["name"], "Juicer");
    ASSERT_EQ(juicer["children"].size(), 1u) << juicer.dump();
    EXPECT_EQ(juicer["children"][0]["guid"], "demo-juicebar-glass");

    // The second visit: the glass stands in the slot again, empty, as a glass keeps no liquid.
    ASSERT_EQ(Run("--list-entities --frames 420 --shot " + (dataDir / "again.png").string()), 0) << output;
    const Rect slotAgain = RectOf("Slot");
    int inSlotAgain = 0;
    for (const Rect& glass : RectsOf("Glass")) inSlotAgain += slotAgain.Holds(glass.cx(), glass.y + glass.h - 5);
    EXPECT_EQ(inSlotAgain, 1) << output;
    EXPECT_FALSE(Orange(Seen(dataDir / "again.png", liquidX, liquidY)));

    // A strawberry pressed, and the glass held at the figure's mouth: the figure drinks it down.
    const Rect mouth = RectOf("Mouth");
    Rect glassAgain;
    for (const Rect& glass : RectsOf("Glass"))
        if (slotAgain.Holds(glass.cx(), glass.y + glass.h - 5)) glassAgain = glass;
    const std::filesystem::path full = dataDir / "full.png", sipped = dataDir / "sipped.png", drunk = dataDir / "drunk.png";
    std::ostringstream drink;
    drink << "wait 7\n" << Drag(RectOf("Strawberry"), RectOf("Juicer")) << "wait 3\nshot " << full.string() << "\n";
    // The glass let go of only after its shots: held at the mouth it is drunk a sip a frame.
    std::string toMouth = Drag(glassAgain, mouth);
    const size_t letGo = toMouth.rfind("wait 0.2");
    drink << toMouth.substr(0, letGo) << "shot " << sipped.string() << "\nwait 2\nshot " << drunk.string() << "\n"
          << toMouth.substr(letGo) << "wait 1\n";
    std::ofstream(dataDir / "drink.script") << drink.str();
    ASSERT_EQ(Run("--script " + (dataDir / "drink.script").string()), 0) << output;
    auto red = [](engine::Color c) { return c.r > 0.7f && c.g < 0.25f && c.b < 0.35f; };
    EXPECT_TRUE(red(Seen(full, liquidX, inSlot.y + 20))) << "pressed full to the top";
    // Held at the mouth the glass stands about where the mouth is.
    EXPECT_FALSE(red(Seen(sipped, mouth.cx(), mouth.cy() - 30))) << "the first sips took the top";
    EXPECT_TRUE(red(Seen(sipped, mouth.cx(), mouth.cy() + 30))) << "the bottom is still there";
    EXPECT_FALSE(red(Seen(drunk, mouth.cx(), mouth.cy() + 30))) << "then it is drunk up";
}

} // namespace
