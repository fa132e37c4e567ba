/*
 * Turns a JSON file into a world entry of the palette and answers which guids the entry lists. The
 * loader registered here parses the text and passes FromJson a function that fetches icons from
 * the file's own pack, so FromJson itself needs no pack.
 */
#include "characters/palette/CharacterPaletteData.h"

#include <algorithm>

namespace {

// The flag exists for its initialiser, which registers the loader during static initialisation
// without anyone calling it.
const bool registered [[maybe_unused]] = [] {
    engine::AssetLoaders::Register<CharacterPaletteData>(
        [](const engine::LoadRequest& r) -> std::shared_ptr<CharacterPaletteData> {
            auto doc = engine::json::Parse(r.Text());
            if (!doc || !doc->is_object()) {
                engine::LogLine(engine::LogLevel::Warning) << "character palette entry " << r.path << ": not a JSON object";
                return nullptr;
            }
            std::shared_ptr<engine::ContentPack> pack = r.pack;
            return CharacterPaletteData::FromJson(*doc, r.path, [pack](const std::string& path) {
                // Without a pack the icon comes back null, which costs a warning but not the
                // entry.
                return pack ? pack->LoadAsset<engine::Prefab>(path) : nullptr;
            });
        },
        {".json"});
    return true;
}();

// GUIDs returns a reference, so its fallback needs a list that outlives the call.
const std::vector<std::string> kNone;

} // namespace

std::shared_ptr<CharacterPaletteData> CharacterPaletteData::FromJson(
    const engine::Json& doc, const std::string& file,
    const std::function<std::shared_ptr<engine::Prefab>(const std::string&)>& icon) {
    auto data = std::make_shared<CharacterPaletteData>();
    DataAssetReadContext ctx("character palette entry " + file);
    ctx.Read(data->name, doc, "name");
    ctx.Read(data->island, doc, "island");
    ctx.Read(data->adultGUIDs, doc, "adultGUIDs");
    ctx.Read(data->kidGUIDs, doc, "kidGUIDs");
    ctx.Read(data->babyGUIDs, doc, "babyGUIDs");
    ctx.Read(data->petGUIDs, doc, "petGUIDs");
    std::string iconPath;
    ctx.Read(iconPath, doc, "worldIconAnimation");
    // An entry that names no icon, or a caller that gives no loader, passes without a warning;
    // only a named icon that fails to load is reported.
    if (!iconPath.empty() && icon) {
        data->worldIconAnimation = icon(iconPath);
        if (!data->worldIconAnimation) ctx.Warn("no icon template " + iconPath);
    }
    return data;
}

void CharacterPaletteData::Load(CharacterDatabase*, const CharacterPaletteData* data) {
    if (!data) return;
    name = data->name;
    island = data->island;
    // Copies the pointer, so both entries share one icon template, while the guid lists below
    // become separate copies.
    worldIconAnimation = data->worldIconAnimation;
    adultGUIDs = data->adultGUIDs;
    kidGUIDs = data->kidGUIDs;
    babyGUIDs = data->babyGUIDs;
    petGUIDs = data->petGUIDs;
}

std::shared_ptr<CharacterPaletteData> CharacterPaletteData::Clone(const CharacterPaletteData& data) {
    auto copy = std::make_shared<CharacterPaletteData>();
    copy->name = data.name;
    copy->worldIconAnimation = data.worldIconAnimation;
    copy->adultGUIDs = data.adultGUIDs;
    copy->kidGUIDs = data.kidGUIDs;
    copy->babyGUIDs = data.babyGUIDs;
    copy->petGUIDs = data.petGUIDs;
    return copy;
}

bool CharacterPaletteData::HasGuid(const std::string& guid) const {
    // The match is on the exact string and ends at the first list that holds it.
    for (const auto* list : {&adultGUIDs, &kidGUIDs, &babyGUIDs, &petGUIDs})
        if (std::find(list->begin(), list->end(), guid) != list->end()) return true;
    return false;
}

// The result refers to the entry's own list: it shows later changes to that list and must not be
// kept longer than the entry.
const std::vector<std::string>& CharacterPaletteData::GUIDs(CharacterType type) const {
    switch (type) {
    case CharacterType::ADULT: return adultGUIDs;
    case CharacterType::KID: return kidGUIDs;
    case CharacterType::BABY: return babyGUIDs;
    case CharacterType::PET: return petGUIDs;
    }
    // Reached only by a value outside the four enumerators, such as one cast from the number 4.
    return kNone;
}
