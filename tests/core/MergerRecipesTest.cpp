// The merge recipes read from a pack's file stop at their limit, with a log line naming the file.
#include "core/combine/MergerSystem.h"
#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "support/ContentFiles.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes a real pack to the test's data folder and loads it through the content system, so the
// limit is checked on the way a game file takes. The pack registry is global, so it is reset on
// both sides of each test.
class MergerRecipesTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::ContentPacks::Reset();
        engine::ContentPacks::SetRoot(dataDir / "packs");
    }
    void TearDown() override {
        engine::ContentPacks::Reset();
        HeadlessTest::TearDown();
    }
    // A pack "recipes" whose merge.json holds count recipes, the i-th making "e<i>".
    std::shared_ptr<MergerScriptable> Load(size_t count) {
        std::string text = "{\"mergerItems\": [";
        // The path carries the recipe's index, which lets the test tell which recipes were kept,
        // not just how many.
        for (size_t i = 0; i < count; ++i)
            text += std::string(i ? "," : "") + "{\"A\":\"EGG1\",\"B\":\"FISH\",\"path\":\"e" + std::to_string(i) + "\"}";
        // Load runs twice within one test. The reset makes the second call start from the newly
        // written file and not from a pack already retrieved.
        engine::ContentPacks::Reset();
        engine::ContentPacks::SetRoot(dataDir / "packs");
        auto folder = testsupport::WritePack(dataDir / "packs", "recipes");
        testsupport::WriteText(folder, "merge.json", text + "]}");
        auto pack = engine::ContentPacks::RetrieveNow("recipes");
        return pack ? pack->LoadAsset<MergerScriptable>("merge.json") : nullptr;
    }
};

} // namespace

// Tests both sides of the limit: 4096 recipes are all kept without a log line, while 4097 lose the
// last, e4096, so the list ends at e4095.
TEST_F(MergerRecipesTest, AFileOverTheLimitKeepsItsFirstRecipesAndALogLineNamesIt) {
    {
        // The inner block ends this capture before the second one starts.
        engine::LogCapture log;
        auto full = Load(MergerScriptable::MaxRecipes);
        ASSERT_TRUE(full);
        EXPECT_EQ(full->mergerItems.size(), MergerScriptable::MaxRecipes);
        EXPECT_FALSE(log.Contains("only the first"));
    }
    engine::LogCapture log;
    auto over = Load(MergerScriptable::MaxRecipes + 1);
    ASSERT_TRUE(over);
    ASSERT_EQ(over->mergerItems.size(), MergerScriptable::MaxRecipes);
    EXPECT_EQ(over->mergerItems.front().path, "e0");
    EXPECT_EQ(over->mergerItems.back().path, "e" + std::to_string(MergerScriptable::MaxRecipes - 1));
    EXPECT_TRUE(log.Contains("merge recipes recipes/merge.json: 4097 recipes; only the first 4096 are read"));
}
