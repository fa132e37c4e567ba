// World and scene selection, and the next and previous arrows of the rooms, on small content scenes
// loaded through the game manager and the scene builder.
#include "ShellFixture.h"

#include "shell/flow/GameManager_2.h"
#include "shell/screens/IONextScene.h"
#include "shell/flow/SceneBuilder.h"
#include "shell/screens/SceneSelectionItem.h"
#include "shell/screens/WorldSelectionItem.h"
#include "shell/screens/WorldSelectionScreen.h"

#include "core/interaction/InteractiveSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/content/SceneManager.h"
#include "engine/services/AnalyticsService.h"

#include <string>
#include <vector>

namespace {
using engine::Json;

// The size is the collider's full width and height, so Box(2, 2) around an item at x -4 spans x -5
// to -3.
Json Box(float w, float h) { return {{"type", "BoxCollider2D"}, {"fields", {{"size", {w, h}}}}}; }

// Places an object on the line y 0, z 0, with a 2 by 2 collider listed ahead of the component
// under test. Only x differs between items, and they are spaced 3 or more apart, so their
// colliders do not overlap. The fields and children are taken by value and moved into the result.
Json Item(const std::string& name, float x, const std::string& type, Json fields, Json children = Json::array()) {
    return {{"name", name},
            {"position", {x, 0, 0}},
            {"components", Json::array({Box(2, 2), {{"type", type}, {"fields", std::move(fields)}}})},
            {"children", std::move(children)}};
}

// A scene with an interactive system, its camera, a floor, and the given objects under a child named
// holderName (with the holder's component, when one is given).
Json SystemScene(const Json& objects, const std::string& holderName, const std::string& holderComponent) {
    Json camera = {{"name", "Camera"},
                   {"position", {0, 0, -10}},
                   {"components", Json::array({{{"type", "Camera"}, {"fields", {{"orthographicSize", 5}}}}})}};
    // One unit high around y -4.5, the floor spans y -5 to -4, well below the items at y 0. Its
    // depth of 10 differs from theirs, so an item that was settled on it would show a changed
    // position.
    Json floor = {{"name", "Floor"},
                  {"position", {0, -4.5, 10}},
                  {"components", Json::array({Box(40, 1), {{"type", "IEMainGround"}}})}};
    Json holder = {{"name", holderName}, {"children", objects}};
    // With no component name the key is left out altogether, and the holder is a plain node that
    // only groups its children, as in the rooms with arrows.
    if (!holderComponent.empty()) holder["components"] = Json::array({{{"type", holderComponent}}});
    // This is the scene's single root. Its name begins the content references such as
    // "System/Items/Deck/Play", so renaming it or the holder breaks them.
    Json system = {{"name", "System"},
                   {"components", Json::array({{{"type", "InteractiveSystem"}}, Box(40, 10)})},
                   {"children", Json::array({camera, floor, holder})}};
    return {{"objects", Json::array({system})}};
}

// The arrows carry no fields and do not name a target. The same scene serves all three rooms, so
// the room an arrow leads to has to come from the manager's data and not from the content.
Json Arrows() {
    return SystemScene(Json::array({Item("Next", 8, "IONextScene", Json::object()),
                                    Item("Previous", -8, "IOPreviousScene", Json::object())}),
                       "Arrows", "");
}

// Runs the real game manager and scene builder over a pack of six scenes: home, two selection
// scenes and three rooms. Each test starts in the home scene, opens a selection scene or room
// through Open, taps items directly through OnTap, and reads the outcome from the history, the
// builder, the log and the analytics events.
class SelectionTest : public shelltest::ShellTest {
protected:
    // The order matters: the base sets packsDir before the pack is written there, and the scene
    // files and the build list must exist before StartHome loads "HomeScreen" by name.
    void SetUp() override {
        ShellTest::SetUp();
        engine::SceneManager::Reset();
        engine::Preferences::DeleteAll();
        engine::AnalyticsService::Clear();
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed. Lines of every level are kept.
        engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { logged.push_back(line); });
        auto pack = testsupport::WritePack(packsDir, "demo");
        testsupport::WriteJson(pack, "scenes/home.json", {{"objects", Json::array({{{"name", "HomeThing"}}})}});
        // The marker starts inactive, so a test that finds it active knows that the item switched
        // it on.
        Json play = {{"name", "Play"}, {"active", false}};
        // The first three items name a scene in the build list and differ in _islandName, which
        // decides the configuration they hand on. "Unnamed" has no sceneName and "Elsewhere" names
        // a scene outside the list, which are the two ways a world's tap is refused.
        testsupport::WriteJson(
            pack, "scenes/worlds.json",
            SystemScene(Json::array({
                            Item("Pirates", -6, "WorldSelectionItem",
                                 {{"sceneName", "Levels"}, {"_islandName", "PirateTown"}, {"bundleName", "pirates"}}),
                            Item("Characters", -3, "WorldSelectionItem",
                                 {{"sceneName", "Levels"}, {"_islandName", "CharacterCreator"}}),
                            Item("Creator", 0, "WorldSelectionItem", {{"sceneName", "Levels"}, {"_islandName", "SceneCreator"}}),
                            Item("Unnamed", 3, "WorldSelectionItem", {{"_islandName", "City"}}),
                            Item("Elsewhere", 6, "WorldSelectionItem", {{"sceneName", "Nowhere"}, {"_islandName", "City"}}),
                        }),
                        "Items", "WorldSelectionScreen"));
        // Both items refer to their own play marker by its full path from the root. "Deck" is in
        // the build list while "Nowhere" is not, so the two cover the shown and the hidden item.
        testsupport::WriteJson(
            pack, "scenes/levels.json",
            SystemScene(Json::array({
                            Item("Deck", -4, "SceneSelectionItem",
                                 {{"sceneName", "Deck"}, {"sceneID", "Deck"}, {"bundleName", "pirates"},
                                  {"_islandName", "PirateTown"}, {"_PlayImage", {{"ref", "System/Items/Deck/Play"}}}},
                                 Json::array({play})),
                            Item("Lost", 4, "SceneSelectionItem",
                                 {{"sceneName", "Nowhere"}, {"sceneID", "Lost"}, {"_islandName", "PirateTown"},
                                  {"_PlayImage", {{"ref", "System/Items/Lost/Play"}}}},
                                 Json::array({play})),
                        }),
                        "Items", "WorldSelectionScreen"));
        for (const char* room : {"deck", "hold", "mast"}) testsupport::WriteJson(pack, std::string("scenes/") + room + ".json", Arrows());
        // Each entry gives the index, the scene name, the pack and the file. Items are checked
        // against these names, so adding "Nowhere" here would undo the tests of missing scenes.
        engine::SceneManager::SetBuildList({{0, "HomeScreen", "demo", "scenes/home.json"},
                                            {1, "Worlds", "demo", "scenes/worlds.json"},
                                            {2, "Levels", "demo", "scenes/levels.json"},
                                            {3, "Deck", "demo", "scenes/deck.json"},
                                            {4, "Hold", "demo", "scenes/hold.json"},
                                            {5, "Mast", "demo", "scenes/mast.json"}});
        StartHome();
    }
    // The engine is reset while the sink is still in place, so lines logged during the reset still
    // reach a living fixture. The base comes last, mirroring SetUp.
    void TearDown() override {
        engine::Engine::Reset();
        engine::Log::SetSink(nullptr);
        engine::SceneManager::Reset();
        engine::Preferences::DeleteAll();
        ShellTest::TearDown();
    }

    // Builds the shell in the order the tests rely on: the home scene, then the builder with its
    // loader, then the manager.
    void StartHome() {
        engine::SceneManager::LoadScene("HomeScreen");
        loadingScreen = engine::SceneObject::CreateTemplate("LoadingScreen");
        loadingScreen->AddComponent<SceneTransition>();
        engine::SceneObject* shell = engine::SceneObject::CreateTemplate("Shell");
        shell->AddComponent<AssetLoader>();
        // The prefab is set on the template before it is instantiated, so that the live copy
        // carries it. The builder and manager pointers are taken from the instances, not from the
        // templates.
        shell->AddComponent<SceneBuilder>()->LoadingScreenPrefab = std::make_shared<engine::Prefab>(loadingScreen);
        builder = engine::World::Instantiate(shell)->GetComponent<SceneBuilder>();
        engine::SceneObject* managerObject = engine::SceneObject::CreateTemplate("GameManager");
        managerObject->AddComponent<GameManager_2>();
        manager = engine::World::Instantiate(managerObject)->GetComponent<GameManager_2>();
        Step(2);
    }
    // Goes through the manager's own entry point, so the scene and its configuration land in the
    // history just as they would in play.
    void Open(const std::string& scene, Json config) {
        GameManager_2::LoadScene(scene, std::move(config));
        Settle();
    }
    // Runs frames until the builder has finished, at most 3600 so that a stuck load fails instead
    // of hanging. With no load running the loop ends at once. The two extra frames let the new
    // scene's objects start before a test looks at them.
    void Settle() {
        for (int i = 0; i < 3600 && builder->IsSceneLoading(); ++i) Step();
        ASSERT_FALSE(builder->IsSceneLoading());
        Step(2);
    }
    std::string Active() const { return engine::SceneManager::GetActiveScene()->Name(); }
    // An object under the active scene's system's "Items" or "Arrows", inactive ones too.
    engine::SceneObject* Object(const std::string& path) const {
        // The path is relative to the holder: "Deck/Play" is looked up as "Items/Deck/Play" and
        // then as "Arrows/Deck/Play" under each root. An empty path leaves "Items/", by which a
        // test reaches the holder itself. The result is null when nothing matches.
        for (engine::SceneObject* root : engine::SceneManager::GetActiveScene()->RootObjects())
            for (const char* holder : {"Items/", "Arrows/"})
                if (engine::Transform* t = root->GetTransform()->Find(holder + path)) return t->GetSceneObject();
        return nullptr;
    }
    // T may be a base type such as IObject, which lets one loop handle world items, scene items
    // and arrows alike. The result is null both for a missing object and for a missing component,
    // so tests assert it before use.
    template <typename T> T* Find(const std::string& name) const {
        engine::SceneObject* o = Object(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The history's top pairs a scene with its configuration. The configuration is compared as
    // text, which makes the order of the keys part of the check.
    std::string TopConfig() const { return engine::json::Dump(manager->historyS.Peek().second); }
    // Matches any part of any line kept since the list was last cleared, so a test that needs a
    // fresh message clears the list first.
    bool Logged(const std::string& text) const {
        for (const auto& line : logged)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // The events sent since the last call, as "name param=value".
    std::vector<std::string> TakeEvents() {
        // A World_Open event whose world_id is PirateTown becomes "World_Open
        // world_id=PirateTown". Events with other names are passed over.
        std::vector<std::string> out;
        for (const auto& e : engine::AnalyticsService::Events()) {
            if (e.name != "World_Open" && e.name != "Scene_Opened") continue;
            std::string text = e.name;
            bool texts = true; // the builder's own "Scene_Opened" carries the load's seconds
            for (const auto& p : e.parameters) {
                // Once a parameter is not a string the flag stays false for the rest of the event,
                // so std::get is not reached with the wrong type and the event is dropped as a
                // whole.
                texts = texts && std::holds_alternative<std::string>(p.value);
                if (texts) text += " " + p.name + "=" + std::get<std::string>(p.value);
            }
            if (texts) out.push_back(text);
        }
        // Clears the skipped events too, so the next call reports only what was sent after this
        // one.
        engine::AnalyticsService::Clear();
        return out;
    }

    std::vector<std::string> logged;
    engine::SceneObject* loadingScreen = nullptr;
    SceneBuilder* builder = nullptr;
    GameManager_2* manager = nullptr;
};

const Json kWorldsConfig = {{"nextSceneType", "SCENE_SELECTION"}};

// Taps one item of each kind and follows its configuration to both places it must reach, the top
// of the history and the builder. "Pirates" passes on its world and bundle, "Characters" a flag
// and a scene id, "Creator" an empty object, and "Deck" all that a playable room needs.
TEST_F(SelectionTest, EachWorldKindAndASceneItemHandOnTheirConfigurationInKeyOrder) {
    struct Case {
        const char* scene; // where the item lies
        const char* item;
        const char* config;
        int stackAfter;
    } cases[] = {
        {"Worlds", "Pirates", R"({"nextSceneType":"SCENE_SELECTION","worldName":"PirateTown","bundleName":"pirates"})", 3},
        {"Worlds", "Characters", R"({"CharacterCreator":true,"sceneId":"CharacterCreator","nextSceneType":"GAME_SCENE"})", 3},
        {"Worlds", "Creator", "{}", 3},
        {"Levels", "Deck", R"({"playMode":true,"sceneId":"Deck","bundleName":"pirates","worldName":"PirateTown","nextSceneType":"GAME_SCENE"})", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Open(c.scene, kWorldsConfig);
        // With a selection scene open over home this is 2, and the tap makes it 3, the stackAfter
        // of every case.
        const int before = manager->HistoryCount();
        auto* item = Find<IObject>(c.item);
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->GetISystem()) << "the selection screen registered it";
        ASSERT_TRUE(item->OnTap({0, 0}, 0));
        Settle();
        EXPECT_EQ(TopConfig(), c.config);
        EXPECT_EQ(engine::json::Dump(builder->currentConfigData), c.config) << "the configuration reached the builder";
        EXPECT_EQ(manager->HistoryCount(), before + 1);
        EXPECT_EQ(manager->HistoryCount(), c.stackAfter);
        // The first step back leaves the opened scene and the second leaves the selection scene.
        // Every case therefore starts again from home with the same history depth.
        manager->OnBack();
        Settle();
        manager->OnBack();
        Settle();
        EXPECT_EQ(Active(), "HomeScreen");
    }
}

// Pointer 1 is refused, while 0 and -1 are taken. A refused tap must leave no trace: no load, no
// event and no new history entry.
TEST_F(SelectionTest, OnlyTheFirstFingerOpensAnItemAndTheTapIsReported) {
    struct Case {
        const char* scene;
        const char* item;
        const char* event;
    } cases[] = {
        {"Worlds", "Pirates", "World_Open world_id=PirateTown"},
        {"Levels", "Deck", "Scene_Opened scene_id=PirateTown_Deck"},
    };
    for (const Case& c : cases)
        for (int pointer : {1, 0, -1}) {
            SCOPED_TRACE(std::string(c.item) + " pointer " + std::to_string(pointer));
            Open(c.scene, kWorldsConfig);
            // Throws away the events sent while the scene was opening, so the list read after the
            // tap holds the tap's event alone.
            TakeEvents();
            const int before = manager->HistoryCount();
            auto* item = Find<IObject>(c.item);
            ASSERT_TRUE(item);
            const bool taken = pointer <= 0;
            EXPECT_EQ(item->OnTap({0, 0}, pointer), taken);
            // Read before any frame runs, since the load begins within the tap itself and Settle
            // would wait until it is over.
            EXPECT_EQ(builder->IsSceneLoading(), taken);
            EXPECT_EQ(TakeEvents(), taken ? std::vector<std::string>{c.event} : std::vector<std::string>{});
            Settle();
            // The count is compared with the one read just before the tap, so the check does not
            // depend on the depth the previous pointer's round left behind.
            EXPECT_EQ(manager->HistoryCount(), before + (taken ? 1 : 0));
            if (taken) manager->OnBack(), Settle();
        }
}

TEST_F(SelectionTest, ItemsNeverTakeAFingerAndStayWhereTheSceneStartLeftThem) {
    Open("Levels", kWorldsConfig);
    auto* deck = Find<SceneSelectionItem>("Deck");
    ASSERT_TRUE(deck);
    // Settled on the floor it would take the depth of its height, here behind the camera.
    EXPECT_EQ(deck->Position(), (engine::Vector3{-4, 0, 0})) << "left where the content put it";
    // The finger is given the item's own x and y, so a null result cannot be put down to missing
    // the item.
    EXPECT_EQ(deck->OnPointerDown({-4, 0}, 0), nullptr);
    EXPECT_EQ(deck->OnPointerDrag({-3, 0}, 0), nullptr);
    EXPECT_EQ(deck->OnPointerUp({-3, 0}, 0), nullptr);
    EXPECT_FALSE(deck->IsSelected());
    Open("Deck", {{"playMode", true}, {"sceneId", "Deck"}});
    for (const char* arrow : {"Next", "Previous"}) {
        auto* object = Find<IObject>(arrow);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->Position().y, 0) << arrow;
        EXPECT_EQ(object->Position().z, 0) << arrow << " is left where the content put it";
        EXPECT_EQ(object->OnPointerDown(engine::Vector2{object->Position().x, 0}, 0), nullptr);
    }
}

// The two kinds of item treat a missing scene differently. A scene item hides itself when the
// scene starts, while a world item can still be found and refuses at the tap.
TEST_F(SelectionTest, ItemsForScenesTheBuildLacksAreHiddenOrRefused) {
    Open("Levels", kWorldsConfig);
    // Both markers must be found first, as the lookup also returns inactive objects. This shows
    // that "Lost" is switched off and not removed.
    ASSERT_TRUE(Object("Deck/Play") && Object("Lost/Play"));
    EXPECT_TRUE(Object("Deck")->ActiveInHierarchy());
    EXPECT_TRUE(Object("Deck/Play")->ActiveSelf()) << "the play marker is shown";
    EXPECT_FALSE(Object("Lost")->ActiveSelf());
    EXPECT_TRUE(Logged("Nowhere Not Added"));

    Open("Worlds", kWorldsConfig);
    EXPECT_TRUE(Logged("SceneName not Passed"));
    auto* screen = Object("")->GetComponent<WorldSelectionScreen>();
    ASSERT_TRUE(screen);
    // The screen must have found the system of its own scene, the one it registers the items with.
    EXPECT_EQ(screen->iSystem.Get(), engine::World::FindObjectOfType<InteractiveSystem>());
    for (const char* name : {"Unnamed", "Elsewhere"}) {
        SCOPED_TRACE(name);
        TakeEvents();
        const int before = manager->HistoryCount();
        auto* item = Find<WorldSelectionItem>(name);
        ASSERT_TRUE(item);
        // Drops the messages from the scene's start, so only a line written by this tap can
        // satisfy the check below.
        logged.clear();
        EXPECT_FALSE(item->OnTap({0, 0}, 0));
        EXPECT_TRUE(Logged("the tap is refused"));
        EXPECT_FALSE(builder->IsSceneLoading());
        EXPECT_EQ(manager->HistoryCount(), before);
        EXPECT_TRUE(TakeEvents().empty());
        EXPECT_EQ(Active(), "Worlds");
    }
}

// Unlike selection items, the arrows answer every pointer tried here: 0, 3, -1 and 1. Starting in
// Deck, the steps lead to Hold, Mast, round to Deck, back round to Mast and then to Hold.
TEST_F(SelectionTest, NextAndPreviousWalkTheCatalogueFromAnyPointerAndWrap) {
    // The order of this list is the order the arrows walk. It is set before a room opens, so the
    // first tap already finds it.
    manager->gameSceneData = GameSceneDataScriptable::FromJson(
        {{"homeSceneName", "HomeScreen"},
         {"gameScenesData", Json::array({{{"sceneID", "Deck"}, {"sceneName", "Deck"}},
                                         {{"sceneID", "Hold"}, {"sceneName", "Hold"}},
                                         {{"sceneID", "Mast"}, {"sceneName", "Mast"}}})}});
    Open("Levels", kWorldsConfig);
    Open("Deck", {{"playMode", true}, {"sceneId", "Deck"}, {"nextSceneType", "GAME_SCENE"}});
    // A copy taken with Deck on top. It must still match when Mast or Hold is showing, so going
    // back from any of these rooms leads to the same place.
    const std::vector<std::string> stack = manager->historyS.sceneNames;
    // Inside this test the type hides the fixture's Step(), so frames are run through Settle.
    struct Step {
        const char* arrow;
        int pointer;
        const char* reached;
    } steps[] = {
        {"Next", 0, "Hold"}, {"Next", 3, "Mast"}, {"Next", -1, "Deck"}, // the last one's next is the first
        {"Previous", 1, "Mast"},                                         // the first one's previous is the last
        {"Previous", 0, "Hold"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.arrow) + " to " + s.reached);
        // Looked up afresh in each round, because every move loads another scene with arrows of
        // its own.
        auto* arrow = Find<IObject>(s.arrow);
        ASSERT_TRUE(arrow);
        EXPECT_TRUE(arrow->OnTap({0, 0}, s.pointer));
        Settle();
        EXPECT_EQ(Active(), s.reached);
        // For Hold the text is {"createMode":false,"sceneId":"Hold","playMode":true}. The
        // nextSceneType that Deck was opened with is not carried along.
        EXPECT_EQ(engine::json::Dump(builder->currentConfigData),
                  std::string(R"({"createMode":false,"sceneId":")") + s.reached + R"(","playMode":true})");
        auto* system = engine::World::FindObjectOfType<InteractiveSystem>();
        ASSERT_TRUE(system);
        EXPECT_TRUE(system->IsPlayMode()) << "so the room is saved when the child leaves it";
        // The manager's current scene follows the room although the history does not.
        EXPECT_EQ(manager->currentSceneData.sceneName, s.reached);
        EXPECT_EQ(manager->historyS.sceneNames, stack) << "the stack is not touched";
    }
}

} // namespace
