/*
 * Checks how scenes are found by name or index, loaded at once or over several frames, replaced
 * and unloaded. Each scene file holds one object with a StageProbe, which writes its life-cycle
 * calls to the shared events list, so a test can read the order of things from that list. SetUp
 * resets the static managers, writes the scene files and registers them in the build list. Work
 * that spans frames moves on only when a test calls Step.
 */
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/scene/Reflection.h"
#include "support/ContentFiles.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;
using testsupport::WriteJson;
using testsupport::WritePack;
using testsupport::WriteText;

namespace {

// Shared by every probe and by the tests themselves. SetUp empties it, and tests empty it again to
// leave out what their own preparation caused.
std::vector<std::string> events;

class StageProbe : public Behaviour {
    ENGINE_COMPONENT(StageProbe, Behaviour)
public:
    std::string label;
    // The label comes from the scene file and has to be set before Awake, or the entry would read
    // ".Awake" with no name in front.
    void Awake() override { events.push_back(label + ".Awake"); }
    void Start() override { events.push_back(label + ".Start"); }
    void OnDestroy() override { events.push_back(label + ".OnDestroy"); }
};
ENGINE_REGISTER(StageProbe, ENGINE_FIELD(label))

// Loads a scene the way the start-up screens do: begin, then wait for done.
class StageLoader : public Behaviour {
    ENGINE_COMPONENT(StageLoader, Behaviour)
public:
    std::shared_ptr<AsyncOperation> op;
    int doneFrame = -1;
    bool sawScene = false;
    void Begin(std::string name) {
        // The operation is stored before the routine starts, because Load waits on that member.
        op = SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
        StartRoutine(Load());
    }
    Routine Load() {
        // Execution resumes here once the operation is done. The frame number and the scene lookup
        // are taken at that moment, which shows that the scene is already listed when waiting code
        // continues.
        co_await Wait::Operation(op);
        doneFrame = Time::FrameCount();
        sawScene = SceneManager::GetSceneByName("Room") != nullptr;
    }
};
ENGINE_REGISTER(StageLoader)

// Replaces its own scene from its update and goes on using itself.
class SceneSwitcher : public Behaviour {
    ENGINE_COMPONENT(SceneSwitcher, Behaviour)
public:
    std::string next;
    int updatesAfterSwitch = 0;
    void Update() override {
        // Clearing next makes the switch happen once; otherwise each further update would load the
        // scene again.
        if (!next.empty()) {
            SceneManager::LoadScene(next);
            next.clear();
            events.push_back("switched");
        }
        // Touches a member after the load call has returned, so the object must outlive the
        // replacement of its own scene until the update is over.
        ++updatesAfterSwitch;
    }
};
ENGINE_REGISTER(SceneSwitcher)

Json SceneWith(const std::string& object) {
    // The object name doubles as the probe's label, so SceneWith("RoomThing") makes an object that
    // reports "RoomThing.Awake".
    return {
        {"objects",
         Json::array({{{"name", object},
                       {"components", Json::array({{{"type", "StageProbe"}, {"fields", {{"label", object}}}}})}}})}};
}

class SceneManagerTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        events.clear();
        ContentPacks::Reset();
        SceneManager::Reset();
        ContentPacks::SetRoot(dataDir / "packs");
        Resources::SetRoot(dataDir / "resources");
        auto demo = WritePack(dataDir / "packs", "demo");
        WriteJson(demo, "scenes/home.json", SceneWith("HomeThing"));
        WriteJson(demo, "scenes/room.json", SceneWith("RoomThing"));
        WriteJson(dataDir / "resources", "scenes/intro.json", SceneWith("IntroThing"));
        // Intro's file lies in the resources folder, the other two in the demo pack, so the tests
        // load from both kinds of place.
        SceneManager::SetBuildList({{0, "Intro", "", "scenes/intro.json"},
                                    {1, "Home", "demo", "scenes/home.json"},
                                    {2, "Room", "demo", "scenes/room.json"}});
    }
    void TearDown() override {
        // Scenes are reset before the packs their content came from, and the base fixture is taken
        // down last.
        SceneManager::Reset();
        ContentPacks::Reset();
        HeadlessTest::TearDown();
    }
    // Lists the scenes in the manager's own order, which the tests compare as well as the names.
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (int i = 0; i < SceneManager::SceneCount(); ++i) names.push_back(SceneManager::GetSceneAt(i)->Name());
        return names;
    }
};

} // namespace

TEST_F(SceneManagerTest, SyncLoadByNameOrIndexWakesTheSceneAtOnce) {
    std::vector<std::string> loaded;
    // The callback holds local variables by reference, so no scene may be loaded after this test
    // body ends while it is still registered.
    SceneManager::OnSceneLoaded([&](Scene* s) {
        loaded.push_back(s->Name());
        events.push_back("loaded " + s->Name());
    });
    Scene* intro = SceneManager::LoadScene(0);
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->Name(), "Intro");
    EXPECT_EQ(intro->BuildIndex(), 0);
    EXPECT_EQ(SceneManager::GetActiveScene(), intro);
    // Start is missing from the list because no frame has run yet: a direct load wakes the objects
    // but leaves their Start for later.
    EXPECT_THAT(events, ElementsAre("IntroThing.Awake", "loaded Intro")) << "woken before the callback";
    ASSERT_TRUE(World::Find("IntroThing"));
    EXPECT_EQ(World::Find("IntroThing")->GetScene(), intro);

    Scene* home = SceneManager::LoadScene("Home", LoadSceneMode::Additive);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->BuildIndex(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene(), intro) << "additive leaves the active scene";
    EXPECT_THAT(LoadedNames(), ElementsAre("Intro", "Home"));
    EXPECT_TRUE(SceneManager::SetActiveScene(home));
    EXPECT_EQ(SceneManager::GetActiveScene(), home);
    EXPECT_EQ(SceneManager::GetSceneByName("Home"), home);
    EXPECT_THAT(loaded, ElementsAre("Intro", "Home"));

    LogCapture log;
    // An unknown scene gives null in all three forms. The async call answers null as well, not an
    // operation that fails later, so callers must check before waiting on it.
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::LoadScene(7), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("no scene named \"Nowhere\""));
    EXPECT_TRUE(log.Contains("no scene with build index 7"));
    EXPECT_THAT(LoadedNames(), ElementsAre("Intro", "Home"));
}

TEST_F(SceneManagerTest, AsyncLoadAppearsAndWakesOnlyWhenDone) {
    SceneManager::LoadScene("Home");
    auto* loader = World::Find("HomeThing")->AddComponent<StageLoader>();
    // Lets the Start of the home scene run first, so that clearing the events leaves nothing that
    // could mix with the new scene's calls.
    Step();
    events.clear();
    int start = Time::FrameCount();
    loader->Begin("Room");
    // A second shared pointer keeps the operation readable in the test, whatever happens to the
    // loader.
    auto op = loader->op;
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Progress(), 0.0f);

    Step();
    EXPECT_FALSE(op->IsDone());
    // At 0.9 the load is held just before activation: no object, no scene entry and no life-cycle
    // call can be seen yet.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(World::Find("RoomThing"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("Room"), nullptr);
    EXPECT_THAT(events, ElementsAre());

    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Progress(), 1.0f);
    ASSERT_TRUE(World::Find("RoomThing"));
    // Both calls come within the one step that finishes the load, unlike the direct load, where
    // Start has to wait for a frame.
    EXPECT_THAT(events, ElementsAre("RoomThing.Awake", "RoomThing.Start"));
    // Begun in frame 10, the load would be seen as done in frame 12, after the two steps above.
    EXPECT_EQ(loader->doneFrame, start + 2);
    EXPECT_TRUE(loader->sawScene);
    EXPECT_THAT(LoadedNames(), ElementsAre("Home", "Room"));
}

TEST_F(SceneManagerTest, AsyncLoadWaitsForSceneActivation) {
    auto op = SceneManager::LoadSceneAsync("Room", LoadSceneMode::Additive);
    // Has to be set before the second step, which would otherwise finish the load.
    op->allowSceneActivation = false;
    // Five steps are more than the two a load normally takes, so it is the flag that holds it back
    // and not a lack of time.
    Step(5);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_EQ(World::Find("RoomThing"), nullptr);
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(World::Find("RoomThing"));
}

TEST_F(SceneManagerTest, SingleLoadReplacesTheScenesButKeepsThePersistentOne) {
    // Both ways of loading must end in the same state. The second pass starts with Room still
    // loaded from the first, and the single load of Intro replaces it.
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "sync");
        SceneManager::LoadScene("Intro");
        SceneManager::LoadScene("Home", LoadSceneMode::Additive);
        auto* keeper = Make("Keeper");
        keeper->AddComponent<StageProbe>()->label = "Keeper";
        // Takes the object out of the scene that is about to be replaced, so it must outlast the
        // load.
        World::DontDestroyOnLoad(keeper);
        // These references turn false when their objects are destroyed, so they can be tested
        // afterwards where a raw pointer could not.
        Ref<SceneObject> intro(World::Find("IntroThing")), home(World::Find("HomeThing"));
        events.clear();

        if (async) {
            auto op = SceneManager::LoadSceneAsync("Room");
            Step(2);
            EXPECT_TRUE(op->IsDone());
        } else {
            ASSERT_TRUE(SceneManager::LoadScene("Room"));
            EXPECT_THAT(LoadedNames(), ElementsAre("Room")) << "the old scenes are on their way out";
            // After a direct load the old scenes have left the list but their objects are still
            // waiting to be destroyed. This step carries that out.
            Step();
        }
        EXPECT_FALSE(intro);
        EXPECT_FALSE(home);
        EXPECT_TRUE(World::Find("Keeper"));
        EXPECT_TRUE(World::Find("RoomThing"));
        EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Room");
        EXPECT_THAT(LoadedNames(), ElementsAre("Room"));
        EXPECT_EQ(SceneManager::GetSceneByName("Home"), nullptr);
        EXPECT_EQ(std::count(events.begin(), events.end(), "Keeper.OnDestroy"), 0);
        // Exactly one call: neither skipped nor repeated when the scene goes.
        EXPECT_EQ(std::count(events.begin(), events.end(), "IntroThing.OnDestroy"), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "HomeThing.OnDestroy"), 1);
        // Keeper survives scene loads by design, so it is removed by hand. Otherwise the next pass
        // would have two objects of that name.
        World::DestroyImmediate(World::Find("Keeper"));
        Step();
    }
}

TEST_F(SceneManagerTest, BehaviourMayReplaceItsOwnSceneFromItsUpdate) {
    SceneManager::LoadScene("Home");
    auto* switcher = World::Find("HomeThing")->AddComponent<SceneSwitcher>();
    // The switcher is destroyed during the step, so its raw pointer must not be used after that.
    // The reference answers whether it is gone.
    Ref<SceneSwitcher> watched(switcher);
    switcher->next = "Room";
    Step();
    EXPECT_THAT(events, testing::Contains("switched"));
    EXPECT_FALSE(watched) << "gone at the end of the frame";
    EXPECT_TRUE(World::Find("RoomThing"));
    Step();
    EXPECT_THAT(LoadedNames(), ElementsAre("Room"));
    EXPECT_EQ(World::Scenes().size(), 1u) << "the old scene is forgotten";
}

TEST_F(SceneManagerTest, UnloadSceneAsyncRemovesTheSceneOnALaterFrame) {
    Scene* home = SceneManager::LoadScene("Home");
    SceneManager::LoadScene("Room", LoadSceneMode::Additive);
    Ref<SceneObject> room(World::Find("RoomThing"));
    auto op = SceneManager::UnloadSceneAsync("Room");
    ASSERT_TRUE(op);
    // Asking for the unload changes nothing yet; the object is still there until the next step.
    EXPECT_TRUE(room);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(room);
    EXPECT_THAT(LoadedNames(), ElementsAre("Home"));
    // Room was added without becoming active, so removing it leaves Home as the active scene.
    EXPECT_EQ(SceneManager::GetActiveScene(), home);

    // The scene can be named by pointer too, and even the last one may be unloaded, leaving a
    // count of 0.
    auto last = SceneManager::UnloadSceneAsync(home);
    Step();
    EXPECT_TRUE(last->IsDone());
    EXPECT_EQ(SceneManager::SceneCount(), 0);

    LogCapture log;
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Home"), nullptr);
    // The persistent scene can be neither unloaded nor made active. Both calls refuse without
    // changing anything.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(World::PersistentScene()), nullptr);
    EXPECT_FALSE(SceneManager::SetActiveScene(World::PersistentScene()));
    EXPECT_TRUE(log.Contains("not loaded"));
}

TEST_F(SceneManagerTest, BuildListReadsFromBuildJson) {
    // The middle entry has no file and is skipped, but it still counts as a position: Room stands
    // at position 2 and gets index 2, the same index Home asks for.
    WriteJson(dataDir, "build.json",
              {{"scenes", Json::array({{{"index", 2}, {"name", "Home"}, {"pack", "demo"}, {"file", "scenes/home.json"}},
                                       {{"name", "NoFile"}},
                                       {{"name", "Room"}, {"pack", "demo"}, {"file", "scenes/room.json"}}})}});
    WriteText(dataDir, "broken.json", "{");
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadBuildList(dataDir / "build.json"));
    const auto& list = SceneManager::BuildList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].index, 2);
    EXPECT_EQ(list[1].index, 2) << "the position in the list when no index is given";
    EXPECT_EQ(list[1].file, "scenes/room.json");
    EXPECT_TRUE(log.Contains("scene 1 has no name or file"));
    EXPECT_FALSE(SceneManager::LoadBuildList(dataDir / "broken.json"));
    // A file that can't be read leaves the earlier list in place, so the two entries are still
    // there for the load below.
    EXPECT_EQ(SceneManager::BuildList().size(), 2u);
    ASSERT_TRUE(SceneManager::LoadScene(2));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Home") << "the first scene with the index";
}

TEST_F(SceneManagerTest, SceneOfARetrievedScenePackLoadsByName) {
    // The scene is known only through the pack's catalogue, where its type is "scene". It is not
    // added to the build list.
    auto folder =
        WritePack(dataDir / "packs", "streamed",
                  Json::array({{{"name", "Beach"}, {"guid", "b1"}, {"path", "beach.json"}, {"type", "scene"}}}));
    WriteJson(folder, "beach.json", SceneWith("Sand"));
    auto pack = ContentPacks::RetrieveNow("streamed");
    ASSERT_TRUE(pack);
    EXPECT_TRUE(pack->IsScenePack());
    auto op = SceneManager::LoadSceneAsync("Beach");
    ASSERT_TRUE(op);
    Step(2);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(World::Find("Sand"));
    // A scene from outside the build list has no position there and reports -1.
    EXPECT_EQ(SceneManager::GetActiveScene()->BuildIndex(), -1);
}

TEST_F(SceneManagerTest, CanLoadSceneAnswersForTheBuildAndRetrievedScenePacks) {
    // The catalogue lists a scene and a texture, so the answers can be seen to depend on the
    // entry's type and not just on its name.
    WritePack(dataDir / "packs", "streamed",
              Json::array({{{"name", "Beach"}, {"guid", "b1"}, {"path", "beach.json"}, {"type", "scene"}},
                           {{"name", "Shell"}, {"guid", "s1"}, {"path", "shell.png"}, {"type", "texture"}}}));
    EXPECT_TRUE(SceneManager::CanLoadScene("Room"));
    EXPECT_TRUE(SceneManager::CanLoadScene("Intro"));
    EXPECT_FALSE(SceneManager::CanLoadScene("room")) << "names are compared exactly";
    EXPECT_FALSE(SceneManager::CanLoadScene(""));
    EXPECT_FALSE(SceneManager::CanLoadScene("Beach")) << "its pack is not retrieved yet";
    // The same question about Beach is asked before and after this line, so retrieving the pack is
    // the only thing that changes the answer.
    ASSERT_TRUE(ContentPacks::RetrieveNow("streamed"));
    EXPECT_TRUE(SceneManager::CanLoadScene("Beach"));
    EXPECT_FALSE(SceneManager::CanLoadScene("Shell")) << "an asset of another type is no scene";
    EXPECT_EQ(SceneManager::SceneCount(), 0) << "asking loads nothing";
}
