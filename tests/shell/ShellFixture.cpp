/*
 * Gives each shell test an engine that reads its resources and content packs from folders inside
 * the test's own data folder. SetUp points the shared roots there after the base has made that
 * folder, and TearDown clears them before the base finishes. The helpers write files and template
 * text, and bring up a loader that is ready for use.
 */
#include "ShellFixture.h"

#include "shell/storage/StorageManager.h"

#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"

#include <fstream>

ENGINE_REGISTER_NAMED(shelltest::Runner, "shelltest::Runner", shelltest_Runner)
ENGINE_REGISTER_NAMED(shelltest::Doll, "shelltest::Doll", shelltest_Doll, ENGINE_FIELD(colour) ENGINE_FIELD(templateGuid)
                          ENGINE_FIELD(customizedGuid))

namespace shelltest {

void ShellTest::SetUp() {
    HeadlessTest::SetUp();
    // The counter is static and would otherwise carry over from the previous test.
    Doll::awakened = 0;
    engine::ContentPacks::Reset();
    resourcesDir = dataDir / "resources";
    packsDir = dataDir / "packs";
    engine::Resources::SetRoot(resourcesDir);
    engine::ContentPacks::SetRoot(packsDir);
}

void ShellTest::TearDown() {
    StorageManager::SetInternalLocation("");
    engine::ContentPacks::Reset();
    HeadlessTest::TearDown();
}

void ShellTest::Put(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string ShellTest::TemplateText(const std::string& name, const std::string& componentJson) {
    return "{\"name\": \"" + name + "\", \"components\": [" + componentJson + "]}";
}

AssetLoader* ShellTest::StartLoader(const std::vector<std::string>& packs, bool withCustomAssets) {
    engine::SceneObject* holder = Make("SceneBuilder");
    auto* loader = holder->AddComponent<AssetLoader>();
    if (withCustomAssets) holder->AddComponent<CustomAssetManager>();
    // The packs must be named before Init, which starts fetching them. Readiness then takes some
    // frames, at most 100 here.
    loader->requiredContentPacks = packs;
    loader->Init();
    for (int i = 0; i < 100 && !loader->IsReady; ++i) Step();
    EXPECT_TRUE(loader->IsReady);
    return loader;
}

Runner* ShellTest::MakeRunner() { return Make("Runner")->AddComponent<Runner>(); }

} // namespace shelltest
