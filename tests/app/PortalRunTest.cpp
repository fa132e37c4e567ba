// The living room's teleporter played headless by its demo script: Mum let go over it is swallowed, a
// room of another world loads, and she comes out in front of that room's teleporter; back leaves for
// that world's rooms. The analytics name the teleporter and both rooms, the character files keep her in
// the destination's tab only with her record as it was, and a restart finds her there again.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"
#include "support/RunHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

class PortalRunTest : public testsupport::HeadlessTest {
protected:
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output); }
    engine::Json Listed(const std::string& file, const std::string& name) const {
        return testsupport::ListedEntity(engine::Files::ReadText(dataDir / file).value_or(""), name);
    }
    // The values of one parameter of the run's events of that name, in order.
    std::vector<std::string> Events(const std::string& name, const std::string& param) const {
        std::vector<std::string> out;
        std::ifstream analytics(dataDir / "save" / "analytics.jsonl");
        for (std::string line; std::getline(analytics, line);) {
            auto j = engine::json::Parse(line);
            if (j && engine::json::AsString((*j)["event"]) == name) out.push_back(engine::json::AsString((*j)["params"][param]));
        }
        return out;
    }
    engine::Json Stored(const std::string& file) const { return testsupport::StoredFile(dataDir, file); }
    void PlayTheDemoScript() {
        std::string script = engine::Files::ReadText(testsupport::SourceDir() / "content" / "portal.script").value_or("");
        ASSERT_FALSE(script.empty());
        for (size_t at; (at = script.find("@DATA@")) != std::string::npos;) script.replace(at, 6, dataDir.string());
        std::ofstream(dataDir / "play.script") << script;
        ASSERT_EQ(Run("--scene LivingRoom --script " + (dataDir / "play.script").string()), 0) << output;
    }
    // The world whose scenes the catalogue lists that scene under; empty when none does.
    static std::string WorldOf(const std::string& scene) {
        auto catalogue = engine::json::Parse(
            engine::Files::ReadText(testsupport::SourceDir() / "content" / "resources" / "data" / "scenes.json").value_or(""));
        if (!catalogue) return "";
        for (const engine::Json& world : (*catalogue)["scenesData"])
            for (const engine::Json& s : world["sceneName"])
                if (s["sceneName"] == scene) return engine::json::AsString(world["islandName"]);
        return "";
    }
    std::string output;
};

TEST_F(PortalRunTest, MumTravelsThroughTheLivingRoomsTeleporterToARoomOfAnotherWorldAndStaysThere) {
    // A visit without the journey writes the record she sets off with.
    std::ofstream(dataDir / "visit.script") << "wait 7\nquit\n";
    ASSERT_EQ(Run("--scene LivingRoom --script " + (dataDir / "visit.script").string()), 0) << output;
    engine::Json setOff = Stored("CharacterPalette.json")["demo-character-mum"];
    ASSERT_TRUE(setOff.is_object()) << output;

    PlayTheDemoScript();
    const std::vector<std::string> interactees = Events("Interaction", "Interactee"),
                                   interactors = Events("Interaction", "Interactor");
    auto mumsFirst = std::find(interactees.begin(), interactees.end(), "Mum");
    ASSERT_NE(mumsFirst, interactees.end()) << output;
    EXPECT_EQ(interactors[size_t(mumsFirst - interactees.begin())], "Teleporter") << "Mum's first drop takes her away";
    EXPECT_EQ(Listed("arriving.txt", "Mum"), engine::Json()) << "still inside the teleporter while it opens";

    engine::Json mum = Listed("arrived.txt", "Mum");
    ASSERT_FALSE(mum.is_null()) << output;
    const std::string destination = engine::json::AsString(mum["scene"]);
    const std::string world = WorldOf(destination);
    ASSERT_FALSE(world.empty()) << destination;
    EXPECT_NE(world, "AnimalTown");
    EXPECT_EQ(mum["state"], "Stand");
    // In front of the teleporter: 2 units (200 pixels) to its left, her feet below its base.
    testsupport::ScreenRect portal = testsupport::RectOf(Listed("arrived.txt", "Teleporter"));
    testsupport::ScreenRect her = testsupport::RectOf(mum);
    EXPECT_EQ(Listed("arrived.txt", "Teleporter")["scene"], destination);
    EXPECT_NEAR(her.cx(), portal.cx() - 200, 10);
    EXPECT_GT(her.y + her.h, portal.y + portal.h);

    // Leaving the living room names it, and back leaves the destination for its world's rooms.
    std::vector<std::string> closed = Events("Scene_Closed", "scene_id");
    ASSERT_GE(closed.size(), 4u) << output;
    EXPECT_EQ(closed[1], "AnimalTown_LivingRoom");
    EXPECT_EQ(closed[2], world + "_" + destination);
    EXPECT_EQ(Listed("left.txt", destination)["scene"], world + "Levels");

    engine::Json tabs = Stored("SystemTabs.json");
    ASSERT_TRUE(tabs.is_object()) << output;
    for (const auto& [key, tab] : tabs.items())
        EXPECT_EQ(tab["characters"].contains("demo-character-mum"), key == destination) << key;
    EXPECT_EQ(tabs[destination]["characters"]["demo-character-mum"]["CharacterState"], (engine::Json{{"name", "Stand"}}));
    engine::Json arrived = Stored("CharacterPalette.json")["demo-character-mum"];
    for (const char* key : {"name", "path", "guid", "parts"}) EXPECT_EQ(arrived[key], setOff[key]) << key;

    // A restart straight into the destination finds her where she landed.
    ASSERT_EQ(Run("--scene " + destination + " --list-entities --frames 1"), 0) << output;
    engine::Json again = testsupport::ListedEntity(output, "Mum");
    ASSERT_FALSE(again.is_null()) << output;
    testsupport::ScreenRect there = testsupport::RectOf(again);
    EXPECT_NEAR(there.x, her.x, 2);
    EXPECT_NEAR(there.y + there.h, her.y + her.h, 2);
}

} // namespace
