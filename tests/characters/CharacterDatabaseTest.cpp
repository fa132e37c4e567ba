// The character database: its files on a fresh install and after a damaged one, the world and type
// toggles, the lists it gives the palette, and the weak cache of the objects it makes.
#include "PaletteScene.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using palettetest::Pet;

// Exercises the character database against real files and small hand-made entries. A test stores
// any files it needs and then runs Load, which reads the stored records and adds the custom entry
// behind the entries it was given. After that the test toggles worlds and types, fetches objects
// by guid or saves, and compares the database's fields or the written text. Records are keyed by
// guid and live apart from the objects, so they survive an object's destruction.
std::shared_ptr<CharacterPaletteData> Entry(IslandNames island, std::vector<std::string> adults,
                                            std::vector<std::string> kids = {}, std::vector<std::string> babies = {},
                                            std::vector<std::string> pets = {}) {
    auto entry = std::make_shared<CharacterPaletteData>();
    entry->island = island;
    entry->adultGUIDs = std::move(adults);
    entry->kidGUIDs = std::move(kids);
    entry->babyGUIDs = std::move(babies);
    entry->petGUIDs = std::move(pets);
    return entry;
}

class CharacterDatabaseTest : public palettetest::PaletteScene {};

TEST_F(CharacterDatabaseTest, AFreshInstallSavesTheThreeSlotsInOrder) {
    Run(db->Load({Entry(IslandNames::AnimalTown, {"mum"})}));
    const std::vector<std::string> slots{"CharacterBehaviour/SLOT_0", "CharacterBehaviour/SLOT_1", "CharacterBehaviour/SLOT_2"};
    // One entry went in and two are there: the custom one is added last, so its index is always
    // the number of entries passed.
    ASSERT_EQ(db->data.size(), 2u);
    const CharacterPaletteData& custom = *db->data.back();
    EXPECT_EQ(custom.island, IslandNames::CharacterCreator);
    EXPECT_EQ(custom.adultGUIDs, slots);
    EXPECT_TRUE(custom.kidGUIDs.empty() && custom.babyGUIDs.empty() && custom.petGUIDs.empty());
    EXPECT_EQ(db->GetCustomCharactersTab()->characters, slots);

    // The files are compared as exact text. Files with nothing to hold are still written, as an
    // empty object, and the favourites hold the three slots.
    ASSERT_TRUE(db->SaveAll());
    EXPECT_EQ(Stored("FavouritesTab.json"),
              R"(["CharacterBehaviour/SLOT_0","CharacterBehaviour/SLOT_1","CharacterBehaviour/SLOT_2"])");
    EXPECT_EQ(Stored("CharacterPalette.json"), "{}");
    EXPECT_EQ(Stored("SystemTabs.json"), "{}");
}

TEST_F(CharacterDatabaseTest, TheTypeSkipsEmptyListsAndTheWorldsComeRoundThroughTheCustomEntry) {
    // The indices used below: 0 is MonsterTown with adults and kids, 1 is AnimalTown with adults
    // and pets, and 2 is the custom entry with adults only.
    Run(db->Load({Entry(IslandNames::MonsterTown, {"ogre"}, {"imp"}),
                  Entry(IslandNames::AnimalTown, {"mum", "dad"}, {}, {}, {"cat"})}));
    db->SetWorld(IslandNames::AnimalTown);
    ASSERT_EQ(db->currentIndex, 1);

    struct Step {
        const char* what;
        std::function<bool()> act; // answers what the toggle answered (true for a world toggle)
        // The type toggle answers false when no other list has characters, and the type then stays
        // as it was.
        bool answer;
        int index;
        CharacterType type;
    };
    // The rows are one walk and not separate cases, since each starts where the one before ended;
    // moving a row changes what the later ones expect. The first toggle passes over AnimalTown's
    // empty kid and baby lists to the pets. The world index goes from 1 to 2 and then wraps round
    // to 0.
    const Step steps[] = {
        {"adults and pets: to the pets", [&] { return db->ToggleCharacterType(); }, true, 1, CharacterType::PET},
        {"and back to the adults", [&] { return db->ToggleCharacterType(); }, true, 1, CharacterType::ADULT},
        {"from the last world: the custom entry", [&] { db->ToggleWorld(); return true; }, true, 2, CharacterType::ADULT},
        {"the custom entry has adults only", [&] { return db->ToggleCharacterType(); }, false, 2, CharacterType::ADULT},
        {"then entry 0", [&] { db->ToggleWorld(); return true; }, true, 0, CharacterType::ADULT},
        {"a world of no entry changes nothing", [&] { db->SetWorld(IslandNames::Space); return true; }, true, 0,
         CharacterType::ADULT},
        {"adults and kids: to the kids", [&] { return db->ToggleCharacterType(); }, true, 0, CharacterType::KID},
        {"kids, no babies, no pets: the adults", [&] { return db->ToggleCharacterType(); }, true, 0, CharacterType::ADULT},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.act(), s.answer);
        EXPECT_EQ(db->currentIndex, s.index);
        EXPECT_EQ(db->currentType, s.type);
    }
}

TEST_F(CharacterDatabaseTest, TheTabIsTheCurrentListWithoutDuplicates) {
    Run(db->Load({Entry(IslandNames::AnimalTown, {"mum", "dad", "mum"}, {}, {}, {"cat"})}));
    // The second "mum" is dropped and the order of first appearance is kept.
    EXPECT_EQ(db->GetTab()->characters, (std::vector<std::string>{"mum", "dad"}));
    db->SetCharacterType(CharacterType::PET);
    EXPECT_EQ(db->GetTab()->characters, (std::vector<std::string>{"cat"}));
    // A value outside the four types gives an empty tab, not the previous list.
    db->SetCharacterType(static_cast<CharacterType>(7));
    EXPECT_TRUE(db->GetTab()->characters.empty());
}

TEST_F(CharacterDatabaseTest, ObjectsComeFromTheCacheWhileTheyLiveAndAreRemadeWithTheirRecordAfter) {
    PetTemplate("cat");
    // Must be stored before Load, which reads the records into memory; the object created later is
    // restored from there.
    Store("CharacterPalette.json", R"({"cat": {"name": "Cat", "mood": "sleepy"}})");
    Run(db->Load({}));

    Pet* first = db->GetCharacterByGuid<Pet>("cat");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->mood, "sleepy");
    EXPECT_EQ(first->restores, 1);
    EXPECT_FALSE(first->GetSceneObject()->ActiveSelf()) << "in the buffer";
    EXPECT_EQ(first->GetTransform()->Parent(), nullptr);
    EXPECT_NE(first->GetSceneObject(), assets.byGuid["cat"]->Root()) << "a copy, never the template";

    struct Case {
        const char* what;
        std::function<void()> before;
        bool same;
        int restores;
    };
    // The order counts here too, as the second case destroys the object the first one needs alive.
    // It saves the changed mood beforehand, because the new copy is filled from the record and not
    // from the old object.
    const Case cases[] = {
        {"while it lives: the same, not restored again", [] {}, true, 1},
        {"once destroyed: a new one with the stored record",
         [&] {
             first->mood = "cross";
             db->SaveCharacterState(first);
             engine::World::DestroyImmediate(first->GetSceneObject());
         },
         false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        Pet* again = db->GetCharacterByGuid<Pet>("cat");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again == first, c.same);
        // The count belongs to the object. In the first case 1 means that the living object was
        // not restored a second time, in the second that the new one was restored once.
        EXPECT_EQ(again->restores, c.restores);
        if (!c.same) EXPECT_EQ(again->mood, "cross");
    }

    // Created before the lookup, because it can only hold what is logged while it exists.
    engine::LogCapture log;
    EXPECT_EQ(db->GetCharacterByGuid<Pet>("nobody"), nullptr);
    EXPECT_TRUE(log.Contains("nobody Not found"));
    // The guid is known and its object exists, but it is a Pet and no CharacterBehaviour, so the
    // typed lookup answers null.
    EXPECT_EQ(db->GetCharacterByGuid<CharacterBehaviour>("cat"), nullptr) << "not of the asked kind";
}

TEST_F(CharacterDatabaseTest, ASecondSaveOfAnObjectReplacesItsRecord) {
    PetTemplate("cat");
    Run(db->Load({}));
    Pet* cat = db->GetCharacterByGuid<Pet>("cat");
    ASSERT_NE(cat, nullptr);
    for (const char* mood : {"happy", "hungry"}) {
        cat->mood = mood;
        db->SaveCharacterState(cat);
    }
    // Both saves go to the key "cat", so one record remains and it holds the later mood.
    ASSERT_EQ(db->characterStatesData.size(), 1u);
    EXPECT_EQ(db->characterStatesData["cat"]["mood"], "hungry");
}

TEST_F(CharacterDatabaseTest, ADamagedCharacterFileIsKeptAsideAndTheNextSaveWritesItWhole) {
    // The first text is cut off and does not parse. The other two are valid JSON but not objects,
    // and they must be turned away in the same way.
    for (const char* bad : {"{\"cat\": {\"mood\": ", "[1, 2]", "\"text\""}) {
        SCOPED_TRACE(bad);
        Store("CharacterPalette.json", bad);
        engine::LogCapture log;
        // A new database each round, so no records from the round before can hide a failed load.
        // The drawer is given the new one as well.
        db = std::make_shared<CharacterDatabase>(nullptr);
        drawer->database = db;
        Run(db->Load({}));
        EXPECT_TRUE(db->characterStatesData.is_object() && db->characterStatesData.empty());
        // The damaged text is kept unchanged under the new name, replacing the one from the round
        // before. The plain name stays free until SaveAll writes it.
        EXPECT_EQ(Stored("CharacterPalette.json.corrupt"), bad);
        EXPECT_FALSE(Exists("CharacterPalette.json"));
        EXPECT_TRUE(log.Contains("CharacterPalette.json: not a JSON object"));
        ASSERT_TRUE(db->SaveAll());
        EXPECT_EQ(Stored("CharacterPalette.json"), "{}");
    }
}

TEST_F(CharacterDatabaseTest, AnEntryFileReadsItsListsAndWorld) {
    auto doc = engine::json::Parse(R"({"name": "Animal Town", "island": "AnimalTown", "adultGUIDs": ["mum", "dad"],
                                       "petGUIDs": ["cat"], "kidGUIDs": "kid", "worldIconAnimation": "icons/none.json"})");
    ASSERT_TRUE(doc);
    engine::LogCapture log;
    // The loader answers null for every path, which stands for a missing icon: the entry is still
    // read, and the log names the path.
    auto entry = CharacterPaletteData::FromJson(*doc, "animal.json", [](const std::string&) { return nullptr; });
    EXPECT_EQ(entry->Name(), "Animal Town");
    EXPECT_EQ(entry->island, IslandNames::AnimalTown);
    EXPECT_EQ(entry->adultGUIDs, (std::vector<std::string>{"mum", "dad"}));
    EXPECT_TRUE(entry->kidGUIDs.empty()) << "a list of the wrong kind reads as empty";
    // The guid is found though it is listed only among the pets, so the search is not limited to
    // adults.
    EXPECT_TRUE(entry->HasGuid("cat"));
    EXPECT_FALSE(entry->HasGuid("ogre"));
    EXPECT_EQ(entry->worldIconAnimation, nullptr);
    EXPECT_TRUE(log.Contains("no icon template icons/none.json"));
}

} // namespace
