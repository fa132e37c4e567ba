// Custom-asset files (a customised object's saved node with its "PrefabGuid"), read back by
// CustomAssetManager's LoadCustomAsset, at once and through the asynchronous read. Its "PrefabGuid"
// may lead into the custom assets the fixture keeps: a chain of 5,000, a short one and a loop. The
// fixture's pack also holds the custom characters' template and outfit under the demo's guids, so the
// character and outfit files a game writes are rebuilt as the game rebuilds them.
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzHost.h"

#include "shell/ShellFixture.h"
#include "shell/assets/CustomAssetManager.h"

#include "characters/entity/CharacterBehaviour.h"

#include "engine/base/Files.h"
#include "engine/scene/World.h"

namespace {
// The shell with a pack of a customisable doll and a plain template, set up once for the process.
class CustomAssets : public shelltest::ShellTest {
public:
    CustomAssets() {
        SetUp();
        std::filesystem::path folder = testsupport::WritePack(
            packsDir, "demo",
            engine::Json::array({engine::Json{{"name", "Doll"}, {"guid", "g-doll"}, {"path", "doll.json"}, {"type", "prefab"}},
                                 engine::Json{{"name", "Plain"}, {"guid", "g-plain"}, {"path", "plain.json"}, {"type", "prefab"}},
                                 engine::Json{{"name", "CustomCharacter"}, {"guid", "demo-character-custom"},
                                              {"path", "character.json"}, {"type", "prefab"}},
                                 engine::Json{{"name", "Outfit"}, {"guid", "demo-outfit-custom"}, {"path", "outfit.json"},
                                              {"type", "prefab"}}}));
        testsupport::WriteText(folder, "doll.json",
                               TemplateText("Doll", R"({"type": "shelltest::Doll", "fields": {"colour": "red"}})"));
        testsupport::WriteText(folder, "plain.json", TemplateText("Plain", R"({"type": "shelltest::Runner"})"));
        // A character with the skin's renderers and a touch collider, wearing the outfit.
        testsupport::WriteText(folder, "outfit.json",
                               TemplateText("Outfit", R"({"type": "BoxCollider2D"}, {"type": "BodyWear",
                                   "fields": {"prefabGuid": "demo-outfit-custom", "path": "outfit.json"}})"));
        testsupport::WriteText(folder, "character.json", R"({"name": "CustomCharacter", "components": [
            {"type": "BoxCollider2D"},
            {"type": "CharacterBehaviour", "fields": {"prefabGuid": "demo-character-custom", "path": "character.json",
                "wearablesData": {"bodyWearHandler": {"current": "outfit.json"}}}}],
            "children": [{"name": "TouchCollider", "scale": [0.4, 0.4, 1], "components": [{"type": "BoxCollider2D"}]},
                {"name": "Rig", "children": [
                    {"name": "hairWear", "components": [{"type": "SpriteRenderer"}]},
                    {"name": "hairWearBack", "components": [{"type": "SpriteRenderer"}]},
                    {"name": "beard", "active": false, "components": [{"type": "SpriteRenderer"}]},
                    {"name": "mouth", "components": [{"type": "SpriteRenderer"}]},
                    {"name": "eyeball_anim", "components": [{"type": "SpriteRenderer"}]},
                    {"name": "shirt", "components": [{"type": "SpriteRenderer"}]}]}]})");
        StartLoader({"demo"});
        manager = CustomAssetManager::instance.Get();
        if (!manager) __builtin_trap();
        // Custom assets that name others for an input to lead into: a chain far past the bound (one
        // nesting per file), one within it, and a pair that name each other.
        for (int i = 0; i < 5000; ++i)
            Put(Writable("chain/" + std::to_string(i)), R"({"PrefabGuid": "chain/)" + std::to_string(i + 1) + "\"}");
        Put(Writable("chain/5000"), R"({"PrefabGuid": "g-doll"})");
        Put(Writable("short/0"), R"({"PrefabGuid": "short/1", "colour": "blue"})");
        Put(Writable("short/1"), R"({"PrefabGuid": "g-doll"})");
        Put(Writable("pair/a"), R"({"PrefabGuid": "pair/b"})");
        Put(Writable("pair/b"), R"({"PrefabGuid": "pair/a"})");
    }
    void TestBody() override {}
    void Frames(int n) { Step(n); }
    std::filesystem::path File(const std::string& name) const { return Writable(name); }

    CustomAssetManager* manager = nullptr;
};
} // namespace

ISLES_FUZZ_TARGET(custom_asset) {
    // Never destroyed: the engine's own statics may go first at exit.
    static CustomAssets* shell = new CustomAssets();
    const std::string guid = "CharacterBehaviour/fuzzed";
    if (!engine::Files::WriteBytesAtomic(shell->File(guid), std::span<const std::uint8_t>(data, size))) __builtin_trap();
    if (auto prefab = shell->manager->LoadCustomAsset<engine::Prefab>(guid)) {
        // What was rebuilt saves again as a custom asset that rebuilds.
        if (auto* doll = prefab->Root()->GetComponent<shelltest::Doll>()) {
            doll->customizedGuid = "CharacterBehaviour/again";
            doll->templateGuid = "g-doll";
            if (shell->manager->SaveCustomizable(doll) && !shell->manager->LoadCustomAsset<shelltest::Doll>(doll->customizedGuid))
                __builtin_trap();
        }
    }
    if (auto character = shell->manager->LoadCustomAsset<CharacterBehaviour>(guid)) {
        // A rebuilt character saves again as a custom character that rebuilds.
        character->customizedGuid = "CharacterBehaviour/again";
        if (shell->manager->SaveCustomizable(character.get()) &&
            !shell->manager->LoadCustomAsset<CharacterBehaviour>("CharacterBehaviour/again"))
            __builtin_trap();
    }
    shell->manager->LoadCustomAsset<shelltest::Doll>(guid);
    auto made = std::make_shared<engine::Ref<engine::SceneObject>>();
    shell->manager->LoadCustomAssetAsync<engine::SceneObject>(guid, [made](engine::SceneObject* object) { *made = object; });
    shell->Frames(2);
    if (engine::SceneObject* object = made->Get()) engine::World::DestroyImmediate(object);
    shell->Frames(1);
}
