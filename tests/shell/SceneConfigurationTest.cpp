// The scene configuration's keys, the scene catalogue's next and previous, and parameter lists.
#include "shell/data/GameSceneDataScriptable.h"
#include "shell/data/JsonParameter.h"
#include "shell/data/ZD_JSONHelper.h"

#include "core/ports/ConfigWorld.h"

#include "engine/base/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
using engine::Json;
using SceneType = GameManager_2::SceneType;

// An absent value already typed as an optional string, so it can be compared with what the getters
// return and used in the case tables.
std::optional<std::string> None() { return std::nullopt; }

// The mode reads of the interactive system, on the same configurations.
bool CreateMode(const Json& c) { return engine::json::IsTrueLenient(engine::json::Get(c, "createMode")); }
// Follows the same lenient rule as CreateMode on its own key; a key that is not there counts as
// false.
bool PlayMode(const Json& c) { return engine::json::IsTrueLenient(engine::json::Get(c, "playMode")); }

TEST(SceneConfigurationTest, AnEmptyConfigurationReadsAsNothingAndStaysEmpty) {
    const Json empty = Json::object();
    EXPECT_EQ(ZD_JSONHelper::GetSceneIDName(empty), None());
    EXPECT_EQ(ZD_JSONHelper::GetWorldName(empty), IslandNames::None);
    EXPECT_EQ(ZD_JSONHelper::GetBundleName(empty), None());
    EXPECT_EQ(ZD_JSONHelper::GetNextSceneType(empty), SceneType::NONE);
    EXPECT_FALSE(PlayMode(empty));
    EXPECT_FALSE(CreateMode(empty));
    // A reader that inserted its key with a default value would show up in this dump.
    EXPECT_EQ(engine::json::Dump(empty), "{}");
}

// All the readers run on every configuration, so a case also proves that one key does not
// influence the reader of another. A new case has to state the expected result for each of them,
// mostly the "nothing" value.
TEST(SceneConfigurationTest, KeysReadByTheirOwnRulesAndReadingChangesNothing) {
    struct Case {
        const char* config;
        bool createMode;
        SceneType type;
        IslandNames world;
        std::optional<std::string> sceneId;
    };
    // Names match by exact case: "GAME_SCENE" is read, "game_scene" gives NONE. A number is not
    // taken as an enum value, so nextSceneType 1 is NONE too. The scene id is looser: 12 becomes
    // the text "12", and only null or an absent key gives no id. For createMode the text "false"
    // counts as false.
    const Case cases[] = {
        {R"({"createMode": 1})", true, SceneType::NONE, IslandNames::None, None()},
        {R"({"createMode": true})", true, SceneType::NONE, IslandNames::None, None()},
        {R"({"createMode": false})", false, SceneType::NONE, IslandNames::None, None()},
        {R"({"createMode": "false"})", false, SceneType::NONE, IslandNames::None, None()},
        {R"({"createMode": ""})", false, SceneType::NONE, IslandNames::None, None()},
        {R"({"createMode": null})", false, SceneType::NONE, IslandNames::None, None()},
        {R"({"nextSceneType": "SCENE_SELECTION"})", false, SceneType::SCENE_SELECTION, IslandNames::None, None()},
        {R"({"nextSceneType": "GAME_SCENE"})", false, SceneType::GAME_SCENE, IslandNames::None, None()},
        {R"({"nextSceneType": 1})", false, SceneType::NONE, IslandNames::None, None()},
        {R"({"nextSceneType": "game_scene"})", false, SceneType::NONE, IslandNames::None, None()},
        {R"({"worldName": "PirateTown"})", false, SceneType::NONE, IslandNames::PirateTown, None()},
        {R"({"worldName": "piratetown"})", false, SceneType::NONE, IslandNames::None, None()},
        {R"({"worldName": 5})", false, SceneType::NONE, IslandNames::None, None()},
        {R"({"sceneId": "Room", "worldName": null})", false, SceneType::NONE, IslandNames::None, "Room"},
        {R"({"sceneId": 12})", false, SceneType::NONE, IslandNames::None, "12"},
        {R"({"sceneId": null})", false, SceneType::NONE, IslandNames::None, None()},
    };
    for (const Case& c : cases) {
        // The parse result is dereferenced unchecked, so the text of each case has to be valid
        // JSON.
        const Json config = *engine::json::Parse(c.config);
        EXPECT_EQ(CreateMode(config), c.createMode) << c.config;
        EXPECT_EQ(ZD_JSONHelper::GetNextSceneType(config), c.type) << c.config;
        EXPECT_EQ(ZD_JSONHelper::GetWorldName(config), c.world) << c.config;
        EXPECT_EQ(ZD_JSONHelper::GetSceneIDName(config), c.sceneId) << c.config;
        EXPECT_EQ(ZD_JSONHelper::GetBundleName(config), None()) << c.config;
        // Compares with a fresh parse of the same text, since config itself has been through all
        // the readers by now.
        EXPECT_EQ(config, *engine::json::Parse(c.config)) << "reading changed " << c.config;
    }
}

TEST(SceneConfigurationTest, SettersReplaceTheirKeyWhichMovesToTheEnd) {
    Json config = Json::object();
    ZD_JSONHelper::SetWorldName(config, IslandNames::PirateTown);
    ZD_JSONHelper::SetSceneIDName(config, "Room");
    ZD_JSONHelper::SetBundleName(config, "demo");
    ZD_JSONHelper::SetNextSceneType(config, SceneType::GAME_SCENE);
    // worldName was the first key written. Setting it again removes the old entry and appends the
    // new one, so the dump starts with sceneId and ends with worldName.
    ZD_JSONHelper::SetWorldName(config, IslandNames::UnderwaterTown);
    EXPECT_EQ(engine::json::Dump(config),
              R"({"sceneId":"Room","bundleName":"demo","nextSceneType":"GAME_SCENE","worldName":"UnderwaterTown"})");
    EXPECT_EQ(ZD_JSONHelper::GetWorldName(config), IslandNames::UnderwaterTown);
    EXPECT_EQ(ZD_JSONHelper::GetNextSceneType(config), SceneType::GAME_SCENE);
}

TEST(SceneConfigurationTest, TheCoresWorldReaderFollowsTheMemberNames) {
    // Installs the reader that ConfigWorld uses to turn a configuration into a world name; the
    // calls below depend on it.
    ZD_JSONHelper::FillConfigWorld();
    EXPECT_EQ(ConfigWorld::WorldName(Json{{"worldName", "UnderwaterTown"}}), "UnderwaterTown");
    // The reader matches member names by exact case and answers "None" for a wrong spelling, just
    // as for an absent key.
    EXPECT_EQ(ConfigWorld::WorldName(Json{{"worldName", "underwatertown"}}), "None");
    EXPECT_EQ(ConfigWorld::WorldName(Json::object()), "None");
    // The reader is shared by the whole process, so it is taken out again to keep it from reaching
    // later tests.
    ConfigWorld::SetReader(nullptr);
}

// One world with two scene names, and three game scenes in the order ship, cove, Room. The next
// and previous tests count on that order, and the last game scene belongs to another world, so
// stepping through the list crosses worlds.
GameSceneDataScriptable Catalogue() {
    return *GameSceneDataScriptable::FromJson(*engine::json::Parse(R"({
        "homeSceneName": "Home", "worldSelectionScene": "Worlds",
        "scenesData": [{"islandName": "PirateTown", "bundleName": "pirates", "levelSelectScene": "PirateLevels",
                        "sceneName": [{"sceneName": "Ship"}, {"sceneName": "Cove"}]}],
        "gameScenesData": [{"islandName": "PirateTown", "sceneID": "ship", "sceneName": "Ship"},
                           {"islandName": "PirateTown", "sceneID": "cove", "sceneName": "Cove"},
                           {"islandName": "UnderwaterTown", "sceneID": "Room", "sceneName": "Room"}]})"));
}

TEST(SceneConfigurationTest, TheCatalogueIsReadByFieldAndWorldNames) {
    GameSceneDataScriptable c = Catalogue();
    EXPECT_EQ(c.homeSceneName, "Home");
    EXPECT_EQ(c.worldSelectionScene, "Worlds");
    // The JSON has no such field, so this is the default value.
    EXPECT_EQ(c.lastVisitIsland, IslandNames::None);
    ASSERT_EQ(c.scenesData.size(), 1u);
    EXPECT_EQ(c.scenesData[0].islandName, IslandNames::PirateTown);
    EXPECT_EQ(c.scenesData[0].levelSelectScene, "PirateLevels");
    EXPECT_EQ(c.scenesData[0].ToString(), "sceneName [sceneName Ship, sceneName Cove]");
    ASSERT_EQ(c.gameScenesData.size(), 3u);
    EXPECT_EQ(c.gameScenesData[2].islandName, IslandNames::UnderwaterTown);
    EXPECT_EQ(c.gameScenesData[1].ToString(), "sceneID: cove ; sceneName Cove");

    // A world that is no member name stays None, with a log line naming the file.
    engine::LogCapture log;
    // Two faults in one catalogue: an unknown world name, which costs the entry only its world and
    // not its id, and a number where a list belongs, which reads as an empty list. The second
    // argument is the name that the log line has to carry.
    auto odd = GameSceneDataScriptable::FromJson(
        *engine::json::Parse(R"({"gameScenesData": [{"islandName": "Atlantis", "sceneID": "a"}], "scenesData": 3})"),
        "odd.json");
    ASSERT_EQ(odd->gameScenesData.size(), 1u);
    EXPECT_EQ(odd->gameScenesData[0].islandName, IslandNames::None);
    EXPECT_EQ(odd->gameScenesData[0].sceneID, "a");
    EXPECT_TRUE(odd->scenesData.empty());
    EXPECT_TRUE(log.Contains("odd.json")) << (log.Lines().empty() ? "" : log.Lines()[0]);
}

// With the order ship, cove, Room, the next after Room wraps to ship and the one before ship wraps
// to Room. A pair that is not found gives the first entry as next and the last as previous.
TEST(SceneConfigurationTest, NextAndPreviousWrapAndAMissGivesTheEnds) {
    GameSceneDataScriptable c = Catalogue();
    struct Case {
        std::optional<std::string> id, name;
        const char* next;
        const char* previous;
    };
    // An entry matches only when both id and name agree. The pair cove and Ship takes its halves
    // from two different entries, so it counts as a miss and gives ship and Room.
    const Case cases[] = {
        {"ship", "Ship", "cove", "Room"},
        {"cove", "Cove", "Room", "ship"},
        {"Room", "Room", "ship", "cove"},
        {"nowhere", "Nowhere", "ship", "Room"},
        {"cove", "Ship", "ship", "Room"}, // the id alone does not match
        {None(), None(), "ship", "Room"},
    };
    for (const Case& k : cases) {
        std::string what = k.id.value_or("(none)") + " / " + k.name.value_or("(none)");
        // The result can be dereferenced because the list is not empty; even a miss gives an
        // entry.
        EXPECT_EQ(c.GetNextGameSceneData(k.id, k.name)->sceneID, k.next) << what;
        EXPECT_EQ(c.GetPreviousGameSceneData(k.id, k.name)->sceneID, k.previous) << what;
    }
}

TEST(SceneConfigurationTest, AnEmptyGameSceneListGivesNoNextOrPreviousWithALogLine) {
    GameSceneDataScriptable c;
    engine::LogCapture log;
    // Without entries there is no first or last one to fall back on, so the result is empty.
    EXPECT_EQ(c.GetNextGameSceneData("ship", "Ship"), std::nullopt);
    EXPECT_EQ(c.GetPreviousGameSceneData("ship", "Ship"), std::nullopt);
    // One line for each of the two calls.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(SceneConfigurationTest, GeneratedParametersAreStringsAndALaterKeyWins) {
    std::vector<JsonParameter> parameters = {{"a", "1"}, {"", "skipped"}, {"b", "x"}, {"a", "2"}};
    // The second "a" replaces the value "1" with "2" but keeps the place of the first, so "a"
    // still comes before "b". The parameter with an empty name is left out.
    EXPECT_EQ(engine::json::Dump(JsonParameter::GenerateJSON(parameters)), R"({"a":"2","b":"x"})");
    // With a starting object the parameters are laid over it: "b" changes from the number 5 to the
    // string "x" in its old place, "c" is untouched, and "a" is new and goes to the end.
    EXPECT_EQ(engine::json::Dump(JsonParameter::GenerateJSON(parameters, Json{{"b", 5}, {"c", true}})),
              R"({"b":"x","c":true,"a":"2"})");
}

} // namespace
