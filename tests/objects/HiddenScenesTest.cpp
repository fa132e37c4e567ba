// Secret places on small content scenes, loaded through the shell's game manager and scene builder:
// entrances and exits, the silhouette and its piece, the picture puzzle, the fire lamps, and the scene
// with a hidden area.
#include "shell/ShellFixture.h"

#include "objects/taps/IODoor.h"
#include "objects/hidden/HiddenContinuous.h"
#include "objects/hidden/HiddenPicPuzzle.h"
#include "objects/hidden/HiddenScene.h"
#include "objects/hidden/HiddenSilhouette.h"
#include "objects/hidden/HiddensceneStoneage.h"

#include "shell/flow/GameManager_2.h"
#include "shell/flow/SceneBuilder.h"
#include "shell/storage/ShellStorage.h"

#include "core/interaction/IOScrollingObject.h"
#include "core/interaction/IOSimple.h"

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/content/SceneManager.h"
#include "engine/scene/Messages.h"
#include "engine/services/AnalyticsService.h"

#include <gmock/gmock.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
using engine::Json;
using testing::ElementsAre;

Json Box(float w, float h) { return {{"type", "BoxCollider2D"}, {"fields", {{"size", {w, h}}}}}; }
// A link to another object in the scene or prefab, written as a path that starts with the name of
// the root object.
Json Ref(const std::string& path) { return {{"ref", path}}; }

// An object at depth 0 with a 1 x 1 touch box ahead of its own component, plus whatever children
// the caller hands in.
Json Thing(const std::string& name, float x, float y, const std::string& type, Json fields,
           Json children = Json::array()) {
    return {{"name", name},
            {"position", {x, y, 0}},
            {"components", Json::array({Box(1, 1), {{"type", type}, {"fields", std::move(fields)}}})},
            {"children", std::move(children)}};
}

// The scene's name serves as its ID too. The pack and the island come back as bundleName and
// worldName in the game manager's history, and the island also appears in the analytics events.
Json Entrance(const std::string& scene) {
    return {{"sceneName", scene}, {"sceneID", scene}, {"bundleName", "demo"}, {"_islandName", "City"}};
}

// Takes the fields by value, so the mark is added to a copy and the caller's own object stays as
// it was.
Json Static(Json fields = Json::object()) {
    fields["isStatic"] = true;
    return fields;
}

// A scene of the given system type with its camera, floor and objects under "Items".
Json SystemScene(const Json& objects, const std::string& systemType = "InteractiveSystem",
                 Json systemFields = Json::object(), Json extra = Json::array(), float width = 60) {
    Json camera = {{"name", "Camera"},
                   {"position", {0, 0, -10}},
                   {"components", Json::array({{{"type", "Camera"}, {"fields", {{"orthographicSize", 5}}}}})}};
    // Centred at y -4.5 and one unit high, the floor has its top at -4, so a 1 x 1 object placed
    // at y -3.5 stands on it.
    Json floor = {{"name", "Floor"},
                  {"position", {0, -4.5, 10}},
                  {"components", Json::array({Box(60, 1), {{"type", "IEMainGround"}}})}};
    Json children = Json::array({camera, floor, {{"name", "Items"}, {"children", objects}}});
    // Extra objects become direct children of System, beside Items and not inside it, so links
    // reach them as System/MainArea.
    for (const Json& e : extra) children.push_back(e);
    // The system carries its own box, which stands for the extent of the room: 60 x 10 units
    // unless a test asks for another width.
    Json system = {{"name", "System"},
                   {"components", Json::array({{{"type", systemType}, {"fields", std::move(systemFields)}}, Box(width, 10)})},
                   {"children", std::move(children)}};
    return {{"objects", Json::array({system})}};
}

// A path for links inside scene files, which begin at the root. Item_ below looks up the same
// objects in the loaded scene, where the root's name is left out.
std::string Item(const std::string& name) { return "System/Items/" + name; }

// Writes small content packs to disk, starts the home scene with a shell and a game manager, and
// lets the tests open rooms by the same route as the game. Room holds the hidden places, Den is
// the secret scene with its exit, and Attic is the scene with two areas. After opening a scene,
// look its objects up by path and do not keep them across a scene change.
class HiddenScenesTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The scene manager, the preferences and the analytics events are shared by the whole
        // process, so whatever an earlier test left there is cleared first.
        engine::SceneManager::Reset();
        engine::Preferences::DeleteAll();
        engine::AnalyticsService::Clear();
        // The sink holds a pointer to this fixture, which is why TearDown takes it away again.
        engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { logged.push_back(line); });
        // The pack lists the wardrobe by guid and path, and the room's saved items name both when
        // they ask for it.
        auto pack = testsupport::WritePack(
            packsDir, "demo",
            Json::array({Json{{"name", "Wardrobe"}, {"guid", "test-wardrobe"}, {"path", "prefabs/wardrobe.json"}, {"type", "prefab"}}}));
        // The home scene comes from a pack of its own, so the asset loader fetches the rooms' pack itself.
        auto home = testsupport::WritePack(packsDir, "home");
        testsupport::WriteJson(home, "scenes/home.json", {{"objects", Json::array({{{"name", "HomeThing"}}})}});
        testsupport::WriteJson(pack, "prefabs/wardrobe.json", Wardrobe());
        testsupport::WriteJson(pack, "scenes/room.json", RoomScene());
        testsupport::WriteJson(pack, "scenes/den.json",
                               SystemScene(Json::array({Thing("Exit", 0, 0, "HiddenScene", {{"isHiddenScene", true}})})));
        // Two inactive objects that serve as shapes only. The main area covers x -10 to 10; the
        // hidden one is 16 wide around x 30 and covers 22 to 38, so the two do not overlap.
        Json areas = Json::array({{{"name", "MainArea"}, {"active", false}, {"components", Json::array({Box(20, 10)})}},
                                  {{"name", "HiddenArea"}, {"active", false},
                                   {"components", Json::array({{{"type", "BoxCollider2D"}, {"fields", {{"size", {16, 10}}, {"offset", {30, 0}}}}}})}}});
        // The system's box is given the main area's width of 20, so the scene starts out showing
        // that area.
        testsupport::WriteJson(pack, "scenes/attic.json",
                               SystemScene(Json::array(), "HiddenContinuous",
                                           {{"parentCollider", Ref("System/MainArea")}, {"hiddenCollider", Ref("System/HiddenArea")}}, areas, 20));
        // Scenes are opened by these names. An entrance to a name outside this list, such as
        // Nowhere, leads to no scene.
        engine::SceneManager::SetBuildList({{0, "HomeScreen", "home", "scenes/home.json"},
                                            {1, "Room", "demo", "scenes/room.json"},
                                            {2, "Den", "demo", "scenes/den.json"},
                                            {3, "Attic", "demo", "scenes/attic.json"}});
        // The room's shipped state: the wardrobe stands open.
        Put(ReadOnly("Room.json"),
            R"({"items":[{"name":"Wardrobe","guid":"test-wardrobe","path":"prefabs/wardrobe.json","pos_x":"14","pos_y":"0","pos_z":"0","rot":[0,0,0,1],"state":"1","children":[]}]})");
        // Runs last, since the shell starts to fetch packs and needs them, the build list and the
        // shipped state in place.
        StartHome();
    }
    void TearDown() override {
        // The storage belongs to this fixture and is handed out as a bare pointer, so it is
        // withdrawn before the engine and then the fixture go away.
        CoreStorage::SetInstance(nullptr);
        engine::Engine::Reset();
        engine::Log::SetSink(nullptr);
        engine::SceneManager::Reset();
        engine::Preferences::DeleteAll();
        ShellTest::TearDown();
    }

    // A door whose States list gives state 0 to Closed and state 1 to Open. The secret entrance
    // sits inside it and names the wardrobe as its parentObj, so that a tap on the entrance can
    // close the door around it.
    static Json Wardrobe() {
        Json entrance = Thing("Entrance", 0, 0, "HiddenScene",
                              [] {
                                  // Links in a prefab start at the prefab's own root, hence
                                  // Wardrobe and not System.
                                  Json f = Entrance("Den");
                                  f["parentObj"] = Ref("Wardrobe");
                                  return f;
                              }());
        return {{"name", "Wardrobe"},
                {"components", Json::array({Box(2, 3),
                                            {{"type", "IODoor"},
                                             {"fields",
                                              {{"prefabGuid", "test-wardrobe"},
                                               {"path", "prefabs/wardrobe.json"},
                                               {"States", {Ref("Wardrobe/Closed"), Ref("Wardrobe/Open")}}}}}})},
                {"children", Json::array({{{"name", "Closed"}}, {{"name", "Open"}, {"active", false}},
                                          {{"name", "Inside"}, {"children", Json::array({entrance})}}})}};
    }

    // One wide room with each kind of hidden place set apart along x, so that one test's objects
    // do not lie under another's.
    static Json RoomScene() {
        Json tiles = Json::array(), lamps = Json::array(), pieces = Json::array(), lampRefs = Json::array();
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i);
            // Two states, and no tap simulated at the start, so a tile can be expected to stand at
            // state 0 once the room is open.
            tiles.push_back(Thing("Tile" + n, -20.0f + 2 * i, 2, "IOSimpleTap", Static({{"totalStates", 2}, {"simulateTapOnStart", false}})));
            pieces.push_back(Ref(Item("Tile" + n)));
            lamps.push_back(Thing("Lamp" + n, -10.0f + 2 * i, 2, "IOSimpleTap", Static({{"totalStates", 2}, {"simulateTapOnStart", false}})));
            lampRefs.push_back(Ref(Item("Lamp" + n)));
        }
        Json objects = Json::array({
            Thing("Hatch", -26, 0, "HiddenScene", Entrance("Den")),
            Thing("Nowhere", -24, 0, "HiddenScene", Entrance("Nowhere")),
            Thing("Blank", -22, 0, "HiddenScene", Json::object()),
            Thing("Door", -14, 2, "IOAnimatedDoor", Static({{"totalStates", 2}, {"simulateTapOnStart", false}})),
            Thing("Puzzle", -16, 4, "HiddenPicPuzzle", Static({{"puzzlePieces", pieces}, {"hiddenDoor", Ref(Item("Door"))}})),
            Thing("LampDoor", -4, 2, "IOAnimatedDoor", Static({{"totalStates", 2}, {"simulateTapOnStart", false}})),
            // Hidden already by the scene file, as a lamp's event before the set-up may hide it too.
            [] {
                Json t = Thing("Treasure", -2, -3.5f, "IOSimple", Json::object());
                t["active"] = false;
                return t;
            }(),
            Thing("StoneAge", -6, 4, "HiddensceneStoneage",
                  Static({{"hiddenObject", Ref(Item("Treasure"))}, {"firelamp", lampRefs}, {"animObject", Ref(Item("LampDoor"))}})),
            Thing("Star", 4, 2, "HiddenSilhouette",
                  [] {
                      // The file shows the filled shape and hides the empty one, the opposite of
                      // how the puzzle begins, so the checks after loading prove that the
                      // silhouette's own set-up swaps them.
                      Json f = Entrance("Den");
                      f["puzzlePiece"] = Ref(Item("Piece"));
                      f["emptySilhouette"] = Ref(Item("Star/Empty"));
                      f["filledSilhouette"] = Ref(Item("Star/Filled"));
                      return f;
                  }(),
                  Json::array({{{"name", "Empty"}, {"active", false}}, {{"name", "Filled"}}})),
            Thing("Piece", 8, -3.5f, "IOSimple", {{"respawnable", false}}),
            Thing("Ball", 10, -3.5f, "IOSimple", Json::object()),
        });
        // The puzzle and the lamp scene are listed ahead of the tiles and lamps they link to, so
        // links have to be resolved once the whole scene has been built.
        for (const Json& t : tiles) objects.push_back(t);
        for (const Json& l : lamps) objects.push_back(l);
        return SystemScene(objects);
    }

    void StartHome() {
        engine::SceneManager::LoadScene("HomeScreen");
        engine::SceneObject* loadingScreen = engine::SceneObject::CreateTemplate("LoadingScreen");
        loadingScreen->AddComponent<SceneTransition>();
        engine::SceneObject* shell = engine::SceneObject::CreateTemplate("Shell");
        // Set on the template before it is instantiated, so the loader that really runs starts
        // with its list of packs filled in.
        shell->AddComponent<AssetLoader>()->requiredContentPacks = {"demo"};
        shell->AddComponent<SceneBuilder>()->LoadingScreenPrefab = std::make_shared<engine::Prefab>(loadingScreen);
        // Taken from the instance in the world; the template's own builder is not the one that
        // loads scenes.
        builder = engine::World::Instantiate(shell)->GetComponent<SceneBuilder>();
        engine::SceneObject* managerObject = engine::SceneObject::CreateTemplate("GameManager");
        managerObject->AddComponent<GameManager_2>();
        manager = engine::World::Instantiate(managerObject)->GetComponent<GameManager_2>();
        // Rooms are read and written through the shell's storage, as the game does.
        storage = std::make_unique<ShellStorage>(AssetLoader::instance.Get());
        // ShellStorage is built on the asset loader's instance, so this has to follow the creation
        // of the shell.
        CoreStorage::SetInstance(storage.get());
        Step(2);
    }
    // Asks the game manager for the scene, which also records it in the history that the way back
    // depends on, and then waits for the load to end.
    void Open(const std::string& scene) {
        GameManager_2::LoadScene(scene, {{"playMode", true}, {"sceneId", scene}, {"nextSceneType", "GAME_SCENE"}});
        Settle();
    }
    void Settle() {
        // The limit of 3600 frames turns a load that hangs into a failed check instead of an
        // endless test.
        for (int i = 0; i < 3600 && builder->IsSceneLoading(); ++i) Step();
        ASSERT_FALSE(builder->IsSceneLoading());
        Step(2);
    }
    std::string Active() const { return engine::SceneManager::GetActiveScene()->Name(); }
    // Accepts either the name of a root object or a path below one, so Items/Hatch is found
    // without naming System. Gives null when nothing matches, which the tests use as a check.
    engine::SceneObject* Object(const std::string& path) const {
        for (engine::SceneObject* root : engine::SceneManager::GetActiveScene()->RootObjects()) {
            if (root->Name() == path) return root;
            if (engine::Transform* t = root->GetTransform()->Find(path)) return t->GetSceneObject();
        }
        return nullptr;
    }
    template <typename T> T* Find(const std::string& path) const {
        engine::SceneObject* o = Object(path);
        // A missing object and an object without the component both give null.
        return o ? o->GetComponent<T>() : nullptr;
    }
    template <typename T> T* Item_(const std::string& name) const { return Find<T>("Items/" + name); }
    // Searches the lines gathered since logged was last cleared, so clear it before the step under
    // test.
    bool Logged(const std::string& text) const {
        for (const auto& line : logged)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // The game's events since the last call, as "name param=value", the builder's own left out.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> out;
        for (const auto& e : engine::AnalyticsService::Events()) {
            if (e.name == "Scene_Closed" || e.name == "Interaction") continue;
            std::string text = e.name;
            // Turns false at the first parameter that is not text and stays so, which drops the
            // whole event. That is how the builder's Scene_Opened with its seconds is left out
            // while the silhouette's Scene_Opened, made of text alone, is kept.
            bool texts = true; // the builder's own "Scene_Opened" carries the load's seconds
            for (const auto& p : e.parameters) {
                texts = texts && std::holds_alternative<std::string>(p.value);
                if (texts) text += " " + p.name + "=" + std::get<std::string>(p.value);
            }
            if (texts) out.push_back(text);
        }
        // Reading empties the list, so a call whose result is ignored serves to forget what
        // happened so far.
        engine::AnalyticsService::Clear();
        return out;
    }
    std::string SavedRoom() const {
        // Reads the writable copy, not the shipped one. If the room has not been saved the text is
        // empty.
        std::ifstream in(Writable("Room.json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> logged;
    std::unique_ptr<ShellStorage> storage;
    SceneBuilder* builder = nullptr;
    GameManager_2* manager = nullptr;
};

TEST_F(HiddenScenesTest, AnEntranceOpensItsSceneForTheFirstFingerOnlyAndTheExitLeadsBack) {
    Open("Room");
    auto* hatch = Item_<HiddenScene>("Hatch");
    ASSERT_TRUE(hatch);
    EXPECT_TRUE(hatch->IsStatic());
    EXPECT_EQ(hatch->OnPointerDown({-26, 0}, 0), nullptr) << "never takes the finger";
    // Throws away the events from opening the room, so the checks below see those of the taps
    // alone.
    TakeEvents();
    const int before = manager->HistoryCount();

    // The refusal has to leave no trace: no load and no event, not just a false answer.
    EXPECT_FALSE(hatch->OnTap({-26, 0}, 1)) << "a second finger";
    EXPECT_FALSE(builder->IsSceneLoading());
    EXPECT_TRUE(TakeEvents().empty());

    EXPECT_TRUE(hatch->OnTap({-26, 0}, 0));
    EXPECT_TRUE(builder->IsSceneLoading());
    EXPECT_FALSE(hatch->OnTap({-26, 0}, 0)) << "a tap during the load is ignored";
    EXPECT_THAT(TakeEvents(), ElementsAre("CityScenes_Opened Scene_Name=Den"));
    // Compared as text, so the order of the keys is part of the check. City comes from the
    // entrance's _islandName and demo from its bundleName.
    EXPECT_EQ(engine::json::Dump(manager->historyS.Peek().second),
              R"({"playMode":true,"sceneId":"Den","bundleName":"demo","worldName":"City","nextSceneType":"GAME_SCENE"})");
    Settle();
    EXPECT_EQ(Active(), "Den");
    EXPECT_EQ(manager->HistoryCount(), before + 1);

    auto* exit = Item_<HiddenScene>("Exit");
    ASSERT_TRUE(exit);
    // The answer does not tell whether something happened: the exit starts a load and still
    // returns false, unlike an entrance.
    EXPECT_FALSE(exit->OnTap({0, 0}, 0)) << "the exit goes back and answers false";
    EXPECT_TRUE(builder->IsSceneLoading());
    Settle();
    EXPECT_EQ(Active(), "Room");
    // Going back removes the entry that the entrance had added, so the count returns to where it
    // began.
    EXPECT_EQ(manager->HistoryCount(), before);
}

TEST_F(HiddenScenesTest, AnEntranceThatCannotOpenItsSceneRefusesTheTapAndAdvancesNothing) {
    Open("Room");
    // One entrance names a scene that is not in the build list, the other has no fields at all.
    for (const char* name : {"Nowhere", "Blank"}) {
        SCOPED_TRACE(name);
        auto* entrance = Item_<HiddenScene>(name);
        ASSERT_TRUE(entrance);
        // Makes a tile the holder of the entrance. If the holder were stepped before the scene is
        // checked, Tile0 would leave state 0.
        entrance->parentObj = Object("Items/Tile0");
        logged.clear();
        TakeEvents();
        EXPECT_FALSE(entrance->OnTap({0, 0}, 0));
        EXPECT_TRUE(Logged("HiddenScene " + std::string(name)));
        EXPECT_FALSE(builder->IsSceneLoading());
        EXPECT_TRUE(TakeEvents().empty());
        EXPECT_EQ(Item_<IOSimpleTap>("Tile0")->currentState, 0) << "the holder stays";
    }
}

TEST_F(HiddenScenesTest, TheEntranceInAnOpenWardrobeClosesItSavesItClosedAndOpensTheSecretScene) {
    Open("Room");
    auto* wardrobe = Find<IODoor>("Wardrobe");
    ASSERT_TRUE(wardrobe);
    // The whole test depends on this start: from state 1 a step of the two-state door leads to 0,
    // while a closed door would be opened instead.
    ASSERT_EQ(wardrobe->currentState, 1) << "the shipped state stands open";
    auto* entrance = Find<HiddenScene>("Wardrobe/Inside/Entrance");
    ASSERT_TRUE(entrance);
    EXPECT_EQ(entrance->HolderTap(), wardrobe);
    ASSERT_TRUE(entrance->OnTap({14, 0}, 0));
    // Checked before the load has ended: the door is closed by the tap itself, in time for the
    // room to be saved in that state.
    EXPECT_EQ(wardrobe->currentState, 0);
    EXPECT_TRUE(Object("Wardrobe/Closed")->ActiveSelf());
    Settle();
    EXPECT_EQ(Active(), "Den");
    EXPECT_THAT(SavedRoom(), testing::HasSubstr(R"("name":"Wardrobe")"));
    // The state is stored as text. The shipped file says 1, so a 0 here can only come from the
    // save made on leaving.
    EXPECT_THAT(SavedRoom(), testing::HasSubstr(R"("state":"0")"));
    manager->OnBack();
    Settle();
    EXPECT_EQ(Active(), "Room");
    // Looked up afresh, because the wardrobe found earlier went away with the first loading of the
    // room.
    ASSERT_TRUE(Find<IODoor>("Wardrobe"));
    EXPECT_EQ(Find<IODoor>("Wardrobe")->currentState, 0) << "back in the room, closed";
}

TEST_F(HiddenScenesTest, TheSilhouetteTakesOnlyItsPieceFillsAtOnceAndOpensASecondLater) {
    Open("Room");
    auto* star = Item_<HiddenSilhouette>("Star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->id, ID::BASKET);
    // The filter lets through whole kinds of objects, so telling the right piece from another one
    // is left to OnHandleInteractee.
    EXPECT_TRUE(star->onReleaseFilter.IsMatch(ID::SIMPLE) && star->onReleaseFilter.IsMatch(ID::GAP));
    EXPECT_TRUE(Object("Items/Star/Empty")->ActiveSelf());
    EXPECT_FALSE(Object("Items/Star/Filled")->ActiveSelf());
    // Although it carries the same scene fields as an entrance, the silhouette does not open by a
    // tap.
    EXPECT_FALSE(star->OnTap({4, 2}, 0));

    // Another object dropped on the outline is refused and lands on the floor as any drop does.
    auto* ball = Item_<IOSimple>("Ball");
    ASSERT_TRUE(ball);
    // Asked directly first; the drop below then shows that after the refusal the release goes on
    // to the next taker, the floor.
    EXPECT_FALSE(star->OnHandleInteractee(ball));
    ball->SetPosition({4, 2, 0});
    logged.clear();
    ball->OnReleased();
    Step();
    EXPECT_TRUE(Logged("Ball handled By Floor"));
    EXPECT_TRUE(Object("Items/Star/Empty")->ActiveSelf());
    EXPECT_FALSE(builder->IsSceneLoading());

    auto* piece = Item_<IOSimple>("Piece");
    ASSERT_TRUE(piece);
    // Turns false once the object is destroyed, which allows the check below without touching the
    // bare pointer; do not use piece after the next frame.
    engine::Ref<IOSimple> pieceRef(piece);
    TakeEvents();
    piece->SetPosition({4, 2, 0});
    piece->OnReleased();
    EXPECT_FALSE(Object("Items/Star/Empty")->ActiveSelf()) << "the outline fills at once";
    EXPECT_TRUE(Object("Items/Star/Filled")->ActiveSelf());
    Step();
    EXPECT_FALSE(pieceRef) << "the piece was dumped";
    // With the frame before it this makes a little over 0.9 s, still short of the second; the 0.2
    // s that follow carry the time past it.
    StepSeconds(0.9f);
    EXPECT_FALSE(builder->IsSceneLoading());
    StepSeconds(0.2f);
    EXPECT_TRUE(builder->IsSceneLoading()) << "a second after the fill";
    // The silhouette reports another event than a tapped entrance does, with island and scene
    // joined as City_Den, yet it hands the game manager the same data.
    EXPECT_THAT(TakeEvents(), ElementsAre("Scene_Opened scene_id=City_Den"));
    EXPECT_EQ(engine::json::Dump(manager->historyS.Peek().second),
              R"({"playMode":true,"sceneId":"Den","bundleName":"demo","worldName":"City","nextSceneType":"GAME_SCENE"})");
    Settle();
    EXPECT_EQ(Active(), "Den");
}

TEST_F(HiddenScenesTest, ThePicturePuzzleStepsItsDoorWhenSolvedAndBackWhenNot) {
    // The puzzle counts as solved when the tiles are all at state 0. The door has two states, so a
    // step from 1 wraps round to 0, as in the second case; an unsolved check brings the door back
    // to its first state or leaves it there.
    struct Case {
        const char* name;
        std::vector<int> tiles; // each check's tile states
        int doorBefore;
        int doorAfter;
    };
    const Case cases[] = {
        {"solved", {0, 0, 0}, 0, 1},
        {"solved again", {0, 0, 0}, 1, 0},
        {"unsolved at the start state", {0, 1, 0}, 0, 0},
        {"unsolved elsewhere", {1, 0, 0}, 1, 0},
    };
    Open("Room");
    auto* puzzle = Item_<HiddenPicPuzzle>("Puzzle");
    auto* door = Item_<IOSimpleTap>("Door");
    ASSERT_TRUE(puzzle && door);
    // The state the door had at set-up, which an unsolved check returns to.
    EXPECT_EQ(puzzle->hiddenDoorInitState, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // States are written directly instead of by taps, so each case starts from known values
        // whatever the case before did.
        door->currentState = c.doorBefore;
        for (int i = 0; i < 3; ++i) Item_<IOSimpleTap>("Tile" + std::to_string(i))->currentState = c.tiles[i];
        // Reached from content by name, as an animation event sends it.
        EXPECT_TRUE(engine::SendMessage(puzzle->GetSceneObject(), "CheckPattern"));
        EXPECT_EQ(door->currentState, c.doorAfter);
    }
}

TEST_F(HiddenScenesTest, TheLampsShowTheTreasureAndOpenTheDoorOnlyWhileAllAreOut) {
    // State 0 means that a lamp is out. Unlike the picture puzzle, a repeated success does not
    // step the door again: all out with the door open leaves it at 1, and one lit lamp closes it
    // or keeps it closed.
    struct Case {
        const char* name;
        std::vector<int> lamps;
        int doorBefore;
        bool shown;
        int doorAfter;
    };
    const Case cases[] = {
        {"all out, door closed", {0, 0, 0}, 0, true, 1},
        {"all out, door open", {0, 0, 0}, 1, true, 1},
        {"one lit, door open", {0, 1, 0}, 1, false, 0},
        {"one lit, door closed", {1, 0, 0}, 0, false, 0},
    };
    Open("Room");
    auto* stoneAge = Item_<HiddensceneStoneage>("StoneAge");
    auto* door = Item_<IOSimpleTap>("LampDoor");
    ASSERT_TRUE(stoneAge && door);
    engine::SceneObject* treasure = Object("Items/Treasure");
    ASSERT_TRUE(treasure);
    EXPECT_FALSE(treasure->ActiveSelf()) << "hidden from the start";
    auto* treasureEntity = treasure->GetComponent<IEntity>();
    // The hidden treasure already knows its system although the system does not list it; the two
    // facts are separate, and the cases below follow the second.
    EXPECT_EQ(treasureEntity->GetISystem(), stoneAge->GetISystem());
    EXPECT_FALSE(stoneAge->GetISystem()->GetIEntityByInstanceId(treasureEntity->GetInstanceID())) << "not registered while hidden";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        door->currentState = c.doorBefore;
        for (int i = 0; i < 3; ++i) Item_<IOSimpleTap>("Lamp" + std::to_string(i))->currentState = c.lamps[i];
        EXPECT_TRUE(engine::SendMessage(stoneAge->GetSceneObject(), "CheckLampStates"));
        EXPECT_EQ(treasure->ActiveSelf(), c.shown);
        EXPECT_EQ(door->currentState, c.doorAfter);
        // Being shown and being registered have to change together, or the system would go on
        // handling an object that is not on screen, or miss one that is.
        EXPECT_EQ(stoneAge->GetISystem()->GetIEntityByInstanceId(treasureEntity->GetInstanceID()) != nullptr, c.shown)
            << "registered while shown";
    }
}

TEST_F(HiddenScenesTest, SwitchingTheHiddenAreaTwiceReturnsTheBoxAndLimitsAndLeavesOneScroller) {
    Open("Attic");
    auto* system = Find<HiddenContinuous>("System");
    ASSERT_TRUE(system);
    auto* box = system->GetComponent<engine::BoxCollider2D>();
    // The box on the system itself, the one that both switches rewrite in place.
    EXPECT_EQ(system->thisColl.Get(), box);
    IOScrollingObject* first = system->scrollingListner.Get();
    ASSERT_TRUE(first);
    // Copied as numbers now, because the first scroller is replaced by the switch and must not be
    // read afterwards.
    const float left = first->LeftLimit(), right = first->RightLimit();
    // Steps one frame before counting, so that a scroller dropped by the switch has time to
    // disappear.
    auto scrollers = [&] {
        Step();
        return system->GetSceneObject()->GetComponentsInChildren<IOScrollingObject>(true).size();
    };

    EXPECT_TRUE(engine::SendMessage(system->GetSceneObject(), "SwitchScene"));
    EXPECT_TRUE(system->isHiddenScene);
    EXPECT_EQ(box->offset, engine::Vector2(30, 0));
    EXPECT_EQ(box->size, engine::Vector2(16, 10));
    IOScrollingObject* hidden = system->scrollingListner.Get();
    // A new scroller takes over instead of the old one being given new limits.
    ASSERT_TRUE(hidden && hidden != first);
    EXPECT_EQ(hidden->GetSceneObject()->Name(), "ScrollingObject");
    EXPECT_EQ(hidden->GetTransform()->LocalPosition(), engine::Vector3(0, 0, 100));
    // The hidden area begins at x 22 and the main area ends at 10, so even the new left limit lies
    // beyond the old right one.
    EXPECT_GT(hidden->LeftLimit(), right) << "the camera is bounded by the hidden area";
    EXPECT_EQ(hidden->GetISystem(), system);
    EXPECT_EQ(scrollers(), 1u);

    // The second switch is called directly; the first went by name, as content sends it.
    system->SwitchScene();
    EXPECT_FALSE(system->isHiddenScene);
    EXPECT_EQ(box->offset, engine::Vector2(0, 0));
    EXPECT_EQ(box->size, engine::Vector2(20, 10));
    ASSERT_TRUE(system->scrollingListner);
    // Compared exactly: the same box must lead to the same limits, with nothing carried over from
    // the hidden area.
    EXPECT_EQ(system->scrollingListner->LeftLimit(), left);
    EXPECT_EQ(system->scrollingListner->RightLimit(), right);
    EXPECT_EQ(scrollers(), 1u);
}

} // namespace
