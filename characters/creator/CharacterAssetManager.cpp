/*
 * Turns a JSON document into the wearable catalogue and the catalogue into buttons. The registered
 * loader parses the text and hands it to FromJson, which fills the base lists, the packs, the
 * templates and the sprites. Init then merges packs and base into one list per kind and makes the
 * buttons. From there on a button and its record are tied by nothing but their equal index, which
 * FindRecord relies on, so the two lists of a kind must not be sorted or trimmed separately.
 */
#include "characters/creator/CharacterAssetManager.h"

#include "engine/base/Log.h"

namespace {

// Runs during static initialization; the bool is there only to give the registration an
// initializer to run in.
const bool registered [[maybe_unused]] = [] {
    engine::AssetLoaders::Register<CharacterAssetManager>(
        [](const engine::LoadRequest& r) -> std::shared_ptr<CharacterAssetManager> {
            auto doc = engine::json::Parse(r.Text());
            if (!doc || !doc->is_object()) {
                engine::LogLine(engine::LogLevel::Warning) << "wearable catalogue " << r.path << ": not a JSON object";
                return nullptr;
            }
            // The shared pointer is copied into both loaders. Without a pack they return null, so
            // each path the catalogue names is logged and its field stays empty.
            std::shared_ptr<engine::ContentPack> pack = r.pack;
            return CharacterAssetManager::FromJson(
                *doc, r.path,
                [pack](const std::string& path) { return pack ? pack->LoadAsset<engine::Prefab>(path) : nullptr; },
                [pack](const std::string& path) { return pack ? pack->LoadAsset<engine::Sprite>(path) : nullptr; });
        },
        {".json"});
    return true;
}();

// A null value, or one that is no array, leaves the list as it was; an array replaces it. An entry
// that is no object still adds a default record, so the others keep the positions they have in the
// document.
template <typename T> void ReadRecords(WearableRecords<T>& list, const engine::Json& doc, const char* key,
                                       DataAssetReadContext& ctx) {
    const engine::Json& value = engine::json::Get(doc, key);
    if (value.is_null()) return;
    if (!value.is_array()) {
        ctx.Warn(std::string(key) + " is no list");
        return;
    }
    list.clear();
    for (const engine::Json& item : value) {
        auto record = std::make_shared<T>();
        if (item.is_object()) engine::FieldTraits<T>::Read(*record, item, ctx);
        else ctx.Warn(std::string(key) + " holds a record that is no object");
        list.push_back(std::move(record));
    }
}

// Serves the base lists and each pack alike, as both are WearableKinds and use the same keys.
void ReadKinds(WearableKinds& kinds, const engine::Json& doc, DataAssetReadContext& ctx) {
    ReadRecords(kinds.shirtAssets, doc, "shirtAssets", ctx);
    ReadRecords(kinds.pantAssets, doc, "pantAssets", ctx);
    ReadRecords(kinds.shoesAssets, doc, "shoesAssets", ctx);
    ReadRecords(kinds.hairAssets, doc, "hairAssets", ctx);
    ReadRecords(kinds.beardAssets, doc, "beardAssets", ctx);
    ReadRecords(kinds.mouthAssets, doc, "mouthAssets", ctx);
    ReadRecords(kinds.noseAssets, doc, "noseAssets", ctx);
    ReadRecords(kinds.eyeAssets, doc, "eyeAssets", ctx);
    ReadRecords(kinds.eyebrowsAssets, doc, "eyebrowsAssets", ctx);
    ReadRecords(kinds.eyeWearAssets, doc, "eyeWearAssets", ctx);
    ReadRecords(kinds.headWearAssets, doc, "headWearAssets", ctx);
    ReadRecords(kinds.capeAssets, doc, "capeAssets", ctx);
    ReadRecords(kinds.drapeAssets, doc, "drapeAssets", ctx);
}

// Copies only the pointers: the merged lists share their records with the base lists and the
// packs.
template <typename T> void Append(WearableRecords<T>& to, const WearableRecords<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

// Reads part by part and returns a catalogue even when some parts fail. The packs stay apart from
// the base lists here; only Init merges them.
std::shared_ptr<CharacterAssetManager> CharacterAssetManager::FromJson(
    const engine::Json& doc, const std::string& file,
    const std::function<std::shared_ptr<engine::Prefab>(const std::string&)>& prefab,
    const std::function<std::shared_ptr<engine::Sprite>(const std::string&)>& sprite) {
    auto catalogue = std::make_shared<CharacterAssetManager>();
    DataAssetReadContext ctx("wearable catalogue " + file);
    auto readPrefab = [&](std::shared_ptr<engine::Prefab>& field, const char* key) {
        std::string path;
        ctx.Read(path, doc, key);
        // An empty path or an absent loader is passed over in silence; only a path that the loader
        // cannot resolve is logged.
        if (path.empty() || !prefab) return;
        field = prefab(path);
        if (!field) ctx.Warn(std::string("no template ") + path + " for " + key);
    };
    auto readSprite = [&](std::shared_ptr<engine::Sprite>& field, const char* key) {
        std::string path;
        ctx.Read(path, doc, key);
        if (path.empty() || !sprite) return;
        field = sprite(path);
        if (!field) ctx.Warn(std::string("no picture ") + path + " for " + key);
    };
    readPrefab(catalogue->shirtPrefab, "shirtPrefab"), readPrefab(catalogue->pantPrefab, "pantPrefab");
    readPrefab(catalogue->shoesPrefab, "shoesPrefab"), readPrefab(catalogue->hairPrefab, "hairPrefab");
    readPrefab(catalogue->beardPrefab, "beardPrefab"), readPrefab(catalogue->mouthPrefab, "mouthPrefab");
    readPrefab(catalogue->nosePrefab, "nosePrefab"), readPrefab(catalogue->eyePrefab, "eyePrefab");
    readPrefab(catalogue->eyebrowsPrefab, "eyebrowsPrefab"), readPrefab(catalogue->headWearPrefab, "headWearPrefab");
    readPrefab(catalogue->eyeWearPrefab, "eyeWearPrefab"), readPrefab(catalogue->capePrefab, "capePrefab");
    readPrefab(catalogue->drapePrefab, "drapePrefab");
    ReadKinds(*catalogue, doc, ctx);
    ctx.Read(catalogue->newPack, doc, "newPack");
    const engine::Json& packs = engine::json::Get(doc, "wearablePacks");
    if (packs.is_array()) {
        for (const engine::Json& item : packs) {
            // Such a pack is left out altogether, whereas a record that is no object still takes a
            // place in its list.
            if (!item.is_object()) {
                ctx.Warn("wearablePacks holds a pack that is no object");
                continue;
            }
            WearableAssetPack pack;
            ctx.Read(pack.productName, item, "productName");
            ReadKinds(pack, item, ctx);
            catalogue->wearablePacks.push_back(std::move(pack));
        }
    } else if (!packs.is_null()) {
        ctx.Warn("wearablePacks is no list");
    }
    readSprite(catalogue->selectedCategory, "selectedCategory");
    readSprite(catalogue->unselectedCategory, "unselectedCategory");
    ctx.Read(catalogue->faintColor, doc, "faintColor");
    return catalogue;
}

// Reads the lists of pack and writes only the merged ones, so Init can pass the catalogue itself
// to add the base lists.
void CharacterAssetManager::AddingAssets(const WearableKinds& pack) {
    Append(allShirtAssets, pack.shirtAssets), Append(allPantAssets, pack.pantAssets);
    Append(allShoesAssets, pack.shoesAssets), Append(allHairAssets, pack.hairAssets);
    Append(allBeardAssets, pack.beardAssets), Append(allMouthAssets, pack.mouthAssets);
    Append(allNoseAssets, pack.noseAssets), Append(allEyeAssets, pack.eyeAssets);
    Append(allEyebrowsAssets, pack.eyebrowsAssets), Append(allEyeWearAssets, pack.eyeWearAssets);
    Append(allHeadWearAssets, pack.headWearAssets), Append(allCapeAssets, pack.capeAssets);
    Append(allDrapeAssets, pack.drapeAssets);
}

// Two passes, each in pack order: Pack1, Pack2, Pack3 with newPack Pack2 come out as Pack2, Pack1,
// Pack3. When no pack matches, the second pass adds them all in their order.
void CharacterAssetManager::AddPackAssets() {
    for (const WearableAssetPack& pack : wearablePacks)
        if (pack.productName == newPack) AddingAssets(pack);
    for (const WearableAssetPack& pack : wearablePacks)
        if (pack.productName != newPack) AddingAssets(pack);
}

void CharacterAssetManager::Init(engine::SceneObject* cache) {
    // Emptied first, because the merge only appends and a second Init would otherwise list the
    // records twice.
    wearableLists.clear();
    allShirtAssets.clear(), allPantAssets.clear(), allShoesAssets.clear(), allHairAssets.clear();
    allBeardAssets.clear(), allMouthAssets.clear(), allNoseAssets.clear(), allEyeAssets.clear();
    allEyebrowsAssets.clear(), allEyeWearAssets.clear(), allHeadWearAssets.clear(), allCapeAssets.clear();
    allDrapeAssets.clear();
    AddPackAssets();
    AddingAssets(*this); // the base lists last
    // The named member and the WearableList share one button list. FindRecord compares its
    // address, so a list kept from an earlier Init no longer matches. The records are converted as
    // they stand now, which is why both merges come before.
    auto list = [&](const auto& records, std::shared_ptr<WearableButtons>& buttons,
                    const std::shared_ptr<engine::Prefab>& prefab) {
        buttons = std::make_shared<WearableButtons>();
        wearableLists.emplace_back(WearableAssetConverter::ConvertToWearableAsset(records), buttons, prefab);
    };
    // Hair comes fourth and eye wear tenth here, unlike the kinds' own order.
    list(allShirtAssets, shirts, shirtPrefab), list(allPantAssets, pants, pantPrefab);
    list(allShoesAssets, shoes, shoesPrefab), list(allHairAssets, hairs, hairPrefab);
    list(allBeardAssets, beards, beardPrefab), list(allMouthAssets, mouths, mouthPrefab);
    list(allNoseAssets, noses, nosePrefab), list(allEyeAssets, eyes, eyePrefab);
    list(allEyebrowsAssets, eyebrows, eyebrowsPrefab), list(allEyeWearAssets, eyewears, eyeWearPrefab);
    list(allHeadWearAssets, headwears, headWearPrefab), list(allCapeAssets, capes, capePrefab);
    list(allDrapeAssets, drapes, drapePrefab);
    for (WearableList& kind : wearableLists)
        for (const std::shared_ptr<WearableAsset>& record : kind.wearableAssets) {
            // InstantiateGameObject receives the button list itself; the size before the call
            // shows below whether the list grew.
            size_t before = kind.wearables->size();
            engine::SceneObject* button = record ? record->InstantiateGameObject(kind.prefab, *kind.wearables) : nullptr;
            if (button && cache) button->GetTransform()->SetParent(cache->GetTransform(), true);
            // Buttons and records stay index for index, so a record without a button holds an empty place.
            if (kind.wearables->size() == before) {
                engine::LogLine(engine::LogLevel::Warning)
                    << "wearable catalogue: no button for " << (record ? record->identifier : std::string("(none)"))
                    << " (no template or empty sign)";
                // With three records and no button for the second, the list holds button, empty,
                // button: the third button still stands at index 2, like its record. FindRecord
                // passes over the empty place, since it looks for an object that is not null.
                kind.wearables->emplace_back();
            }
        }
}

// Finds the kind by the address of the button list, then the record by the button's index in it. A
// null argument, an unknown list or a button that is not in the list gives null, and
// GetWearableAsset also gives null when the record is not of the type asked for.
std::shared_ptr<WearableAsset> CharacterAssetManager::FindRecord(const engine::SceneObject* wearable,
                                                                 const WearableButtons* wearables) const {
    if (!wearable || !wearables) return nullptr;
    for (const WearableList& kind : wearableLists) {
        if (kind.wearables.get() != wearables) continue;
        for (size_t i = 0; i < kind.wearables->size() && i < kind.wearableAssets.size(); ++i)
            if ((*kind.wearables)[i].Get() == wearable) return kind.wearableAssets[i];
        // Init makes a separate button list for each kind, so no later kind could match.
        return nullptr;
    }
    return nullptr;
}
