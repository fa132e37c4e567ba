/*
 * Turns a pack's JSON catalogue into a grouped list of its assets. A loader registered during
 * static initialisation parses the text and passes the object to FromCatalogue, which sorts the
 * entries into sections. AllAssetContainers then flattens those sections again in a fixed order
 * for lookups.
 */
#include "shell/assets/WorldAssetManager.h"

#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"

namespace {
// The constant exists so that its initialiser runs the registration; its value is never read.
const bool registered [[maybe_unused]] = [] {
    engine::AssetLoaders::Register<WorldAssetManager>(
        [](const engine::LoadRequest& r) -> std::shared_ptr<WorldAssetManager> {
            // The pack name prefixes the path for log lines only, since different packs may use
            // the same file name.
            std::string file = (r.pack ? r.pack->Name() + "/" : std::string()) + r.path;
            auto doc = engine::json::Parse(r.Text());
            if (!doc || !doc->is_object()) {
                engine::LogLine(engine::LogLevel::Warning) << "WorldAssetManager " << file << ": not a catalogue";
                return nullptr;
            }
            return WorldAssetManager::FromCatalogue(*doc, r.pack ? r.pack->Name() : std::string(), file);
        },
        {".json"});
    return true;
}();
} // namespace

std::shared_ptr<WorldAssetManager> WorldAssetManager::FromCatalogue(const engine::Json& doc,
                                                                    const std::string& packName,
                                                                    std::string_view file) {
    auto manager = std::make_shared<WorldAssetManager>();
    manager->name = engine::json::AsString(engine::json::Get(doc, "name"), packName);
    // A name that is present but empty also falls back to packName.
    if (manager->name.empty()) manager->name = packName;
    manager->prefabHandler.type = "prefab";
    manager->sceneHandler.type = "scene";
    manager->spriteHandler.type = "sprite";
    manager->soundHandler.type = "sound";
    const engine::Json& assets = engine::json::Get(doc, "assets");
    // A missing or non-array "assets" counts as zero entries, so the result is an empty catalogue
    // and not a failed load.
    size_t count = assets.is_array() ? assets.size() : 0;
    if (count > MaxEntries) {
        engine::LogLine(engine::LogLevel::Warning) << "WorldAssetManager " << file << ": " << count
                                                   << " assets; only the first " << MaxEntries << " are read";
        count = MaxEntries;
    }
    for (size_t i = 0; i < count; ++i) {
        const engine::Json& a = assets[i];
        AssetContainer c{engine::json::AsString(engine::json::Get(a, "name")),
                         engine::json::AsString(engine::json::Get(a, "guid")),
                         engine::json::AsString(engine::json::Get(a, "path"))};
        if (!a.is_object() || c.path.empty()) continue; // the pack itself logs these
        std::string type = engine::json::AsString(engine::json::Get(a, "type"));
        AssetHandler* section = nullptr;
        if (type == "prefab" || type == "template") section = &manager->prefabHandler;
        else if (type == "scene") section = &manager->sceneHandler;
        else if (type == "sprite" || type == "texture") section = &manager->spriteHandler;
        else if (type == "audio" || type == "sound") section = &manager->soundHandler;
        else {
            // Created by the first entry of another type, so an empty optional means that the pack
            // has none.
            if (!manager->miscHandler) manager->miscHandler.emplace().type = "misc";
            section = &*manager->miscHandler;
        }
        section->assetContainers.push_back(std::move(c));
    }
    return manager;
}

// The pointers lead into the sections' own vectors: they hold only while this manager lives and no
// section gains or loses entries.
std::vector<const AssetContainer*> WorldAssetManager::AllAssetContainers() const {
    std::vector<const AssetContainer*> all;
    // The cast gives the braced list a single element type; prefabHandler is of a derived class,
    // and the deduction would fail without it.
    for (const AssetHandler* section : {static_cast<const AssetHandler*>(&prefabHandler), &sceneHandler,
                                        &spriteHandler, &soundHandler})
        for (const AssetContainer& c : section->assetContainers) all.push_back(&c);
    if (miscHandler)
        for (const AssetContainer& c : miscHandler->assetContainers) all.push_back(&c);
    return all;
}
