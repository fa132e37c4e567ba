// The two modes of a room: the play-mode handler with the character palette, the create-mode handler
// with the scene-creator palette, the room skins and the thumbnail, and the switch between them.
#include "TouchTestScene.h"

#include "core/ports/CoreAssets.h"
#include "core/ports/CoreStorage.h"
#include "core/ports/IGameManager.h"

#include "engine/anim/AnimatorController.h"
#include "engine/base/Time.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Prefab.h"

#include <gmock/gmock.h>

#include <map>

using engine::Json;
using engine::Vector3;
using testing::ElementsAre;

namespace modetest {

// The fakes and the room's probes share one journal, so a test can check the order of calls across
// all of them.
void Note(const std::string& line) { coretest::Journal().push_back(line); }

const char* StateName(State s) { return s == State::NA ? "NA" : s == State::Hidden ? "Hidden" : "Visible"; }

// Returns whatever the test put into placed. A test has to fill it before loading, because
// ApplyPlacement is called during the load.
class FakeTab : public PlacementTab {
public:
    std::vector<engine::Ref<PaletteItem>> ApplyPlacement() override {
        Note("tab:ApplyPlacement");
        return placed;
    }
    void SaveObjectData(PaletteItem* o) override { Note("tab:SaveObjectData " + o->PreferredGuid()); }
    std::vector<engine::Ref<PaletteItem>> placed;
};

class FakeDatabase : public CharacterStore {
public:
    void SaveCharacterState(PaletteItem* o) override { Note("database:SaveCharacterState " + o->PreferredGuid()); }
};

// The character drawer: its scene load takes a frame, goes under the camera and hands the handler the tab.
class LoadingPalette : public CharacterDrawer {
    // The waiting frame in OnSceneLoaded keeps the room's load from finishing at once, which shows
    // that the handler waits for the palette before it goes on.
    ENGINE_COMPONENT(LoadingPalette, CharacterDrawer)
public:
    void Init() override { id = ID::CHARACTER_PALETTE; }
    engine::Routine OnSceneLoaded(InteractiveSystem* system, Json) override {
        Note("palette:OnSceneLoaded");
        co_await engine::WaitForNextFrame();
        // The false keeps the local placement, so the drawer sits relative to the camera instead
        // of holding its world position.
        GetTransform()->SetParent(system->Camera()->GetTransform(), false);
        database = std::make_shared<FakeDatabase>();
        // Gives the handler its tab and this palette together; the saves on leaving go through
        // this tab and the database made just above.
        system->gameplay.SetCharacterPalette(tab, this);
    }
    void OnSceneUnload() override { Note("palette:OnSceneUnload"); }
    // Takes on the new state at once, without a slide, so tests can read IsShowing right after the
    // call.
    void TogglePalette(State s) override {
        Note(std::string("palette:TogglePalette ") + StateName(s));
        IsShowing = s;
    }
    // Stands in for a slide step. The fixed lift of 2 is what the camera test adds to the
    // scroller's y.
    void UpdatePositions() override { camOffsetY = 2; }
    // Static because the palette is made from a template while the room loads, so a test has no
    // instance to hand the tab to beforehand. The fixture sets it in BuildRoom and clears it in
    // TearDown.
    static inline std::shared_ptr<FakeTab> tab;
};

// Notes and stores the state without any motion; its Init does nothing, so the palette needs no
// contents.
class FakeCreatorPalette : public SceneCreatorPalette {
    ENGINE_COMPONENT(FakeCreatorPalette, SceneCreatorPalette)
public:
    void Init() override {}
    void TogglePalette(State s) override {
        Note(std::string("creatorPalette:TogglePalette ") + StateName(s));
        IsShowing = s;
    }
};

class FakePaletteObject : public PaletteItem {
    ENGINE_COMPONENT(FakePaletteObject, PaletteItem)
public:
    void Init() override { id = ID::CHARACTER; }
    // Uses the object's name as its id, so the journal's save lines read as "Mia" or "Rex".
    std::string PreferredGuid() const override { return GetSceneObject()->Name(); }
};

// A skinnable wall or floor: its record is null until papered.
class FakeSkin : public IEntity {
    ENGINE_COMPONENT(FakeSkin, IEntity)
public:
    void Init() override {}
    // With no paper this is a null record, which is saved as null. With one it is a single pair,
    // such as {"wallpaper":"paper-roses"}.
    Json ToJSON(Json node) override { return paper.empty() ? Json() : Json{{key, paper}}; }
    void FromJSON(const Json& node) override { Note(GetSceneObject()->Name() + ":FromJSON " + engine::json::Dump(node)); }
    std::string key = "wallpaper";
    std::string paper;
};

// Serves the templates a test has added and null for everything else, so a test without templates
// needs no special set-up.
class NamedAssets : public CoreAssets {
public:
    std::shared_ptr<engine::Prefab> LoadTemplateByGUID(const std::string&) override { return nullptr; }
    std::shared_ptr<engine::Prefab> LoadTemplateByPath(const std::string& path) override { return Find(byPath, path); }
    std::shared_ptr<engine::Prefab> LoadTemplateByName(const std::string& name) override { return Find(byName, name); }
    std::shared_ptr<MergerScriptable> MergerDataAsset() override { return nullptr; }
    static std::shared_ptr<engine::Prefab> Find(const std::map<std::string, std::shared_ptr<engine::Prefab>>& m,
                                                const std::string& key) {
        auto it = m.find(key);
        return it == m.end() ? nullptr : it->second;
    }
    std::map<std::string, std::shared_ptr<engine::Prefab>> byName, byPath;
};

// Keeps written files in memory, where tests can look at them by name.
class MemoryStorage : public CoreStorage {
public:
    // Does not look into files: it completes at once with the default text. A room loaded in these
    // tests thus starts from the default, even when Room.json has an entry.
    std::shared_ptr<ReadOperation> Read(const std::string&, const std::string& defaultText) override {
        auto read = std::make_shared<ReadOperation>();
        read->text = defaultText;
        read->Complete();
        return read;
    }
    bool Write(const std::string& fileName, std::string_view text) override {
        files[fileName] = std::string(text);
        return true;
    }
    bool WriteBytes(const std::string& fileName, std::span<const std::uint8_t> bytes) override {
        // The frame number lets tests prove that the picture is written in the frame it was
        // captured in.
        Note("storage:WriteBytes " + fileName + " at frame " + std::to_string(engine::Time::FrameCount()));
        files[fileName] = std::string(bytes.begin(), bytes.end());
        return true;
    }
    bool Rename(const std::string&, const std::string&) override { return false; }
    std::map<std::string, std::string> files;
};

class GoingBack : public IGameManager {
public:
    void ShowBackButton(bool) override {}
    void OnBack() override {
        Note("manager:OnBack at frame " + std::to_string(engine::Time::FrameCount()));
        // The real game manager offers the key to the room first.
        if (room) Note(room->OnBackButton() ? "room took the back" : "room let the back through");
    }
    // Null unless a test sets it; OnBack then just notes the call and asks no room.
    InteractiveSystem* room = nullptr;
};

} // namespace modetest

ENGINE_REGISTER_NAMED(modetest::LoadingPalette, "modetest::LoadingPalette", modetest_LoadingPalette)
ENGINE_REGISTER_NAMED(modetest::FakeCreatorPalette, "modetest::FakeCreatorPalette", modetest_FakeCreatorPalette)
ENGINE_REGISTER_NAMED(modetest::FakePaletteObject, "modetest::FakePaletteObject", modetest_FakePaletteObject)
ENGINE_REGISTER_NAMED(modetest::FakeSkin, "modetest::FakeSkin", modetest_FakeSkin)

namespace {
using namespace modetest;

// Builds a room with all that both modes touch: entities in and outside the camera, wall, floor,
// trash and the creator switch. Assets, storage and game manager are replaced by fakes that belong
// to the fixture. A test adds the templates it wants, calls Load, switches or presses back, and
// reads the journal and the stored files.
class ModeHandlerTest : public touchtest::TouchScene {
protected:
    void BuildRoom() override {
        TouchScene::BuildRoom();
        CoreAssets::SetInstance(&assets);
        CoreStorage::SetInstance(&storage);
        IGameManager::SetInstance(&manager);
        LoadingPalette::tab = tab;
        // Entities of the room, one under the camera, one inactive.
        inRoom = MakeEntity<coretest::Probe>("InRoom");
        // The inactive entity sits one level down, so reaching it takes a walk that goes through
        // children and includes inactive ones.
        engine::SceneObject* shelfUnit = Make("ShelfUnit", room->GetTransform());
        inactive = MakeEntity<coretest::Probe>("Inactive", shelfUnit->GetTransform());
        inactive->GetSceneObject()->SetActive(false);
        underCamera = MakeEntity<coretest::Probe>("UnderCamera", camera->GetTransform());
        wall = MakeEntity<FakeSkin>("Wall");
        floor = MakeEntity<FakeSkin>("Floor");
        floor->key = "floorpaper";
        // The trash and the switch are only made here; the create-mode handler gets them in Load.
        trash = Make("Trash", room->GetTransform());
        creatorSwitch = Make("Switch", room->GetTransform());
        switchAnimator = creatorSwitch->AddComponent<engine::Animator>();
        switchAnimator->controller = engine::AnimatorController::Create("Switch");
        switchAnimator->controller->AddState("Play", 1, true);
        // The handler's mode switch shows in this parameter, which the toggle test reads back.
        switchAnimator->controller->AddParameter("isCreator", engine::AnimatorParameterType::Bool);
    }
    // The static slots point at members of this fixture, and the capture function may hold the
    // fixture itself. All must be cleared before it dies, or the next test would reach through
    // dead pointers.
    void TearDown() override {
        CreatorSystemHandler::captureScreen = nullptr;
        SceneBuilderSlot::characterPalette = nullptr;
        IGameManager::SetInstance(nullptr);
        CoreStorage::SetInstance(nullptr);
        CoreAssets::SetInstance(nullptr);
        LoadingPalette::tab = nullptr;
        TouchScene::TearDown();
    }

    // Each flag adds one template. One left out is not found by the handlers, which is how the
    // tests cover a room without that part.
    void AddTemplates(bool characterPalette, bool mannequin, bool creatorPalette) {
        if (characterPalette) {
            engine::SceneObject* root = engine::SceneObject::CreateTemplate("CharacterPalette");
            root->AddComponent<engine::BoxCollider2D>();
            root->AddComponent<LoadingPalette>();
            assets.byName["CharacterPalette"] = std::make_shared<engine::Prefab>(root);
        }
        if (mannequin) {
            engine::SceneObject* root = engine::SceneObject::CreateTemplate("Mannequin");
            root->AddComponent<MannequinFigure>();
            assets.byName["Mannequin"] = std::make_shared<engine::Prefab>(root);
        }
        if (creatorPalette) {
            engine::SceneObject* root = engine::SceneObject::CreateTemplate("CreatorPalette");
            root->AddComponent<engine::BoxCollider2D>();
            root->AddComponent<FakeCreatorPalette>();
            // The creator palette is looked up by path, the other two by name, hence the different
            // map.
            assets.byPath[CreatorSystemHandler::PALETTE_PATH] = std::make_shared<engine::Prefab>(root);
        }
    }
    // Loads the room as the scene builder does, with the editor's create-mode references set.
    void Load(const Json& config, bool withSkins = true) {
        // Without skins the handler's wall and floor references stay null, as in a room that has
        // neither.
        if (withSkins) {
            system->creator.skinnedWall = wall;
            system->creator.skinnedFloor = floor;
        }
        system->creator.trash = trash;
        system->creator.creatorSwitch = creatorSwitch;
        loading = system->StartRoutine(system->OnSceneLoaded(config));
        // The load spreads over frames, so it has to be stepped. The cap of 100 turns a load that
        // never ends into a failed test instead of a hang.
        for (int i = 0; i < 100 && loading.IsRunning(); ++i) Step();
        ASSERT_FALSE(loading.IsRunning());
    }
    // Returns a copy of the lines written since from, so later steps don't change it. The clamp
    // gives an empty list if the journal is now shorter than from.
    std::vector<std::string> JournalFrom(size_t from) const {
        const auto& j = coretest::Journal();
        return {j.begin() + std::min(from, j.size()), j.end()};
    }
    // Needs an unload to have written the room file first; at() throws when there is none.
    Json SavedRoom() { return *engine::json::Parse(storage.files.at("Room.json")); }
    // Leaving is what saves the room, so tests call this before SavedRoom.
    void Unload() {
        engine::RoutineHandle unload = system->StartRoutine(system->OnSceneUnload());
        for (int i = 0; i < 10 && unload.IsRunning(); ++i) Step();
    }

    NamedAssets assets;
    MemoryStorage storage;
    GoingBack manager;
    // Shared with the static slot of the palette, so lines and placed objects set here reach the
    // handler's tab.
    std::shared_ptr<FakeTab> tab = std::make_shared<FakeTab>();
    coretest::Probe* inRoom = nullptr;
    coretest::Probe* inactive = nullptr;
    coretest::Probe* underCamera = nullptr;
    FakeSkin* wall = nullptr;
    FakeSkin* floor = nullptr;
    engine::SceneObject* trash = nullptr;
    engine::SceneObject* creatorSwitch = nullptr;
    engine::Animator* switchAnimator = nullptr;
    engine::RoutineHandle loading;
};

// The sceneId names the room's files: "Room" gives Room.json and Room.png.
const Json kPlay = {{"playMode", true}, {"sceneId", "Room"}};
const Json kCreate = {{"createMode", true}, {"sceneId", "Room"}};

TEST_F(ModeHandlerTest, APlayModeLoadMakesThePaletteDeactivatedThenShowsItClosed) {
    AddTemplates(true, true, false);
    Load(kPlay);

    CharacterDrawer* palette = system->gameplay.palette.Get();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(SceneBuilderSlot::characterPalette.Get(), palette);
    EXPECT_EQ(palette->GetTransform()->Parent(), camera->GetTransform());
    EXPECT_EQ(system->gameplay.Tab, tab);
    ASSERT_NE(system->gameplay.mannequin.Get(), nullptr);
    // The mannequin is not copied into the scene: the handler refers to the component on the
    // template's root.
    EXPECT_EQ(system->gameplay.mannequin->GetSceneObject(), assets.byName["Mannequin"]->Root()) << "the template itself";
    EXPECT_TRUE(palette->GetSceneObject()->ActiveSelf()) << "shown by OnEnter";
    EXPECT_EQ(palette->IsShowing, State::Hidden);
    auto& j = coretest::Journal();
    // Entities write to the journal during the load as well, so the comparison starts at the
    // palette's first line. From there the characters are placed before the drawer is shown
    // closed.
    auto loaded = std::find(j.begin(), j.end(), "palette:OnSceneLoaded");
    ASSERT_NE(loaded, j.end());
    EXPECT_THAT(std::vector<std::string>(loaded, j.end()),
                ElementsAre("palette:OnSceneLoaded", "tab:ApplyPlacement", "palette:TogglePalette Hidden"));
}

TEST_F(ModeHandlerTest, WithoutTemplatesPlayGoesOnWithoutPaletteOrMannequin) {
    Load(kPlay);
    EXPECT_EQ(system->gameplay.palette.Get(), nullptr);
    EXPECT_EQ(system->gameplay.mannequin.Get(), nullptr);
    EXPECT_TRUE(system->IsPlayMode());

    // Leaving play mode and saving the room must also cope with the null palette.
    system->ToggleSystemHandler();
    StepSeconds(1);
    EXPECT_TRUE(system->IsCreateMode());
    Unload();
    // An empty list is still written as an array, not left out or saved as null.
    EXPECT_EQ(SavedRoom()["items"], Json::array());
}

TEST_F(ModeHandlerTest, TheCameraFollowsTheScrollerAndIsLiftedOnlyByAPalette) {
    struct Case {
        const char* name;
        bool palette;
        float y; // expected y with the scroller at (3, 1) and the camera's last y at 7
    };
    // With the palette, y is the scroller's 1 plus the lift of 2, so 3. Without it the scroller's
    // y is ignored and the passed 7 stays.
    for (const Case& c : {Case{"with a palette", true, 1 + 2.0f}, Case{"without one", false, 7}}) {
        SCOPED_TRACE(c.name);
        // A handler of its own, outside the system's mode switching, so nothing but the palette
        // and the scroller decides the result.
        GameSystemHandler play;
        play.iSystem = system;
        engine::SceneObject* o = Make("Drawer");
        o->AddComponent<engine::BoxCollider2D>();
        if (c.palette) play.palette = o->AddComponent<LoadingPalette>();
        scroller->camPosition = {3, 1, -50};
        Vector3 at = play.UpdateCamera({0, 7, -50});
        EXPECT_FLOAT_EQ(at.x, 3);
        EXPECT_FLOAT_EQ(at.y, c.y);
        EXPECT_FLOAT_EQ(at.z, -50);
    }
}

TEST_F(ModeHandlerTest, LeavingSavesEveryPlacedCharacterThroughTheDatabaseAndTheTabInBothModes) {
    AddTemplates(true, false, false);
    for (const Json& config : {kPlay, kCreate}) {
        SCOPED_TRACE(engine::json::Dump(config));
        // Gives each mode a fresh room. The pairs stay balanced: this TearDown ends the SetUp
        // before it, and the framework's own TearDown ends the last one.
        TearDown();
        SetUp();
        AddTemplates(true, false, false);
        for (const char* name : {"Mia", "Rex"}) {
            auto* o = MakeEntity<FakePaletteObject>(name);
            // Placed before the load, so ApplyPlacement hands these characters to the handler.
            tab->placed.emplace_back(o);
        }
        Load(config);
        size_t from = coretest::Journal().size();
        Unload();
        // For each character the database is saved first, then the tab. The palette is unloaded
        // after the last save, since the saves go through what it provided.
        EXPECT_THAT(JournalFrom(from),
                    ElementsAre("database:SaveCharacterState Mia", "tab:SaveObjectData Mia",
                                "database:SaveCharacterState Rex", "tab:SaveObjectData Rex", "palette:OnSceneUnload"));
        EXPECT_EQ(SceneBuilderSlot::characterPalette.Get(), nullptr);
        EXPECT_EQ(SavedRoom()["items"], Json::array()) << "characters come back through the placement";
        // The tab outlives the room's rebuild, so references to the old room's characters must not
        // carry over into the next pass.
        tab->placed.clear();
    }
}

TEST_F(ModeHandlerTest, ATogglePlaysExitThenEntryThenPreparesTheRoomOutsideTheCameraAndOnlyThenSwitches) {
    AddTemplates(true, false, true);
    Load(kPlay);
    system->creator.palette = nullptr; // opened in play mode: made only by a create-mode load
    engine::SceneObject* o = Make("CreatorPalette", camera->GetTransform());
    o->AddComponent<engine::BoxCollider2D>();
    system->creator.palette = o->AddComponent<FakeCreatorPalette>();
    // Set by hand for the same reason as the palette: a play-mode load does not fill it in.
    system->creator.animator = switchAnimator;
    size_t from = coretest::Journal().size();

    system->ToggleSystemHandler();
    // Were this second call obeyed, it would turn the switch round and the room would end in play
    // mode again.
    system->ToggleSystemHandler(); // during the switch: ignored
    Step(2);
    // After two frames only the exit has begun: the creator palette has not been shown and no
    // entity has been prepared.
    EXPECT_THAT(JournalFrom(from), ElementsAre("palette:TogglePalette NA"));
    EXPECT_TRUE(system->IsPlayMode()) << "the old handler stays current";
    EXPECT_TRUE(system->gameplay.palette->GetSceneObject()->ActiveSelf());
    StepSeconds(0.6f);

    EXPECT_TRUE(system->IsCreateMode());
    EXPECT_FALSE(system->gameplay.palette->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(switchAnimator->GetBool("isCreator"));
    EXPECT_TRUE(trash->ActiveSelf());
    // The line for UnderCamera is missing on purpose, as what hangs under the camera is left out.
    // The inactive entity is prepared too, so it is ready when it is shown later.
    EXPECT_THAT(JournalFrom(from), ElementsAre("palette:TogglePalette NA", "creatorPalette:TogglePalette Hidden",
                                               "InRoom:InitInCreateMode", "Inactive:InitInCreateMode"));

    from = coretest::Journal().size();
    system->ToggleSystemHandler();
    StepSeconds(0.6f);
    EXPECT_TRUE(system->IsPlayMode());
    EXPECT_FALSE(trash->ActiveSelf());
    EXPECT_FALSE(switchAnimator->GetBool("isCreator"));
    // The way back mirrors the first switch: the creator palette leaves, the drawer returns
    // closed, and the same two entities are prepared for play.
    EXPECT_THAT(JournalFrom(from), ElementsAre("creatorPalette:TogglePalette NA", "palette:TogglePalette Hidden",
                                               "InRoom:InitInPlayMode", "Inactive:InitInPlayMode"));
}

TEST_F(ModeHandlerTest, ToggleIntoCreateModeOfARoomOpenedInPlayModeSkipsTheMissingPaletteAndSwitch) {
    Load(kPlay);
    system->ToggleSystemHandler();
    StepSeconds(1);
    EXPECT_TRUE(system->IsCreateMode());
    EXPECT_TRUE(trash->ActiveSelf());
    // IsActive is set by a create-mode load, not by entering the mode. While it is false,
    // OnBackButton leaves the key alone and no thumbnail is made.
    EXPECT_FALSE(system->creator.IsActive) << "the back key stays the ordinary one";
    EXPECT_FALSE(system->OnBackButton());
}

TEST_F(ModeHandlerTest, TheRoomFileKeepsTheWallpaperAndFloorPaperInEitherMode) {
    struct Case {
        const char* name;
        Json config;
        bool skins;
        std::string wallpaper, floorpaper;
        const char* wallKey; // expected "SkinnedWall", "" when the key is absent
        const char* floorKey;
    };
    const Case cases[] = {
        {"never papered", kCreate, true, "", "", "null", "null"},
        {"papered", kCreate, true, "paper-roses", "boards-oak", R"({"wallpaper":"paper-roses"})",
         R"({"floorpaper":"boards-oak"})"},
        {"a room without wall or floor", kCreate, false, "", "", "", ""},
        {"a room opened in play mode", kPlay, true, "paper-roses", "", R"({"wallpaper":"paper-roses"})", "null"},
    };
    // Each case rebuilds the room, because papers and stored skins of one must not show up in the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Load(c.config, c.skins);
        // The papers are put on after the load, so what is saved must come from the wall and floor
        // at unload and not from the loaded file.
        wall->paper = c.wallpaper;
        floor->paper = c.floorpaper;
        Unload();
        Json saved = SavedRoom();
        // A missing key reads as "" and a null record as "null", so a room without a wall can be
        // told from a wall never papered.
        EXPECT_EQ(saved.contains("SkinnedWall") ? engine::json::Dump(saved["SkinnedWall"]) : "", c.wallKey);
        EXPECT_EQ(saved.contains("SkinnedFloor") ? engine::json::Dump(saved["SkinnedFloor"]) : "", c.floorKey);
    }
}

TEST_F(ModeHandlerTest, ACreateModeLoadHandsTheSavedPapersToTheWallAndFloorAndMakesThePaletteUnderTheCamera) {
    AddTemplates(false, false, true);
    storage.files["Room.json"] = R"({"items":[],"SkinnedWall":{"wallpaper":"paper-roses"},"SkinnedFloor":null})";
    // The storage's read gives the default, so the room file goes through the handler directly.
    system->creator.iSystem = system;
    // This test bypasses Load, so the references it would set are given here.
    system->creator.skinnedWall = wall;
    system->creator.skinnedFloor = floor;
    system->creator.creatorSwitch = creatorSwitch;
    // The saved room goes in as the second argument, already parsed.
    system->StartRoutine(system->creator.OnSceneLoaded(Json::object(), SavedRoom()));
    Step();

    EXPECT_THAT(coretest::Journal(), testing::Contains(R"(Wall:FromJSON {"wallpaper":"paper-roses"})"));
    // A null record is not handed over: the floor keeps its look and FromJSON never has to deal
    // with null.
    EXPECT_THAT(coretest::Journal(), testing::Not(testing::Contains(testing::HasSubstr("Floor:FromJSON"))));
    SceneCreatorPalette* palette = system->creator.palette.Get();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetTransform()->Parent(), camera->GetTransform());
    // Made by the load but kept inactive; entering the mode is what shows it.
    EXPECT_FALSE(palette->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(system->creator.IsActive);
    // The animator was not set here: the handler takes it from the switch object.
    EXPECT_EQ(system->creator.animator.Get(), switchAnimator);
}

TEST_F(ModeHandlerTest, InCreateModeATapOnTheEmptyRoomClosesAnOpenCreatorPalette) {
    AddTemplates(false, false, true);
    Load(kCreate);
    SceneCreatorPalette* palette = system->creator.palette.Get();
    ASSERT_NE(palette, nullptr);
    palette->TogglePalette(State::Visible);
    // The tap is taken by the mode in both calls, whether or not there was a palette to close.
    EXPECT_TRUE(scroller->OnTap({0, 0}, 0));
    EXPECT_EQ(palette->IsShowing, State::Hidden);
    EXPECT_TRUE(scroller->OnTap({0, 0}, 0));
    EXPECT_EQ(palette->IsShowing, State::Hidden) << "a closed palette stays closed";
}

// Starts from a room loaded in create mode and replaces the screen capture by one that notes its
// frame and keeps the requested area. The tests press back and follow the chain from closing
// palettes through capture and file to the game manager.
class ThumbnailTest : public ModeHandlerTest {
protected:
    void SetUp() override {
        ModeHandlerTest::SetUp();
        AddTemplates(false, false, true);
        Load(kCreate);
        // Installed after the load; it holds this fixture, so the base TearDown has to clear it.
        CreatorSystemHandler::captureScreen = [this](engine::Rect r) {
            // The suffix appears if the trash, the switch or the palette is still active at the
            // capture, so a test can check that they were hidden in time.
            Note("capture at frame " + std::to_string(engine::Time::FrameCount()) +
                 (trash->ActiveSelf() || creatorSwitch->ActiveSelf() || palette()->GetSceneObject()->ActiveSelf()
                      ? " with creator parts"
                      : ""));
            rect = r;
            // As large as the area asked for, so the scaling to the thumbnail's size has real work
            // to do.
            auto shot = std::make_shared<engine::Texture>(int(r.width), int(r.height));
            shot->Apply();
            return shot;
        };
    }
    SceneCreatorPalette* palette() { return system->creator.palette.Get(); }
    // The number of a frame counted from start, as text for the journal lines; start must be set
    // before the call.
    std::string Frame(int offset) const { return std::to_string(start + offset); }
    int start = 0;
    engine::Rect rect;
};

TEST_F(ThumbnailTest, WithTheCreatorPaletteOpenBackClosesItWaitsASecondThenCapturesAndGoesBack) {
    palette()->TogglePalette(State::Visible);
    start = engine::Time::FrameCount();
    size_t from = coretest::Journal().size();
    ASSERT_TRUE(system->OnBackButton());
    StepSeconds(0.9f);
    // At 0.9 s the palette has been told to close but the second has not passed, so there is no
    // capture yet.
    EXPECT_THAT(JournalFrom(from), ElementsAre("creatorPalette:TogglePalette Hidden"));
    StepSeconds(0.3f);

    std::vector<std::string> log = JournalFrom(from);
    // The closing, the capture, the write and the going back. The assert guards the indexing
    // below.
    ASSERT_EQ(log.size(), 4u) << testing::PrintToString(log);
    EXPECT_THAT(log[1], testing::StartsWith("capture at frame"));
    EXPECT_THAT(log[1], testing::Not(testing::EndsWith("with creator parts")));
    // Reuses the capture line's own ending: "capture at frame 75" calls for "storage:WriteBytes
    // Room.png at frame 75", so both must fall in one frame.
    EXPECT_EQ(log[2], "storage:WriteBytes Room.png" + log[1].substr(std::string("capture").size()));
    int captured = std::stoi(log[1].substr(std::string("capture at frame ").size()));
    EXPECT_GE(captured - start, 59);
    // Going back waits for the next frame, by which time the picture has been stored.
    EXPECT_EQ(log[3], "manager:OnBack at frame " + std::to_string(captured + 1));
}

TEST_F(ThumbnailTest, WithBothPalettesClosedTheCaptureIsAtTheEndOfTheSameFrameAndASecondPressDoesNothing) {
    Step();
    size_t from = coretest::Journal().size();
    // The back key comes in during a frame's input, before the routines run.
    int hook = engine::Engine::AddHook(engine::FramePhase::Input, [this] {
        start = engine::Time::FrameCount();
        EXPECT_TRUE(system->OnBackButton());
    });
    Step();
    // Removed after one frame, or the press would repeat in each later step.
    engine::Engine::RemoveHook(hook);
    // With nothing to close there is no second of waiting. The manager has not been called yet:
    // that comes a frame later.
    EXPECT_THAT(JournalFrom(from), ElementsAre("capture at frame " + Frame(0), "storage:WriteBytes Room.png at frame " + Frame(0)));
    EXPECT_TRUE(system->OnBackButton()) << "taken while the thumbnail is made";
    Step(2);
    EXPECT_FALSE(system->OnBackButton()) << "afterwards the back key goes the ordinary way";
    // One capture, one file and one going back: the second press was swallowed without starting
    // another round.
    EXPECT_THAT(JournalFrom(from), ElementsAre("capture at frame " + Frame(0), "storage:WriteBytes Room.png at frame " + Frame(0),
                                               "manager:OnBack at frame " + Frame(1)));
}

TEST_F(ThumbnailTest, OnAWideScreenTheThumbnailIsTheCentredSquareScaledTo500) {
    engine::Screen::SetSize(2400, 1080);
    ASSERT_TRUE(system->OnBackButton());
    Step(3);
    // The screen size is global, so it is put back for the tests that follow. The captured area
    // was already kept in rect.
    engine::Screen::SetSize(1280, 720);
    // The square takes the screen's height, 1080, and is centred in the width: (2400 - 1080) / 2 =
    // 660.
    EXPECT_FLOAT_EQ(rect.x, 660);
    EXPECT_FLOAT_EQ(rect.y, 0);
    EXPECT_FLOAT_EQ(rect.width, 1080);
    EXPECT_FLOAT_EQ(rect.height, 1080);
    const std::string& png = storage.files.at("Room.png");
    // Decodes the stored bytes, which shows that the file is a real PNG and that the 1080 square
    // was scaled before it was written.
    auto image = engine::Texture::LoadFromPNG(std::vector<std::uint8_t>(png.begin(), png.end()));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 500);
    EXPECT_EQ(image->Height(), 500);
}

TEST_F(ThumbnailTest, OnATallScreenTheSquareIsCentredTopToBottom) {
    engine::Screen::SetSize(1080, 2400);
    ASSERT_TRUE(system->OnBackButton());
    Step(3);
    engine::Screen::SetSize(1280, 720);
    EXPECT_FLOAT_EQ(rect.x, 0);
    // Here the width of 1080 sets the side, and the spare height is halved: (2400 - 1080) / 2 =
    // 660.
    EXPECT_FLOAT_EQ(rect.y, 660);
    EXPECT_FLOAT_EQ(rect.width, 1080);
    EXPECT_FLOAT_EQ(rect.height, 1080);
}

TEST_F(ThumbnailTest, TheGoBackThatEndsTheCaptureIsNotTakenByTheRoomItself) {
    // Makes the fake manager offer the key to the room again, so OnBackButton is called from
    // within the going back itself.
    manager.room = system;
    size_t from = coretest::Journal().size();
    ASSERT_TRUE(system->OnBackButton());
    Step(3);
    std::vector<std::string> log = JournalFrom(from);
    ASSERT_FALSE(log.empty());
    // The room must have finished its thumbnail state before it calls OnBack. Otherwise it would
    // take its own key press and the player would never leave.
    EXPECT_EQ(log.back(), "room let the back through");
}

} // namespace
