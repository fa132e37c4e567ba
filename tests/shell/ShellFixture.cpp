#include "ShellFixture.h"

#include "shell/StorageManager.h"

#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"

#include <fstream>

ENGINE_REGISTER_NAMED(shelltest::Runner, "shelltest::Runner", shelltest_Runner)

namespace shelltest {

void ShellTest::SetUp() {
    HeadlessTest::SetUp();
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

Runner* ShellTest::MakeRunner() { return Make("Runner")->AddComponent<Runner>(); }

} // namespace shelltest
