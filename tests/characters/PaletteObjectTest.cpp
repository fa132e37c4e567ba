// Palette objects and palette tabs: the preferred guid, what they answer in and out of the palette,
// their touch collider's place in the hit tests, unloading into the database.
#include "CharacterScene.h"

#include "characters/palette/PaletteObject.h"
#include "characters/palette/PaletteTab.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

// A palette object of no kind of its own, as pets and creatures use the base.
class Creature : public PaletteObject {
    ENGINE_COMPONENT(Creature, PaletteObject)
public:
    // The base Init runs first, so the PET id set afterwards stands whatever the base did to it.
    void Init() override {
        PaletteObject::Init();
        id = ID::PET;
    }
};
ENGINE_REGISTER(Creature)

class PaletteObjectTest : public chartest::CharacterScene {
protected:
    // The lambda gives each creature the same guid, so two creatures in one test, such as "pet"
    // and "loose", share it.
    Creature* AddCreature(const std::string& name, engine::Vector3 at = {}) {
        return Add<Creature>(name, at, {1, 1}, [](Creature* c) { c->SetGUID("template-guid"); });
    }
};

TEST_F(PaletteObjectTest, ThePreferredGuidIsTheCustomisedOneWhenSet) {
    Creature* pet = AddCreature("pet");
    EXPECT_EQ(pet->PreferredGuid(), "template-guid");
    pet->SetCustomizedGuid("CharacterBehaviour/SLOT_1");
    EXPECT_EQ(pet->PreferredGuid(), "CharacterBehaviour/SLOT_1");
    // An empty customised guid counts as none, so the template's guid comes back.
    pet->SetCustomizedGuid("");
    EXPECT_EQ(pet->PreferredGuid(), "template-guid");
}

TEST_F(PaletteObjectTest, InThePaletteItTakesNothingBlocksNothingAndLeavesTheHitTests) {
    Creature* pet = AddCreature("pet");
    droptest::Cup* cup = AddCup("cup", {0, 3, 0});
    // The system files touch colliders under their instance id, so this key finds the entry, or
    // its absence, in both rounds.
    const int key = pet->TouchCollider()->GetInstanceID();
    struct Case {
        bool enable;
        bool inPalette;
        bool answers;
        bool hitTested;
    };
    // The rounds build on each other: the first puts the creature into the palette, the second
    // takes it out again and so shows that the hit-test entry returns.
    for (const Case& c : {Case{false, true, false, false}, Case{true, false, true, true}}) {
        SCOPED_TRACE(c.enable ? "back in the scene" : "into the palette");
        pet->EnableTouchCollider(c.enable);
        EXPECT_EQ(pet->inPalette, c.inPalette);
        EXPECT_EQ(pet->OnHandleInteractee(cup), c.answers);
        EXPECT_EQ(pet->OnObstructInteractee(cup), c.answers);
        EXPECT_EQ(system->touchColliders.count(key), c.hitTested ? 1u : 0u);
    }
    EXPECT_FALSE(pet->IsReadyToUnload());

    Creature* loose = AddCreature("loose");
    loose->SetISystem(nullptr);
    // The same call put "pet" into the palette above; with the system set to null the flag must
    // stay false.
    loose->EnableTouchCollider(false);
    EXPECT_FALSE(loose->inPalette) << "without a system nothing changes";
}

TEST_F(PaletteObjectTest, UnloadingStoresTheRecordInThePalettesDatabaseAndDestroysIt) {
    CharacterBehaviour* character = AddCharacter("Dad", {2, 0, 0});
    // The reference reads as false once its object is destroyed, which is how the end of the
    // character is checked. The raw pointer must not be used after the step, so the key is read
    // from it beforehand.
    engine::Ref<CharacterBehaviour> ref(character);
    const int key = character->GetInstanceID();
    character->UnloadObject();
    Step();
    ASSERT_EQ(store->records.size(), 1u);
    EXPECT_EQ(store->records[0]["guid"], "guid-Dad");
    EXPECT_EQ(store->records[0]["pos"], "(2.0000, 0.0000, 0.0000)");
    EXPECT_FALSE(ref);
    EXPECT_EQ(system->iEntities.count(key), 0u);
}

TEST_F(PaletteObjectTest, CreateModeHidesThePicker) {
    EnterPlayMode();
    Creature* pet = AddCreature("pet");
    picker->showing = true;
    pet->InitInCreateMode();
    EXPECT_EQ(picker->hides, 1);
    pet->InitInPlayMode();
    EXPECT_EQ(picker->hides, 1);
}

TEST(PaletteTabTest, AGuidIsListedOnceInTheOrderAdded) {
    PaletteTab tab;
    struct Step {
        const char* what;
        // The lambdas share one tab and each row starts from the list the row before it left, so
        // the rows can't be reordered. Add answers false for a guid already listed, while AddAll
        // answers true even when it adds nothing. The RemoveAll row returns true by hand, so there
        // only the list is a real check; the unknown "x" is passed over.
        std::function<bool()> run;
        bool answer;
        std::vector<std::string> after;
    };
    const Step steps[] = {
        {"add a", [&] { return tab.Add("a"); }, true, {"a"}},
        {"add a again", [&] { return tab.Add("a"); }, false, {"a"}},
        {"add all b, a, c", [&] { return tab.AddAll({"b", "a", "c"}); }, true, {"a", "b", "c"}},
        {"add all of them again", [&] { return tab.AddAll({"a", "b"}); }, true, {"a", "b", "c"}},
        {"remove b", [&] { return tab.Remove("b"); }, true, {"a", "c"}},
        {"remove b again", [&] { return tab.Remove("b"); }, false, {"a", "c"}},
        {"remove all c, x", [&] { tab.RemoveAll({"c", "x"}); return true; }, true, {"a"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.run(), s.answer);
        EXPECT_EQ(tab.characters, s.after);
    }
}

} // namespace
