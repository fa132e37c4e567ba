#pragma once
// One world entry of the character palette: its world, the animated icon of the world button and the
// guids of its adults, kids, babies and pets (template or custom guids). A JSON data asset:
//
//   {"name": "Animal Town", "island": "AnimalTown", "worldIconAnimation": "prefabs/world_icon_animal_town.json",
//    "adultGUIDs": ["demo-character-mum"], "kidGUIDs": [...], "babyGUIDs": [], "petGUIDs": []}
//
// A missing list is empty; an unknown world reads as None; an icon that does not load leaves none.
#include "characters/palette/CharacterType.h"

#include "shell/assets/DataAssetWithPreBuild.h"
#include "shell/data/IslandNames.h"

#include "engine/scene/Prefab.h"

#include <memory>
#include <string>
#include <vector>

class CharacterDatabase;

class CharacterPaletteData : public DataAssetWithPreBuild {
public:
    // Reads the entry; icon, when given, loads the icon template named by "worldIconAnimation".
    static std::shared_ptr<CharacterPaletteData> FromJson(
        const engine::Json& doc, const std::string& file = "character palette entry",
        const std::function<std::shared_ptr<engine::Prefab>(const std::string&)>& icon = nullptr);

    // Name, world, icon and the four lists of data (none: nothing changes).
    void Load(CharacterDatabase* database, const CharacterPaletteData* data);
    // A new entry with the name, icon and lists of data; the world stays None.
    static std::shared_ptr<CharacterPaletteData> Clone(const CharacterPaletteData& data);
    // True when one of the four lists holds the guid.
    bool HasGuid(const std::string& guid) const;
    // The list of that type.
    const std::vector<std::string>& GUIDs(CharacterType type) const;

    const std::string& Name() const { return name; }
    std::vector<std::string>& AdultGUIDs() { return adultGUIDs; }
    std::vector<std::string>& KidGUIDs() { return kidGUIDs; }
    std::vector<std::string>& BabyGUIDs() { return babyGUIDs; }
    std::vector<std::string>& PetGUIDs() { return petGUIDs; }

    std::string name;
    IslandNames island = IslandNames::None;
    std::shared_ptr<engine::Prefab> worldIconAnimation;
    std::vector<std::string> adultGUIDs;
    std::vector<std::string> kidGUIDs;
    std::vector<std::string> babyGUIDs;
    std::vector<std::string> petGUIDs;
};
