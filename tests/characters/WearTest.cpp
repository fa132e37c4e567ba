// Dressing characters: the three wear slots, their records and reads, the items' own rules, the
// creator's outfit parts and the costume head's fades.
#include "CharacterScene.h"

#include "characters/entity/CharacterHand.h"
#include "characters/entity/NakedCharacterBehaviour.h"
#include "characters/entity/WearableAssets.h"

#include "engine/anim/AnimatorController.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteMeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {
using engine::Json;

// Pictures and meshes named after their guid; guids starting "missing" find nothing.
class NamedAssets : public WearableAssets {
public:
    std::shared_ptr<engine::Sprite> Sprite(const std::string& guid) override {
        if (guid.starts_with("missing")) return nullptr;
        // Each call makes a new sprite, so two lookups of one guid give different pointers. The
        // tests compare names through Picture for that reason.
        auto s = std::make_shared<engine::Sprite>();
        s->name = guid;
        return s;
    }
    std::shared_ptr<engine::SpriteMesh> Mesh(const std::string& guid) override {
        // The mesh carries no name, so tests can only tell a found mesh from a missing one; which
        // guid was asked for has to be read from the outfit's record.
        return guid.starts_with("missing") ? nullptr : std::make_shared<engine::SpriteMesh>();
    }
};

std::string Picture(const std::shared_ptr<engine::Sprite>& s) { return s ? s->name : "(none)"; }
// The two fallbacks separate an empty renderer from an absent one. An expected "(none)" therefore
// also proves that the renderer is on the rig.
std::string Picture(engine::SpriteRenderer* r) { return r ? Picture(r->sprite) : "(no renderer)"; }

class WearTest : public chartest::CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        // The lookup is pointed at a member of this fixture, so it must be installed after the
        // base set-up and cleared again in TearDown before the fixture goes away.
        WearableAssets::Set(&named);
        hatTemplate = Template<HeadWear>("Hat", "hat-1");
        glassesTemplate = Template<EyeWear>("Glasses", "glasses-1");
        Template<BodyWear>("Striped", "outfit-striped");
    }
    void TearDown() override {
        WearableAssets::Set(nullptr);
        CharacterScene::TearDown();
    }
    // The guid is derived from the name, so Item<HeadWear>("Hat") is recorded as "Hat-guid", not
    // as the template's "hat-1". The sorting order of 3 differs from the 31 and 0 expected later,
    // which makes a changed order visible. The default position keeps the item away from a
    // character at the origin.
    template <typename T> T* Item(const std::string& name, engine::Vector3 at = {5, 0, 0}) {
        return Add<T>(name, at, {0.5f, 0.5f}, [&](T* item) {
            item->GetSceneObject()->template AddComponent<engine::SpriteRenderer>()->sortingOrder = 3;
            item->SetGUID(name + "-guid");
        });
    }
    // Gives null both when the part is missing and when it has no SpriteRenderer; Picture turns
    // either into "(no renderer)".
    static engine::SpriteRenderer* Rig(CharacterBehaviour* c, const std::string& name) {
        engine::Transform* t = FindPart(c->GetTransform(), name);
        return t ? t->GetSceneObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    }
    // Reads the slot afresh on each call, so after a change of clothes it gives the new outfit. A
    // test that needs the old one must keep the pointer beforehand.
    static BodyWear* Outfit(CharacterBehaviour* c) { return c->wearablesData.bodyWearHandler.Outfit(); }

    NamedAssets named;
    std::shared_ptr<engine::Prefab> hatTemplate, glassesTemplate;
};

TEST_F(WearTest, SlotRecordsNameTheWornTemplatesAndANakedCharacterHasNoOutfitSlot) {
    CharacterBehaviour* dressed = AddCharacter("Dressed", {0, 0, 0});
    Json record = dressed->ToJSON(Json())["wearables"];
    EXPECT_EQ(record, Json::parse(R"({"headWear": {"guid": "none"}, "eyeWear": {"guid": "none"},
                                      "bodyWear": {"guid": "outfit-default"}})"));

    ASSERT_TRUE(dressed->OnHandleInteractee(Item<HeadWear>("Hat")));
    // One changed picture is enough to turn the outfit into a customised one: its record moves
    // from "outfit-default" to a generated guid starting with "BodyWear/", while templateGuid
    // still names the outfit it came from.
    Outfit(dressed)->UpdateSprite("shirt", "s-red");
    ICustomizable::CustomizableData saved = Outfit(dressed)->GetCustomizableData();
    record = dressed->ToJSON(Json())["wearables"];
    EXPECT_EQ(record["headWear"]["guid"], "Hat-guid");
    EXPECT_EQ(saved.templateGuid, "outfit-default");
    EXPECT_TRUE(saved.customizedGuid.starts_with("BodyWear/")) << saved.customizedGuid;
    EXPECT_EQ(record["bodyWear"]["guid"], saved.customizedGuid);
    EXPECT_EQ(saved.data.begin().key(), "PrefferedGuid");

    BodyWear* unchanged = Item<BodyWear>("Plain");
    ICustomizable::CustomizableData plain = unchanged->GetCustomizableData();
    EXPECT_EQ(plain.data, Json::parse(R"({"PrefferedGuid": "Plain-guid"})")) << "an unchanged outfit still has a record";
    // Two outfits must not share a customised guid, or one record would stand for both.
    EXPECT_NE(plain.customizedGuid, saved.customizedGuid);

    auto* naked = Add<NakedCharacterBehaviour>("Naked", {3, 0, 0}, {1, 2});
    Json nakedRecord = naked->ToJSON(Json())["wearables"];
    EXPECT_FALSE(nakedRecord.contains("bodyWear"));
    EXPECT_FALSE(naked->OnHandleInteractee(Item<BodyWear>("Refused")));
}

TEST_F(WearTest, SlotReadsKeepClearOrReplaceAndAnOutfitlessTemplateIsReported) {
    struct Case {
        const char* eyeWear;
        const char* wearsAfter; // the eye wear guid after set-up
    };
    // A record without a guid keeps what is worn, the same guid leaves it in place, "none" clears
    // the slot, and a guid that finds nothing clears it too.
    const Case cases[] = {{R"({})", "glasses-1"},
                          {R"({"guid": "glasses-1"})", "glasses-1"},
                          {R"({"guid": "none"})", "none"},
                          {R"({"guid": "missing-1"})", "none"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eyeWear);
        CharacterBehaviour* character = AddCharacter("Reader" + std::to_string(n), {float(n++) * 2, 0, 0},
                                                     [&](CharacterBehaviour* ch) {
            // The slot is filled before the record is read, so the first case has something to
            // keep and the last two have something to lose.
            ch->wearablesData.eyeWearHandler.current = glassesTemplate;
            ch->FromJSON(Json{{"wearables", {{"eyeWear", Json::parse(c.eyeWear)}}}});
        });
        EXPECT_EQ(character->ToJSON(Json())["wearables"]["eyeWear"]["guid"], c.wearsAfter);
    }

    engine::LogCapture log;
    CharacterBehaviour* bare = AddCharacter("Bare", {20, 0, 0}, [](CharacterBehaviour* ch) {
        ch->wearablesData.bodyWearHandler.current = nullptr;
    });
    EXPECT_TRUE(log.Contains("BodyWear is missing in Bare"));
    // This guid belongs to a registered template and replaces the outfit of "Restyled" below
    // without trouble. The throw therefore goes with a slot that has no outfit, not with an
    // unknown guid.
    EXPECT_THROW(bare->wearablesData.bodyWearHandler.FromJSON(Json{{"guid", "outfit-striped"}}, bare), std::runtime_error);

    CharacterBehaviour* restyled = AddCharacter("Restyled", {24, 0, 0}, [](CharacterBehaviour* ch) {
        ch->FromJSON(Json{{"wearables", {{"bodyWear", {{"guid", "outfit-striped"}}}}}});
    });
    EXPECT_EQ(Outfit(restyled)->PrefabGuid(), "outfit-striped");
}

TEST_F(WearTest, AHatOnAHelmetedCharacterDropsTheHelmetAndBringsTheHairBack) {
    CharacterBehaviour* c = AddCharacter("Knight", {0, 0, 0});
    // The transform is kept from before the helmet goes on, so the later checks follow the same
    // hair object through being hidden and shown.
    engine::Transform* hair = c->ForeHair();
    ASSERT_TRUE(hair);
    Helmet* helmet = Item<Helmet>("Helmet");
    ASSERT_TRUE(c->OnHandleInteractee(helmet));
    StepSeconds(1);
    EXPECT_FALSE(hair->GetSceneObject()->ActiveSelf()) << "the hair is hidden under the helmet";

    HeadWear* hat = Item<HeadWear>("Hat");
    ASSERT_TRUE(c->OnHandleInteractee(hat));
    StepSeconds(1);
    EXPECT_EQ(helmet->Parent(), nullptr);
    EXPECT_LT(helmet->Bottom(), c->Bottom()) << "the helmet lands at the feet";
    EXPECT_TRUE(hair->GetSceneObject()->ActiveSelf());
    // Being active is not enough, since hair left at a reduced scale would still look wrong; the
    // scale has to be back at 1.
    EXPECT_FLOAT_EQ(hair->LocalScale().x, 1);
    EXPECT_EQ(hat->GetTransform()->Parent(), Rig(c, "headWear")->GetTransform());
    EXPECT_EQ(hat->GetSceneObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 31);

    HeadWearAsset sameHat;
    sameHat.headWearGuid = "Hat-guid";
    c->wearablesData.headWearHandler.ApplyHeadwear(sameHat);
    // Comparing pointers shows that the worn object itself stayed. A new hat made from the same
    // guid would pass a guid check but fail here.
    EXPECT_EQ(c->wearablesData.headWearHandler.Worn(), hat) << "the same template from the creator changes nothing";

    helmet->OnSelected();
    // The expected order is 0, not the 3 that Item gave the renderer.
    EXPECT_EQ(helmet->GetSceneObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 0) << "home order";
}

// A shirt and trousers whose every picture names its rig part, for the creator's parts.
ShirtAsset PartsShirt() {
    ShirtAsset shirt;
    // Every part has its own guid, so a left and right or upper and lower mix-up shows as a wrong
    // name instead of passing by chance.
    shirt.rightUpperHandGuid = "s-ruh", shirt.rightLowerHandGuid = "s-rlh", shirt.leftUpperHandGuid = "s-luh";
    shirt.leftLowerHandGuid = "s-llh", shirt.rightShoulderBladeGuid = "s-rsb", shirt.leftShoulderBladeGuid = "s-lsb";
    shirt.shirtGuid = "s-shirt", shirt.foldedGuid = "s-folded";
    return shirt;
}

// Follows the same scheme as the shirt: five parts and five different guids, none of them shared
// with the shirt.
PantAsset PartsPant() {
    PantAsset pant;
    pant.rightUpperLegGuid = "s-rul", pant.rightLowerLegGuid = "s-rll", pant.leftUpperLegGuid = "s-lul";
    pant.leftLowerLegGuid = "s-lll", pant.lowerBodyGuid = "s-lower";
    return pant;
}

TEST_F(WearTest, TheCreatorsPartsGoOnTheRigAndIntoTheOutfitRecordGlovesKept) {
    CharacterBehaviour* c = AddCharacter("Model", {0, 0, 0});
    BodyWearHandler& body = c->wearablesData.bodyWearHandler;
    const ShirtAsset shirt = PartsShirt();
    const PantAsset pant = PartsPant();
    ShoesAsset shoes;
    // The left shoe is "none", which must draw the picture named "transparent" on the foot instead
    // of leaving its renderer without a sprite.
    shoes.rightShoeGuid = "s-rfoot", shoes.leftShoeGuid = "none";
    CapeAsset cape;
    cape.capeMeshGuid = "none";
    body.ApplyShirt(shirt);
    body.ApplyPant(pant);
    body.ApplyShoes(shoes);
    body.ApplyCape(cape);
    EXPECT_EQ(Picture(Rig(c, "shirt")), "s-shirt");
    EXPECT_EQ(Picture(Rig(c, "LFoot")), "transparent");
    EXPECT_EQ(Picture(Rig(c, "RGLOVE_Switchable")), "(none)") << "the gloves keep the outfit's own";
    Json record = Outfit(c)->CustomizedData();
    EXPECT_EQ(record["folded"], "s-folded");
    EXPECT_EQ(record["cape"], "none");
    // The trousers do name a picture for this part, so its absence from the record shows that the
    // part was skipped, not that nothing was asked for.
    EXPECT_FALSE(record.contains("lowerBody")) << "this rig has no lower body";
    EXPECT_EQ(record.begin().key(), "PrefferedGuid");
    // ApplyShirt runs before the other parts and its first recorded change is the right upper
    // hand, so that key follows "PrefferedGuid" directly. Changing the order of the Apply calls,
    // or of the parts inside ApplyShirt, can change this.
    EXPECT_EQ(std::next(record.begin()).key(), "RUHand") << "keys in the order of their first change";
}

TEST_F(WearTest, EachCreatorPartGoesOnItsRigRendererAndIntoItsRecordKeyOnAFullRig) {
    CharacterBehaviour* c = AddCharacter("Mannish", {0, 0, 0}, [&](CharacterBehaviour* ch) {
        engine::Transform* rig = ch->GetTransform()->Find("Rig");
        // Adds the renderers this test needs on top of the character's own. "shirt", "LFoot" and
        // "RGLOVE_Switchable" are not listed because the test above already reads them from a
        // character made without additions.
        for (const char* name : {"RSBlade", "RUHand", "RLHand", "LSBlade", "LUHand", "LLHand", "lowerBody", "RULeg",
                                 "RLLeg", "LULeg", "LLLeg", "RFoot", "LGLOVE_Switchable"})
            Make(name, rig)->AddComponent<engine::SpriteRenderer>();
        for (const char* name : {"cape", "drape"}) Make(name, rig)->AddComponent<engine::SpriteMeshRenderer>();
    });
    BodyWearHandler& body = c->wearablesData.bodyWearHandler;
    const ShirtAsset shirt = PartsShirt();
    const PantAsset pant = PartsPant();
    ShoesAsset shoes;
    shoes.rightShoeGuid = "s-rfoot", shoes.leftShoeGuid = "s-lfoot";
    CapeAsset heroCape;
    heroCape.capeMeshGuid = "m-cape";
    DrapeAsset noDrape;
    noDrape.drapeMeshGuid = "none";
    body.ApplyShirt(shirt);
    body.ApplyPant(pant);
    body.ApplyShoes(shoes);
    body.ApplyCape(heroCape);
    body.ApplyDrape(noDrape);

    struct Case {
        const char* renderer;
        const char* key;
        const char* guid;
    };
    // The fourteen rows are seven shirt pictures, five trouser pictures and two shoes. The eighth
    // shirt picture, "folded", has no rig renderer and is checked on its own below.
    const Case cases[] = {{"RUHand", "RUHand", "s-ruh"},   {"RLHand", "RLHand", "s-rlh"},    {"LUHand", "LUHand", "s-luh"},
                          {"LLHand", "LLHand", "s-llh"},   {"RSBlade", "RSBlade", "s-rsb"}, {"LSBlade", "LSBlade", "s-lsb"},
                          {"shirt", "shirt", "s-shirt"},   {"RULeg", "RULeg", "s-rul"},     {"RLLeg", "RLLeg", "s-rll"},
                          {"LULeg", "LULeg", "s-lul"},     {"LLLeg", "LLLeg", "s-lll"},     {"lowerBody", "lowerBody", "s-lower"},
                          {"RFoot", "RFoot", "s-rfoot"},   {"LFoot", "LFoot", "s-lfoot"}};
    Json record = Outfit(c)->CustomizedData();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.renderer);
        EXPECT_EQ(Picture(Rig(c, k.renderer)), k.guid);
        EXPECT_EQ(record[k.key], k.guid);
    }
    EXPECT_EQ(record["folded"], "s-folded") << "the outfit's own picture, on no rig renderer";
    EXPECT_EQ(Picture(Outfit(c)->folded), "s-folded");
    auto* cape = FindPart(c->GetTransform(), "cape")->GetSceneObject()->GetComponent<engine::SpriteMeshRenderer>();
    auto* drape = FindPart(c->GetTransform(), "drape")->GetSceneObject()->GetComponent<engine::SpriteMeshRenderer>();
    // The mesh itself cannot say which guid it came from, so this check is paired with the
    // record's "m-cape".
    EXPECT_NE(cape->spriteMesh, nullptr);
    EXPECT_EQ(record["cape"], "m-cape");
    EXPECT_EQ(drape->spriteMesh, nullptr) << "no drape drawn";
    EXPECT_EQ(record["drape"], "none");
    EXPECT_EQ(Picture(Rig(c, "LGLOVE_Switchable")), "(none)") << "the creator leaves the gloves alone";
    // The record uses other names for the gloves than the rig does: "LGlove" against
    // "LGLOVE_Switchable". That is why the table above keeps renderer and key apart, though they
    // agree in each of its rows.
    EXPECT_FALSE(record.contains("RGlove") || record.contains("LGlove"));
}

TEST_F(WearTest, ADraggedOutfitShowsADressedMannequinThatFollowsItAndFoldsAgainWhenLetGo) {
    engine::SceneObject* figure = engine::SceneObject::CreateTemplate("Mannequin");
    figure->AddComponent<Mannequin>();
    Make("shirt", figure->GetTransform())->AddComponent<engine::SpriteRenderer>();
    auto figureTemplate = std::make_shared<engine::Prefab>(figure);
    // The outfit takes its figure from this scene setting, so it must be in place before
    // OnSelected.
    system->gameplay.mannequin = figure->GetComponent<Mannequin>();
    BodyWear* outfit = Item<BodyWear>("Dots", {3, 0, 0});
    outfit->shirt = named.Sprite("s-dots");
    outfit->folded = named.Sprite("s-dots-folded");
    // Letting the outfit go first puts the folded picture on its renderer, which gives the drag
    // below a known state to change from.
    outfit->OnReleased();
    ASSERT_EQ(Picture(outfit->renderer.Get()), "s-dots-folded");

    outfit->OnSelected();
    EXPECT_EQ(Picture(outfit->renderer.Get()), "(none)") << "no folded picture while dragged";
    Mannequin* shown = outfit->mannequin.Get();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown->GetSceneObject(), figure) << "a copy, not the template";
    EXPECT_EQ(Picture(FindPart(shown->GetTransform(), "shirt")->GetSceneObject()->GetComponent<engine::SpriteRenderer>()),
              "s-dots");
    // The outfit is moved directly and one frame is run, so the copy has to catch up during a
    // normal update and not only at the moment it is created.
    outfit->GetTransform()->SetPosition({4, 1, 0});
    Step();
    EXPECT_EQ(shown->GetTransform()->Position(), outfit->GetTransform()->Position());

    // A Ref turns false once its object is destroyed, whereas the raw pointer would be left
    // dangling. It has to be taken before OnReleased, and the frame after that call lets the
    // destruction take effect.
    engine::Ref<Mannequin> copy(shown);
    outfit->OnReleased();
    Step();
    EXPECT_EQ(Picture(outfit->renderer.Get()), "s-dots-folded");
    EXPECT_FALSE(copy) << "the mannequin goes when the outfit is let go";
    // Cleared before the local template goes out of scope, so the scene does not go on pointing at
    // this test's figure.
    system->gameplay.mannequin = nullptr;
}

TEST_F(WearTest, AnOutfitOverAnotherDropsTheOldOneOrKeepsItHiddenInEditMode) {
    for (bool editMode : {false, true}) {
        SCOPED_TRACE(editMode ? "edit mode" : "play");
        CharacterBehaviour* c = AddCharacter(editMode ? "Editing" : "Playing", {editMode ? 6.f : 0.f, 0, 0},
                                             [&](CharacterBehaviour* ch) { ch->isEditMode = editMode; });
        // Saved before dressing, because afterwards Outfit returns the new one and the old could
        // no longer be reached through the slot.
        BodyWear* old = Outfit(c);
        BodyWear* fresh = Item<BodyWear>(editMode ? "New2" : "New1");
        fresh->UpdateSprite("shirt", "s-dots");
        ASSERT_TRUE(c->OnHandleInteractee(fresh));
        StepSeconds(1);
        EXPECT_EQ(Picture(Rig(c, "shirt")), "s-dots");
        EXPECT_FALSE(fresh->GetSceneObject()->ActiveSelf()) << "only its pictures show, on the rig";
        // In play the old outfit stays active and has no parent, lying at the feet. In edit mode
        // it is inactive but still a child of the character.
        EXPECT_EQ(old->GetSceneObject()->ActiveSelf(), !editMode);
        EXPECT_EQ(old->Parent(), editMode ? static_cast<IEntity*>(c) : nullptr);
        if (!editMode) EXPECT_LT(old->Bottom(), c->Bottom()) << "folded at the feet";
    }
}

TEST_F(WearTest, UpdateSpriteKeysAndTheRebuildOfACustomisedOutfit) {
    BodyWear* outfit = Item<BodyWear>("Sewn");
    // Assigning the field directly sets the template's own picture and starts no record, which is
    // why the record can still be null after the unknown key.
    outfit->shirt = named.Sprite("s-template-shirt");
    EXPECT_EQ(outfit->UpdateSprite("sleeve", "s-x"), nullptr);
    EXPECT_TRUE(outfit->CustomizedData().is_null()) << "an unknown key records nothing";
    // An empty guid means the template's own picture, and the key list below shows that it is not
    // recorded. "none" is different: it gives the transparent picture and is recorded.
    EXPECT_EQ(Picture(outfit->UpdateSprite("shirt", "")), "s-template-shirt");
    EXPECT_EQ(Picture(outfit->UpdateSprite("RFoot", "none")), "transparent");
    outfit->UpdateSprite("LFoot", "s-boot");
    // RFoot was first recorded by the "none" above, ahead of LFoot. Changing it again replaces the
    // value but keeps its place, so the order stays RFoot, LFoot while the value becomes "s-sock".
    outfit->UpdateSprite("RFoot", "s-sock");
    Json record = outfit->CustomizedData();
    std::vector<std::string> keys;
    for (auto it = record.begin(); it != record.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"PrefferedGuid", "RFoot", "LFoot"}));
    EXPECT_EQ(record["RFoot"], "s-sock");

    BodyWear* rebuilt = Item<BodyWear>("Rebuilt");
    rebuilt->shirt = named.Sprite("s-template-shirt");
    // The data covers three cases at once: an empty guid falls back to the template's picture,
    // "none" stays in the record, and an unknown key is dropped. The guid passed in becomes the
    // record's "PrefferedGuid".
    rebuilt->SetCustomizableData("BodyWear/abc", Json::parse(R"({"shirt": "", "LFoot": "none", "odd": "s-x"})"));
    EXPECT_EQ(Picture(rebuilt->shirt), "s-template-shirt");
    EXPECT_EQ(Picture(rebuilt->LFoot), "transparent");
    EXPECT_EQ(rebuilt->CustomizedData(), Json::parse(R"({"PrefferedGuid": "BodyWear/abc", "LFoot": "none"})"));
    EXPECT_EQ(rebuilt->PrefferedGuid(), "BodyWear/abc");
}

// The costume's still ("anim0") and moving ("anim1") looks.
engine::Animator* CostumeAnimator(HeadWearSpecial* costume) {
    // Adds the animator to a costume that already exists, so call it before the costume is put on.
    // The returned pointer is what the tests watch to see which look is playing.
    auto* animator = costume->GetSceneObject()->AddComponent<engine::Animator>();
    auto controller = engine::AnimatorController::Create("costume");
    controller->AddState("anim0", 1, true);
    controller->AddState("anim1", 1, true);
    animator->controller = controller;
    return animator;
}

TEST_F(WearTest, ACostumeHeadFadesTheCharacterOutAndTakingItOffFadesItIn) {
    CharacterBehaviour* c = AddCharacter("Actor", {0, 0, 0});
    // The eyes are given a renderer so the fade has something it must leave out; only the alpha of
    // the other parts may drop.
    auto* eye = Make("eyeball_anim", c->GetTransform())->AddComponent<engine::SpriteRenderer>();
    HeadWearSpecial* costume = Item<HeadWearSpecial>("Bear");
    engine::Animator* animator = CostumeAnimator(costume);
    engine::SpriteRenderer* shirt = Rig(c, "shirt");

    ASSERT_TRUE(c->OnHandleInteractee(costume));
    StepSeconds(0.5f);
    // Half a second lets the costume settle on the head, then twelve frames cover the fade: eleven
    // to reach zero alpha and one more for the switch to "anim1", as the next test counts frame by
    // frame.
    Step(12);
    EXPECT_FLOAT_EQ(shirt->color.a, 0) << "faded out";
    EXPECT_FLOAT_EQ(eye->color.a, 1) << "the eyes stay";
    // The costume sits on the character it hides, so its own renderer must be left out of the
    // fade.
    EXPECT_FLOAT_EQ(costume->GetSceneObject()->GetComponent<engine::SpriteRenderer>()->color.a, 1);
    EXPECT_EQ(costume->GetSceneObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 31);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("anim1"));

    // Picking the costume up is what takes it off, and the same wait then covers the fade back in.
    costume->OnSelected();
    StepSeconds(0.5f);
    Step(12);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("anim0"));
    EXPECT_FLOAT_EQ(shirt->color.a, 1) << "faded in";
    EXPECT_EQ(costume->GetSceneObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder, 0);
}

TEST_F(WearTest, ACostumeHeadFadesOutInElevenFramesLeavingHeldThingsUntouchableAndTakenOffMidwayAllComesBack) {
    CharacterHand* hand = nullptr;
    CharacterBehaviour* c = AddCharacter("Mascot", {0, 0, 0}, [&](CharacterBehaviour* ch) {
        hand = MakeEntity<CharacterHand>("RightHand", ch->GetTransform(), {0.6f, 1, 0}, {0.4f, 0.4f});
    });
    ASSERT_TRUE(hand);
    IOSimple* cup = Item<IOSimple>("Cup", {0.6f, 1, 0});
    ASSERT_TRUE(hand->OnHandleInteractee(cup));
    // The collider is dereferenced below, so it is asserted here while the cup is already in the
    // hand.
    ASSERT_TRUE(cup->TouchCollider());
    HeadWearSpecial* costume = Item<HeadWearSpecial>("Bear");
    engine::Animator* animator = CostumeAnimator(costume);
    engine::SpriteRenderer* shirt = Rig(c, "shirt");

    ASSERT_TRUE(c->OnHandleInteractee(costume));
    EXPECT_FALSE(cup->TouchCollider()->Enabled()) << "what it holds cannot be picked while it fades";
    // The first frame of the fade darkens it at full alpha; ten more frames and it is gone.
    int frames = 0;
    while (shirt->color.r == 1 && frames++ < 60) Step();
    ASSERT_EQ(shirt->color.a, 1);
    // Starts at 1 because the frame that darkened the shirt already belongs to the fade; ten more
    // frames make the eleven expected below.
    int fading = 1;
    // The limit of 30 ends the loop if the alpha never reaches zero, so a broken fade fails the
    // count instead of hanging the test.
    while (shirt->color.a > 0 && fading < 30) {
        Step();
        ++fading;
    }
    EXPECT_EQ(fading, 11);
    EXPECT_FALSE(animator->GetCurrentStateInfo(0).IsName("anim1")) << "the costume plays once the fade has ended";
    Step();
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("anim1"));

    // Again, taken off three frames into the fade-out: the fade stops and every colour comes back.
    costume->OnSelected();
    // A full second lets the first fade-in finish, so the second round starts from restored
    // colours.
    StepSeconds(1);
    // Detaches the costume so that putting it on again is a fresh change and not a repeat on
    // something already worn.
    costume->SetParent(nullptr);
    ASSERT_TRUE(c->OnHandleInteractee(costume));
    StepSeconds(0.5f);
    // Three frames of the eleven leave the shirt partly faded, which is the state that taking the
    // costume off has to undo.
    Step(3);
    ASSERT_LT(shirt->color.a, 1) << "in its fade-out";
    costume->OnSelected();
    // Checked with no frame in between, so the cup must become touchable within OnSelected itself
    // and not at the end of the fade-in.
    EXPECT_TRUE(cup->TouchCollider()->Enabled());
    StepSeconds(1);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("anim0")) << "the fade-out never reached anim1";
    // The whole colour is compared, not just alpha, because the fade also darkens red, green and
    // blue.
    EXPECT_EQ(shirt->color, (engine::Color{1, 1, 1, 1}));
}

} // namespace
