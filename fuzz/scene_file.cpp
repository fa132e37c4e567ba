// Scene and template files (engine/content/SceneFile): built into a scene against the demo pack's
// catalogue, woken, written back out, and one frame run over what was built.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzHost.h"

#include "engine/base/Json.h"
#include "engine/content/ContentPack.h"
#include "engine/content/SceneFile.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

ISLES_FUZZ_TARGET(scene_file) {
    auto doc = engine::json::Parse(fuzz::Text(data, size));
    if (!doc) return;
    // The scene and the packs outlast a run, so both are cleared here and again at the end; one
    // input then never meets what another built.
    engine::Engine::Reset();
    engine::ContentPacks::Reset();
    engine::ContentPacks::SetRoot(std::filesystem::path(ISLES_SOURCE_DIR) / "content" / "packs");
    auto pack = engine::ContentPacks::RetrieveNow("demo");
    // The demo pack comes from the source tree, not from the input, so failing to open it is a
    // trap and not an early return.
    if (!pack) __builtin_trap();
    engine::Scene* scene = engine::World::ActiveScene();
    // An object with an "objects" key is built as a scene; anything else is tried as a template,
    // and a null root just leaves the scene without it.
    if (doc->is_object() && doc->contains("objects")) {
        auto roots = engine::SceneFile::Instantiate(*doc, pack, "fuzzed.json", scene);
        engine::SceneFile::Write(roots);
    } else if (engine::SceneObject* root = engine::SceneFile::LoadTemplate(*doc, pack, "fuzzed.json")) {
        auto prefab = std::make_shared<engine::Prefab>(root);
        engine::World::Instantiate(root);
        engine::SceneFile::Write(root);
    }
    engine::SceneFile::WriteScene(scene);
    engine::Engine::Step(1.0f / 60);
    engine::Engine::Reset();
    engine::ContentPacks::Reset();
}
