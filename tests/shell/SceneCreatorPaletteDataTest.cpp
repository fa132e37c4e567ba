// The drawer's catalogue as the content holds it: a file missing lists reads them as empty, and every
// entry of the demo's catalogue names a template its pack lists under that guid and path.
#include "shell/creator/SceneCreatorPaletteData.h"

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A list of the wrong kind, here the text under beds, reads like wallpapers, which is not in the
// JSON at all: both are empty.
TEST(SceneCreatorPaletteDataTest, MissingListsReadAsEmptyAndEntriesKeepTheirOrder) {
    auto data = SceneCreatorPaletteData::FromJson(*engine::json::Parse(
        R"({"chairs": [{"path": "prefabs/a.json", "guid": "a"}, {"guid": "b"}], "beds": "not a list"})"));
    ASSERT_TRUE(data);
    ASSERT_EQ(data->chairs.size(), 2u);
    EXPECT_EQ(data->chairs[0].guid, "a");
    EXPECT_EQ(data->chairs[0].path, "prefabs/a.json");
    EXPECT_EQ(data->chairs[1].guid, "b");
    // An entry without a path is kept with an empty one, so the positions of the entries do not
    // shift.
    EXPECT_EQ(data->chairs[1].path, "");
    EXPECT_TRUE(data->beds.empty());
    EXPECT_TRUE(data->wallpapers.empty());
}

// Reads the demo pack from the source tree, so a change to the content alone can make this test
// fail.
TEST(SceneCreatorPaletteDataTest, EveryDemoEntryNamesACataloguedTemplate) {
    const std::filesystem::path pack = testsupport::SourceDir() / "content" / "packs" / "demo";
    auto catalogue = engine::json::Parse(engine::Files::ReadText(pack / "catalogue.json").value_or(""));
    auto file = engine::json::Parse(engine::Files::ReadText(pack / "data" / "scene_creator_palette.json").value_or(""));
    // Both results are dereferenced below, so the test has to end here if either did not parse.
    ASSERT_TRUE(catalogue && file);
    std::map<std::string, std::string> pathOf;
    for (const engine::Json& asset : (*catalogue)["assets"]) pathOf[asset["guid"]] = asset["path"];
    auto data = SceneCreatorPaletteData::FromJson(*file);
    // The lists are named one by one; a new category is checked only once it is added here.
    for (const auto* list : {&data->wallpapers, &data->floors, &data->tables, &data->chairs, &data->beds, &data->crockery,
                             &data->eatables, &data->toys, &data->wallDecor, &data->floorDecor, &data->cloths,
                             &data->cupboards}) {
        EXPECT_FALSE(list->empty()) << "every category is filled";
        for (const IEntityContainer& entry : *list) {
            // Has to come before the lookup below, because operator[] on the map would insert an
            // empty path for an unknown guid.
            ASSERT_TRUE(pathOf.count(entry.guid)) << entry.guid;
            EXPECT_EQ(pathOf[entry.guid], entry.path) << entry.guid;
        }
    }
}

} // namespace
