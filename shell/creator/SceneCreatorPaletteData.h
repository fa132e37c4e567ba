#pragma once
// The catalogue of the scene-creator palette: twelve lists of placeable templates, one per category of
// the drawer, each entry a template guid (with its path for the reader). A JSON data asset:
//
//   {"wallpapers": [{"path": "prefabs/wallpaper_dots.json", "guid": "demo-wallpaper-dots"}], "chairs": [...]}
//
// A missing list is empty; an entry without a guid is kept and skipped when the drawer loads it.
#include "shell/assets/DataAssetWithPreBuild.h"

#include "engine/base/Json.h"

#include <memory>
#include <string>
#include <vector>

struct IEntityContainer {
    std::string path;
    std::string guid;

    ENGINE_STRUCT_FIELDS(IEntityContainer, ENGINE_FIELD(path) ENGINE_FIELD(guid))
};

class SceneCreatorPaletteData : public DataAssetWithPreBuild {
public:
    static std::shared_ptr<SceneCreatorPaletteData> FromJson(const engine::Json& doc,
                                                             const std::string& file = "scene-creator palette");

    std::vector<IEntityContainer> wallpapers;
    std::vector<IEntityContainer> floors;
    std::vector<IEntityContainer> tables;
    std::vector<IEntityContainer> chairs;
    std::vector<IEntityContainer> beds;
    std::vector<IEntityContainer> crockery;
    std::vector<IEntityContainer> eatables;
    std::vector<IEntityContainer> toys;
    std::vector<IEntityContainer> wallDecor;
    std::vector<IEntityContainer> floorDecor;
    std::vector<IEntityContainer> cloths;
    std::vector<IEntityContainer> cupboards;
};
