// The shape every world's content keeps: its pack is fetched at start-up and catalogues its own files,
// its world in the scene catalogue names that pack, its level-select scene and rooms are in the build
// under that pack, the world selection carries its card and its level-select scene a card per room.
#include "engine/base/Files.h"
#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::Json;

// The paths start at the source tree given by the build macro ISLES_SOURCE_DIR, so the tests don't
// depend on the working directory.
const fs::path kContent = fs::path(ISLES_SOURCE_DIR) / "content";

// A failed parse is recorded with EXPECT and a default Json is handed back, so the caller carries
// on and its own checks report too.
Json Read(const fs::path& file) {
    auto parsed = engine::json::Parse(engine::Files::ReadText(file).value_or(""));
    EXPECT_TRUE(parsed) << file << " is JSON";
    return parsed ? *parsed : Json();
}

// Every component of a type in a scene file, with the name of the object that carries it.
std::vector<std::pair<std::string, Json>> Components(const Json& scene, const std::string& type) {
    // The results are copies, so callers may pass a temporary scene, as the tests do with
    // Read(...). A component without fields yields an empty object.
    std::vector<std::pair<std::string, Json>> found;
    // The lambda calls itself for child objects, which needs a named std::function captured by
    // reference. An object's own components come before those of its children.
    std::function<void(const Json&)> walk = [&](const Json& o) {
        for (const Json& c : o.value("components", Json::array()))
            if (c.value("type", "") == type) found.emplace_back(o.value("name", ""), c.value("fields", Json::object()));
        for (const Json& child : o.value("children", Json::array())) walk(child);
    };
    for (const Json& o : scene.value("objects", Json::array())) walk(o);
    return found;
}

class WorldPacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lists of all AssetLoader components in the home scene are merged; a pack named twice
        // counts once.
        for (const auto& [name, fields] : Components(Read(kContent / "resources/scenes/home.json"), "AssetLoader"))
            for (const Json& pack : fields.value("requiredContentPacks", Json::array())) packs.insert(pack.get<std::string>());
        const Json list = Read(kContent / "build.json");
        // Scenes are keyed by name, so if a name appears twice the later entry replaces the
        // earlier one.
        for (const Json& scene : list.value("scenes", Json::array()))
            build[scene.value("name", "")] = {scene.value("pack", ""), scene.value("file", "")};
        catalogue = Read(kContent / "resources/data/scenes.json");
    }
    Json Scene(const std::string& name) {
        // Here at() throws for a scene that is not in the build, so callers that want a readable
        // failure check build.count first.
        const auto& [pack, file] = build.at(name);
        return Read(kContent / "packs" / pack / file);
    }

    std::set<std::string> packs;                                  // fetched at start-up
    std::map<std::string, std::pair<std::string, std::string>> build; // scene -> (pack, file)
    Json catalogue;
};

TEST_F(WorldPacksTest, EveryPackIsFetchedAndCataloguesOnlyPathsNoOtherPackHas) {
    // A known pack must be there before the loop, so a loader list that came back empty stops the
    // test here at once.
    ASSERT_TRUE(packs.count("demo"));
    std::map<std::string, std::string> owner; // catalogued path -> pack
    for (const auto& entry : fs::directory_iterator(kContent / "packs")) {
        const std::string pack = entry.path().filename().string();
        SCOPED_TRACE(pack);
        EXPECT_TRUE(packs.count(pack)) << "the home scene's loader fetches the pack";
        Json list = Read(entry.path() / "catalogue.json");
        // A catalogue must carry the name of the folder it lies in, since the folder name is the
        // pack name everywhere else in these tests.
        EXPECT_EQ(list["name"], pack);
        for (const Json& asset : list["assets"]) {
            const std::string path = asset.value("path", "");
            // Paths starting with sounds/, sprites/ or videos/ pass without a file on disk;
            // rfind(prefix, 0) == 0 is a starts-with test. Any other path must exist inside the
            // pack.
            EXPECT_TRUE(fs::exists(entry.path() / path) || path.rfind("sounds/", 0) == 0 || path.rfind("sprites/", 0) == 0 ||
                        path.rfind("videos/", 0) == 0)
                << path << " is in the pack";
            // A guid's template is loaded from the first pack holding its path.
            auto [it, fresh] = owner.emplace(path, pack);
            // emplace keeps the first owner. If packs a and b both list rooms/x.json, the second
            // one visited gets fresh == false and a different owner, and fails. One pack listing a
            // path twice passes.
            EXPECT_TRUE(fresh || it->second == pack) << path << " is catalogued by " << it->second << " too";
        }
    }
}

TEST_F(WorldPacksTest, EveryWorldHasItsPackItsCardItsRoomSelectionAndItsRoomsInTheBuild) {
    std::set<std::string> arrowed; // rooms the arrows walk
    for (const Json& room : catalogue["gameScenesData"]) arrowed.insert(room.value("sceneName", ""));
    std::map<std::string, Json> cards; // world -> its card's fields
    // The cards are keyed by the island they name, so each world below finds its own card whatever
    // the order in the scene.
    for (const auto& [name, fields] : Components(Scene(catalogue.value("worldSelectionScene", "")), "WorldSelectionItem"))
        cards[fields.value("_islandName", "")] = fields;

    for (const Json& world : catalogue["scenesData"]) {
        const std::string island = world.value("islandName", ""), pack = world.value("bundleName", "");
        const std::string levels = world.value("levelSelectScene", "");
        SCOPED_TRACE(island);
        EXPECT_TRUE(packs.count(pack)) << pack << " is fetched at start-up";
        // This has to be an ASSERT: cards[island] on a missing key would insert an empty entry and
        // bury the real cause. It ends the whole test, so later worlds are not checked.
        ASSERT_TRUE(cards.count(island)) << "the world selection has its card";
        EXPECT_EQ(cards[island].value("sceneName", ""), levels);
        EXPECT_EQ(cards[island].value("bundleName", ""), pack);
        // Guards both build[levels] and the Scene(levels) call below.
        ASSERT_TRUE(build.count(levels)) << levels << " is in the build";
        EXPECT_EQ(build[levels].first, pack);
        // Collected afresh for each world, so a room whose card sits in another world's level
        // selection still fails.
        std::set<std::string> roomCards;
        for (const auto& [name, fields] : Components(Scene(levels), "SceneSelectionItem")) {
            roomCards.insert(fields.value("sceneName", ""));
            EXPECT_EQ(fields.value("bundleName", ""), pack) << name;
            EXPECT_EQ(fields.value("_islandName", ""), island) << name;
        }
        // The world's "sceneName" is a list of room objects, each with its own "sceneName" string.
        for (const Json& room : world["sceneName"]) {
            const std::string name = room.value("sceneName", "");
            ASSERT_TRUE(build.count(name)) << name << " is in the build";
            EXPECT_EQ(build[name].first, pack) << name << " lives in its world's pack";
            // The check runs from room to card only; a card for a room the world doesn't list goes
            // unreported.
            EXPECT_TRUE(roomCards.count(name)) << name << " has its card";
            EXPECT_TRUE(arrowed.count(name)) << name << " is on the arrows' walk";
            EXPECT_TRUE(fs::exists(kContent / "streaming/Storage" / (name + ".json"))) << name << " has its start file";
        }
    }
}

} // namespace
