// The kill test's saver: a start of the game's storage on a data folder, then the game's own writers
// in a loop (the rooms, a custom room and its thumbnail through the core's storage, a custom asset
// through the custom-asset manager, the preferences), each round one generation further, until killed.
//
//   isles_kill_saver DATA_DIR FIRST_GENERATION
#include "helpers/SavedGenerations.h"

#include "shell/assets/CustomAssetManager.h"
#include "shell/assets/ICustomizable.h"
#include "shell/storage/ShellStorage.h"
#include "shell/storage/StorageManager.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneObject.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

// A customised toy whose customisation follows the generation.
class KillTestToy : public engine::Behaviour, public ICustomizable {
    ENGINE_COMPONENT(KillTestToy, engine::Behaviour)
public:
    CustomizableData GetCustomizableData() override {
        return {killtest::kCustomTemplate, killtest::kCustomAsset, killtest::CustomNode(generation)};
    }
    void SetCustomizableData(const std::string&, const engine::Json&) override {}
    std::int64_t generation = 0;
};
ENGINE_REGISTER(KillTestToy)

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: isles_kill_saver DATA_DIR FIRST_GENERATION\n");
        return 2;
    }
    engine::Log::SetSink([](engine::LogLevel level, const std::string& line) {
        if (level != engine::LogLevel::Info) std::fprintf(stderr, "%s\n", line.c_str());
    });
    engine::DataPaths::SetPersistentDataPath(argv[1]);
    std::int64_t g = std::atoll(argv[2]);
    std::map<std::string, engine::Json> shipped;
    for (const std::string& room : killtest::Rooms()) {
        auto text = engine::Files::ReadText(std::filesystem::path(ISLES_SOURCE_DIR) / "content" / "streaming" /
                                            "Storage" / (room + ".json"));
        shipped[room] = text ? engine::json::Parse(*text).value_or(engine::Json()) : engine::Json();
    }

    engine::Engine::Reset();
    engine::SceneObject* host = engine::SceneObject::Create("Storage");
    ShellStorage storage(nullptr);
    CustomAssetManager* custom = host->AddComponent<CustomAssetManager>();
    KillTestToy* toy = host->AddComponent<KillTestToy>();
    // Tells the parent the start is over; the kills land in the loop below.
    std::printf("saving\n");
    std::fflush(stdout);
    for (;; ++g) {
        bool ok = true;
        for (const std::string& room : killtest::Rooms())
            ok &= storage.Write(room + ".json", killtest::RoomText(shipped[room], g));
        ok &= storage.WriteBytes(killtest::kThumbnail, killtest::ThumbnailPng(g));
        toy->generation = g;
        ok &= custom->SaveCustomizable(toy);
        engine::Preferences::SetInt("generation", int(g));
        engine::Preferences::SetString("note", killtest::PreferenceNote(g));
        ok &= engine::Preferences::Save();
        if (!ok) {
            std::fprintf(stderr, "isles_kill_saver: a write failed in generation %lld\n", (long long)g);
            return 1;
        }
    }
}
