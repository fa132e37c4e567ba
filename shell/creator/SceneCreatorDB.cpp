/*
 * Keeps the name of the category on show and turns its catalogue list into unloaded slots.
 * SetCategory only records the name; the caller then asks GetWrappers for the slots. Asking again
 * gives new slots, not the earlier ones, so whoever takes them owns their loading and unloading.
 */
#include "shell/creator/SceneCreatorDB.h"

#include "shell/creator/SceneCreatorDrawer.h"

#include "engine/base/Log.h"

#include <utility>

SceneCreatorDB::SceneCreatorDB(SceneCreatorDrawer* palette, std::shared_ptr<SceneCreatorPaletteData> data)
    : sceneCreatorPaletteData(std::move(data)), sceneCreatorPalette(palette) {}

// The current category starts as empty text, so the first valid name is accepted, and asking for
// it again returns false without a log line.
bool SceneCreatorDB::SetCategory(const std::string& category) {
    if (category == currentCategory) return false;
    // These names must match the table in ListOf: one added only here would be accepted and then
    // show an empty strip.
    for (const char* name : {WALLPAPERS, FLOORPAPERS, TABLES, CHAIRS, BEDS, CROCKERY, EATABLES, TOYS, WALLDECOR,
                             FLOORDECOR, CLOTHS, CUPBOARDS}) {
        if (category == name) {
            currentCategory = category;
            return true;
        }
    }
    engine::Log::Warning("SceneCreatorDB: \"" + category + "\" is no category of the drawer");
    return false;
}

// The result points into the catalogue, so it holds only while the catalogue lives and its lists
// stay in place.
const std::vector<IEntityContainer>* SceneCreatorDB::ListOf(const std::string& category) const {
    SceneCreatorPaletteData* d = sceneCreatorPaletteData.get();
    if (!d) return nullptr;
    const std::pair<const char*, const std::vector<IEntityContainer>*> table[] = {
        {WALLPAPERS, &d->wallpapers}, {FLOORPAPERS, &d->floors},     {TABLES, &d->tables},
        {CHAIRS, &d->chairs},         {BEDS, &d->beds},              {CROCKERY, &d->crockery},
        {EATABLES, &d->eatables},     {TOYS, &d->toys},              {WALLDECOR, &d->wallDecor},
        {FLOORDECOR, &d->floorDecor}, {CLOTHS, &d->cloths},          {CUPBOARDS, &d->cupboards}};
    for (const auto& [name, list] : table)
        if (category == name) return list;
    return nullptr;
}

std::vector<std::shared_ptr<PaletteWrapper>> SceneCreatorDB::GetWrappers() const {
    if (!sceneCreatorPaletteData) engine::Log::Warning("SceneCreatorDB: no catalogue; the drawer stays empty");
    const std::vector<IEntityContainer>* list = ListOf(currentCategory);
    return list ? GenerateWrappers(*list) : std::vector<std::shared_ptr<PaletteWrapper>>{};
}

std::vector<std::shared_ptr<PaletteWrapper>>
SceneCreatorDB::GenerateWrappers(const std::vector<IEntityContainer>& containers) const {
    std::vector<std::shared_ptr<PaletteWrapper>> wrappers;
    wrappers.reserve(containers.size());
    // The slots are made with make_shared because LoadAsync calls shared_from_this. Each keeps its
    // own copy of the entry.
    for (const IEntityContainer& container : containers)
        wrappers.push_back(std::make_shared<PaletteWrapper>(sceneCreatorPalette.Get(), container));
    return wrappers;
}
