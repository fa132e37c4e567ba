// Dressing a custom character choice by choice, its skin, and its save as a custom asset: the Apply
// operations and their events, the skin handlers' choices and rebuilds, the custom-character record.
#include "CharacterScene.h"

#include "characters/entity/WearableAssets.h"

#include "shell/assets/CustomAssetManager.h"
#include "shell/storage/StorageManager.h"

#include "engine/base/Guid.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/AnalyticsService.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {
using engine::Json;

// Pictures and meshes named after their guid (guids starting "missing" find nothing); each lookup notes
// how many analytics events had been sent by then.
class NotingAssets : public WearableAssets {
public:
    // The call is noted before the guid is judged, so a lookup that finds nothing counts as well.
    // The name given to the sprite is what Picture reads back later.
    std::shared_ptr<engine::Sprite> Sprite(const std::string& guid) override {
        Note();
        if (guid.empty() || guid.starts_with("missing")) return nullptr;
        auto s = std::make_shared<engine::Sprite>();
        s->name = guid;
        return s;
    }
    // An empty guid does get a mesh here, unlike a sprite, and the mesh is given no name, so the
    // cape and drape cases check the outfit's record instead of a picture.
    std::shared_ptr<engine::SpriteMesh> Mesh(const std::string& guid) override {
        Note();
        return guid.starts_with("missing") ? nullptr : std::make_shared<engine::SpriteMesh>();
    }
    std::shared_ptr<engine::Prefab> Template(const std::string& guid) override {
        Note();
        return WearableAssets::Template(guid);
    }
    // An entry of 1 means that one event had already gone out when the lookup came; 0 would mean
    // that the lookup ran ahead of the event.
    void Note() { eventsAtLookup.push_back(engine::AnalyticsService::Events().size()); }

    std::vector<size_t> eventsAtLookup;
};

// The two bracketed texts keep a part that is not there apart from a part whose picture was taken
// away, which a single null result could not.
std::string Picture(engine::SpriteRenderer* r) { return !r ? "(no renderer)" : r->sprite ? r->sprite->name : "(none)"; }

class CustomisationTest : public chartest::CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        // The shared setting now points into this fixture, so TearDown has to empty it before
        // noting is destroyed along with the fixture.
        WearableAssets::Set(&noting);
        Template<HeadWear>("Hat", "hat-1");
        Template<EyeWear>("Glasses", "glasses-1");
        store = Make("CustomAssets")->AddComponent<CustomAssetManager>();
    }
    void TearDown() override {
        // One test installs a generator that refers to its own local counter, which no longer
        // exists by now, so it must be removed before another guid is drawn.
        engine::Guid::SetGenerator(nullptr);
        WearableAssets::Set(nullptr);
        CharacterScene::TearDown();
    }
    // A character whose rig also has the face, the hair at the back and a hidden beard, and a touch
    // collider scaled as the demo's grown-ups are.
    CharacterBehaviour* AddModel(const std::string& name, engine::Vector3 at = {0, 0, 0}) {
        return AddCharacter(name, at, [&](CharacterBehaviour* c) {
            engine::Transform* rig = c->GetTransform()->Find("Rig");
            // Each of these parts starts with the same picture, whose name reads "rig", so a part
            // that still shows "rig" after an operation was left alone by it.
            for (const char* part : {"hairWearBack", "beard", "mouth", "nose", "eyeball_anim", "eyelid_anim", "eyebrow"})
                Make(part, rig)->AddComponent<engine::SpriteRenderer>()->sprite = rigPicture;
            rig->Find("beard")->GetSceneObject()->SetActive(false);
            c->TouchCollider()->GetTransform()->SetLocalScale({0.4f, 0.4f, 1});
        });
    }
    static engine::SpriteRenderer* Rig(CharacterBehaviour* c, const std::string& name) {
        engine::Transform* t = FindPart(c->GetTransform(), name);
        return t ? t->GetSceneObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
    static BodyWear* Outfit(CharacterBehaviour* c) { return c->wearablesData.bodyWearHandler.Outfit(); }
    // Reads the guid that the outfit has on record, not what is drawn. The record takes a guid
    // even if nothing is found for it, so "missing-1" can come back from here.
    static std::string OutfitKey(CharacterBehaviour* c, const char* key) {
        const Json& v = engine::json::Get(Outfit(c)->CustomizedData(), key);
        return v.is_string() ? v.get<std::string>() : "(unset)";
    }

    NotingAssets noting;
    CustomAssetManager* store = nullptr;
};

TEST_F(CustomisationTest, EachApplySendsItsEventFirstThenChangesTheCharacterAlsoForAGuidThatFindsNothing) {
    // Each row pairs an operation with a reader for the place it changes. Both take the character
    // as an argument, so one row can serve two models.
    struct Case {
        const char* event;
        std::function<void(CharacterBehaviour*, const std::string&)> apply;
        std::function<std::string(CharacterBehaviour*)> shown; // where the change lands
    };
    auto worn = [](IOSimple* item) { return item ? item->PrefabGuid() : std::string("(nothing)"); };
    const Case cases[] = {
        {"ApplyShirt",
         [](CharacterBehaviour* c, const std::string& g) {
             ShirtAsset a;
             a.identifier = "id", a.shirtGuid = g, a.rightUpperHandGuid = g;
             c->ApplyShirt(a);
         },
         [](CharacterBehaviour* c) { return OutfitKey(c, "shirt"); }},
        {"ApplyPant",
         [](CharacterBehaviour* c, const std::string& g) {
             PantAsset a;
             a.identifier = "id", a.lowerBodyGuid = g, a.rightUpperLegGuid = g;
             c->ApplyPant(a);
         },
         [](CharacterBehaviour* c) { return OutfitKey(c, "RULeg"); }},
        {"ApplyShoes",
         [](CharacterBehaviour* c, const std::string& g) {
             ShoesAsset a;
             a.identifier = "id", a.rightShoeGuid = g;
             c->ApplyShoes(a);
         },
         [](CharacterBehaviour* c) { return OutfitKey(c, "RFoot"); }},
        {"ApplyHair",
         [](CharacterBehaviour* c, const std::string& g) {
             HairAsset a;
             a.identifier = "id", a.foreHairGuid = g;
             c->ApplyHair(a);
         },
         [](CharacterBehaviour* c) { return Picture(Rig(c, "hairWear")); }},
        {"ApplyBeard",
         [](CharacterBehaviour* c, const std::string& g) {
             BeardAsset a;
             a.identifier = "id", a.beardGuid = g;
             c->ApplyBeard(a);
         },
         [](CharacterBehaviour* c) { return Picture(Rig(c, "beard")); }},
        {"ApplyMouth",
         [](CharacterBehaviour* c, const std::string& g) {
             MouthAsset a;
             a.identifier = "id", a.mouthGuid = g;
             c->ApplyMouth(a);
         },
         [](CharacterBehaviour* c) { return Picture(Rig(c, "mouth")); }},
        {"ApplyNose",
         [](CharacterBehaviour* c, const std::string& g) {
             NoseAsset a;
             a.identifier = "id", a.noseGuid = g;
             c->ApplyNose(a);
         },
         [](CharacterBehaviour* c) { return Picture(Rig(c, "nose")); }},
        {"ApplyEyes",
         [](CharacterBehaviour* c, const std::string& g) {
             EyeAsset a;
             // Ball and lid are separate renderers, and the reader joins both pictures with a
             // slash, so that a change to only one of them shows.
             a.identifier = "id", a.eyeBallGuid = g, a.eyeLidGuid = g;
             c->ApplyEyes(a);
         },
         [](CharacterBehaviour* c) { return Picture(Rig(c, "eyeball_anim")) + "/" + Picture(Rig(c, "eyelid_anim")); }},
        {"ApplyEyebrows",
         [](CharacterBehaviour* c, const std::string& g) {
             EyebrowsAsset a;
             a.identifier = "id", a.eyebrowGuid = g;
             c->ApplyEyebrows(a);
         },
         [](CharacterBehaviour* c) { return Picture(Rig(c, "eyebrow")); }},
        {"ApplyHeadWear",
         [](CharacterBehaviour* c, const std::string& g) {
             HeadWearAsset a;
             // The guid names a template to be put on rather than a picture, so the reader returns
             // the template guid of the worn item.
             a.identifier = "id", a.headWearGuid = g;
             c->ApplyHeadWear(a);
         },
         [worn](CharacterBehaviour* c) { return worn(c->wearablesData.headWearHandler.Worn()); }},
        {"ApplyEyeWear",
         [](CharacterBehaviour* c, const std::string& g) {
             EyeWearAsset a;
             a.identifier = "id", a.eyeWearGuid = g;
             c->ApplyEyeWear(a);
         },
         [worn](CharacterBehaviour* c) { return worn(c->wearablesData.eyeWearHandler.Worn()); }},
        {"ApplyCape",
         [](CharacterBehaviour* c, const std::string& g) {
             CapeAsset a;
             a.identifier = "id", a.capeMeshGuid = g;
             c->ApplyCape(a);
         },
         [](CharacterBehaviour* c) { return OutfitKey(c, "cape"); }},
        {"ApplyDrape",
         [](CharacterBehaviour* c, const std::string& g) {
             DrapeAsset a;
             a.identifier = "id", a.drapeMeshGuid = g;
             c->ApplyDrape(a);
         },
         [](CharacterBehaviour* c) { return OutfitKey(c, "drape"); }},
    };
    // What each change shows for a guid that finds something, and for one that finds nothing.
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"ApplyShirt", {"found", "missing-1"}},        {"ApplyPant", {"found", "missing-1"}},
        {"ApplyShoes", {"found", "missing-1"}},        {"ApplyHair", {"found", "(none)"}},
        {"ApplyBeard", {"found", "(none)"}},           {"ApplyMouth", {"found", "(none)"}},
        {"ApplyNose", {"found", "(none)"}},            {"ApplyEyes", {"found/found", "(none)/(none)"}},
        {"ApplyEyebrows", {"found", "(none)"}},        {"ApplyHeadWear", {"hat-1", "(nothing)"}},
        {"ApplyEyeWear", {"glasses-1", "(nothing)"}},  {"ApplyCape", {"found", "missing-1"}},
        {"ApplyDrape", {"found", "missing-1"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        for (bool finds : {true, false}) {
            // A new model for each guid keeps earlier choices out of the result. The models stand
            // 3 apart, so 13 rows with two guids each fill x = 0 to 75.
            CharacterBehaviour* model = AddModel("Model" + std::to_string(n), {float(n++) * 3, 0, 0});
            // Head wear and eye wear are found as templates, and SetUp registers them as hat-1 and
            // glasses-1, so these two rows cannot use the plain "found".
            std::string guid = finds ? (std::string(c.event) == "ApplyHeadWear"  ? "hat-1"
                                        : std::string(c.event) == "ApplyEyeWear" ? "glasses-1"
                                                                                 : "found")
                                     : "missing-1";
            // Cleared after the model is built, so that events and lookups from the building do
            // not count.
            engine::AnalyticsService::Clear();
            noting.eventsAtLookup.clear();
            c.apply(model, guid);
            ASSERT_EQ(Events(), std::vector<std::string>{std::string(c.event) + " guid=" + guid + " identifier=id"});
            // Fatal, because front() on an empty vector is undefined.
            ASSERT_FALSE(noting.eventsAtLookup.empty()) << "the change looked its guid up";
            EXPECT_EQ(noting.eventsAtLookup.front(), 1u) << "the event went before the change";
            const auto& [whenFound, whenMissing] = expected.at(c.event);
            // For "missing-1" an outfit part keeps the guid in its record, a face or hair part
            // loses its picture, and the head and eye wear end up with nothing worn.
            EXPECT_EQ(c.shown(model), finds ? whenFound : whenMissing);
        }
    }
}

TEST_F(CustomisationTest, HairWithoutBackHairHidesItAndABeardShowsAndTheRecordsKeepTheGuids) {
    CharacterBehaviour* c = AddModel("Barber");
    HairAsset hair;
    // The back hair guid stays empty. That hides the back part's object, yet the choice is still
    // recorded, as an empty string.
    hair.foreHairGuid = "fringe";
    c->ApplyHair(hair);
    EXPECT_FALSE(Rig(c, "hairWearBack")->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(Rig(c, "hairWear")->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Picture(Rig(c, "hairWear")), "fringe");
    EXPECT_EQ(c->skinData.hairHandler.customizedData, (Json{{"backHair", ""}, {"foreHair", "fringe"}}));

    BeardAsset beard;
    beard.beardGuid = "curly";
    c->ApplyBeard(beard);
    // The rig starts with the beard switched off, so a new picture alone would not be seen;
    // applying a beard also has to switch the object on.
    EXPECT_TRUE(Rig(c, "beard")->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(Picture(Rig(c, "beard")), "curly");

    MouthAsset smile;
    smile.mouthGuid = "smile";
    c->ApplyMouth(smile);
    Rig(c, "mouth")->sprite = rigPicture; // an animation frame changes it
    // UpdateMouth puts the recorded choice back over whatever the renderer shows, so it has to run
    // after the animation has written its frame.
    c->skinData.mouthHandler.UpdateMouth();
    EXPECT_EQ(Picture(Rig(c, "mouth")), "smile") << "the chosen mouth wins over the animation";

    Json skin = c->ToJSON(Json())["skin"];
    std::vector<std::string> keys;
    for (auto it = skin.begin(); it != skin.end(); ++it) keys.push_back(it.key());
    // The expected order is not alphabetical, so this also pins the order in which the handlers
    // are written, and the Json type has to keep keys in insertion order.
    EXPECT_EQ(keys, (std::vector<std::string>{"hairHandler", "bodyColorHandler", "mouthHandler", "eyeHandler",
                                              "noseHandler", "eyebrowHandler", "beardHandler"}));
    EXPECT_TRUE(skin["noseHandler"].is_null()) << "a part never chosen writes null";
    EXPECT_EQ(skin["beardHandler"], (Json{{"beard", "curly"}}));
}

// Rebuilding differs from applying: Apply with a guid that finds nothing clears the picture,
// whereas reading such a guid from a record leaves the template's picture in place.
TEST_F(CustomisationTest, ARebuiltSkinKeepsTheTemplatePictureForGuidsThatFindNothing) {
    struct Case {
        const char* skin;
        const char* mouth;    // what the mouth shows after the read
        const char* backHair; // and the back hair
    };
    // In the first three rows an empty guid, the word none and an unknown guid all keep the
    // picture. The last two put null or a number in place of one handler's record next to a valid
    // one, and the valid one must still be read.
    const Case cases[] = {
        {R"({"mouthHandler": {"mouth": ""}, "hairHandler": {"backHair": ""}})", "rig", "rig"},
        {R"({"mouthHandler": {"mouth": "none"}, "hairHandler": {"backHair": "none"}})", "rig", "rig"},
        {R"({"mouthHandler": {"mouth": "missing-2"}, "hairHandler": {"backHair": "missing-3"}})", "rig", "rig"},
        {R"({"mouthHandler": null, "hairHandler": {"backHair": "long"}})", "rig", "long"},
        {R"({"mouthHandler": {"mouth": "grin"}, "hairHandler": 7})", "grin", "rig"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        CharacterBehaviour* model = AddModel("Rebuilt" + std::to_string(n), {float(n++) * 3, 0, 0});
        model->SetCustomizableData("CharacterBehaviour/SLOT_0", Json{{"skin", Json::parse(c.skin)}});
        EXPECT_EQ(Picture(Rig(model, "mouth")), c.mouth);
        EXPECT_EQ(Picture(Rig(model, "hairWearBack")), c.backHair);
    }
    CharacterBehaviour* bearded = AddModel("Bearded", {30, 0, 0});
    bearded->SetCustomizableData("CharacterBehaviour/SLOT_1", Json{{"skin", {{"beardHandler", {{"beard", "goatee"}}}}}});
    EXPECT_TRUE(Rig(bearded, "beard")->GetSceneObject()->ActiveSelf()) << "a found beard shows";
    // The guid that was read goes into the handler's own record, so a later save can write it
    // again.
    EXPECT_EQ(bearded->skinData.beardHandler.customizedData, (Json{{"beard", "goatee"}}));
}

TEST_F(CustomisationTest, TheCustomRecordKeepsOneGuidAndNamesTheOutfitFileItSavedFirst) {
    CharacterBehaviour* c = AddModel("Dressed");
    ShirtAsset shirt;
    shirt.shirtGuid = "stripes";
    c->ApplyShirt(shirt);
    // Asked twice because the first call draws a guid and the second must return the same one; a
    // new guid per call would give the character another file at each save.
    ICustomizable::CustomizableData first = c->GetCustomizableData();
    ICustomizable::CustomizableData second = c->GetCustomizableData();
    EXPECT_EQ(first.customizedGuid, second.customizedGuid);
    ASSERT_TRUE(first.customizedGuid.starts_with("CharacterBehaviour/"));
    // "CharacterBehaviour/" has 9 + 9 + 1 = 19 characters, so what is cut out here is the bare
    // guid.
    EXPECT_TRUE(engine::Guid::IsWellFormed(first.customizedGuid.substr(19))) << first.customizedGuid;
    EXPECT_EQ(first.templateGuid, "guid-Dressed");

    std::string outfit = second.data["wearables"]["bodyWear"]["guid"];
    ASSERT_TRUE(outfit.starts_with("BodyWear/")) << outfit;
    // SaveCustomizable has not been called yet, so the outfit's file is there ahead of the
    // character's file that will point to it.
    auto file = engine::json::Parse(StorageManager::ReadNow(outfit));
    ASSERT_TRUE(file) << "the outfit's own file";
    EXPECT_EQ((*file)["PrefabGuid"], "outfit-default");
    EXPECT_EQ((*file)["shirt"], "stripes");
    EXPECT_EQ(second.data["skin"].size(), 7u);
    EXPECT_EQ(c->customizedData, second.data);

    ASSERT_TRUE(store->SaveCustomizable(c));
    auto saved = engine::json::Parse(StorageManager::ReadNow(first.customizedGuid));
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["PrefabGuid"], "guid-Dressed");
    EXPECT_EQ((*saved)["wearables"]["bodyWear"]["guid"], outfit);
}

TEST_F(CustomisationTest, ANewGuidIsDrawnAgainWhileAFileOfThatNameExists) {
    int calls = 0;
    engine::Guid::SetGenerator([&] {
        engine::Guid::Bytes bytes{};
        // Calls 0 and 1 fill the bytes with 0x11, later calls with 0x22. Call 0 makes the taken
        // name below, the next draw repeats it for the new character, and the repeat must lead to
        // one more draw.
        bytes.fill(calls++ < 2 ? 0x11 : 0x22); // the first draw, again, then another
        return bytes;
    });
    std::string taken = "CharacterBehaviour/" + engine::Guid::NewText();
    // A file of that name is enough for the guid to count as used; the test makes no character
    // that goes with it.
    ASSERT_TRUE(StorageManager::Write(taken, "{}"));
    CharacterBehaviour* c = AddModel("Newcomer");
    std::string drawn = c->GetCustomizableData().customizedGuid;
    EXPECT_NE(drawn, taken);
    EXPECT_TRUE(drawn.starts_with("CharacterBehaviour/"));
    EXPECT_EQ(StorageManager::ReadNow(taken), "{}") << "the other character's file is untouched";
}

TEST_F(CustomisationTest, AnEmptyRecordOnAFreshCopyKeepsTheTemplateLookAndSetsTheGuidAndTouchScale) {
    CharacterBehaviour* c = AddModel("Fresh");
    // An empty object has neither skin nor wearables, so the template's look stays. The guid and
    // the touch collider's scale are set regardless: AddModel gave the collider 0.4, and it reads
    // 1 afterwards.
    c->SetCustomizableData("CharacterBehaviour/SLOT_2", Json::object());
    EXPECT_EQ(c->PreferredGuid(), "CharacterBehaviour/SLOT_2");
    EXPECT_EQ(c->TouchCollider()->GetTransform()->LocalScale(), (engine::Vector3{1, 1, 1}));
    for (const char* part : {"mouth", "nose", "hairWear", "hairWearBack", "eyebrow"}) EXPECT_EQ(Picture(Rig(c, part)), "rig") << part;
    EXPECT_EQ(Outfit(c)->PrefabGuid(), "outfit-default");
    Json skin = c->ToJSON(Json())["skin"];
    // Keeping the template's look does not count as a choice, so writing the character out still
    // gives null for each skin part.
    for (auto it = skin.begin(); it != skin.end(); ++it) EXPECT_TRUE(it.value().is_null()) << it.key();
}

} // namespace
