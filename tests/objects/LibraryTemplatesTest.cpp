// The object library's templates in the demo pack wire their parts: state objects, slots and shapes
// are found and their pictures load.
#include "characters/palette/CharacterPalette.h"
#include "objects/taps/IOAnimatedTap.h"
#include "objects/board/PlayAnim.h"
#include "objects/containers/IOBasket.h"
#include "objects/taps/IODoor.h"
#include "objects/seats/IOChair.h"
#include "objects/seats/IOTissue.h"
#include "objects/seats/IOToilet.h"
#include "objects/taps/RestPoint.h"
#include "core/interaction/IOWrapper.h"
#include "objects/food/IOEatableAdvanced.h"
#include "objects/kitchen/IEChoppingPad.h"
#include "objects/kitchen/IOKnife.h"
#include "objects/kitchen/IOPlateSimple.h"
#include "objects/hidden/HiddenScene.h"
#include "objects/containers/IODustbin.h"

#include "support/HeadlessFixture.h"

#include "engine/content/ContentPack.h"
#include "engine/content/SceneFile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

// Loads the demo pack's prefabs and scenes into the active scene, one root per file, and checks
// wiring that is held together by names and paths in content: a renamed child, state or sound key
// breaks it without a compile error.
class LibraryTemplatesTest : public testsupport::DemoPackTest {
protected:
    engine::SceneObject* Load(const std::string& path) {
        auto roots = engine::SceneFile::Instantiate(pack, path, engine::World::ActiveScene());
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand
        // in a function that returns one. A file without roots fails here and gives null; with
        // several, the first is returned.
        EXPECT_EQ(roots.size(), 1u) << path;
        return roots.empty() ? nullptr : roots[0];
    }
    // Every sprite renderer below o, inactive ones too, has its picture.
    static void ExpectPictures(engine::SceneObject* o) {
        // State objects that do not show at the moment are hidden, so leaving out inactive ones
        // would miss their pictures.
        for (auto* r : o->GetComponentsInChildren<engine::SpriteRenderer>(true))
            EXPECT_TRUE(r->sprite) << r->GetSceneObject()->Name();
    }
};

TEST_F(LibraryTemplatesTest, TapObjectsFindTheirStateObjectsAndPictures) {
    struct Case {
        const char* path;
        const char* child; // the tap object's scene object, "" for the root
        size_t states;
    };
    // The cupboard is listed twice, once for its root and once for the tap object Jack inside it.
    // The radio has no state objects, so for it the loop below checks nothing and the picture
    // check is what counts.
    const Case cases[] = {
        {"prefabs/floor_lamp.json", "", 3},
        {"prefabs/wall_switch.json", "", 2},
        {"prefabs/radio.json", "", 0},
        {"prefabs/cupboard.json", "", 2},
        {"prefabs/cupboard.json", "Jack", 2},
        {"prefabs/wardrobe.json", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.child);
        engine::SceneObject* root = Load(c.path);
        ASSERT_TRUE(root);
        engine::SceneObject* o = *c.child ? root->GetTransform()->Find(c.child)->GetSceneObject() : root;
        auto* tap = o->GetComponent<IOSimpleTap>();
        ASSERT_TRUE(tap);
        ASSERT_EQ(tap->States.size(), c.states);
        for (const auto& state : tap->States) {
            ASSERT_TRUE(state);
            // Being there is not enough: a state object must hang directly below its own tap
            // object, so a reference to a state of another tap object, such as from Jack to one of
            // the cupboard's, fails.
            EXPECT_EQ(state->GetTransform()->Parent(), o->GetTransform());
        }
        ExpectPictures(root);
    }
}

TEST_F(LibraryTemplatesTest, TheToyChestFindsItsSlotsOpenShapeAndRestMarker) {
    engine::SceneObject* root = Load("prefabs/toy_chest.json");
    ASSERT_TRUE(root);
    auto* chest = root->GetComponent<IOAnimatedTap>();
    ASSERT_TRUE(chest);
    ASSERT_EQ(chest->Slots.size(), 2u);
    for (const auto& slot : chest->Slots) {
        ASSERT_TRUE(slot);
        // GetComponentsInChildren includes the slot's own component, so the slot has to be an
        // IObject itself for the count of three to hold.
        EXPECT_TRUE(slot->GetComponent<IObject>());
        EXPECT_EQ(slot->GetComponentsInChildren<IObject>().size(), 3u) << "the slot and its two blocks";
    }
    ASSERT_TRUE(chest->openStateCollider);
    EXPECT_EQ(chest->openStateCollider->size, engine::Vector2(2.4f, 0.3f));
    EXPECT_TRUE(root->GetComponent<RestPoint>());
    EXPECT_TRUE(root->GetComponent<engine::Animator>()->controller);
    ExpectPictures(root);
}

TEST_F(LibraryTemplatesTest, TheBedroomsFurnitureWrapsOneStaticSeatOrBedWithItsAnimatorsAndSheet) {
    struct Case {
        const char* path;
        const char* part;
        bool animated; // the part's own animator, with its controller
    };
    const Case cases[] = {
        {"prefabs/bedroom_chair.json", "Chair", true},   {"prefabs/kids_chair.json", "KidsSeat", true},
        {"prefabs/bedside_table.json", "SmallTable", false}, {"prefabs/shaking_chair.json", "VibratingChair", true},
        {"prefabs/toilet.json", "ToiletBowl", true},     {"prefabs/space_toilet.json", "SpaceToilet", false},
        {"prefabs/bed.json", "BedFrame", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::SceneObject* root = Load(c.path);
        ASSERT_TRUE(root);
        ASSERT_TRUE(root->GetComponent<IOWrapper>());
        engine::Transform* part = root->GetTransform()->Find(c.part);
        ASSERT_TRUE(part);
        // Looked up as IEntity because a part need not be an IObject. One that is not skips the
        // static check below.
        IEntity* entity = part->GetSceneObject()->GetComponent<IEntity>();
        ASSERT_TRUE(entity);
        if (auto* seat = dynamic_cast<IObject*>(entity)) EXPECT_TRUE(seat->IsStatic()) << "not picked up out of its wrapper";
        auto* animator = part->GetSceneObject()->GetComponent<engine::Animator>();
        // False both without an animator and with one that has no controller, so the table's false
        // covers either.
        EXPECT_EQ(animator && animator->controller, c.animated);
        ExpectPictures(root);
    }
    auto* toilet = Load("prefabs/toilet.json")->GetTransform()->Find("ToiletBowl")->GetSceneObject()->GetComponent<IOToilet>();
    // animator1 belongs to another object, Water, and not to the bowl, so it is a reference that
    // has to be filled. State names such as PlayFlush are matched as text.
    ASSERT_TRUE(toilet->animator1);
    EXPECT_EQ(toilet->animator1->GetSceneObject()->Name(), "Water");
    EXPECT_TRUE(toilet->animator1->HasState("PlayFlush"));
    auto* space = Load("prefabs/space_toilet.json")->GetTransform()->Find("SpaceToilet")->GetSceneObject()->GetComponent<SpaceToilet>();
    ASSERT_TRUE(space->_animator);
    EXPECT_TRUE(space->_animator->HasState("flush"));
    auto* chair = Load("prefabs/shaking_chair.json")->GetTransform()->Find("VibratingChair")->GetSceneObject()->GetComponent<IOAnimatedChair>();
    EXPECT_EQ(chair->VibrationSound.Key, "chair buzz");
    EXPECT_TRUE(chair->VibrationSound.Loop());
    EXPECT_TRUE(chair->GetSceneObject()->GetComponent<engine::Animator>()->HasState("anim1"));
    EXPECT_TRUE(Load("prefabs/kids_chair.json")->GetTransform()->Find("KidsSeat")->GetSceneObject()->GetComponent<IOChair>()->characterOnly);
    for (const char* path : {"prefabs/mug.json", "prefabs/teddy.json", "prefabs/story_book.json"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Load(path)->GetComponent<RestPoint>()) << "seats and hands hold it by its rest point";
    }
    EXPECT_TRUE(Load("prefabs/tissue.json")->GetComponent<PrincessCastle::IOTissue>());
}

TEST_F(LibraryTemplatesTest, TheKitchensFoodsNameAdvancedFoodsForEveryChange) {
    struct Case {
        const char* path;
        const char* cut;      // name of the cut form's root, or empty
        const char* cooked;   // name of the cooked form's root, or empty
        const char* product;  // name of the first product, or empty
        bool spawnable;
    };
    // The cuts form a chain: the carrot names CarrotHalves and the halves name CarrotSlices. Bread
    // and cheese both name Sandwich as product. An empty column is a check too: the onion must
    // have no cut form, cooked form or product.
    const Case cases[] = {
        {"prefabs/kitchen_carrot.json", "CarrotHalves", "", "", false},
        {"prefabs/kitchen_carrot_halves.json", "CarrotSlices", "", "", true},
        {"prefabs/kitchen_bread.json", "", "", "Sandwich", false},
        {"prefabs/kitchen_cheese.json", "", "", "Sandwich", false},
        {"prefabs/kitchen_pancake_raw.json", "", "Pancake", "", false},
        {"prefabs/kitchen_onion.json", "", "", "", false},
    };
    // A missing prefab gives an empty name, which is what the table's empty columns compare with.
    // A prefab that is there must carry IOEatableAdvanced, or the next change would have no such
    // food to act on.
    auto nameOf = [](const std::shared_ptr<engine::Prefab>& prefab) -> std::string {
        if (!prefab) return "";
        EXPECT_NE(prefab->GetComponent<IOEatableAdvanced>(), nullptr) << prefab->Root()->Name();
        return prefab->Root()->Name();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::SceneObject* o = Load(c.path);
        ASSERT_NE(o, nullptr);
        auto* food = o->GetComponent<IOEatableAdvanced>();
        ASSERT_NE(food, nullptr);
        EXPECT_EQ(nameOf(food->cuttedPrefab), c.cut);
        EXPECT_EQ(nameOf(food->preparedEatablePrefab), c.cooked);
        // Just the first product is compared; the empty test keeps index 0 from being read in an
        // empty list.
        EXPECT_EQ(food->processedEatable.empty() ? "" : nameOf(food->processedEatable[0]), c.product);
        EXPECT_EQ(food->spawnable, c.spawnable);
        ExpectPictures(o);
    }
    engine::SceneObject* knife = Load("prefabs/kitchen_knife.json");
    ASSERT_NE(knife, nullptr);
    auto* k = knife->GetComponent<IOKnife>();
    ASSERT_TRUE(k->knife && k->knifeAnim);
    // A length above 0 shows that layer 0 has a clip to play, not just an animator.
    EXPECT_GT(k->knifeAnim->GetComponent<engine::Animator>()->GetCurrentClipLength(0), 0);
    engine::SceneObject* counter = Load("prefabs/kitchen_counter.json");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetComponentsInChildren<IEChoppingPad>().size(), 1u);
    engine::SceneObject* platter = Load("prefabs/kitchen_platter.json");
    ASSERT_NE(platter, nullptr);
    EXPECT_TRUE(platter->GetComponent<IOPlateSimple>()->multiples);
}

TEST_F(LibraryTemplatesTest, TheWardrobesSmallDoorIsHeldByTheWardrobe) {
    engine::SceneObject* root = Load("prefabs/wardrobe.json");
    ASSERT_TRUE(root);
    // Find takes a path of child names, so renaming either Back or SecretDoor breaks this link.
    engine::Transform* door = root->GetTransform()->Find("Back/SecretDoor");
    ASSERT_TRUE(door);
    auto* entrance = door->GetSceneObject()->GetComponent<HiddenScene>();
    ASSERT_TRUE(entrance);
    EXPECT_EQ(entrance->parentObj.Get(), root);
    // HolderTap() must come out as the door on the wardrobe's root, the same object parentObj
    // refers to.
    EXPECT_EQ(entrance->HolderTap(), root->GetComponent<IODoor>());
    EXPECT_EQ(entrance->sceneName, "Den");
    EXPECT_EQ(entrance->islandName(), IslandNames::City);
}

TEST_F(LibraryTemplatesTest, TheBasketAndShelfFindTheirSlotsAndThePlayroomsBinItsPuff) {
    for (const char* path : {"prefabs/toy_basket.json", "prefabs/low_shelf.json"}) {
        SCOPED_TRACE(path);
        engine::SceneObject* root = Load(path);
        ASSERT_TRUE(root);
        // Basket and shelf are both checked through IOBasket; what belongs to the shelf alone is
        // asked of IOShelf further down.
        auto* box = root->GetComponent<IOBasket>();
        ASSERT_TRUE(box);
        ASSERT_TRUE(box->slot);
        EXPECT_EQ(box->slot->Parent(), root->GetTransform());
        // The slot is a direct child, so its local z is measured from the box; lower z is nearer
        // the camera.
        EXPECT_LT(box->slot->LocalPosition().z, 0) << "held objects draw in front of the box";
        ExpectPictures(root);
    }
    EXPECT_FALSE(Load("prefabs/low_shelf.json")->GetComponent<IOShelf>()->MatchHeight) << "tall toys stand on the shelf";

    // A scene goes through the same loader, so it too must have a single root, under which the bin
    // and its lid are found by name.
    engine::SceneObject* room = Load("scenes/playroom.json");
    ASSERT_TRUE(room);
    engine::Transform* bin = room->GetTransform()->Find("Dustbin");
    ASSERT_TRUE(bin);
    auto* puff = bin->GetSceneObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_TRUE(puff);
    EXPECT_TRUE(puff->texture);
    // The puff must wait until it is asked for, not go off when the room loads.
    EXPECT_FALSE(puff->main.playOnAwake);
    // The lid is looked up from the room and not from the bin, so it has to stay a separate child
    // there.
    EXPECT_TRUE(room->GetTransform()->Find("DustbinLid")->GetSceneObject()->GetComponent<IODustbinTop>());
    ExpectPictures(room);
}

TEST_F(LibraryTemplatesTest, ThePalettesCatalogueListsClipsTheBoardsFigurePlays) {
    engine::SceneObject* palette = Load("prefabs/character_palette.json");
    ASSERT_TRUE(palette);
    auto* drawer = palette->GetComponent<CharacterPalette>();
    ASSERT_TRUE(drawer);
    ASSERT_TRUE(drawer->animationSelector);
    engine::SceneObject* board = Load("prefabs/animation_board.json");
    ASSERT_TRUE(board);
    auto* play = board->GetComponent<PlayAnim>();
    ASSERT_TRUE(play);
    ASSERT_TRUE(play->character);
    ASSERT_TRUE(play->thumbNail);
    EXPECT_TRUE(play->IsStatic());
    ExpectPictures(board);
    for (const char* list : {"danceAnimations", "exerciseAnimations", "superHeroAnimations", "musicalAnimations", "fightAnimations"}) {
        SCOPED_TRACE(list);
        const auto* entries = drawer->animationSelector->List(list);
        ASSERT_TRUE(entries);
        EXPECT_GE(entries->size(), 2u) << "a list needs an entry besides its first";
        for (size_t i = 0; i < entries->size(); ++i) {
            const AnimationInfo& info = (*entries)[i];
            // Fatal on failure, since the lines below read the clip's name.
            ASSERT_TRUE(info.clip) << i;
            EXPECT_TRUE(info.thumbnail) << info.clip->name;
            // The first entry is exempt from the state check. The rest are looked up by clip name
            // after ReplaceDotIfAny, so the figure's state has to carry the replaced name and not
            // the raw one.
            if (i > 0) EXPECT_TRUE(play->character->HasState(PlayAnim::ReplaceDotIfAny(info.clip->name))) << info.clip->name;
        }
    }
}

} // namespace
