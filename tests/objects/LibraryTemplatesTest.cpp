// The object library's templates in the demo pack wire their parts: state objects, slots and shapes
// are found and their pictures load.
#include "objects/IOAnimatedTap.h"
#include "objects/IOBasket.h"
#include "objects/IODoor.h"
#include "objects/IODustbin.h"

#include "support/HeadlessFixture.h"

#include "engine/content/ContentPack.h"
#include "engine/content/SceneFile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

class LibraryTemplatesTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::ContentPacks::Reset();
        engine::ContentPacks::SetRoot(std::filesystem::path(ISLES_BINARY_DIR) / "content" / "packs");
        pack = engine::ContentPacks::RetrieveNow("demo");
        ASSERT_TRUE(pack);
    }
    void TearDown() override {
        engine::ContentPacks::Reset();
        HeadlessTest::TearDown();
    }
    engine::SceneObject* Load(const std::string& path) {
        auto roots = engine::SceneFile::Instantiate(pack, path, engine::World::ActiveScene());
        EXPECT_EQ(roots.size(), 1u) << path;
        return roots.empty() ? nullptr : roots[0];
    }
    // Every sprite renderer below o, inactive ones too, has its picture.
    static void ExpectPictures(engine::SceneObject* o) {
        for (auto* r : o->GetComponentsInChildren<engine::SpriteRenderer>(true))
            EXPECT_TRUE(r->sprite) << r->GetSceneObject()->Name();
    }
    std::shared_ptr<engine::ContentPack> pack;
};

TEST_F(LibraryTemplatesTest, TapObjectsFindTheirStateObjectsAndPictures) {
    struct Case {
        const char* path;
        const char* child; // the tap object's scene object, "" for the root
        size_t states;
    };
    const Case cases[] = {
        {"prefabs/floor_lamp.json", "", 3},
        {"prefabs/wall_switch.json", "", 2},
        {"prefabs/radio.json", "", 0},
        {"prefabs/cupboard.json", "", 2},
        {"prefabs/cupboard.json", "Jack", 2},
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
        EXPECT_TRUE(slot->GetComponent<IObject>());
        EXPECT_EQ(slot->GetComponentsInChildren<IObject>().size(), 3u) << "the slot and its two blocks";
    }
    ASSERT_TRUE(chest->openStateCollider);
    EXPECT_EQ(chest->openStateCollider->size, engine::Vector2(2.4f, 0.3f));
    EXPECT_TRUE(root->GetComponent<RestPoint>());
    EXPECT_TRUE(root->GetComponent<engine::Animator>()->controller);
    ExpectPictures(root);
}

TEST_F(LibraryTemplatesTest, TheBasketAndShelfFindTheirSlotsAndThePlayroomsBinItsPuff) {
    for (const char* path : {"prefabs/toy_basket.json", "prefabs/low_shelf.json"}) {
        SCOPED_TRACE(path);
        engine::SceneObject* root = Load(path);
        ASSERT_TRUE(root);
        auto* box = root->GetComponent<IOBasket>();
        ASSERT_TRUE(box);
        ASSERT_TRUE(box->slot);
        EXPECT_EQ(box->slot->Parent(), root->GetTransform());
        EXPECT_LT(box->slot->LocalPosition().z, 0) << "held objects draw in front of the box";
        ExpectPictures(root);
    }
    EXPECT_FALSE(Load("prefabs/low_shelf.json")->GetComponent<IOShelf>()->MatchHeight) << "tall toys stand on the shelf";

    engine::SceneObject* room = Load("scenes/playroom.json");
    ASSERT_TRUE(room);
    engine::Transform* bin = room->GetTransform()->Find("Dustbin");
    ASSERT_TRUE(bin);
    auto* puff = bin->GetSceneObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_TRUE(puff);
    EXPECT_TRUE(puff->texture);
    EXPECT_FALSE(puff->main.playOnAwake);
    EXPECT_TRUE(room->GetTransform()->Find("DustbinLid")->GetSceneObject()->GetComponent<IODustbinTop>());
    ExpectPictures(room);
}

} // namespace
