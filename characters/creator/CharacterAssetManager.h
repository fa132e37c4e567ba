#pragma once
// The wearable catalogue: everything the character creator offers, as one JSON data asset. Base lists
// and tagged packs of records per kind, one item-button template per kind, and the tab look. When the
// creator's scene starts, Init merges each kind's records (the new pack's first, then the other packs
// in order, then the base list; a record standing in two places is listed twice), builds one button
// per record and parks the buttons under the creator's cache object. A pressed button maps back to its
// record through the very button list it sits in.
//
//   {"shirtPrefab": "prefabs/creator_button_shirt.json", ..., "newPack": "Pack2",
//    "shirtAssets": [{"identifier": "plain", "shirtGuid": "..."}], ...,
//    "wearablePacks": [{"productName": "Pack1", "hairAssets": [...]}, ...],
//    "selectedCategory": "sprites/...png", "unselectedCategory": "sprites/...png", "faintColor": [1, 1, 1, 0.5]}
#include "characters/entity/WearableAsset.h"

#include "shell/assets/DataAssetWithPreBuild.h"

#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

template <typename T> using WearableRecords = std::vector<std::shared_ptr<T>>;

// The thirteen lists of a pack, or of the catalogue's base.
struct WearableKinds {
    WearableRecords<ShirtAsset> shirtAssets;
    WearableRecords<PantAsset> pantAssets;
    WearableRecords<ShoesAsset> shoesAssets;
    WearableRecords<HairAsset> hairAssets;
    WearableRecords<BeardAsset> beardAssets;
    WearableRecords<MouthAsset> mouthAssets;
    WearableRecords<NoseAsset> noseAssets;
    WearableRecords<EyeAsset> eyeAssets;
    WearableRecords<EyebrowsAsset> eyebrowsAssets;
    WearableRecords<EyeWearAsset> eyeWearAssets;
    WearableRecords<HeadWearAsset> headWearAssets;
    WearableRecords<CapeAsset> capeAssets;
    WearableRecords<DrapeAsset> drapeAssets;
};

struct WearableAssetPack : WearableKinds {
    WearablePacks productName = WearablePacks::None;
};

// One kind's merged records, its buttons (index for index) and its button template.
struct WearableList {
    WearableList(std::vector<std::shared_ptr<WearableAsset>> assets, std::shared_ptr<WearableButtons> buttons,
                 std::shared_ptr<engine::Prefab> prefab)
        : wearableAssets(std::move(assets)), wearables(std::move(buttons)), prefab(std::move(prefab)) {}

    std::vector<std::shared_ptr<WearableAsset>> wearableAssets;
    std::shared_ptr<WearableButtons> wearables;
    std::shared_ptr<engine::Prefab> prefab;
};

class CharacterAssetManager : public DataAssetWithPreBuild, public WearableKinds {
public:
    // Reads the catalogue; asset, when given, loads the templates and sprites it names by path. A part it
    // cannot read is logged and left empty.
    static std::shared_ptr<CharacterAssetManager> FromJson(
        const engine::Json& doc, const std::string& file = "wearable catalogue",
        const std::function<std::shared_ptr<engine::Prefab>(const std::string&)>& prefab = nullptr,
        const std::function<std::shared_ptr<engine::Sprite>(const std::string&)>& sprite = nullptr);

    // Rebuilds the merged lists, the buttons and wearableLists, and parks every button under cache (its
    // world position kept). The creator sets the empty sign and the transparent sprite first.
    void Init(engine::SceneObject* cache);
    // The packs' records onto the merged lists: those tagged newPack first, then the others, in pack order.
    void AddPackAssets();
    // One pack's thirteen lists onto the ends of the merged lists.
    void AddingAssets(const WearableKinds& pack);

    // The record the button stands for, in the list whose buttons are that very list; none otherwise.
    template <typename T = WearableAsset>
    std::shared_ptr<T> GetWearableAsset(const engine::SceneObject* wearable, const WearableButtons* wearables) const {
        return std::dynamic_pointer_cast<T>(FindRecord(wearable, wearables));
    }

    // The buttons of each kind, in catalogue order.
    std::shared_ptr<WearableButtons> shirts, pants, shoes, hairs, beards, mouths, noses, eyes, eyebrows, headwears,
        eyewears, capes, drapes;

    // Set on the asset.
    std::shared_ptr<engine::Prefab> shirtPrefab, pantPrefab, shoesPrefab, hairPrefab, beardPrefab, mouthPrefab,
        nosePrefab, eyePrefab, eyebrowsPrefab, headWearPrefab, eyeWearPrefab, capePrefab, drapePrefab;
    WearablePacks newPack = WearablePacks::None;
    std::vector<WearableAssetPack> wearablePacks;
    std::shared_ptr<engine::Sprite> selectedCategory, unselectedCategory;
    engine::Color faintColor{1, 1, 1, 1};

    // Built by Init.
    WearableRecords<ShirtAsset> allShirtAssets;
    WearableRecords<PantAsset> allPantAssets;
    WearableRecords<ShoesAsset> allShoesAssets;
    WearableRecords<HairAsset> allHairAssets;
    WearableRecords<BeardAsset> allBeardAssets;
    WearableRecords<MouthAsset> allMouthAssets;
    WearableRecords<NoseAsset> allNoseAssets;
    WearableRecords<EyeAsset> allEyeAssets;
    WearableRecords<EyebrowsAsset> allEyebrowsAssets;
    WearableRecords<EyeWearAsset> allEyeWearAssets;
    WearableRecords<HeadWearAsset> allHeadWearAssets;
    WearableRecords<CapeAsset> allCapeAssets;
    WearableRecords<DrapeAsset> allDrapeAssets;
    std::vector<WearableList> wearableLists;

private:
    std::shared_ptr<WearableAsset> FindRecord(const engine::SceneObject* wearable, const WearableButtons* wearables) const;
};
