// The placement tabs: the file's text round trip in table order, a damaged file, moving an entry
// between tabs, tabs of scenes without an id, and placing a scene's saved objects.
#include "PaletteScene.h"

#include "characters/entity/CharacterState.h"
#include "objects/seats/IOChair.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

using palettetest::Pet;

// Exercises the table of placement tabs, from its stored text through moves between tabs to
// objects placed in a scene and saved again. The table is static and shared by every call, so the
// tests fill it through Init or GetSystemTab and read its order back with Keys. A record travels
// both ways: ApplyPlacement or PlaceInsideScene turns it into a positioned object, and
// SaveObjectData writes the object's present place and state back under its guid. The file changes
// only when a save is asked for, so edits to the table are followed by SaveAll before it is
// reread.
class SystemTabTest : public palettetest::PaletteScene {
protected:
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& [key, tab] : ISystemTab::systemTabs) keys.push_back(key);
        return keys;
    }
    Pet* MakePet(const std::string& guid) {
        PetTemplate(guid);
        return db->GetCharacterByGuid<Pet>(guid);
    }
};

TEST_F(SystemTabTest, SavedTabsReadBackInTheirOrderAndTheSameText) {
    // The two raw strings join into one text. Its tabs are not in alphabetical order, and it holds
    // an empty record and an empty tab, so sorting the keys or dropping empties would break the
    // comparison below.
    const std::string text =
        R"({"LivingRoom":{"characters":{"mum":{"pos_x":"1.5","pos_y":"-2.14","pos_z":"0","CharacterState":{"name":"Stand"}}}},)"
        R"("Portal":{"characters":{"kid":{}}},"Attic":{"characters":{}}})";
    Store("SystemTabs.json", text);
    Run(ISystemTab::Init(db.get()));
    EXPECT_EQ(Keys(), (std::vector<std::string>{"LivingRoom", "Portal", "Attic"}));
    ASSERT_TRUE(ISystemTab::SaveAll());
    EXPECT_EQ(Stored("SystemTabs.json"), text);

    // Asking for an unknown key creates its tab at the end of the table.
    ISystemTab::GetSystemTab("Kitchen");
    ASSERT_TRUE(ISystemTab::SaveAll());
    // The table is emptied first, so the four keys seen after Reset can only have come from the
    // saved file.
    ISystemTab::systemTabs.clear();
    ISystemTab::Reset();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"LivingRoom", "Portal", "Attic", "Kitchen"}));
}

TEST_F(SystemTabTest, ADamagedFileIsKeptAsideAndGivesAnEmptyTable) {
    // The three texts are a whole object with wrongly typed contents, a text cut short, and valid
    // JSON that is not an object.
    for (const char* bad : {"{\"LivingRoom\": 5, \"Attic\": {\"characters\": [1]}}", "{\"LivingRoom\": ", "[]"}) {
        SCOPED_TRACE(bad);
        Store("SystemTabs.json", bad);
        // This tab is in the table before Init runs and is missing from both expected results, so
        // Init must replace the table rather than add to it.
        ISystemTab::GetSystemTab("Old");
        engine::LogCapture log;
        Run(ISystemTab::Init(db.get()));
        // Only the first text ends in "}}", which is how the loop picks the branch.
        bool parses = std::string(bad).ends_with("}}");
        if (parses) {
            // Whole, but its tabs are not tabs: they start empty and the file stays.
            EXPECT_EQ(Keys(), (std::vector<std::string>{"LivingRoom", "Attic"}));
            for (const auto& [key, tab] : ISystemTab::systemTabs) EXPECT_TRUE(tab->characters.empty()) << key;
            EXPECT_FALSE(Exists("SystemTabs.json.corrupt"));
        } else {
            EXPECT_TRUE(Keys().empty());
            EXPECT_EQ(Stored("SystemTabs.json.corrupt"), bad);
            EXPECT_FALSE(Exists("SystemTabs.json"));
            EXPECT_TRUE(log.Contains("SystemTabs.json: not a JSON object"));
        }
    }
}

TEST_F(SystemTabTest, DraggingIntoASceneMovesTheEntryOutOfTheTabThatHeldIt) {
    Pet* cat = MakePet("cat");
    ASSERT_NE(cat, nullptr);
    cat->GetSceneObject()->SetName("Cat");
    std::shared_ptr<ISystemTab> a = ISystemTab::GetSystemTab("Attic");
    std::shared_ptr<ISystemTab> b = ISystemTab::GetSystemTab("Kitchen");
    // The entry starts with a position so that the empty object expected in the new tab shows that
    // the old record is not carried over.
    a->characters["cat"] = {{"pos_x", "1"}};
    engine::LogCapture log;
    ISystemTab::AddObjectTo(cat, b.get());
    EXPECT_FALSE(a->characters.contains("cat"));
    EXPECT_EQ(b->characters["cat"], engine::Json::object());
    // The message uses the object's name "Cat", while the table uses the guid "cat".
    EXPECT_TRUE(log.Contains("Removed character Cat from Attic"));

    ISystemTab::RemoveObjectFrom(cat, b.get());
    EXPECT_TRUE(b->characters.empty());
    // A null tab is accepted by both calls, and the key check below shows that neither adds a tab.
    ISystemTab::AddObjectTo(cat, nullptr);
    ISystemTab::RemoveObjectFrom(cat, nullptr);

    // No scene id: a fresh tab each time, outside the table, so nothing placed there is saved.
    std::shared_ptr<ISystemTab> none = ISystemTab::GetSystemTab("");
    ISystemTab::AddObjectTo(cat, none.get());
    EXPECT_NE(ISystemTab::GetSystemTab(""), none);
    EXPECT_TRUE(ISystemTab::GetSystemTab("")->characters.empty());
    EXPECT_EQ(Keys(), (std::vector<std::string>{"Attic", "Kitchen"}));
    EXPECT_EQ(none->Key(), "");
}

TEST_F(SystemTabTest, PlacementPutsTheKnownObjectsIntoTheSceneAndKeepsTheUnknownOnes) {
    PetTemplate("cat");
    Run(db->Load({}));
    std::shared_ptr<ISystemTab> tab = ISystemTab::GetSystemTab(system);
    // No template was made for this guid, so it must be skipped without being dropped and without
    // stopping the cat from being placed.
    tab->characters["ghost"] = {{"pos_x", "0"}, {"pos_y", "0"}, {"pos_z", "0"}};
    tab->characters["cat"] = {{"pos_x", "2.5"}, {"pos_y", "-1"}, {"pos_z", "0"}};
    std::vector<engine::Ref<PaletteItem>> placed = tab->ApplyPlacement();
    ASSERT_EQ(placed.size(), 1u);
    auto* cat = dynamic_cast<Pet*>(placed[0].Get());
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->GetTransform()->Parent(), system->GetTransform());
    EXPECT_EQ(cat->GetISystem(), system);
    EXPECT_TRUE(cat->GetSceneObject()->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(cat->Position().x, 2.5f);
    EXPECT_FLOAT_EQ(cat->Position().y, -1.0f);
    EXPECT_TRUE(tab->characters.contains("ghost")) << "kept for when its template comes back";

    cat->SetPosition({-3.25f, 0.5f, 0});
    tab->SaveObjectData(cat);
    // Coordinates are stored as strings. Both -3.25 and 0.5 are exact in binary floating point, so
    // the text can be compared directly.
    EXPECT_EQ(engine::json::Dump(tab->characters["cat"]), R"({"pos_x":"-3.25","pos_y":"0.5","pos_z":"0"})");
}

TEST_F(SystemTabTest, ACharacterSavesItsStateWithItsPlaceAndIsSeatedAgainFromIt) {
    EnterPlayMode();
    auto* chair = Add<IOChair>("Chair", {0, 0.5f, 0});
    // The character's record names its chair by this guid, so it has to be set before the
    // character is saved.
    chair->SetGUID("chair-guid");
    CharacterBehaviour* mum = AddCharacter("Mum", {4, 0, 0});
    std::shared_ptr<ISystemTab> tab = ISystemTab::GetSystemTab(system);

    tab->SaveObjectData(mum);
    EXPECT_EQ(engine::json::Dump(tab->characters["guid-Mum"]),
              R"({"pos_x":"4","pos_y":"0","pos_z":"0","CharacterState":{"name":"Stand"}})");

    mum->SimulateInteractionWith(chair);
    ASSERT_EQ(mum->CurrentStateName(), "Sit-Lady");
    StepSeconds(1); // settled on the seat
    tab->SaveObjectData(mum);
    // The record is copied out of the tab, so it does not depend on the character destroyed below.
    engine::Json record = tab->characters["guid-Mum"];
    EXPECT_EQ(record["CharacterState"], (engine::Json{{"name", "Sit-Lady"}, {"chair", "chair-guid"}}));

    // Another visit: a standing copy placed from the record sits down on the chair under it.
    engine::World::DestroyImmediate(mum->GetSceneObject());
    CharacterBehaviour* again = AddCharacter("Mum again", {9, 0, 0});
    Step();
    again->PlaceInsideScene(record);
    // No frame runs after PlaceInsideScene, so the character must already be seated when that call
    // returns.
    EXPECT_EQ(again->CurrentStateName(), "Sit-Lady");
    EXPECT_EQ(again->Parent(), chair);
}

} // namespace
