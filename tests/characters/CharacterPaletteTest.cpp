// The character palette: its load in a game scene and in the character creator, its unload, the
// slide of drawer and camera, the toggle button, drops, the transfers between palette and scene, and a
// palette object destroyed in the scene.
#include "PaletteScene.h"

#include "characters/palette/CharacterPalette.h"

#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using palettetest::Pet;

// The drawer rises 4 units while the camera drops 3, so a test can tell an equal share of the way
// from an equal distance. At a quarter open the drawer stands at -7 and the camera offset at
// -0.75.
constexpr float kHide = -8, kShow = -4, kCamHide = 0, kCamShow = -3;

// Wires a palette by hand and leaves it unloaded. Each test calls Load with its own configuration,
// and a test that needs other stored files must write them before that call, since the load reads
// them.
class CharacterPaletteTest : public palettetest::PaletteScene {
protected:
    void SetUp() override {
        PaletteScene::SetUp();
        engine::SceneObject* cam = Make("Main Camera", nullptr, {0, 0, InteractiveSystem::CAMERA_Z});
        camera = cam->AddComponent<engine::Camera>();
        system->SetCamera(camera);
        // Half the width of 16 puts the right edge at x = 8, which is where the toggle's expected
        // x of 8 - 2 = 6 comes from.
        system->cameraSize = {16, 10};

        // Starts far from its hidden height and outside the camera, so the position checked after
        // a load can only come from the load.
        engine::SceneObject* o = Make("CharacterPalette", nullptr, {0, 50, 0});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({16, 3});
        palette = o->AddComponent<CharacterPalette>();
        palette->paletteHidePosition = kHide;
        palette->paletteShowPosition = kShow;
        palette->cameraHidePosition = kCamHide;
        palette->cameraShowPosition = kCamShow;
        engine::SceneObject* toggle = Make("Toggle", o->GetTransform(), {0, 1, -2});
        palette->toggleButton = toggle->AddComponent<engine::UiButton>();
        // Shown finds these two children by name, so the names have to match the ones the toggle
        // test passes in.
        Make("on", toggle->GetTransform());
        Make("off", toggle->GetTransform());
        engine::SceneObject* area = Make("WorldTypeArea", o->GetTransform());
        palette->worldTypeImage = Make("WorldType", area->GetTransform())->AddComponent<engine::UiImage>();
        palette->worldBtn.transform = Make("WorldButton", area->GetTransform())->GetTransform();
        palette->animationSelector = picker; // the fake's, which records its calls

        auto animal = std::make_shared<CharacterPaletteData>();
        animal->island = IslandNames::AnimalTown;
        animal->adultGUIDs = {"mum", "dad"};
        animal->petGUIDs = {"cat"};
        animal->worldIconAnimation = std::make_shared<engine::Prefab>(engine::SceneObject::CreateTemplate("AnimalIcon"));
        auto monster = std::make_shared<CharacterPaletteData>();
        monster->island = IslandNames::MonsterTown;
        monster->adultGUIDs = {"ogre"};
        // The order decides the indices the tests expect: MonsterTown is 0 and also the fallback,
        // AnimalTown is 1, and the custom entry comes after them as 2. With AnimalTown first,
        // finding it would look the same as falling back.
        palette->data = {monster, animal};
        palette->customCharacterAnim = std::make_shared<engine::Prefab>(engine::SceneObject::CreateTemplate("CustomIcon"));
        SceneBuilderSlot::characterPalette = palette;

        PetTemplate("cat");
        // The place and the mood of the same pet lie in two files joined by its guid. The
        // coordinates are stored as strings, and the save tests expect them back in that form.
        Store("SystemTabs.json", R"({"LivingRoom":{"characters":{"cat":{"pos_x":"2","pos_y":"-1","pos_z":"0"}}}})");
        Store("CharacterPalette.json", R"({"cat":{"mood":"sleepy"}})");
    }

    // Runs the load routine to its end. The assertion is fatal only inside this helper: a failure
    // returns from Load and the calling test still goes on.
    void Load(engine::Json config) {
        Run(palette->OnSceneLoaded(system, std::move(config)));
        ASSERT_FALSE(palette->IsLoading);
    }
    // Gives the first placed object, or null when nothing is placed or the first one is not a Pet.
    // With several objects placed, the cat has to stand first for this to find it.
    Pet* PlacedCat() const {
        GameSystemHandler& handler = system->gameplay;
        return handler.paletteObjects.empty() ? nullptr : dynamic_cast<Pet*>(handler.paletteObjects[0].Get());
    }
    // Reads the child's own active flag, whatever its parents' state. A name that no child has
    // also gives false.
    bool Shown(const char* child) const {
        for (engine::Transform* t : palette->toggleButton->GetTransform()->Children())
            if (t->GetSceneObject()->Name() == child) return t->GetSceneObject()->ActiveSelf();
        return false;
    }

    engine::Camera* camera = nullptr;
    CharacterPalette* palette = nullptr;
};

TEST_F(CharacterPaletteTest, InAGameSceneItShowsTheAdultsOfTheConfiguredWorldAndPlacesTheScene) {
    Load({{"worldName", "AnimalTown"}});
    CharacterDatabase* database = palette->Database();
    ASSERT_NE(database, nullptr);
    // AnimalTown is the second entry of the data, so a load that ignored the configured name would
    // give 0 here.
    EXPECT_EQ(database->currentIndex, 1);
    EXPECT_EQ(database->currentType, CharacterType::ADULT);
    ASSERT_TRUE(palette->currentTab);
    EXPECT_EQ(palette->currentTab->characters, (std::vector<std::string>{"mum", "dad"}));

    EXPECT_EQ(palette->GetTransform()->Parent(), camera->GetTransform());
    EXPECT_EQ(palette->GetTransform()->LocalPosition(), (engine::Vector3{0, kHide, 10}));
    EXPECT_EQ(palette->GetISystem(), system);
    EXPECT_EQ(palette->id, ID::CHARACTER_PALETTE);
    // Buttons: the toggle 2 units inside the right edge, the world button's x beside it.
    EXPECT_FLOAT_EQ(palette->toggleButton->GetTransform()->LocalPosition().x, 6);
    EXPECT_FLOAT_EQ(palette->worldBtn.showX, 6);
    EXPECT_FLOAT_EQ(palette->worldBtn.hideX, 4);
    ASSERT_TRUE(palette->worldBtn.animation);
    EXPECT_EQ(palette->worldBtn.animation->GetTransform()->Parent(), palette->worldBtn.transform.Get());

    GameSystemHandler& handler = system->gameplay;
    EXPECT_EQ(handler.palette.Get(), palette);
    EXPECT_EQ(handler.Tab, ISystemTab::GetSystemTab("LivingRoom"));
    Pet* cat = PlacedCat();
    ASSERT_NE(cat, nullptr);
    // The mood comes from CharacterPalette.json and the position below from SystemTabs.json, so
    // the two checks together show that both files reached the same pet.
    EXPECT_EQ(cat->mood, "sleepy");
    EXPECT_FLOAT_EQ(cat->Position().x, 2);
}

// "Space" matches no island in the data, so the index stays 0 and the list is MonsterTown's single
// adult.
TEST_F(CharacterPaletteTest, AConfigurationWithoutAKnownWorldKeepsTheFirstEntry) {
    Load({{"worldName", "Space"}});
    EXPECT_EQ(palette->Database()->currentIndex, 0);
    EXPECT_EQ(palette->currentTab->characters, (std::vector<std::string>{"ogre"}));
}

// The configuration also names AnimalTown, which shows that the creator flag wins over the world
// name: the index is 2, not 1. The cat in the stored tab must not be placed either.
TEST_F(CharacterPaletteTest, InTheCharacterCreatorItShowsTheCustomSlotsWithTheWorldAreaHidden) {
    Load({{"worldName", "AnimalTown"}, {"CharacterCreator", true}});
    CharacterDatabase* database = palette->Database();
    EXPECT_EQ(database->currentIndex, 2) << "the custom entry";
    EXPECT_EQ(palette->currentTab->characters,
              (std::vector<std::string>{"CharacterBehaviour/SLOT_0", "CharacterBehaviour/SLOT_1", "CharacterBehaviour/SLOT_2"}));
    // The flag checked is that of the area above the image, because the area is what gets switched
    // off, together with the world button in it.
    EXPECT_FALSE(palette->worldTypeImage->GetTransform()->Parent()->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(palette->CharacterCreator(), system);
    EXPECT_EQ(system->gameplay.Tab, nullptr);
    EXPECT_TRUE(system->gameplay.paletteObjects.empty()) << "nothing placed in the creator";
}

TEST_F(CharacterPaletteTest, ABadTabsFileIsSetAsideAndTheSceneStillLoads) {
    // The text breaks off after a colon, so it cannot be parsed. It must reach the side file
    // unchanged, character for character, so that nothing the user had is lost.
    Store("SystemTabs.json", "{\"LivingRoom\": {\"characters\": {\"cat\": ");
    Load({{"worldName", "AnimalTown"}});
    EXPECT_EQ(Stored("SystemTabs.json.corrupt"), "{\"LivingRoom\": {\"characters\": {\"cat\": ");
    // Fatal, because the next line indexes the first tab.
    ASSERT_EQ(ISystemTab::systemTabs.size(), 1u) << "only the scene's own, new tab";
    EXPECT_TRUE(ISystemTab::systemTabs[0].second->characters.empty());
    EXPECT_TRUE(system->gameplay.paletteObjects.empty());
    EXPECT_EQ(palette->currentTab->characters, (std::vector<std::string>{"mum", "dad"}));

    engine::Json data;
    Run(system->gameplay.OnSceneUnload(data));
    EXPECT_EQ(Stored("SystemTabs.json"), R"({"LivingRoom":{"characters":{}}})") << "written whole again";
}

TEST_F(CharacterPaletteTest, LeavingTheSceneClosesSavesAndGivesBackThePlacedObjects) {
    Load({{"worldName", "AnimalTown"}});
    Pet* cat = PlacedCat();
    ASSERT_NE(cat, nullptr);
    // The reference turns false once the pet is destroyed, whereas the plain pointer would dangle
    // and must not be used after the unload.
    engine::Ref<Pet> catRef(cat);
    // Both fractions are exact in binary, so the saved text can be compared as a whole without
    // rounding noise.
    cat->SetPosition({-1.5f, 0.25f, 0});
    cat->mood = "playful";
    // Opened first, so that the Hidden state expected after the unload is a real change.
    palette->TogglePalette(State::Visible);

    engine::Json data;
    Run(system->gameplay.OnSceneUnload(data));
    EXPECT_EQ(palette->IsShowing, State::Hidden);
    EXPECT_EQ(Stored("SystemTabs.json"), R"({"LivingRoom":{"characters":{"cat":{"pos_x":"-1.5","pos_y":"0.25","pos_z":"0"}}}})");
    engine::Json states = engine::json::Parse(Stored("CharacterPalette.json")).value_or(engine::Json());
    EXPECT_EQ(states["cat"]["mood"], "playful");
    EXPECT_TRUE(Exists("FavouritesTab.json"));
    Step();
    EXPECT_FALSE(catRef) << "unloaded and destroyed";
    EXPECT_FALSE(palette->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(palette->GetISystem(), nullptr);
    EXPECT_EQ(palette->CurrentGameSystem(), nullptr);
    EXPECT_FALSE(SceneBuilderSlot::characterPalette);
}

TEST_F(CharacterPaletteTest, AnObjectDestroyedInTheSceneLeavesTheListAndTheTabAndTheFilesAreStillWritten) {
    PetTemplate("dog");
    // Replaces the fixture's file, so it has to be written before Load.
    Store("SystemTabs.json", R"({"LivingRoom":{"characters":{"cat":{"pos_x":"2","pos_y":"-1","pos_z":"0"},)"
                             R"("dog":{"pos_x":"3","pos_y":"-1","pos_z":"0"}}}})");
    Load({{"worldName", "AnimalTown"}});
    GameSystemHandler& handler = system->gameplay;
    ASSERT_EQ(handler.paletteObjects.size(), 2u);
    Pet* cat = PlacedCat();
    cat->DestroySceneObject(); // as the scene creator's bin does
    Step();
    ASSERT_EQ(handler.paletteObjects.size(), 1u);
    // This is also false when there is no tab at all. The file compared at the end settles that
    // case, since it must still hold the dog's entry.
    EXPECT_FALSE(handler.Tab && dynamic_cast<ISystemTab*>(handler.Tab.get())->characters.contains("cat"));

    engine::Json data;
    Run(handler.OnSceneUnload(data));
    EXPECT_EQ(Stored("SystemTabs.json"), R"({"LivingRoom":{"characters":{"dog":{"pos_x":"3","pos_y":"-1","pos_z":"0"}}}})");
}

// A step covers 8 * dt of the whole way, at most all of it: 1/60 s gives 0.133, 1/30 s gives
// 0.267, and 0.5 s would give 4 and stops at 1. Drawer and camera must both stand at that share of
// their own travel.
TEST_F(CharacterPaletteTest, TheDrawerAndTheCameraSlideTheSameShareOfTheWayEachFrame) {
    Load({{"worldName", "AnimalTown"}});
    struct Case {
        const char* what;
        State state;
        float dt;
        bool loading;
        float visibility; // after one step from hidden
    };
    const Case cases[] = {
        {"opening at 60 fps", State::Visible, 1.0f / 60, false, 8.0f / 60},
        {"opening at 30 fps", State::Visible, 1.0f / 30, false, 8.0f / 30},
        {"a long frame goes the whole way", State::Visible, 0.5f, false, 1},
        {"NA: below the hidden height", State::NA, 1.0f / 60, false, -8.0f / 60},
        {"loading: nothing moves", State::Visible, 1.0f / 60, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings each case back to the same start. A step of one second is long enough to close
        // the drawer fully from wherever the last case left it, including from below the hidden
        // height.
        palette->TogglePalette(State::Hidden); // at rest, hidden
        Step(1, 1);
        palette->UpdatePositions();
        palette->TogglePalette(c.state);
        // Set only after the reset above, because UpdatePositions moves nothing while the palette
        // is loading.
        palette->IsLoading = c.loading;
        Step(1, c.dt); // the frame time the slide reads
        palette->UpdatePositions();
        EXPECT_NEAR(palette->PaletteVisiblity(), c.visibility, 1e-5);
        // For the first case this is -8 + 4 * 0.133 = -7.467. For NA the share is negative, and
        // the drawer sinks to -8.533.
        EXPECT_NEAR(palette->GetTransform()->LocalPosition().y, kHide + (kShow - kHide) * c.visibility, 1e-5);
        // The camera's share is held between 0 and 1, so in the NA case it stays at 0 while the
        // drawer goes below its hidden height.
        EXPECT_NEAR(palette->camOffsetY, kCamHide + (kCamShow - kCamHide) * std::clamp(c.visibility, 0.0f, 1.0f), 1e-5);
        palette->IsLoading = false;
    }
}

TEST_F(CharacterPaletteTest, TheToggleShowsOnWhileVisibleAndOffWhileHidden) {
    Load({{"worldName", "AnimalTown"}});
    struct Case {
        State state;
        bool on, off;
    };
    // NA is neither open nor closed, so neither picture shows.
    for (const Case& c : {Case{State::Visible, true, false}, Case{State::Hidden, false, true}, Case{State::NA, false, false}}) {
        SCOPED_TRACE(engine::json::EnumName(c.state));
        palette->TogglePalette(c.state);
        EXPECT_EQ(Shown("on"), c.on);
        EXPECT_EQ(Shown("off"), c.off);
    }
    // Without an argument the toggle opens from NA, just as it would from Hidden, and closes from
    // Visible.
    palette->TogglePalette(State::NA);
    palette->TogglePalette();
    EXPECT_EQ(palette->IsShowing, State::Visible);
    palette->TogglePalette();
    EXPECT_EQ(palette->IsShowing, State::Hidden);
}

// Both drawer states are tried, so a refusal cannot be put down to the drawer being closed. The
// adult is refused along with the pet.
TEST_F(CharacterPaletteTest, WithoutPagesEveryDropIsRefused) {
    Load({{"worldName", "AnimalTown"}});
    CharacterBehaviour* mum = AddCharacter("Mum", {0, 0, 0});
    Pet* cat = PlacedCat();
    for (State state : {State::Hidden, State::Visible}) {
        SCOPED_TRACE(engine::json::EnumName(state));
        palette->TogglePalette(state);
        EXPECT_FALSE(palette->OnHandleInteractee(mum));
        EXPECT_FALSE(palette->OnHandleInteractee(cat)) << "a pet is never taken";
    }
}

TEST_F(CharacterPaletteTest, TheTransfersUseThePreferredGuid) {
    Load({{"worldName", "AnimalTown"}});
    Pet* custom = db->GetCharacterByGuid<Pet>("cat"); // the cached, placed cat
    ASSERT_NE(custom, nullptr);
    // From here on the pet goes by the slot's guid instead of "cat", and every list it enters or
    // leaves has to use that one.
    custom->SetCustomizedGuid("CharacterBehaviour/SLOT_1");
    GameSystemHandler& handler = system->gameplay;
    // Clears the placed list and the saved tab together, so the pet counts as absent from the
    // scene before the first transfer. The pet itself lives on and is used below.
    handler.paletteObjects.clear();
    auto* tab = dynamic_cast<ISystemTab*>(handler.Tab.get());
    tab->characters.clear();
    palette->SetCurrentTab(std::make_shared<PaletteTab>());
    // Holds both guids of the same pet, so a transfer that went by the original one would remove
    // "cat" and be noticed.
    palette->currentTab->AddAll({"cat", "CharacterBehaviour/SLOT_1"});

    palette->TransferObjectToCurrentScene(custom);
    EXPECT_EQ(palette->currentTab->characters, (std::vector<std::string>{"cat"}));
    EXPECT_TRUE(palette->IsObjectInCurrentScene(custom));
    EXPECT_TRUE(palette->IsObjectInCurrentScene("CharacterBehaviour/SLOT_1"));
    // The transfer enters the guid with an empty record; no position is written at this point.
    EXPECT_EQ(tab->characters, (engine::Json{{"CharacterBehaviour/SLOT_1", engine::Json::object()}}));

    palette->TransferObjectFromCurrentScene(custom);
    EXPECT_EQ(palette->currentTab->characters, (std::vector<std::string>{"cat", "CharacterBehaviour/SLOT_1"}));
    EXPECT_FALSE(palette->IsObjectInCurrentScene(custom));
    EXPECT_TRUE(tab->characters.empty());
}

TEST_F(CharacterPaletteTest, TheWorldAndTypeButtonsChangeTheListShown) {
    Load({{"worldName", "AnimalTown"}});
    // Inside this test the name hides the function Step that advances frames, so no frame can be
    // stepped below with a plain Step call.
    struct Step {
        const char* what;
        std::function<void()> press;
        std::vector<std::string> shown;
        int index;
    };
    // The steps build on each other and cannot be reordered. From AnimalTown's adults the type
    // changes to pets, the world moves on to index 2 with the type kept, and after two type
    // presses the next world press wraps from 2 to 0.
    const Step steps[] = {
        {"type: the pets", [&] { palette->ToggleCharacters(); }, {"cat"}, 1},
        {"world: the custom entry keeps the type, which it lacks", [&] { palette->ToggleWorld(); }, {}, 2},
        {"type: back to the adults", [&] { palette->ToggleCharacters(); },
         {"CharacterBehaviour/SLOT_0", "CharacterBehaviour/SLOT_1", "CharacterBehaviour/SLOT_2"}, 2},
        {"type: only adults, the list stays", [&] { palette->ToggleCharacters(); },
         {"CharacterBehaviour/SLOT_0", "CharacterBehaviour/SLOT_1", "CharacterBehaviour/SLOT_2"}, 2},
        {"world: round to the first", [&] { palette->ToggleWorld(); }, {"ogre"}, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.press();
        EXPECT_EQ(palette->currentTab->characters, s.shown);
        EXPECT_EQ(palette->Database()->currentIndex, s.index);
    }
    EXPECT_EQ(palette->GetCurrentIslandName(), IslandNames::MonsterTown);
}

// The result tells whether the press was used: false with the picker closed, true when it closed
// the picker. The drawer is open at the second press to show that one press does not close both.
TEST_F(CharacterPaletteTest, BackClosesAnOpenPickerAndNothingElse) {
    Load({{"worldName", "AnimalTown"}});
    EXPECT_FALSE(palette->OnBackButton());
    picker->showing = true;
    palette->TogglePalette(State::Visible);
    EXPECT_TRUE(palette->OnBackButton());
    EXPECT_FALSE(picker->showing);
    EXPECT_EQ(palette->IsShowing, State::Visible);
}

TEST_F(CharacterPaletteTest, AModifierGivesThePaletteTheScenesCharacterScale) {
    Load({{"worldName", "AnimalTown"}});
    // Changed after the load, so the scale expected below can only have arrived through the
    // modifier. Only x and y take it; z stays 1.
    system->CharScale = 0.75f;
    auto* modifier = Make("Modifier")->AddComponent<PalleteModifier>();
    Step(2);
    EXPECT_FALSE(modifier->flag);
    EXPECT_EQ(palette->CharacterScale(), (engine::Vector3{0.75f, 0.75f, 1}));
}

} // namespace
