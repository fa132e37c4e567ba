#pragma once
// A fresh engine with every folder the shell reads in the test's temporary folders: the writable and
// read-only storage roots, the built-in resources and the content packs.
#include "support/ContentFiles.h"
#include "support/HeadlessFixture.h"

#include "shell/assets/AssetLoader.h"
#include "shell/assets/ICustomizable.h"

#include "engine/scene/Reflection.h"

#include <filesystem>
#include <string>

namespace shelltest {

// A behaviour to run routines on.
class Runner : public engine::Behaviour {
    ENGINE_COMPONENT(Runner, engine::Behaviour)
};

// A customisable object: its colour is its customisation.
class Doll : public engine::Behaviour, public ICustomizable {
    ENGINE_COMPONENT(Doll, engine::Behaviour)
public:
    void Awake() override { ++awakened; }
    CustomizableData GetCustomizableData() override {
        return {templateGuid, customizedGuid, engine::Json{{"colour", colour}}};
    }
    void SetCustomizableData(const std::string& guid, const engine::Json& node) override {
        customizedGuid = guid;
        colour = engine::json::AsString(engine::json::Get(node, "colour"));
    }
    std::string colour;
    std::string templateGuid;
    std::string customizedGuid;
    static inline int awakened = 0;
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
    // A template file whose root carries the components named by type ("shelltest::Doll").
    static std::string TemplateText(const std::string& name, const std::string& componentJson);
    // A live loader (and custom-asset manager when asked) that has fetched these packs.
    AssetLoader* StartLoader(const std::vector<std::string>& packs, bool withCustomAssets = true);

    std::filesystem::path resourcesDir;
    std::filesystem::path packsDir;
};

} // namespace shelltest
