// The demo's custom characters with the real content loader: the wearable catalogue's buttons, a slot
// dressed from its records, saved and rebuilt from its file, a slot reset, and a saved outfit name that
// would leave the storage folder.
#include "CharacterScene.h"

#include "characters/creator/CharacterAssetManager.h"
#include "characters/palette/CharacterDatabase.h"

#include "shell/assets/AssetLoader.h"
#include "shell/assets/CustomAssetManager.h"
#include "shell/storage/StorageManager.h"

#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {
using engine::Json;

// The same text is the character's guid, the name of its file in storage and its key in the
// database's cache, so a test can go from one to another without a lookup.
constexpr const char* kSlot = "CharacterBehaviour/SLOT_1";

// The content packs and the static wearable pictures outlive a single fixture object, so each test
// sets them up afresh and clears them at its end.
class CustomCharacterContentTest : public chartest::CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        engine::ContentPacks::Reset();
        engine::ContentPacks::SetRoot(std::filesystem::path(ISLES_BINARY_DIR) / "content" / "packs");
        engine::SceneObject* holder = Make("SceneBuilder");
        loader = holder->AddComponent<AssetLoader>();
        holder->AddComponent<CustomAssetManager>();
        loader->requiredContentPacks = {"demo"};
        loader->Init();
        // Loading goes on across frames, so the scene is stepped until the loader is ready. The
        // limit of 100 steps turns a load that never ends into a failed assertion instead of a
        // hang.
        for (int i = 0; i < 100 && !loader->IsReady; ++i) Step();
        ASSERT_TRUE(loader->IsReady);
        catalogue = loader->LoadAssetByGUID<CharacterAssetManager>("demo-data-wearable-catalogue");
        ASSERT_TRUE(catalogue);
        // Both are static members of WearableAsset, set here before a test calls the catalogue's
        // Init, which uses the empty sign for a choice that has nothing to show.
        WearableAsset::transparentSprite = loader->LoadAssetByGUID<engine::Sprite>("demo-creator-transparent");
        WearableAsset::emptySign = loader->LoadAssetByGUID<engine::Prefab>("demo-creator-empty-sign");
        ASSERT_TRUE(WearableAsset::transparentSprite && WearableAsset::emptySign);
    }
    void TearDown() override {
        WearableAsset::transparentSprite = nullptr;
        WearableAsset::emptySign = nullptr;
        catalogue.reset();
        CharacterScene::TearDown();
        engine::ContentPacks::Reset();
    }
    // An unknown identifier fails the test without stopping it: a function that returns a value
    // cannot use a fatal assertion, so the caller gets a default-built record. That record is
    // static because the result is a reference and must outlive the call.
    template <typename T> const T& Choice(const WearableRecords<T>& list, const std::string& identifier) {
        for (const auto& record : list)
            if (record->identifier == identifier) return *record;
        ADD_FAILURE() << "no choice " << identifier;
        static const T none;
        return none;
    }
    // Null stands alike for a part that is not found, a part without a renderer and a renderer
    // without a picture, so check for null before comparing two results.
    static engine::Sprite* Shown(CharacterBehaviour* c, const char* part) {
        engine::Transform* t = FindPart(c->GetTransform(), part);
        auto* r = t ? t->GetSceneObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
        return r ? r->sprite.get() : nullptr;
    }
    static Json File(const std::string& name) { return engine::json::Parse(StorageManager::ReadNow(name)).value_or(Json()); }

    AssetLoader* loader = nullptr;
    std::shared_ptr<CharacterAssetManager> catalogue;
};

TEST_F(CustomCharacterContentTest, TheCatalogueBuildsAButtonForEveryChoiceTheNewPackFirst) {
    engine::SceneObject* cache = Make("Cache");
    catalogue->Init(cache);
    ASSERT_EQ(catalogue->wearableLists.size(), 13u);
    for (const WearableList& kind : catalogue->wearableLists) {
        EXPECT_FALSE(kind.wearableAssets.empty());
        // Buttons and records are parallel lists: the button at an index belongs to the record at
        // the same index, which the accesses by number further down rely on.
        ASSERT_EQ(kind.wearables->size(), kind.wearableAssets.size());
        for (const auto& button : *kind.wearables) {
            ASSERT_TRUE(button) << "every kind has its template";
            EXPECT_EQ(button->GetTransform()->Parent(), cache->GetTransform());
        }
    }
    std::vector<std::string> hair;
    for (const auto& record : catalogue->allHairAssets) hair.push_back(record->identifier);
    // The whole order is compared because it is also the order of the buttons: curly_hair comes
    // first here, and hairs[0] leads back to it below.
    EXPECT_EQ(hair, (std::vector<std::string>{"curly_hair", "short_hair", "spiky_hair", "bald"}));
    EXPECT_EQ(catalogue->allShirtAssets.front()->identifier, "red_shirt") << "the other pack before the base list";

    EXPECT_EQ((*catalogue->beards)[0]->Name().rfind("EmptySign", 0), 0u) << "no beard is the empty sign";
    engine::SceneObject* hat = (*catalogue->headwears)[1].Get();
    auto* hatImage = hat->GetTransform()->Find("HeadWear")->GetSceneObject()->GetComponent<engine::UiImage>();
    // Asserted apart, since a null sprite would also differ from the transparent one and pass the
    // next check.
    ASSERT_TRUE(hatImage->sprite);
    EXPECT_NE(hatImage->sprite, WearableAsset::transparentSprite) << "the sun hat's own picture";
    auto* cape = (*catalogue->capes)[1]->GetTransform()->Find("CapeMesh")->GetSceneObject()->GetComponent<engine::UiImage>();
    EXPECT_NE(cape->sprite, WearableAsset::transparentSprite) << "the cape mesh's picture";
    auto found = catalogue->GetWearableAsset<HairAsset>((*catalogue->hairs)[0].Get(), catalogue->hairs.get());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->identifier, "curly_hair");
}

TEST_F(CustomCharacterContentTest, ADressedSlotIsRebuiltFromItsFileWithTheSameLookAndAResetStartsItAgain) {
    CharacterDatabase database(nullptr);
    auto* made = database.GetEmptyCustomCharacter<CharacterBehaviour>(kSlot, room->GetTransform());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetISystem(), system);
    EXPECT_EQ(made->TouchCollider()->GetTransform()->LocalScale(), (engine::Vector3{1, 1, 1}));
    Json empty = File(kSlot);
    EXPECT_EQ(empty["PrefabGuid"], "demo-character-custom") << "saved at once";
    made->ApplyHair(Choice(catalogue->hairAssets, "short_hair"));
    made->ApplyEyebrows(Choice(catalogue->eyebrowsAssets, "bushy_eyebrows"));
    made->ApplyBeard(Choice(catalogue->beardAssets, "goatee"));
    made->ApplyShirt(Choice(catalogue->shirtAssets, "striped_shirt"));
    database.SaveCustomCharacter(made);
    Json saved = File(kSlot);
    // The character's file holds the name of the outfit; the shirt is recorded in the outfit's own
    // file, which is read next.
    std::string outfit = saved["wearables"]["bodyWear"]["guid"];
    EXPECT_EQ(File(outfit)["shirt"], "demo-wear-shirt-striped");
    EXPECT_EQ(outfit, empty["wearables"]["bodyWear"]["guid"].get<std::string>()) << "the outfit keeps its file, rewritten";

    std::shared_ptr<CharacterBehaviour> rebuilt = CustomAssetManager::instance->LoadCustomAsset<CharacterBehaviour>(kSlot);
    ASSERT_TRUE(rebuilt);
    CharacterBehaviour* copy = engine::World::Instantiate(rebuilt.get(), room->GetTransform(), false);
    copy->SetISystem(system);
    EXPECT_EQ(copy->PreferredGuid(), kSlot);
    for (const char* part : {"hairWear", "hairWearBack", "eyebrow", "beard", "shirt", "RUHand"}) {
        SCOPED_TRACE(part);
        // Without this check a part that is empty on both characters would count as equal. Equal
        // pointers mean that both show the very same sprite object.
        ASSERT_TRUE(Shown(made, part));
        EXPECT_EQ(Shown(copy, part), Shown(made, part));
    }
    EXPECT_EQ(copy->skinData.ToJSON(), made->skinData.ToJSON());
    EXPECT_EQ(copy->wearablesData.bodyWearHandler.Outfit()->PrefferedGuid(), outfit);

    // Taken before the reset, since it turns false once the object is gone, which the plain
    // pointer cannot tell.
    engine::Ref<CharacterBehaviour> old(made);
    // ResetCustomCharacter puts the new object into the variable it is given, so made stays behind
    // with the old address for the comparison.
    PaletteObject* slot = made;
    database.ResetCustomCharacter(slot, {1, 0, 0}, {0.6f, 0.6f, 0.6f});
    ASSERT_TRUE(slot);
    EXPECT_NE(slot, made);
    Step();
    EXPECT_FALSE(old) << "the old one is destroyed";
    Json fresh = File(kSlot);
    EXPECT_TRUE(fresh["skin"]["hairHandler"].is_null()) << "rewritten undressed";
    EXPECT_NE(fresh["wearables"]["bodyWear"]["guid"], outfit);
    EXPECT_TRUE(StorageManager::IsFileExist(outfit)) << "the old outfit's file stays";
    // The slot keeps its name through the reset, so adding it a second time would leave two
    // entries here.
    EXPECT_EQ(std::count(database.allCustomCharacters.begin(), database.allCustomCharacters.end(), kSlot), 1);
    EXPECT_EQ(database.FetchCharacterFromCache(kSlot), slot);

    StorageManager::EraseEverything();
    EXPECT_TRUE(StorageManager::IsFileExist(kSlot)) << "a game reset keeps the custom files' folders";
}

TEST_F(CustomCharacterContentTest, AnOutfitNameThatLeavesTheStorageIsRefusedAndTheTemplateOutfitWorn) {
    std::shared_ptr<engine::Prefab> base = loader->LoadAssetByPath<engine::Prefab>(CharacterDatabase::CUSTOM_CHARACTER_PATH);
    ASSERT_TRUE(base);
    auto* c = engine::World::Instantiate(base->GetComponent<CharacterBehaviour>(), room->GetTransform(), false);
    // The capture starts before the record is handed over, so that a message from either of the
    // next two calls is caught.
    engine::LogCapture log;
    // The path steps into BodyWear, back to the storage folder with the first "..", and with the
    // other two goes two levels above it, where it names outside.
    c->SetCustomizableData("CharacterBehaviour/SLOT_0",
                           Json{{"wearables", {{"bodyWear", {{"guid", "BodyWear/../../../outside"}}}}}});
    c->SetISystem(system);
    EXPECT_TRUE(log.Contains("leaves the storage folder")) << "the storage's path rule, logged";
    ASSERT_TRUE(c->wearablesData.bodyWearHandler.Outfit());
    EXPECT_EQ(c->wearablesData.bodyWearHandler.Outfit()->PrefabGuid(), "demo-outfit-custom");
}

} // namespace
