// The build list "build.json": the scenes the game can load by index and name.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzHost.h"

#include "engine/content/ContentPack.h"
#include "engine/content/SceneManager.h"
#include "engine/scene/Engine.h"

ISLES_FUZZ_TARGET(build_list) {
    engine::Engine::Reset();
    engine::SceneManager::Reset();
    // An empty packs folder: every listed scene is asked for and refused.
    engine::ContentPacks::SetRoot(fuzz::Scratch() / "no-packs");
    auto file = fuzz::Put("build.json", data, size);
    if (!engine::SceneManager::LoadBuildList(file)) return;
    const auto list = engine::SceneManager::BuildList();
    for (size_t i = 0; i < list.size() && i < 4; ++i) {
        engine::SceneManager::LoadScene(list[i].name);
        engine::SceneManager::LoadScene(list[i].index);
    }
    engine::Engine::Step(1.0f / 60);
}
