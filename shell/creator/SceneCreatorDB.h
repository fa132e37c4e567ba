#pragma once
// The drawer's category table: which of the catalogue's twelve lists the drawer shows, turned into a
// fresh slot per entry each time it is asked.
#include "shell/creator/PaletteWrapper.h"
#include "shell/creator/SceneCreatorPaletteData.h"

#include "engine/base/Object.h"

#include <memory>
#include <string>
#include <vector>

class SceneCreatorDrawer;

class SceneCreatorDB {
public:
    // The category names, each its own text.
    static constexpr const char* WALLPAPERS = "WALLPAPERS";
    static constexpr const char* FLOORPAPERS = "FLOORPAPERS";
    static constexpr const char* TABLES = "TABLES";
    static constexpr const char* CHAIRS = "CHAIRS";
    static constexpr const char* BEDS = "BEDS";
    static constexpr const char* CROCKERY = "CROCKERY";
    static constexpr const char* EATABLES = "EATABLES";
    static constexpr const char* TOYS = "TOYS";
    static constexpr const char* WALLDECOR = "WALLDECOR";
    static constexpr const char* FLOORDECOR = "FLOORDECOR";
    static constexpr const char* CLOTHS = "CLOTHS";
    static constexpr const char* CUPBOARDS = "CUPBOARDS";

    // The catalogue is the one the palette's create handler holds; none gives empty categories.
    SceneCreatorDB(SceneCreatorDrawer* palette, std::shared_ptr<SceneCreatorPaletteData> data);

    // False for the current category and for any text that is not exactly one of the twelve names;
    // otherwise it becomes current and the answer is true.
    bool SetCategory(const std::string& category);
    // New slots for the current category's list, in catalogue order; none outside the twelve names.
    std::vector<std::shared_ptr<PaletteWrapper>> GetWrappers() const;
    // One new slot per entry, in order.
    std::vector<std::shared_ptr<PaletteWrapper>> GenerateWrappers(const std::vector<IEntityContainer>& containers) const;

    const std::string& CurrentCategory() const { return currentCategory; }

    std::shared_ptr<SceneCreatorPaletteData> sceneCreatorPaletteData;
    engine::Ref<SceneCreatorDrawer> sceneCreatorPalette;

private:
    // The catalogue list of a category name, or none.
    const std::vector<IEntityContainer>* ListOf(const std::string& category) const;
    std::string currentCategory;
};
