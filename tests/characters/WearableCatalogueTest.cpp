// The wearable catalogue: the order its packs and base lists merge in, the item buttons each kind of
// record builds (the "none" choices show the empty sign), the way back from a button to its record,
// and the catalogue file's reading.
#include "characters/creator/CharacterAssetManager.h"
#include "characters/entity/HeadWear.h"
#include "characters/entity/WearableAssets.h"

#include "support/HeadlessFixture.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {
using engine::Json;

// Pictures named after their guid; guids starting "missing" find nothing. Templates as the test gives them.
class NamedAssets : public WearableAssets {
public:
    // Builds a new sprite on every call, so two lookups of one guid give different pointers; the
    // tests therefore compare sprite names. The guid "none" is not special here and would get a
    // sprite named "none", which lets a test tell a handled "none" from one that was simply looked
    // up.
    std::shared_ptr<engine::Sprite> Sprite(const std::string& guid) override {
        if (guid.empty() || guid.starts_with("missing")) return nullptr;
        auto s = std::make_shared<engine::Sprite>();
        s->name = guid;
        return s;
    }
    // An unregistered guid gives null, which is how a head-wear record with an unknown template is
    // set up.
    std::shared_ptr<engine::Prefab> Template(const std::string& guid) override {
        auto it = templates.find(guid);
        return it == templates.end() ? nullptr : it->second;
    }
    std::map<std::string, std::shared_ptr<engine::Prefab>> templates;
};

// Sets the identifier alone and leaves the guid fields at their defaults. The shared pointer lets
// a test put one record into two lists and later compare by identity.
template <typename T> std::shared_ptr<T> Record(const std::string& identifier) {
    auto r = std::make_shared<T>();
    r->identifier = identifier;
    return r;
}

// Each test gets a fresh catalogue as a member, but the asset provider and the two WearableAsset
// statics outlive the fixture, so SetUp installs them and TearDown must take them back.
class WearableCatalogueTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        WearableAssets::Set(&named);
        transparent = std::make_shared<engine::Sprite>();
        // The name marks the fallback picture, so an expected "transparent" cannot be mistaken for
        // a picture found by guid.
        transparent->name = "transparent";
        WearableAsset::transparentSprite = transparent;
        // The tests recognise the sign by this name, so it has to change together with the check
        // in the none-choices test.
        WearableAsset::emptySign = Button("EmptySign", {});
        // The child names are arbitrary because the shirt test reads images by position: index 0
        // is the root's own image, so "a" is image 1 and "c" is image 3.
        catalogue.shirtPrefab = Button("ShirtButton", {"a", "b", "c", "d", "e", "f", "g"});
        // These children are found by name. "Belt" matches no part that a pant record fills, and
        // is there to show that extra images stay untouched.
        catalogue.pantPrefab = Button("PantButton", {"LeftLowerLeg", "RightLowerLeg", "LeftUpperLeg", "RightUpperLeg",
                                                     "LowerBody", "Belt"});
        catalogue.hairPrefab = Button("HairButton", {"ForeHair"});
        catalogue.headWearPrefab = Button("HeadWearButton", {"HeadWear"});
        cache = Make("Cache");
    }
    void TearDown() override {
        WearableAsset::transparentSprite = nullptr;
        WearableAsset::emptySign = nullptr;
        // The provider points at a member of this fixture, so it would dangle once the fixture is
        // destroyed if it were not reset here.
        WearableAssets::Set(nullptr);
        HeadlessTest::TearDown();
    }
    // A button template: its own image, then one child image per name.
    static std::shared_ptr<engine::Prefab> Button(const std::string& name, std::vector<std::string> children) {
        engine::SceneObject* root = engine::SceneObject::CreateTemplate(name);
        root->AddComponent<engine::UiImage>();
        root->AddComponent<engine::UiButton>();
        // The order of the names fixes the order of the images, on which lookups by index depend.
        for (const std::string& child : children) {
            engine::SceneObject* o = engine::SceneObject::CreateTemplate(child);
            o->GetTransform()->SetParent(root->GetTransform(), false);
            o->AddComponent<engine::UiImage>();
        }
        return std::make_shared<engine::Prefab>(root);
    }
    static std::vector<std::string> Identifiers(const WearableRecords<HairAsset>& list) {
        std::vector<std::string> ids;
        for (const auto& r : list) ids.push_back(r->identifier);
        return ids;
    }
    // An index past the end and an image without a sprite both give "(none)", so a failed
    // expectation prints a readable name instead of crashing.
    static std::string ImageOf(engine::SceneObject* button, size_t index) {
        auto images = button->GetComponentsInChildren<engine::UiImage>(true);
        return index < images.size() && images[index]->sprite ? images[index]->sprite->name : "(none)";
    }
    // A missing child, a child without an image and an image without a sprite all give the same
    // "(none)".
    static std::string Named(engine::SceneObject* button, const char* child) {
        engine::Transform* t = button->GetTransform()->Find(child);
        auto* image = t ? t->GetSceneObject()->GetComponent<engine::UiImage>() : nullptr;
        return image && image->sprite ? image->sprite->name : "(none)";
    }

    NamedAssets named;
    std::shared_ptr<engine::Sprite> transparent;
    CharacterAssetManager catalogue;
    engine::SceneObject* cache = nullptr;
};

// Packs tagged as the new pack move to the front in their given order, the others follow in
// theirs, and the base list ends the merge. With Pack2 as new, p1, p2a, p3, p2b becomes p2a, p2b,
// p1, p3, then base1, base2.
TEST_F(WearableCatalogueTest, ThePacksComeInTheirOrderTheNewPackFirstThenTheBaseList) {
    struct Case {
        const char* name;
        WearablePacks newPack;
        std::vector<std::pair<WearablePacks, const char*>> packs; // one hair record each
        std::vector<std::string> merged;
    };
    // The first case names a new pack that no pack carries, which must leave just the base list.
    // The last repeats the Pack2 tag to show that all packs with the tag move, not only the first.
    const Case cases[] = {
        {"no packs", WearablePacks::Pack1, {}, {"base1", "base2"}},
        {"no new pack", WearablePacks::None,
         {{WearablePacks::Pack1, "p1"}, {WearablePacks::Pack2, "p2"}},
         {"p1", "p2", "base1", "base2"}},
        {"two new packs", WearablePacks::Pack2,
         {{WearablePacks::Pack1, "p1"}, {WearablePacks::Pack2, "p2a"}, {WearablePacks::Pack3, "p3"},
          {WearablePacks::Pack2, "p2b"}},
         {"p2a", "p2b", "p1", "p3", "base1", "base2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        catalogue.hairAssets = {Record<HairAsset>("base1"), Record<HairAsset>("base2")};
        catalogue.newPack = c.newPack;
        // One catalogue serves all the cases, so packs left from the previous round would
        // otherwise add to this one.
        catalogue.wearablePacks.clear();
        for (const auto& [tag, id] : c.packs) {
            WearableAssetPack pack;
            pack.productName = tag;
            pack.hairAssets = {Record<HairAsset>(id)};
            catalogue.wearablePacks.push_back(pack);
        }
        catalogue.Init(cache);
        EXPECT_EQ(Identifiers(catalogue.allHairAssets), c.merged);
        // One button is built per merged record, so the last case has six.
        EXPECT_EQ(catalogue.hairs->size(), c.merged.size());
        // Stops the test here on a wrong count, because the next lines index into the list.
        ASSERT_EQ(catalogue.wearableLists.size(), 13u);
        EXPECT_EQ(catalogue.wearableLists[3].wearables, catalogue.hairs) << "hair is the fourth list";
        EXPECT_EQ(catalogue.wearableLists[9].wearables, catalogue.eyewears) << "eye wear the tenth";
    }
}

// Merging does not remove duplicates: the pack's entry and the base entry each get a button, and
// both resolve to the same record pointer.
TEST_F(WearableCatalogueTest, ARecordInAPackAndTheBaseListGetsTwoButtonsThatBothLeadBackToIt) {
    auto striped = Record<ShirtAsset>("striped");
    WearableAssetPack pack;
    pack.productName = WearablePacks::Pack1;
    pack.shirtAssets = {striped};
    catalogue.wearablePacks = {pack};
    catalogue.shirtAssets = {striped};
    catalogue.Init(cache);
    ASSERT_EQ(catalogue.shirts->size(), 2u);
    for (const auto& button : *catalogue.shirts) {
        EXPECT_EQ(button->GetTransform()->Parent(), cache->GetTransform()) << "parked under the cache";
        EXPECT_EQ(catalogue.GetWearableAsset<ShirtAsset>(button.Get(), catalogue.shirts.get()), striped);
        EXPECT_EQ(catalogue.GetWearableAsset(button.Get(), catalogue.shirts.get()), striped);
    }
    // The copy holds the same buttons at another address. The lookup goes by which list object it
    // is given, so even a button that is in the copy finds no record.
    WearableButtons equal = *catalogue.shirts;
    EXPECT_EQ(catalogue.GetWearableAsset(equal[0].Get(), &equal), nullptr) << "an equal list is not the list";
    EXPECT_EQ(catalogue.GetWearableAsset(cache, catalogue.shirts.get()), nullptr);

    // If the second run appended instead, there would be four buttons.
    catalogue.Init(cache);
    EXPECT_EQ(catalogue.shirts->size(), 2u) << "a second Init replaces the lists";
}

// What counts as "none" differs by kind: pants go by the lower body guid, hair by the front hair
// guid and head wear by an empty guid, while a shirt never shows the sign.
TEST_F(WearableCatalogueTest, NoneChoicesShowTheEmptySignOthersTheirPictures) {
    auto noShirt = Record<ShirtAsset>("no shirt");
    noShirt->shirtGuid = "none";
    noShirt->leftUpperHandGuid = "arm";
    auto noPants = Record<PantAsset>("no pants");
    noPants->lowerBodyGuid = "none";
    auto shorts = Record<PantAsset>("shorts");
    shorts->lowerBodyGuid = "hips", shorts->leftLowerLegGuid = "shin";
    auto noHat = Record<HeadWearAsset>("no hat");
    auto fringe = Record<HairAsset>("fringe");
    fringe->backHairGuid = "none", fringe->foreHairGuid = "fringe";
    auto bald = Record<HairAsset>("bald");
    bald->foreHairGuid = "none";
    auto cap = Record<HeadWearAsset>("cap");
    cap->headWearGuid = "cap-1";
    // This guid is not empty, so it is no "none" choice, but no template is registered for it; its
    // button falls back to the transparent picture.
    auto lost = Record<HeadWearAsset>("lost");
    lost->headWearGuid = "missing-hat";
    {
        engine::SceneObject* root = engine::SceneObject::CreateTemplate("Cap");
        root->AddComponent<engine::SpriteRenderer>()->sprite = named.Sprite("cap-picture");
        root->AddComponent<HeadWear>();
        // Must be registered before Init, which builds the buttons. The head-wear picture comes
        // from the template's sprite renderer, so guid "cap-1" shows "cap-picture".
        named.templates["cap-1"] = std::make_shared<engine::Prefab>(root);
    }
    catalogue.shirtAssets = {noShirt};
    catalogue.pantAssets = {noPants, shorts};
    catalogue.headWearAssets = {noHat, cap, lost};
    catalogue.hairAssets = {fringe, bald};
    catalogue.Init(cache);

    // Tests only the start of the name, so a suffix on a copied button does not matter.
    auto sign = [](const engine::Ref<engine::SceneObject>& b) { return b->Name().starts_with("EmptySign"); };
    engine::SceneObject* shirt = (*catalogue.shirts)[0].Get();
    EXPECT_FALSE(sign(shirt)) << "shirts have no none choice";
    EXPECT_EQ(ImageOf(shirt, 3), "transparent") << "image 3 is the shirt";
    EXPECT_EQ(ImageOf(shirt, 1), "arm") << "image 1 the left upper hand";
    EXPECT_TRUE(sign((*catalogue.pants)[0]));
    engine::SceneObject* pants = (*catalogue.pants)[1].Get();
    EXPECT_FALSE(sign(pants));
    EXPECT_EQ(Named(pants, "LowerBody"), "hips");
    EXPECT_EQ(Named(pants, "LeftLowerLeg"), "shin");
    EXPECT_EQ(Named(pants, "RightUpperLeg"), "transparent") << "an empty guid shows nothing";
    EXPECT_EQ(Named(pants, "Belt"), "(none)") << "other images are left alone";
    EXPECT_TRUE(sign((*catalogue.headwears)[0])) << "an empty head-wear guid is the none choice";
    EXPECT_EQ(Named((*catalogue.headwears)[1].Get(), "HeadWear"), "cap-picture");
    EXPECT_EQ(Named((*catalogue.headwears)[2].Get(), "HeadWear"), "transparent");
    EXPECT_FALSE(sign((*catalogue.hairs)[0])) << "back hair alone none is a normal choice";
    EXPECT_EQ(Named((*catalogue.hairs)[0].Get(), "ForeHair"), "fringe");
    EXPECT_TRUE(sign((*catalogue.hairs)[1]));
    // A button made from the empty sign still leads back to its own record, just like one made
    // from the kind's template.
    EXPECT_EQ(catalogue.GetWearableAsset<PantAsset>((*catalogue.pants)[0].Get(), catalogue.pants.get()), noPants);
}

// A record whose button cannot be built keeps a null entry, so the button at index i still belongs
// to record i; dropping it would shift the later ones.
TEST_F(WearableCatalogueTest, AKindWithoutATemplateKeepsItsButtonsInStepWithItsRecords) {
    catalogue.mouthAssets = {Record<MouthAsset>("smile"), Record<MouthAsset>("grin")};
    engine::LogCapture log;
    catalogue.Init(cache); // no mouth template
    ASSERT_EQ(catalogue.mouths->size(), 2u);
    EXPECT_FALSE((*catalogue.mouths)[0]);
    EXPECT_TRUE(log.Contains("no button for smile"));
}

TEST_F(WearableCatalogueTest, TheFileReadsRecordsPacksAndTagsAndLogsWhatItCannotRead) {
    // Mixes valid entries with wrong ones at several levels. The 5 among the hair records still
    // takes a place, giving two, whereas the three pack entries yield two packs. A list of the
    // wrong type reads as empty, and none of this makes the whole read fail.
    Json doc = Json::parse(R"({
        "newPack": "Pack2",
        "hairAssets": [{"identifier": "short", "backHairGuid": "b", "foreHairGuid": "f"}, 5],
        "shirtAssets": "not a list",
        "wearablePacks": [{"productName": "Pack2", "eyeAssets": [{"identifier": "round", "eyeBallGuid": "ball"}]},
                          "odd", {"productName": "Pack9"}],
        "faintColor": [1, 1, 1, 0.5]
    })");
    // Has to exist before the read so that it catches the messages logged during it.
    engine::LogCapture log;
    auto read = CharacterAssetManager::FromJson(doc, "test.json");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->newPack, WearablePacks::Pack2);
    ASSERT_EQ(read->hairAssets.size(), 2u);
    EXPECT_EQ(read->hairAssets[0]->foreHairGuid, "f");
    EXPECT_EQ(read->hairAssets[0]->identifier, "short");
    EXPECT_TRUE(read->shirtAssets.empty());
    ASSERT_EQ(read->wearablePacks.size(), 2u);
    EXPECT_EQ(read->wearablePacks[0].eyeAssets[0]->eyeBallGuid, "ball");
    EXPECT_FLOAT_EQ(read->faintColor.a, 0.5f);
    EXPECT_TRUE(log.Contains("test.json"));
    EXPECT_TRUE(log.Contains("shirtAssets is no list"));

    HairAsset written;
    // A number where a guid string is expected reads as an empty string, and is then written back
    // as "" rather than 3 or a missing key.
    written.FromJSON(Json{{"backHairGuid", "b"}, {"foreHairGuid", 3}, {"identifier", "x"}});
    EXPECT_EQ(written.ToJSON(), (Json{{"backHairGuid", "b"}, {"foreHairGuid", ""}})) << "the identifier is not written";
    EXPECT_TRUE(BodyColorAsset().ToJSON().is_null());
}

} // namespace
