/*
 * Builds a catalogue one entry over the limit and checks that the entries past it are dropped and
 * reported in the log.
 */
#include "shell/assets/WorldAssetManager.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>

TEST(WorldAssetManagerTest, ACatalogueOverTheLimitKeepsItsFirstEntriesAndALogLineNamesIt) {
    // Makes entries e0, e1 and so on, with a comma before all but the first so that the text stays
    // valid JSON.
    auto catalogue = [](size_t count) {
        std::string text = "{\"assets\": [";
        for (size_t i = 0; i < count; ++i)
            text += std::string(i ? "," : "") + "{\"name\":\"e" + std::to_string(i) + "\",\"path\":\"p\",\"type\":\"sound\"}";
        return *engine::json::Parse(text + "]}");
    };
    engine::LogCapture log;
    auto over = WorldAssetManager::FromCatalogue(catalogue(WorldAssetManager::MaxEntries + 1), "big", "big/catalogue.json");
    const auto& kept = over->soundHandler.assetContainers;
    ASSERT_EQ(kept.size(), WorldAssetManager::MaxEntries);
    EXPECT_EQ(kept.front().name, "e0");
    // Names count from zero, so with a limit of 100000 the last one kept is e99999.
    EXPECT_EQ(kept.back().name, "e" + std::to_string(WorldAssetManager::MaxEntries - 1));
    EXPECT_TRUE(log.Contains("WorldAssetManager big/catalogue.json: 100001 assets; only the first 100000 are read"));
}
