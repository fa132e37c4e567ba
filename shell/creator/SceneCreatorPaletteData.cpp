/*
 * Registers the catalogue's loader during static initialisation and fills the twelve lists from a
 * JSON document.
 */
#include "shell/creator/SceneCreatorPaletteData.h"

namespace {

const bool registered [[maybe_unused]] = RegisterDataAssetLoader<SceneCreatorPaletteData>("scene-creator palette");

} // namespace

// The file name serves only to label the read context. Each key must match the asset's spelling
// exactly; note that "floors" feeds the category called FLOORPAPERS.
std::shared_ptr<SceneCreatorPaletteData> SceneCreatorPaletteData::FromJson(const engine::Json& doc,
                                                                           const std::string& file) {
    auto data = std::make_shared<SceneCreatorPaletteData>();
    DataAssetReadContext ctx("scene-creator palette " + file);
    ctx.Read(data->wallpapers, doc, "wallpapers");
    ctx.Read(data->floors, doc, "floors");
    ctx.Read(data->tables, doc, "tables");
    ctx.Read(data->chairs, doc, "chairs");
    ctx.Read(data->beds, doc, "beds");
    ctx.Read(data->crockery, doc, "crockery");
    ctx.Read(data->eatables, doc, "eatables");
    ctx.Read(data->toys, doc, "toys");
    ctx.Read(data->wallDecor, doc, "wallDecor");
    ctx.Read(data->floorDecor, doc, "floorDecor");
    ctx.Read(data->cloths, doc, "cloths");
    ctx.Read(data->cupboards, doc, "cupboards");
    return data;
}
