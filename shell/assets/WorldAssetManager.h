#pragma once
// The catalogue of one content pack, made from the pack's catalogue.json by its pack loader
// (pack->LoadAsset<WorldAssetManager>("catalogue.json")). Entries are grouped by their "type" into
// sections: "prefab" or "template" -> templates, "scene" -> scenes, "sprite" or "texture" -> sprites,
// "audio" or "sound" -> sounds, anything else -> misc (absent when the pack has none).
#include "engine/base/Json.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DataAssetWithPreBuild;

// One asset of a pack.
struct AssetContainer {
    std::string name; // for sounds: the clip name used as sound key
    std::string guid; // the key stored in saved records and screen lists
    std::string path; // the path by which the pack loads it
};

// One section of a catalogue.
class AssetHandler {
public:
    virtual ~AssetHandler() = default;
    std::string type;
    std::vector<AssetContainer> assetContainers;
};

// The template section.
class PrefabAssetHandler : public AssetHandler {};

class WorldAssetManager {
public:
    // Entries one catalogue may list, as many as its pack reads; the rest are left out with a log line.
    static constexpr size_t MaxEntries = 100000;

    // The catalogue of the JSON text of a catalogue.json; packName stands in for a missing "name". The
    // file names the catalogue in log lines.
    static std::shared_ptr<WorldAssetManager> FromCatalogue(const engine::Json& doc, const std::string& packName,
                                                            std::string_view file = "catalogue.json");

    void Init() {}
    // Every container in lookup order: templates, scenes, sprites, sounds, then misc; list order within.
    std::vector<const AssetContainer*> AllAssetContainers() const;

    std::string name; // the pack's name as its catalogue gives it
    PrefabAssetHandler prefabHandler;
    AssetHandler sceneHandler;
    AssetHandler spriteHandler;
    AssetHandler soundHandler;
    std::optional<AssetHandler> miscHandler;
    // Listed for the content tools' export hook; the game does not read these two.
    std::vector<std::shared_ptr<DataAssetWithPreBuild>> preBuildForExports;
    std::map<std::string, std::string> lookupTable;
};
