// The character drawer's pages in Animal Town's living room, played headless by
// content/character_palette.script: a grown-up pulled out of the shown page onto the floor, a swipe to
// the next page, Dad dropped back on the open drawer, the animation picker opened on Mum and a thumbnail
// chosen, out by back. The character files keep who is where, and Mum dances again on the next visit.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class CharacterPaletteRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, "--scene LivingRoom " + args, output); }
    engine::Json Listed(const std::string& file, const std::string& name) const {
        return testsupport::ListedEntity(engine::Files::ReadText(dataDir / file).value_or(""), name);
    }
    // The names of the listing's characters that sit in the drawer, left to right.
    std::vector<std::string> InDrawer(const std::string& file) const {
        std::vector<std::pair<int, std::string>> found;
        std::istringstream lines(engine::Files::ReadText(dataDir / file).value_or(""));
        for (std::string line; std::getline(lines, line);) {
            auto j = engine::json::Parse(line);
            if (j && (*j).value("inPalette", false)) found.emplace_back((*j)["rect"][0].get<int>(), (*j)["name"].get<std::string>());
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> names;
        for (const auto& [x, name] : found) names.push_back(name);
        return names;
    }
    std::vector<std::string> Events(const std::vector<std::string>& names) const {
        return testsupport::AnalyticsEvents(dataDir, names);
    }
    engine::Json Stored(const std::string& file) const { return testsupport::StoredFile(dataDir, file); }
    void PlayTheDemoScript() {
        std::string script = engine::Files::ReadText(testsupport::SourceDir() / "content" / "character_palette.script").value_or("");
        ASSERT_FALSE(script.empty());
        for (size_t at; (at = script.find("@DATA@")) != std::string::npos;) script.replace(at, 6, dataDir.string());
        std::ofstream(dataDir / "play.script") << script << "quit\n";
        ASSERT_EQ(Run("--script " + (dataDir / "play.script").string()), 0) << output;
    }
    std::string output;
};

TEST_F(CharacterPaletteRunTest, APulledCharacterStaysADroppedOneRejoinsAPageAndTheChosenDanceIsKept) {
    PlayTheDemoScript();
    // Pages of two: the middle one shows first, the next one after the swipe; Dad joins it in the middle.
    EXPECT_EQ(InDrawer("open.txt"), (std::vector<std::string>{"Granny", "Grandpa"})) << output;
    EXPECT_EQ(InDrawer("pulled.txt"), (std::vector<std::string>{"Grandpa"}));
    EXPECT_EQ(InDrawer("swiped.txt"), (std::vector<std::string>{"Neighbour", "Teacher"}));
    EXPECT_EQ(InDrawer("dropped.txt"), (std::vector<std::string>{"Neighbour", "Dad", "Teacher"}));
    EXPECT_EQ(Listed("pulled.txt", "Granny")["state"], "Stand");

    std::vector<std::string> events = Events({"Object_Selected", "Interaction", "Animation_selector_triggered", "Animation_selected"});
    auto at = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
    const auto size = static_cast<long>(events.size());
    EXPECT_LT(at("Object_Selected Name=Granny Hierarchy=LivingRoom.Main Camera.CharacterPalette.Content.Batch.Granny"),
              at("Interaction Interactee=Granny Interactor=Floor")) << testing::PrintToString(events);
    EXPECT_LT(at("Interaction Interactee=Dad Interactor=CharacterPalette"), size);
    const long triggered = at("Animation_selector_triggered scene_id=LivingRoom character_id=demo-character-mum");
    const long selected = at("Animation_selected animation_name=Dance_Hop");
    EXPECT_LT(triggered, selected);
    EXPECT_LT(selected, size);

    // The picker's window: six categories and the dance list's two thumbnails; back closes it first.
    for (const char* category : {"Dance", "Exercise", "Expression", "Fight", "Musical", "SuperHero"})
        EXPECT_FALSE(Listed("picker.txt", category).is_null()) << category;
    EXPECT_TRUE(Listed("closed.txt", "SuperHero").is_null());
    EXPECT_FALSE(Listed("closed.txt", "Mum").is_null()) << "the first back stays in the room";
    EXPECT_FALSE(Listed("left.txt", "PlayArea").is_null()) << "the second leaves for home";

    const engine::Json tabs = Stored("SystemTabs.json");
    const engine::Json& characters = tabs["LivingRoom"]["characters"];
    EXPECT_TRUE(characters.contains("demo-character-granny"));
    EXPECT_FALSE(characters.contains("demo-character-dad")) << "back in the drawer";
    EXPECT_EQ(characters["demo-character-mum"]["CharacterState"], (engine::Json{{"name", "Stand"}, {"animation", "Dance_Hop"}}));

    // The next visit: Granny stands where she was left, and Mum dances again: left at once, her state
    // is written from what she plays, which only the saved dance gave her.
    const std::string visit = "wait 7\nlist " + (dataDir / "again.txt").string() + "\nshot " + (dataDir / "again.png").string() +
                              "\nback\nwait 7\nquit\n";
    std::ofstream(dataDir / "again.script") << visit;
    ASSERT_EQ(Run("--script " + (dataDir / "again.script").string()), 0) << output;
    EXPECT_FALSE(Listed("again.txt", "Granny").is_null());
    EXPECT_FALSE(Listed("again.txt", "Granny")["inPalette"].get<bool>());
    EXPECT_EQ(InDrawer("again.txt"), (std::vector<std::string>{"Uncle", "Grandpa"})) << "Dad first again, Granny without a slot";
    const engine::Json again = Stored("SystemTabs.json");
    EXPECT_EQ(again["LivingRoom"]["characters"]["demo-character-mum"]["CharacterState"],
              (engine::Json{{"name", "Stand"}, {"animation", "Dance_Hop"}}));
}

} // namespace
