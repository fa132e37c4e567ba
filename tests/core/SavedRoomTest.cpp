// The room file and the interactive system's scene routines: restoring a room when the scene is
// loaded, saving it when the scene is left, and the back key.
#include "DropTestScene.h"
#include "support/CommaLocale.h"

#include "core/ports/ConfigWorld.h"
#include "core/ports/CoreStorage.h"
#include "core/ground/IETableTop.h"
#include "core/ports/IGameManager.h"
#include "core/ports/PaletteItem.h"
#include "core/util/Utilities.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/services/AnalyticsService.h"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <utility>

using engine::Json;
using engine::Vector3;
using testing::ElementsAre;
using testsupport::CommaLocale;

namespace {

// Storage as the shell keeps it: a writable folder over the files shipped with the game.
class FakeStorage : public CoreStorage {
public:
    // A writable entry wins over a shipped one, and the default text answers when neither exists.
    // A writable file marked unreadable gives the default text, not the shipped one, with both
    // fromWritable and unreadable set, so a caller can tell "there but unreadable" from "absent".
    std::shared_ptr<ReadOperation> Read(const std::string& fileName, const std::string& defaultText) override {
        auto read = std::make_shared<ReadOperation>();
        auto w = writable.find(fileName);
        auto s = shipped.find(fileName);
        read->text = w != writable.end() ? w->second : s != shipped.end() ? s->second : defaultText;
        read->fromWritable = w != writable.end();
        if (w != writable.end() && unreadable.count(fileName)) {
            read->text = defaultText;
            read->unreadable = true;
        }
        // The operation is complete before the caller sees it, so a routine waiting on it is never
        // held up by storage here.
        read->Complete();
        return read;
    }
    // Looks past the writable folder altogether and leaves fromWritable and unreadable at their
    // initial values.
    std::shared_ptr<ReadOperation> ReadShipped(const std::string& fileName, const std::string& defaultText) override {
        auto read = std::make_shared<ReadOperation>();
        auto s = shipped.find(fileName);
        read->text = s != shipped.end() ? s->second : defaultText;
        read->Complete();
        return read;
    }
    // A failing write returns before it touches the map, so the earlier text survives. Marks in
    // unreadable are left alone by a write; tests that want a file to read again clear them.
    bool Write(const std::string& fileName, std::string_view text) override {
        if (failWrites) return false;
        writable[fileName] = std::string(text);
        return true;
    }
    bool WriteBytes(const std::string& fileName, std::span<const std::uint8_t> bytes) override {
        return Write(fileName, std::string(bytes.begin(), bytes.end()));
    }
    // Fails when there is nothing to move or the new name is stuck, and changes nothing then.
    // Otherwise it replaces whatever already has the new name, which is how an older
    // "Room.json.corrupt" gives way to a newer one.
    bool Rename(const std::string& fileName, const std::string& newName) override {
        auto it = writable.find(fileName);
        if (it == writable.end() || stuck.count(newName)) return false;
        writable[newName] = it->second;
        writable.erase(fileName);
        // The unreadable mark belongs to the contents, so it moves with them and the old name can
        // be written and read afresh.
        if (unreadable.erase(fileName)) unreadable.insert(newName);
        return true;
    }

    std::map<std::string, std::string> writable;
    std::set<std::string> unreadable; // writable files that are there but cannot be read
    std::set<std::string> stuck;      // names nothing can be moved to (a folder has the name)
    std::map<std::string, std::string> shipped;
    bool failWrites = false;
};

class RecordingGameManager : public IGameManager {
public:
    // The manager writes into the same journal as the probes, so a test can check where the back
    // button comes in the order of their calls.
    void ShowBackButton(bool show) override { coretest::Journal().push_back(show ? "ShowBackButton true" : "ShowBackButton false"); }
    void OnBack() override { coretest::Journal().push_back("OnBack"); }
};

// A plain object with a state of its own in its record.
class Lamp : public IOSimple {
    ENGINE_COMPONENT(Lamp, IOSimple)
public:
    Json ToJSON(Json node) override {
        node = IOSimple::ToJSON(std::move(node));
        // Only an object record gets the key. Indexing a null Json by key would turn it into an
        // object, and an item without a record would then gain one.
        if (node.is_object()) node["lit"] = lit;
        return node;
    }
    // Reads the lamp's own state and nothing else; place and rotation are not its concern here.
    void FromJSON(const Json& node) override { lit = engine::json::AsBool(engine::json::Get(node, "lit")); }
    bool lit = false;
};
ENGINE_REGISTER(Lamp, ENGINE_FIELD(lit))

// A saved holder: a movable cabinet with a shelf and a table top that keep what is put on them.
class Cabinet : public IOSimple {
    ENGINE_COMPONENT(Cabinet, IOSimple)
public:
    void Init() override {
        IOSimple::Init();
        id = ID::SIMPLETROLLEY; // table tops refuse it, so it never lands on its own top
        // The shelf and the top are entities of their own on child objects, so the cabinet passes
        // its system on to them.
        for (IEntity* part : {static_cast<IEntity*>(Shelf()), static_cast<IEntity*>(Top())}) part->SetISystem(GetISystem());
    }
    // Nests each holder's own record under its key, giving {"shelf": {"children": [...]}, "top":
    // {"children": [...]}} beside the usual keys. FromJSON must use the same two keys.
    Json ToJSON(Json node) override {
        node = IOSimple::ToJSON(std::move(node));
        node["shelf"] = Shelf()->ToJSON(Json());
        node["top"] = Top()->ToJSON(Json());
        return node;
    }
    void FromJSON(const Json& node) override {
        Shelf()->FromJSON(engine::json::Get(node, "shelf"));
        Top()->FromJSON(engine::json::Get(node, "top"));
    }
    // Both look-ups go by child name and expect the child and its component to be there, so a
    // cabinet is usable only with the "Shelf" and "Top" that MakeTemplates gives it.
    IEGroundSurface* Shelf() const { return GetTransform()->Find("Shelf")->GetSceneObject()->GetComponent<IEGroundSurface>(); }
    IETableTop* Top() const { return GetTransform()->Find("Top")->GetSceneObject()->GetComponent<IETableTop>(); }
};
ENGINE_REGISTER(Cabinet)

// An object that writes no record.
class Unsaved : public IOSimple {
    ENGINE_COMPONENT(Unsaved, IOSimple)
public:
    // A null Json stands for "no record", whatever node was passed in. The export has to drop such
    // an item instead of writing null into the list.
    Json ToJSON(Json node) override { return Json(); }
};
ENGINE_REGISTER(Unsaved)

class SavedPet : public PaletteItem {
    ENGINE_COMPONENT(SavedPet, PaletteItem)
public:
    // Sets the kind only; the base Init is not run.
    void Init() override { id = ID::PET; }
    std::string PreferredGuid() const override { return "pet"; }
};
ENGINE_REGISTER(SavedPet)

// An object whose answer to the back key the test sets; its call is noted.
class BackTaker : public IObject {
    ENGINE_COMPONENT(BackTaker, IObject)
public:
    void Init() override {}
    bool OnBackButton() override {
        // Noted before the callback runs, so the journal keeps the order in which objects were
        // asked even when the callback changes the registry.
        coretest::Journal().push_back(GetSceneObject()->Name() + ":OnBackButton");
        if (onBack) onBack();
        // Read after onBack, so a callback may still change the answer.
        return takes;
    }
    bool takes = false;
    std::function<void()> onBack;
};
ENGINE_REGISTER(BackTaker)

const Json kPlay = {{"playMode", true}, {"sceneId", "Room"}};

// Runs the system's load and leave routines against a fake storage. The storage and the manager
// are members of the fixture, while the engine, the scene and the templates are made by SetUp, so
// one test can go through several visits to the same room.
class SavedRoomTest : public droptest::DropScene {
protected:
    void SetUp() override {
        DropScene::SetUp();
        CoreStorage::SetInstance(&storage);
        IGameManager::SetInstance(&manager);
        MakeTemplates();
    }
    void TearDown() override {
        // The reader, the manager and the storage are set through static functions and would
        // outlive the test. They are cleared before the base class takes the scene down.
        ConfigWorld::SetReader(nullptr);
        IGameManager::SetInstance(nullptr);
        CoreStorage::SetInstance(nullptr);
        DropScene::TearDown();
    }

    void MakeTemplates() {
        // Each template is named like its guid, so the names from Items() can be compared directly
        // with the guids in the records.
        for (const char* guid : {"ball", "book", "cup"}) Template<IOSimple>(guid, guid);
        Template<Lamp>("lamp", "lamp");
        Template<Unsaved>("unsaved", "unsaved");
        // The cabinet: 4 x 3, its shelf 0.5 below its middle, its top on its upper edge.
        auto cabinet = Template<Cabinet>("cabinet", "cabinet");
        engine::SceneObject* c = cabinet->Root();
        c->GetComponent<engine::BoxCollider2D>()->SetSize({4, 3});
        engine::SceneObject* shelf = engine::SceneObject::CreateTemplate("Shelf");
        shelf->GetTransform()->SetParent(c->GetTransform(), false);
        // With the cabinet at (4, 2), as in the records below, the shelf lies at y = 2 - 0.5 = 1.5
        // and the top at y = 2 + 1.4 = 3.4. The book at 2.0 and the cup at 3.9 are thus each half
        // a unit above their surface.
        shelf->GetTransform()->SetLocalPosition({0, -0.5f, -0.1f});
        shelf->AddComponent<engine::BoxCollider2D>()->SetSize({4, 0.2f});
        shelf->AddComponent<IEGroundSurface>()->localZ = -0.5f;
        engine::SceneObject* top = engine::SceneObject::CreateTemplate("Top");
        top->GetTransform()->SetParent(c->GetTransform(), false);
        // The cabinet is 3 high, so its upper edge is 1.5 above its middle. A top 0.2 high centred
        // at 1.4 reaches from 1.3 to 1.5 and ends flush with that edge.
        top->GetTransform()->SetLocalPosition({0, 1.4f, -0.2f});
        top->AddComponent<engine::BoxCollider2D>()->SetSize({4, 0.2f});
        auto* t = top->AddComponent<IETableTop>();
        // The width and height repeat the collider's 4 x 0.2 and have to change together with it.
        t->width = 4;
        t->height = 0.2f;
        t->depth = 0.2f;
    }

    // The scene-loaded routine run to its end, then a second for the landing motions.
    void Load(const Json& config = kPlay) {
        engine::RoutineHandle loading = system->StartRoutine(system->OnSceneLoaded(config));
        // The cap of 1000 frames turns a routine that never ends into a failure instead of a hang.
        // A room with many rebuilt objects can reach it, since each one takes frames.
        for (int i = 0; i < 1000 && loading.IsRunning(); ++i) Step();
        // A fatal assertion leaves only this helper, not the test that called it, so the caller's
        // next lines still run.
        ASSERT_FALSE(loading.IsRunning()) << "the scene-loaded routine did not finish";
        StepSeconds(1);
    }
    void Leave() {
        // Leaving is a routine too, and the save is part of it; what it wrote may be checked only
        // once it has ended.
        engine::RoutineHandle leaving = system->StartRoutine(system->OnSceneUnload());
        for (int i = 0; i < 100 && leaving.IsRunning(); ++i) Step();
        ASSERT_FALSE(leaving.IsRunning());
    }
    // A fresh engine and room, as when the scene is entered again; the storage stays.
    void Reenter() {
        // Runs the fixture's own teardown and setup in the middle of a test. Pointers to the
        // system or to objects taken before this call must not be used after it.
        TearDown();
        SetUp();
    }
    // Indexing the map adds an empty entry when there is no such file. Tests that check for the
    // absence of a file therefore ask count() or empty() and do so before calling this.
    std::string Saved() { return storage.writable["Room.json"]; }
    std::vector<std::string> Items() {
        std::vector<std::string> names;
        // Lists direct children only, so a book on a shelf does not appear. The trash and the
        // scrolling listener are skipped because they are the system's own objects, not contents
        // of the room.
        for (IObject* o : Utilities::GetImmediateIEntities<IObject>(system->GetTransform()))
            if (!o->GetSceneObject()->GetComponent<TrashSystem>() && o != system->scrollingListner.Get())
                names.push_back(o->GetSceneObject()->Name());
        return names;
    }
    static Json Record(const std::string& guid, float x, float y, float z = 0) {
        // Writes the positions as number texts, 1.5 becoming "1.5", as a saved file has them.
        // There is no "name", "path" or "rot", so a record from here is told apart from one the
        // system wrote, and its object comes back unrotated.
        return {{"guid", guid},
                {"pos_x", engine::NumberText::FormatFloat(x)},
                {"pos_y", engine::NumberText::FormatFloat(y)},
                {"pos_z", engine::NumberText::FormatFloat(z)}};
    }

    FakeStorage storage;
    RecordingGameManager manager;
};

// Goes from a shipped file through load, save, load and save. The input lacks keys that the system
// adds, so the two saves are compared with each other, not with the input.
TEST_F(SavedRoomTest, ARoomComesBackWithItsPlacesParentsDepthsAndStates) {
    // In force for the whole test, so number text made or parsed through the locale would show up
    // as "1,5" or as a wrong place.
    CommaLocale locale;
    // At its resting depth: a table top takes its depth range once, when it is initialised.
    Json cabinet = Record("cabinet", 4, 2, system->mainGround->GetZOrder(0.5f));
    Json onShelf = Record("book", 3.5f, 2.0f);
    Json onTop = Record("cup", 5, 3.9f);
    cabinet["shelf"] = {{"children", {onShelf}}};
    cabinet["top"] = {{"children", {onTop}}};
    Json lamp = Record("lamp", -2.5f, 0.75f);
    lamp["lit"] = true;
    // Put among the shipped files on purpose: the first load falls back to it, leaving writes the
    // writable file, and the second load then has to prefer that one.
    storage.shipped["Room.json"] = Json{{"items", {Record("ball", 1.5f, 0.5f), cabinet, lamp}}}.dump();
    Load();
    Leave();
    std::string first = Saved();

    // The record's keys in order, its number texts en-US and compact, whatever the locale.
    Json saved = *engine::json::Parse(first);
    ASSERT_EQ(saved["items"].size(), 3u) << first;
    EXPECT_EQ(first.find(' '), std::string::npos) << "compact";
    const Json& ball = saved["items"][0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : ball.items()) keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("name", "guid", "path", "pos_x", "pos_y", "pos_z", "rot"));
    EXPECT_EQ(ball["name"], "ball");
    EXPECT_EQ(ball["pos_x"], "1.5");
    EXPECT_EQ(ball["pos_y"], "0.5");
    // Parsed back and compared as a number with what the floor gives, not with the 0 of the input
    // record: the depth is worked out on landing.
    EXPECT_EQ(engine::NumberText::ParseFloat(ball["pos_z"].get<std::string>()),
              system->mainGround->GetZOrder(0)) << "its depth from the floor";
    // The rotation is an array in the order x, y, z, w, so this is "no turn". The ".0" shows that
    // whole values are still written as floats.
    EXPECT_EQ(engine::json::Dump(ball["rot"]), "[0.0,0.0,0.0,1.0]");
    EXPECT_EQ(saved["items"][1]["shelf"]["children"][0]["guid"], "book");
    EXPECT_EQ(saved["items"][1]["top"]["children"][0]["guid"], "cup");
    EXPECT_EQ(saved["items"][2]["lit"], true);

    Reenter();
    Load();
    EXPECT_THAT(Items(), ElementsAre("ball", "cabinet", "lamp"));
    auto* rebuilt = system->GetTransform()->Find("cabinet")->GetSceneObject()->GetComponent<Cabinet>();
    ASSERT_TRUE(rebuilt);
    // Finding the book under the shelf proves the transform parent; Parent() proves the holder the
    // object itself knows. A rebuild has to set both.
    EXPECT_EQ(rebuilt->Shelf()->GetTransform()->Find("book")->GetSceneObject()->GetComponent<IObject>()->Parent(),
              rebuilt->Shelf());
    EXPECT_EQ(rebuilt->Top()->GetTransform()->Find("cup")->GetSceneObject()->GetComponent<IObject>()->Parent(),
              rebuilt->Top());
    EXPECT_TRUE(system->GetTransform()->Find("lamp")->GetSceneObject()->GetComponent<Lamp>()->lit);
    Leave();
    // Equal text means that loading and landing move nothing. A small drift in a depth or a place
    // would grow with each visit to the room.
    EXPECT_EQ(Saved(), first) << "the same places, parents, depths and states, text for text";
}

TEST_F(SavedRoomTest, TheFileLeavesOutWhatComesWithTheSceneOrThePalette) {
    Load();
    // Has no guid, so there is no template to rebuild it from and it must stay out of the file.
    auto* byHand = Add<IOSimple>("by hand", {0, 0, 0});
    Add<IOSimple>("first", {1, 0, 0})->SetGUID("ball");
    Add<Unsaved>("no record", {2, 0, 0})->SetGUID("unsaved");
    Add<IOSimple>("character", {3, 0, 0})->SetGUID("character");
    SavedPet* pet = Add<SavedPet>("pet", {4, 0, 0});
    pet->SetGUID("pet");
    // The pet has a guid and a record like the others; being listed here is what keeps it out of
    // the export.
    system->gameplay.paletteObjects.push_back(pet);
    Add<IOSimple>("last", {5, 0, 0})->SetGUID("book");
    auto* hidden = Add<IOSimple>("hidden", {6, 0, 0});
    hidden->SetGUID("book");
    // Carries the same guid as "last", so only its being inactive can explain its absence.
    hidden->GetSceneObject()->SetActive(false);
    // A character's kind is set by its own Init, after the template's.
    system->GetTransform()->Find("character")->GetSceneObject()->GetComponent<IOSimple>()->id = ID::CHARACTER;
    ASSERT_TRUE(byHand->GetISystem());

    // Exports directly, without leaving the scene, so nothing is written. Of the eight objects
    // only "first" and "last" remain, in scene order.
    Json items = system->ExportJSON()["items"];
    ASSERT_EQ(items.size(), 2u) << items.dump();
    EXPECT_EQ(items[0]["name"], "first");
    EXPECT_EQ(items[1]["name"], "last");
    Json children = Json::array();
    InteractiveSystem::SerializeChildren(system->GetTransform(), children);
    // The three are "first", "pet" and "last". Leaving out palette objects is the work of
    // ExportJSON, which has the gameplay handler's list at hand; the other exclusions already hold
    // in the walk.
    EXPECT_EQ(children.size(), 3u) << "the static walk knows no palette: " << children.dump();
}

TEST_F(SavedRoomTest, NoFileAnEmptyListAndNoListAllGiveTheSceneAlone) {
    // An empty string stands for "no file at all". The last form has "items" as an object, not a
    // list, and counts as a room without items, not as a damaged file.
    for (const char* file : {"", R"({"items":[]})", "{}", R"({"items":{"a":1}})"}) {
        SCOPED_TRACE(file);
        Reenter();
        // The pass before has saved a room, and Reenter keeps the storage, so it has to be emptied
        // for each form.
        storage.writable.clear();
        if (*file) storage.writable["Room.json"] = file;
        // Without a guid the scenery is part of the scene: loading leaves it in place, and the
        // save that follows still has an empty list.
        Add<IOSimple>("scenery", {0, 0, 0});
        engine::LogCapture log;
        Load();
        EXPECT_THAT(Items(), ElementsAre("scenery"));
        EXPECT_FALSE(log.Contains("not a room file"));
        Leave();
        EXPECT_EQ(Saved(), R"({"items":[]})");
    }
}

TEST_F(SavedRoomTest, RecordsAreReadWhateverFormTheirNumbersAndRotationTake) {
    Json number = Record("ball", 0, 0);
    // The positions are JSON numbers here, where a saved file has texts; both forms have to be
    // read.
    number["pos_x"] = 1.25;
    number["pos_y"] = -0.5;
    number["pos_z"] = 0;
    Json asObject = Record("ball", 3, 0);
    // A quarter turn about z has z = sin 45° and w = cos 45°, both about 0.7071. The object form
    // and the array form below describe the same turn, hence 90 degrees for both.
    asObject["rot"] = {{"x", 0}, {"y", 0}, {"z", 0.70710677}, {"w", 0.70710677}};
    Json asArray = Record("ball", 6, 0);
    asArray["rot"] = {0, 0, 0.70710677, 0.70710677};
    Json oddRot = Record("ball", 9, 0);
    oddRot["rot"] = "sideways";
    storage.writable["Room.json"] = Json{{"items", {number, asObject, asArray, oddRot, Record("ball", 12, 0)}}}.dump();
    Load();

    std::vector<IObject*> balls;
    for (IObject* o : Utilities::GetImmediateIEntities<IObject>(system->GetTransform()))
        if (o->PrefabGuid() == "ball") balls.push_back(o);
    ASSERT_EQ(balls.size(), 5u) << "one guid five times: five objects";
    // The objects come in the order of their records, which is what lets an index stand for a form
    // here.
    EXPECT_EQ(balls[0]->Position().x, 1.25f);
    EXPECT_EQ(balls[0]->Position().y, -0.5f);
    EXPECT_NEAR(balls[1]->GetTransform()->EulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(balls[2]->GetTransform()->EulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(balls[3]->GetTransform()->EulerAngles().z, 0, 1e-3) << "neither array nor object: unrotated";
    EXPECT_NEAR(balls[4]->GetTransform()->EulerAngles().z, 0, 1e-3) << "missing: unrotated";
}

// Six records go in. The ball and the cabinet are rebuilt, the one with an unknown guid and the
// one without a full position are kept, and the null and the one without a guid are dropped, which
// leaves four.
TEST_F(SavedRoomTest, ARecordThatCannotBeRebuiltIsKeptForTheNextSave) {
    Json lost = Record("from-a-missing-pack", 1, 2);
    // A key no component knows; it has to come back, which shows that the record is kept whole and
    // not built again from the parts that were understood.
    lost["extra"] = {{"kept", "as it was"}};
    Json noPosition = {{"guid", "ball"}, {"pos_x", "1"}};
    Json cabinet = Record("cabinet", 4, 2);
    Json lostOnShelf = Record("also-missing", 3.5f, 2);
    // The lost record is first on the shelf but is saved after the book, since holders too write
    // their live children before the kept records.
    cabinet["shelf"] = {{"children", {lostOnShelf, Record("book", 4.5f, 2)}}};
    storage.writable["Room.json"] =
        Json{{"items", {lost, nullptr, noPosition, Record("ball", 0, 0), cabinet, Json{{"pos_x", "1"}}}}}.dump();
    engine::LogCapture log;
    Load();
    EXPECT_TRUE(log.Contains("from-a-missing-pack not found"));
    EXPECT_THAT(Items(), ElementsAre("ball", "cabinet"));
    Leave();

    Json items = engine::json::Parse(Saved())->at("items");
    ASSERT_EQ(items.size(), 4u) << items.dump();
    EXPECT_EQ(items[0]["guid"], "ball");
    EXPECT_EQ(items[1]["guid"], "cabinet");
    EXPECT_EQ(items[2], lost) << "unchanged, after the live records";
    EXPECT_EQ(items[3], noPosition);
    const Json& shelf = items[1]["shelf"]["children"];
    ASSERT_EQ(shelf.size(), 2u) << shelf.dump();
    EXPECT_EQ(shelf[0]["guid"], "book");
    EXPECT_EQ(shelf[1], lostOnShelf);
}

TEST_F(SavedRoomTest, ARoomFileOverTheLimitRebuildsItsFirstItemsAndKeepsTheRest) {
    // 10,000 records rebuild at most; records of a missing pack take no frames, so the limit is cheap to reach.
    Json items = Json::array();
    // As many real objects would need two frames or more each, over 20,000 in all and far past the
    // 1000 frames Load allows.
    for (int i = 0; i < 10000; ++i) items.push_back(Record("missing-" + std::to_string(i), 1, 2));
    items.push_back(Record("ball", 0, 0));
    storage.writable["Room.json"] = Json{{"items", items}}.dump();
    engine::LogCapture log;
    Load();
    EXPECT_TRUE(log.Contains("LoadAll: Room.json: 10001 items; only the first 10000 are rebuilt"));
    EXPECT_TRUE(Items().empty()) << "the record past the limit is not rebuilt";
    Leave();
    // No object is alive, so the whole list consists of kept records. It must match in order too,
    // with the ball that was past the limit still last.
    EXPECT_EQ(engine::json::Parse(Saved())->at("items"), items) << "every record is written back as it was";
}

TEST_F(SavedRoomTest, AFileThatIsThereButCannotBeReadIsSetAsideNotSavedOver) {
    const std::string mine = R"({"items":[{"guid":"lamp","pos_x":"1","pos_y":"1","pos_z":"0"}]})";
    storage.writable["Room.json"] = mine;
    // The text is valid, so only this mark makes the load treat the file as lost. The storage
    // answers it with the default text, and the shipped ball has to come from a further read.
    storage.unreadable.insert("Room.json");
    storage.shipped["Room.json"] = R"({"items":[{"guid":"ball","pos_x":"0","pos_y":"0","pos_z":"0"}]})";
    Load();
    EXPECT_EQ(Items(), std::vector<std::string>{"ball"}) << "the shipped state";
    EXPECT_EQ(storage.writable["Room.json.corrupt"], mine) << "the child's file kept aside, whole";
    Leave();
    // The save makes a new Room.json next to the one set aside, which must not be touched again.
    EXPECT_TRUE(engine::json::Parse(Saved()));
    EXPECT_EQ(storage.writable["Room.json.corrupt"], mine);
}

// The strictest case: the damaged file can be neither used nor moved. The room still opens from
// the next source, but the whole visit goes unsaved so that the old bytes are not lost.
TEST_F(SavedRoomTest, AFileThatCannotBeSetAsideStaysAsItIsTheShippedStateIsReadAndNothingSavesOverIt) {
    const std::string shippedBall = R"({"items":[{"guid":"ball","pos_x":"0","pos_y":"0","pos_z":"0"}]})";
    struct Case {
        const char* name;
        const char* shipped; // null: nothing shipped
        bool unreadable;
        std::vector<std::string> items;
    };
    const Case cases[] = {{"garbage, shipped state", shippedBall.c_str(), false, {"ball"}},
                          {"unreadable, shipped state", shippedBall.c_str(), true, {"ball"}},
                          {"garbage, nothing shipped", nullptr, false, {}},
                          {"garbage, shipped broken too", "[1,2", false, {}}};
    const std::string damaged = "\x01\x02 not a room {";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reenter();
        // Each case starts from the same damaged file and the same blocked name, because Reenter
        // carries the storage over from the case before.
        storage.writable = {{"Room.json", damaged}};
        storage.unreadable.clear();
        if (c.unreadable) storage.unreadable.insert("Room.json");
        storage.stuck = {"Room.json.corrupt"};
        storage.shipped.clear();
        if (c.shipped) storage.shipped["Room.json"] = c.shipped;
        engine::LogCapture log;
        Load();
        EXPECT_TRUE(log.Contains("Room.json is not a room file and could not be set aside"));
        EXPECT_EQ(Items(), c.items) << "the next source, not an empty room";
        // Leaving would normally write Room.json. Here it must log the reason and write nothing,
        // although a mode and a scene id are set.
        Leave();
        EXPECT_TRUE(log.Contains("Room.json is damaged and could not be set aside; it is kept as it is"));
        EXPECT_EQ(storage.writable["Room.json"], damaged) << "the damaged bytes stay for a grown-up";
        EXPECT_FALSE(storage.writable.count("Room.json.corrupt"));
    }
    // Once the file reads again, the room saves as usual.
    Reenter();
    // The blocked name is still in force but no longer matters, as a readable file need not be set
    // aside. The refusal to save thus belongs to one visit and is not carried into the next.
    storage.writable = {{"Room.json", shippedBall}};
    storage.unreadable.clear();
    Load();
    Leave();
    // The text put in has no "name" key, so finding one proves that the file was written again and
    // not merely left alone.
    EXPECT_NE(Saved().find(R"("name":"ball")"), std::string::npos) << "written anew: " << Saved();
}

TEST_F(SavedRoomTest, OneBudgetBoundsTheRecordsRebuiltHoldersChildrenIncluded) {
    // A holder's "children" rebuild at once, so they count against the same bound as the room's items.
    const int previous = InteractiveSystem::maxRoomRecords;
    InteractiveSystem::maxRoomRecords = 3;
    Json cabinet = Record("cabinet", 4, 2, system->mainGround->GetZOrder(0.5f));
    Json books = Json::array();
    for (int i = 0; i < 4; ++i) books.push_back(Record("book", 3.5f + 0.1f * float(i), 2.0f));
    cabinet["shelf"] = {{"children", books}};
    Json late = Record("ball", 1.5f, 0.5f);
    storage.writable["Room.json"] = Json{{"items", {cabinet, late}}}.dump();
    engine::LogCapture log;
    Load();
    // Restored before the checks, since a failing ASSERT would leave the test early and later
    // tests would run with a bound of 3. A failure inside Load returns here, so this line is still
    // reached.
    InteractiveSystem::maxRoomRecords = previous;
    EXPECT_TRUE(log.Contains("Room.json holds more than 3 records"));
    EXPECT_THAT(Items(), ElementsAre("cabinet")) << "the cabinet and two books are the three; the ball waits";
    Leave();
    Json saved = *engine::json::Parse(Saved());
    ASSERT_EQ(saved["items"].size(), 2u) << saved.dump();
    EXPECT_EQ(saved["items"][1], late) << "the item past the bound is written back as it was";
    // Two books were rebuilt and two were kept as records, 2 + 2 = 4: what the bound cuts off is
    // saved with its holder, not lost.
    EXPECT_EQ(saved["items"][0]["shelf"]["children"].size(), 4u) << "so are the books past it";
}

TEST_F(SavedRoomTest, AFileThatIsNotARoomIsSetAsideAndTheShippedStateRead) {
    struct Case {
        const char* name;
        const char* shipped;
        std::vector<std::string> items;
    };
    const Case cases[] = {{"shipped state", R"({"items":[{"guid":"ball","pos_x":"0","pos_y":"0","pos_z":"0"}]})", {"ball"}},
                          {"nothing shipped", nullptr, {}},
                          {"shipped broken too", "[1,2", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reenter();
        // The text breaks off inside the list, as after a write that was cut short. An older
        // set-aside file is already there and has to be replaced.
        storage.writable = {{"Room.json", R"({"items":[{"guid":"ball",)"}, {"Room.json.corrupt", "older"}};
        storage.shipped.clear();
        if (c.shipped) storage.shipped["Room.json"] = c.shipped;
        engine::LogCapture log;
        Load();
        EXPECT_TRUE(log.Contains("Room.json is not a room file; kept as Room.json.corrupt"));
        EXPECT_EQ(storage.writable["Room.json.corrupt"], R"({"items":[{"guid":"ball",)") << "the latest kept";
        // After the load there is no Room.json until the next save, so a visit that ends without
        // one reads the shipped state again.
        EXPECT_FALSE(storage.writable.count("Room.json"));
        EXPECT_EQ(Items(), c.items);
        Leave();
        EXPECT_TRUE(engine::json::Parse(Saved())) << "the next save writes a whole new file";
    }
}

TEST_F(SavedRoomTest, TheSceneLoadedRoutineSettlesRestoresAndThenStartsTheMode) {
    auto* scenery = MakeEntity<coretest::Probe>("scenery");
    auto* toy = MakeObject("toy", {0, 0, 0});
    auto saved = Template<coretest::ProbeObject>("saved", "saved");
    storage.writable["Room.json"] = Json{{"items", {Record("saved", 1, 0), Record("saved", 2, 0)}}}.dump();
    engine::Clock::Set({2024, 5, 1, 10, 0, 0});
    // Cleared because it is static and may hold the time of an earlier test; the year checked
    // below can then come only from this run.
    InteractiveSystem::gameStartTime = {};
    // Dropped so that the list below starts with the calls made by the routine.
    coretest::Journal().clear();

    engine::RoutineHandle loading = system->StartRoutine(system->OnSceneLoaded(kPlay));
    int frames = 0;
    for (; frames < 100 && loading.IsRunning(); ++frames) Step();
    ASSERT_FALSE(loading.IsRunning());
    // The scene's own objects are initialised first, then each record is rebuilt and released
    // before the next one starts. The last two releases come when both exist, one settling pass
    // over the rebuilt objects, and the back button is shown only after that.
    EXPECT_THAT(coretest::Journal(),
                ElementsAre("scenery:Init", "scenery:InitInPlayMode", "scenery:OnRegistered", "toy:Init",
                            "toy:OnRegistered", "toy:OnReleased", "saved:Init", "saved:OnRegistered",
                            "saved:OnReleased", "saved:Init", "saved:OnRegistered", "saved:OnReleased",
                            "saved:OnReleased", "saved:OnReleased", "ShowBackButton true"));
    // With two records this is 2 x 2 + 2 x 1 = 6 frames. It is a lower bound, so extra waiting
    // does not fail the test.
    EXPECT_GE(frames, 6) << "two frames per rebuilt object and one per settled one";
    EXPECT_EQ(InteractiveSystem::gameStartTime.year, 2024) << "stamped when the routine ends";
    EXPECT_EQ(system->sceneId, "Room");
    EXPECT_TRUE(system->IsPlayMode());
    EXPECT_TRUE(scenery->GetISystem() && toy->GetISystem());
    (void)saved;
}

TEST_F(SavedRoomTest, TheConfigurationChoosesTheModeAndShowsTheSceneChild) {
    struct Case {
        Json config;
        ::ISystemHandler* (*handler)(InteractiveSystem*);
        bool sceneShown;
    };
    // Functions instead of addresses, because Reenter makes a new system for each case and the
    // handlers are members of it.
    auto play = [](InteractiveSystem* s) -> ::ISystemHandler* { return &s->gameplay; };
    auto create = [](InteractiveSystem* s) -> ::ISystemHandler* { return &s->creator; };
    auto none = [](InteractiveSystem*) -> ::ISystemHandler* { return nullptr; };
    // Create mode wins when both are set. The text "false" counts as false. An "export" of false
    // shows the scene child, while a null one behaves like a missing one.
    const Case cases[] = {
        {{{"createMode", true}, {"playMode", true}}, create, false},
        {{{"playMode", 0}}, play, false}, // lenient truth: any number is true
        {{{"playMode", "false"}, {"createMode", false}}, none, false},
        {Json::object(), none, false},
        {{{"playMode", true}, {"export", false}}, play, true},
        {{{"playMode", true}, {"export", nullptr}}, play, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config.dump());
        Reenter();
        // Made inactive before loading, so finding it active later proves that the routine
        // switched it on.
        Make("Scene", room->GetTransform())->SetActive(false);
        Load(c.config);
        EXPECT_EQ(system->ISystemHandler(), c.handler(system));
        EXPECT_EQ(system->GetTransform()->Find("Scene")->GetSceneObject()->ActiveSelf(), c.sceneShown);
        // Both handlers know the system whichever one is chosen, and also when none is.
        EXPECT_EQ(system->gameplay.iSystem.Get(), system);
        EXPECT_EQ(system->creator.iSystem.Get(), system);
    }
}

TEST_F(SavedRoomTest, LeavingSavesOnlyWithAModeAndAlwaysReportsThePlayTime) {
    ConfigWorld::SetReader([](const Json& config) { return engine::json::AsString(engine::json::Get(config, "worldName")); });
    engine::Clock::Set({2024, 5, 1, 10, 0, 0});
    // Names a scene and a world but no mode, so the save is skipped for want of a mode and not for
    // want of a file name.
    Load({{"sceneId", " Room "}, {"worldName", "UnderwaterTown"}});
    EXPECT_EQ(system->sceneId, "Room") << "blanks trimmed";
    EXPECT_TRUE(system->IsUnderwaterScene());
    Add<IOSimple>("ball", {0, 0, 0})->SetGUID("ball");
    engine::AnalyticsService::Clear();
    engine::Clock::Set({2024, 5, 1, 10, 1, 30});
    Leave();
    EXPECT_TRUE(storage.writable.empty()) << "no mode: nothing exported or saved";
    ASSERT_EQ(engine::AnalyticsService::Events().size(), 1u);
    const auto& event = engine::AnalyticsService::Events()[0];
    EXPECT_EQ(event.name, "Scene_Closed");
    ASSERT_EQ(event.parameters.size(), 2u);
    EXPECT_EQ(event.parameters[0].name, "scene_id");
    // The event uses the scene id as the configuration has it, blanks included, although
    // system->sceneId is trimmed.
    EXPECT_EQ(std::get<std::string>(event.parameters[0].value), "UnderwaterTown_ Room ");
    EXPECT_EQ(event.parameters[1].name, "Time_Played_in_mins");
    // From 10:00:00 to 10:01:30 is 90 seconds or 1.5 minutes. The tolerance of 0.02 minutes is 1.2
    // seconds.
    EXPECT_NEAR(std::get<double>(event.parameters[1].value), 1.5, 0.02);

    Reenter();
    // The opposite case: a mode but no scene id. Reenter has also removed the world reader, and
    // the event falls back to "None" with an empty id.
    Load(Json{{"playMode", true}});
    EXPECT_EQ(system->sceneId, "");
    engine::AnalyticsService::Clear();
    Leave();
    EXPECT_THAT(Events(), ElementsAre("Scene_Closed scene_id=None_ Time_Played_in_mins="));
    EXPECT_TRUE(storage.writable.empty()) << "a mode without a scene id names no room file";
}

TEST_F(SavedRoomTest, AWriteThatFailsIsReportedAndKeepsTheLastSave) {
    storage.writable["Room.json"] = R"({"items":[]})";
    Load();
    Add<IOSimple>("ball", {0, 0, 0})->SetGUID("ball");
    // Switched on only after loading, so the save is the step that fails.
    storage.failWrites = true;
    engine::LogCapture log;
    EXPECT_FALSE(system->SaveAll(system->ExportJSON()));
    EXPECT_TRUE(log.Contains("Room.json could not be written"));
    EXPECT_EQ(Saved(), R"({"items":[]})");
}

TEST_F(SavedRoomTest, TheBackKeyGoesToTheObjectWithTheSmallerKeyOnly) {
    Load();
    auto add = [&](const std::string& name, bool takes) {
        auto* o = MakeEntity<BackTaker>(name);
        // Each taker gets a touch collider before it joins the system, and the walk below expects
        // them in the order in which they were added.
        o->SetTouchCollider(Make("TouchCollider", o->GetTransform())->AddComponent<engine::BoxCollider2D>());
        o->takes = takes;
        o->SetISystem(system);
        return o;
    };
    BackTaker* refuses = add("refuses", false);
    add("first", true);
    add("second", true);
    // The first answer makes the registry change under the walk.
    bool changed = false;
    refuses->onBack = [&] {
        // Lets the change happen on the first call only; a second call would add another "joins".
        if (std::exchange(changed, true)) return;
        add("joins", true);
        system->UnRegisterIObject(refuses);
    };
    coretest::Journal().clear();
    EXPECT_TRUE(system->OnBackButton());
    // "refuses" is asked and declines, and "first" takes the key. "second" is not asked, which
    // shows that the walk ends at the first object that takes it, even though the registry changed
    // meanwhile.
    EXPECT_THAT(coretest::Journal(), ElementsAre("refuses:OnBackButton", "first:OnBackButton"));

    // Goes through the registry, not the local pointers, so "joins", which was added inside the
    // callback, is told to refuse as well.
    for (auto& [key, o] : system->iObjects)
        if (auto* taker = dynamic_cast<BackTaker*>(o.Get())) taker->takes = false;
    EXPECT_FALSE(system->OnBackButton()) << "nobody takes it and the create-mode handler is not active";
}

} // namespace
