#pragma once
// A fresh engine with every folder the shell reads in the test's temporary folders: the writable and
// read-only storage roots, the built-in resources and the content packs.
#include "support/ContentFiles.h"
#include "support/HeadlessFixture.h"

#include "engine/scene/Reflection.h"

#include <filesystem>
#include <string>

namespace shelltest {

// A behaviour to run routines on.
class Runner : public engine::Behaviour {
    ENGINE_COMPONENT(Runner, engine::Behaviour)
};

class ShellTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Files of the three storage roots, as the game names them.
    std::filesystem::path Writable(const std::string& name) const { return dataDir / "Storage" / name; }
    std::filesystem::path ReadOnly(const std::string& name) const { return streamingDir / "Storage" / name; }
    std::filesystem::path Resource(const std::string& name) const { return resourcesDir / "Storage" / name; }
    // Writes text at that path, parent folders made.
    static void Put(const std::filesystem::path& file, const std::string& text);
    Runner* MakeRunner();

    std::filesystem::path resourcesDir;
    std::filesystem::path packsDir;
};

} // namespace shelltest
