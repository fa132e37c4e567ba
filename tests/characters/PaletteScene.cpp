/*
 * Gives the palette tests a pet that carries its mood through its record, and a scene whose tabs
 * are emptied before and after each test, since that list is static and would carry over. A new
 * database goes into the drawer each time, and the helpers step routines and reach stored files.
 */
#include "PaletteScene.h"

#include "shell/storage/StorageManager.h"

#include "engine/base/Files.h"

#include <filesystem>

namespace palettetest {

ENGINE_REGISTER_NAMED(palettetest::Pet, "palettetest::Pet", palettetest_Pet, ENGINE_FIELD(mood))

engine::Json Pet::ToJSON(engine::Json node) {
    node = PaletteObject::ToJSON(std::move(node));
    node["mood"] = mood;
    return node;
}

void Pet::FromJSON(const engine::Json& node) {
    PaletteObject::FromJSON(node);
    mood = engine::json::AsString(engine::json::Get(node, "mood"));
    ++restores;
}

void PaletteScene::SetUp() {
    CharacterScene::SetUp();
    ISystemTab::systemTabs.clear();
    db = std::make_shared<CharacterDatabase>(nullptr);
    drawer->database = db;
}

void PaletteScene::TearDown() {
    ISystemTab::systemTabs.clear();
    CharacterScene::TearDown();
}

void PaletteScene::Run(engine::Routine routine) {
    engine::RoutineHandle running = system->StartRoutine(std::move(routine));
    // Waits at most 30 frames, so a routine that hangs fails the test instead of blocking it. The
    // assertion leaves this function but not the calling test.
    for (int i = 0; i < 30 && running.IsRunning(); ++i) Step();
    ASSERT_FALSE(running.IsRunning());
}

std::string PaletteScene::Stored(const std::string& file) const {
    return engine::Files::ReadText(StorageManager::ExternalLocation() + file).value_or("(none)");
}

void PaletteScene::Store(const std::string& file, const std::string& text) const {
    ASSERT_TRUE(StorageManager::Write(file, text));
}

bool PaletteScene::Exists(const std::string& file) const {
    return std::filesystem::is_regular_file(StorageManager::ExternalLocation() + file);
}

} // namespace palettetest
