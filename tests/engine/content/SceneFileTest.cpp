/*
 * Checks how JSON text in a content pack becomes live objects, and how live objects become JSON
 * again. The fixture writes a small pack and a resources folder to disk, and its Load helper adds
 * a scene text to that pack and instantiates it in the active scene. FileHolder offers fields of
 * several kinds and notes at Awake which of them were already filled, so the tests can check the
 * order of filling and waking. Bad content is expected to show up as log lines and empty results,
 * which is why a LogCapture is opened before the load it watches.
 */
#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFile.h"
#include "engine/render/Texture.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"
#include "support/ContentFiles.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace engine;
using testsupport::WritePack;
using testsupport::WritePng;
using testsupport::WriteText;

namespace {

// Shared by all FileHolder objects and set back to 0 in SetUp, so a test can tell how many woke
// without looking at each one.
int holdersAwoken = 0;

// A component with a single number. It serves as the target of component references and as the
// part that FileNeedsPart requires.
class FilePart : public Component {
    ENGINE_COMPONENT(FilePart, Component)
public:
    float weight = 1;
};
ENGINE_REGISTER(FilePart, ENGINE_FIELD(weight))

// Records at Awake what the file had set by then.
class FileHolder : public Behaviour {
    ENGINE_COMPONENT(FileHolder, Behaviour)
public:
    int count = 0;
    std::string label;
    // Name that Awake searches for in the world. It shows whether objects from elsewhere in the
    // same file can already be found at that moment.
    std::string lookFor;
    Ref<SceneObject> target;
    Ref<FilePart> part;
    std::shared_ptr<Texture> picture;
    std::shared_ptr<Prefab> spawn;
    // Filled from a pack and path, not from a "ref": the field then points at the root object of a
    // template instead of an object in the scene.
    Ref<SceneObject> templateRoot;

    bool awake = false;
    // Starts at -1 because count starts at 0, so "Awake never ran" differs from "Awake ran before
    // count was set".
    int countAtAwake = -1;
    bool targetAtAwake = false;
    bool partAtAwake = false;
    bool foundAtAwake = false;
    void Awake() override {
        ++holdersAwoken;
        awake = true;
        countAtAwake = count;
        targetAtAwake = target.Get() != nullptr;
        partAtAwake = part.Get() != nullptr;
        // An empty name skips the search, so holders that don't use lookFor report false.
        foundAtAwake = !lookFor.empty() && World::Find(lookFor) != nullptr;
    }
};
ENGINE_REGISTER(FileHolder, ENGINE_FIELD(count) ENGINE_FIELD(label) ENGINE_FIELD(lookFor) ENGINE_FIELD(target)
                                ENGINE_FIELD(part) ENGINE_FIELD(picture) ENGINE_FIELD(spawn) ENGINE_FIELD(templateRoot))

class FileNeedsPart : public Behaviour {
    // Has no behaviour of its own. Its registration names FilePart as a requirement, so adding
    // this component brings a FilePart with it.
    ENGINE_COMPONENT(FileNeedsPart, Behaviour)
};
ENGINE_REGISTER(FileNeedsPart, ENGINE_REQUIRE(FilePart))

// Same JSON, floats within a small tolerance (Euler angles come back through a quaternion).
::testing::AssertionResult NearlyEqual(const Json& a, const Json& b, const std::string& at = "$") {
    // Numbers are handled before the type check, so an integer 2 and a floating 2.0 count as equal
    // although their JSON types differ.
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        // A difference of 360 also passes, because an angle may come back a full turn away: -30
        // and 330 differ by exactly 360.
        if (std::fabs(x - y) < 1e-3 || std::fabs(std::fabs(x - y) - 360) < 1e-3) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << at << ": " << x << " vs " << y;
    }
    if (a.type() != b.type()) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes differ";
        for (size_t i = 0; i < a.size(); ++i)
            if (auto r = NearlyEqual(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
        return ::testing::AssertionSuccess();
    }
    if (a.is_object()) {
        // With equal sizes, finding every key of a in b proves that the key sets match, so b needs
        // no loop of its own.
        if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": keys differ";
        for (const auto& [key, value] : a.items()) {
            if (!b.contains(key)) return ::testing::AssertionFailure() << at << ": no " << key;
            // The path grows with each level, for example "$.objects[0].name", so a failure deep
            // in the tree says where it happened. The first difference ends the comparison.
            if (auto r = NearlyEqual(value, b[key], at + "." + key); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    // Strings, booleans and nulls arrive here and must match exactly.
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
}

class SceneFileTest : public testsupport::HeadlessTest {
protected:
    // The base SetUp runs first, since the paths below are built on dataDir. The images are
    // written before the pack is retrieved, while the tests add their scene files to the same
    // folder afterwards.
    void SetUp() override {
        HeadlessTest::SetUp();
        holdersAwoken = 0;
        ContentPacks::Reset();
        ContentPacks::SetRoot(dataDir / "packs");
        Resources::SetRoot(dataDir / "resources");
        folder = WritePack(dataDir / "packs", "demo");
        WritePng(folder, "pics/dot.png", 3, 2);
        WritePng(dataDir / "resources", "icons/star.png", 4, 4);
        pack = ContentPacks::RetrieveNow("demo");
    }
    void TearDown() override {
        // The fixture's own pointer is let go before the packs are reset, so it does not keep the
        // pack alive beyond the test.
        pack.reset();
        ContentPacks::Reset();
        HeadlessTest::TearDown();
    }
    // Writes the text into the pack folder, then instantiates it through the pack like any other
    // content file. The result holds the root objects in file order and is empty when the file is
    // refused. Using a name again replaces the earlier text.
    std::vector<SceneObject*> Load(const std::string& file, const std::string& text) {
        WriteText(folder, file, text);
        return SceneFile::Instantiate(pack, file, World::ActiveScene());
    }
    std::filesystem::path folder;
    std::shared_ptr<ContentPack> pack;
};

} // namespace

TEST_F(SceneFileTest, SceneLoadsWithReferencesAndAssetsSetBeforeAwake) {
    // The references point in awkward directions on purpose: Room names Lamp, a root that comes
    // later in the file, and Cup names an object below its sibling Table. They can be resolved
    // only once every object of the file exists.
    const char* doc = R"({"objects": [
        {"name": "Room",
         "components": [{"type": "FileHolder", "fields": {"lookFor": "Lamp", "target": {"ref": "Lamp"}}}],
         "children": [
            {"name": "Table", "tag": "Furniture", "layer": "Layer_8",
             "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 1],
             "children": [{"name": "Top", "layer": 9,
                           "components": [{"type": "FilePart", "fields": {"weight": 4.5}}]}]},
            {"name": "Cup",
             "components": [{"type": "FileHolder", "fields": {
                 "count": 3, "label": "cup",
                 "target": {"ref": "Room/Table/Top"},
                 "part": {"ref": "Room/Table/Top", "component": "FilePart"},
                 "picture": "pics/dot.png"}}]},
            {"name": "Asleep", "active": false,
             "components": [{"type": "FileHolder", "fields": {"count": 1}}]}]},
        {"name": "Lamp",
         "components": [{"type": "FileHolder", "enabled": false, "fields": {
             "part": {"ref": "Room/Table/Top"},
             "picture": {"pack": "resources", "path": "icons/star.png"}}}]}]})";
    LogCapture log;
    auto roots = Load("scenes/room.json", doc);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();

    SceneObject* room = roots[0];
    SceneObject* lamp = roots[1];
    EXPECT_EQ(room->GetScene(), World::ActiveScene());
    Transform* table = room->GetTransform()->Find("Table");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetSceneObject()->Tag(), "Furniture");
    // A layer may be given by name or by number: Table says "Layer_8" and gets 8, Top says 9
    // directly.
    EXPECT_EQ(table->GetSceneObject()->Layer(), 8);
    EXPECT_EQ(table->LocalPosition(), Vector3(1, 2, 3));
    // Compared with a tolerance because the angle is read back through a quaternion, unlike
    // position and scale, which must match exactly.
    EXPECT_NEAR(table->LocalEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(table->LocalScale(), Vector3(2, 2, 1));
    SceneObject* top = table->Find("Top")->GetSceneObject();
    EXPECT_EQ(top->Layer(), 9);
    EXPECT_EQ(top->GetComponent<FilePart>()->weight, 4.5f);

    auto* cup = room->GetTransform()->Find("Cup")->GetSceneObject()->GetComponent<FileHolder>();
    EXPECT_EQ(cup->target.Get(), top);
    EXPECT_EQ(cup->part.Get(), top->GetComponent<FilePart>());
    ASSERT_TRUE(cup->picture);
    EXPECT_EQ(cup->picture->Width(), 3);
    // Pointer equality: the field shares the texture the pack hands out for this path and has no
    // copy of its own.
    EXPECT_EQ(cup->picture, pack->LoadAsset<Texture>("pics/dot.png"));
    EXPECT_TRUE(cup->awake);
    EXPECT_EQ(cup->countAtAwake, 3);
    EXPECT_TRUE(cup->targetAtAwake);
    EXPECT_TRUE(cup->partAtAwake);

    auto* roomHolder = room->GetComponent<FileHolder>();
    EXPECT_EQ(roomHolder->target.Get(), lamp) << "a reference to a later root";
    EXPECT_TRUE(roomHolder->foundAtAwake) << "the whole file counts as active before anything wakes";

    auto* lampHolder = lamp->GetComponent<FileHolder>();
    EXPECT_FALSE(lampHolder->Enabled());
    EXPECT_EQ(lampHolder->part.Get(), top->GetComponent<FilePart>()) << "the field's kind picks the component";
    ASSERT_TRUE(lampHolder->picture);
    // The width tells the two images apart: the star in resources is 4 wide, the dot in the demo
    // pack 3. A 4 proves that the "pack" entry was followed.
    EXPECT_EQ(lampHolder->picture->Width(), 4);

    auto* asleep = room->GetTransform()->Find("Asleep")->GetSceneObject();
    EXPECT_FALSE(asleep->ActiveSelf());
    EXPECT_FALSE(asleep->GetComponent<FileHolder>()->awake);
    // Room, Cup and Lamp make three. Lamp's holder is disabled but still wakes, while the one on
    // the inactive object Asleep does not.
    EXPECT_EQ(holdersAwoken, 3);
}

TEST_F(SceneFileTest, ProblemsAreLoggedWithTheFileAndTheRestLoads) {
    // These two files exist but can't be read as what they claim to be. That is a different
    // failure from pics/missing.png, which is never written.
    WriteText(folder, "broken.json", "{ \"name\": ");
    WriteText(folder, "pics/bad.png", "no picture");
    // Each faulty entry sits beside good ones: a wrong component before a right one, five bad
    // fields next to a valid count, a bad child among good children. This shows how little is
    // dropped for each problem.
    const char* doc = R"({"objects": [
        {"name": "Room",
         "components": [
            {"type": "NoSuchThing"},
            {"type": "FileHolder", "fields": {
                "count": 2,
                "picture": "pics/missing.png",
                "spawn": {"path": "broken.json"},
                "target": {"ref": "Room/Nope"},
                "part": {"ref": "Room", "component": "FilePart"},
                "countt": 5}}],
         "children": [
            {"name": "Picture", "components": [{"type": "FileHolder", "fields": {"picture": "pics/bad.png"}}]},
            {"name": "Far", "layer": "Layer_99"},
            "not an object"]},
        {"name": "Other", "components": [{"type": "FileHolder", "fields": {"count": 7}}]}]})";
    LogCapture log;
    auto roots = Load("scenes/room.json", doc);
    ASSERT_EQ(roots.size(), 2u);
    for (const char* problem :
         {"unknown component type \"NoSuchThing\"", "pics/missing.png", "broken.json", "not valid JSON",
          "no object \"Room/Nope\"", "no FilePart on \"Room\"", "no field \"countt\"", "pics/bad.png",
          "unknown layer \"Layer_99\"", "not a JSON object"})
        EXPECT_TRUE(log.Contains(problem)) << problem;
    // Only lines from SceneFile have to name the pack. Others may be logged while the same assets
    // load, and they are left out of this check.
    for (const auto& line : log.Lines())
        if (line.find("SceneFile") != std::string::npos) {
            EXPECT_THAT(line, ::testing::HasSubstr("demo/"));
        }
    // The prefix leads from pack and file to the object and then to the component type, which is
    // enough to find the faulty entry by hand.
    EXPECT_TRUE(log.Contains("SceneFile demo/scenes/room.json: Room FileHolder:"));

    auto* holder = roots[0]->GetComponent<FileHolder>();
    ASSERT_TRUE(holder) << "the object is created despite the unknown component";
    EXPECT_EQ(holder->count, 2);
    EXPECT_FALSE(holder->picture);
    EXPECT_FALSE(holder->spawn);
    EXPECT_FALSE(holder->target);
    EXPECT_FALSE(holder->part);
    // Fields that could not be filled stay empty and do not stop the component from waking, so
    // Awake code has to cope with null references.
    EXPECT_TRUE(holder->awake);
    // Two of the three children remain. The plain string is skipped, while Far is created even
    // though its layer is unknown.
    EXPECT_EQ(roots[0]->GetTransform()->ChildCount(), 2);
    EXPECT_EQ(roots[1]->GetComponent<FileHolder>()->count, 7);
}

TEST_F(SceneFileTest, BrokenSceneFileIsLoggedAndCreatesNothing) {
    WriteText(folder, "scenes/bad.json", "[1, 2");
    // Taken before the failing calls and compared at the end, so an object left behind by a
    // half-finished load would be noticed.
    int before = World::ObjectCount();
    LogCapture log;
    // Three ways to fail: text that is not JSON, a file that is not there, and a path that climbs
    // out of the pack. Instantiate answers with an empty list, LoadTemplate with null.
    EXPECT_TRUE(SceneFile::Instantiate(pack, "scenes/bad.json", World::ActiveScene()).empty());
    EXPECT_TRUE(SceneFile::Instantiate(pack, "scenes/none.json", World::ActiveScene()).empty());
    EXPECT_EQ(SceneFile::LoadTemplate(pack, "../outside.json"), nullptr);
    EXPECT_TRUE(log.Contains("SceneFile demo/scenes/bad.json: not valid JSON"));
    EXPECT_TRUE(log.Contains("no file \"scenes/none.json\""));
    EXPECT_TRUE(log.Contains("leaves the pack"));
    EXPECT_EQ(World::ObjectCount(), before);
}

TEST_F(SceneFileTest, TemplateNeverWakesAndItsCopiesFollowTheirOwnTree) {
    WriteText(folder, "cup.json", R"({"name": "Cup",
        "components": [{"type": "FileHolder", "fields": {"target": {"ref": "Cup/Handle"}, "count": 5}}],
        "children": [{"name": "Handle", "active": false}]})");
    // The same kind of JSON, with a single object at the top instead of an "objects" list, is
    // loaded here as a Prefab asset.
    auto prefab = pack->LoadAsset<Prefab>("cup.json");
    ASSERT_TRUE(prefab);
    SceneObject* root = prefab->Root();
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->IsTemplate());
    EXPECT_EQ(root->GetScene(), nullptr);
    SceneObject* handle = root->GetTransform()->Find("Handle")->GetSceneObject();
    EXPECT_TRUE(handle->IsTemplate());
    EXPECT_FALSE(handle->ActiveSelf());
    EXPECT_EQ(prefab->GetComponent<FileHolder>()->target.Get(), handle);
    EXPECT_EQ(holdersAwoken, 0);
    EXPECT_EQ(World::FindObjectOfType<FileHolder>(true), nullptr) << "templates are not in any scene";
    EXPECT_EQ(pack->LoadAsset<Prefab>("cup.json"), prefab) << "shared from the cache";

    SceneObject* copy = World::Instantiate(root);
    auto* holder = copy->GetComponent<FileHolder>();
    EXPECT_TRUE(holder->awake);
    EXPECT_EQ(holder->countAtAwake, 5);
    // The copy's reference leads to the copy's own Handle. If it still led to the template's
    // Handle, changing one copy would change the source of all later ones.
    EXPECT_EQ(holder->target.Get(), copy->GetTransform()->Find("Handle")->GetSceneObject());
    EXPECT_FALSE(holder->target->ActiveSelf());

    // A scene field may name the template itself.
    auto roots = Load("scenes/shop.json", R"({"objects": [{"name": "Shop",
        "components": [{"type": "FileHolder", "fields": {
            "spawn": {"path": "cup.json"},
            "templateRoot": {"pack": "demo", "path": "cup.json"}}}]}]})");
    // at() throws when the list is empty, so a failed load ends the test here instead of reading
    // past the end.
    auto* shop = roots.at(0)->GetComponent<FileHolder>();
    EXPECT_EQ(shop->spawn, prefab);
    EXPECT_EQ(shop->templateRoot.Get(), root);

    EXPECT_EQ(ContentPacks::UnloadUnusedAssets(), 0) << "templates stay while the pack is loaded";
    // A Ref watches without owning. The shop's templateRoot still points at the template below,
    // and the template goes all the same.
    Ref<SceneObject> watched(root);
    // Each of the next four lines drops one possible holder: the scene field, the local pointer,
    // the pack registry and the fixture's pack. The check after them is meaningful only when all
    // four are gone.
    shop->spawn.reset();
    prefab.reset();
    ContentPacks::Reset();
    pack.reset();
    EXPECT_FALSE(watched) << "the template goes with its last holder";
}

TEST_F(SceneFileTest, ComponentAddedByARequirementIsConfiguredByItsOwnEntry) {
    // FileNeedsPart comes first, so its required FilePart already exists when the entry for
    // FilePart is read. That entry must set the weight on the existing part instead of adding a
    // second one.
    auto roots = Load("scenes/req.json", R"({"objects": [{"name": "Box",
        "components": [{"type": "FileNeedsPart"}, {"type": "FilePart", "fields": {"weight": 2}}]}]})");
    auto parts = roots.at(0)->GetComponents<FilePart>();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0]->weight, 2.0f);
}

TEST_F(SceneFileTest, WrittenTreeReadsBackTheSame) {
    // The tree is built in code with values that differ from the defaults, since a default value
    // that was lost in writing would come back unnoticed.
    auto* room = Make("Room");
    auto* table = Make("Table", room->GetTransform(), {1, -2, 0.5f});
    table->SetTag("Furniture");
    table->SetLayer(8);
    table->GetTransform()->SetLocalEulerAngles({0, 0, 30});
    table->GetTransform()->SetLocalScale({2, 1, 1});
    table->AddComponent<FilePart>()->weight = 3.25f;
    auto* hidden = Make("Hidden", table->GetTransform());
    hidden->SetActive(false);
    auto* holder = room->AddComponent<FileHolder>();
    holder->count = 9;
    holder->label = "room";
    holder->target = table;
    holder->part = table->GetComponent<FilePart>();
    holder->picture = pack->LoadAsset<Texture>("pics/dot.png");
    holder->SetEnabled(false);
    auto* lamp = Make("Lamp");
    // This reference crosses from one root to an inactive object under another, so it can be
    // written as a path only because both roots go into the same Write call.
    lamp->AddComponent<FileHolder>()->target = hidden;
    lamp->GetComponent<FileHolder>()->picture = Resources::Load<Texture>("icons/star");

    Json written = SceneFile::Write(std::vector<SceneObject*>{room, lamp});
    const Json& fields = written["objects"][0]["components"][0]["fields"];
    // Object references are written as paths from the root name. A component reference adds the
    // component type to the same path.
    EXPECT_EQ(fields["target"], Json({{"ref", "Room/Table"}}));
    EXPECT_EQ(fields["part"], Json({{"ref", "Room/Table"}, {"component", "FilePart"}}));
    EXPECT_EQ(fields["picture"], Json({{"pack", "demo"}, {"path", "pics/dot.png"}}));
    // A resources asset is written as one string with a prefix, not as an object with pack and
    // path. The file extension is there even though the asset was loaded without it.
    EXPECT_EQ(written["objects"][1]["components"][0]["fields"]["picture"], "resources:icons/star.png");
    EXPECT_EQ(written["objects"][1]["components"][0]["fields"]["target"], Json({{"ref", "Room/Table/Hidden"}}));
    // Given one object, Write answers that object's own JSON. Given a list, it wraps the objects
    // in "objects", as indexed above.
    EXPECT_EQ(SceneFile::Write(table)["components"][0]["type"], "FilePart");

    Scene* other = World::CreateScene("Copy");
    // The originals are still alive under the same names in another scene, so the paths must
    // resolve inside the new tree. The parent check on copyHolder below would fail if they led to
    // the originals.
    auto copies = SceneFile::Instantiate(written, pack, "written.json", other);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->GetScene(), other);
    EXPECT_TRUE(NearlyEqual(SceneFile::Write(copies), written));
    auto* copyHolder = copies[0]->GetComponent<FileHolder>();
    EXPECT_EQ(copyHolder->target->GetTransform()->Parent(), copies[0]->GetTransform());
    EXPECT_EQ(copyHolder->picture, holder->picture);
    // Both sides are written from the same live objects, so no tolerance is needed here.
    EXPECT_EQ(SceneFile::WriteScene(other), SceneFile::Write(copies));
}

namespace {
// One object with a chain of single children depth levels deep.
std::string Chain(int depth) {
    // A depth of 2 gives n0 holding n1 holding an empty object, so the chain has depth + 1 objects
    // in all.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "n)" + std::to_string(i) + R"(", "children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return R"({"objects": [)" + text + "]}";
}

// Follows the first child downwards and counts the steps, so an object without children answers 0.
int DepthBelow(SceneObject* root) {
    int depth = 0;
    for (Transform* t = root->GetTransform(); t->ChildCount() > 0; t = t->GetChild(0)) ++depth;
    return depth;
}
} // namespace

TEST_F(SceneFileTest, DeepNestingIsCutWithALogLineAndNeverOverflowsTheStack) {
    {
        LogCapture log;
        // A little too deep: the upper levels are kept and the rest is cut off.
        auto roots = Load("scenes/deep.json", Chain(SceneFile::MaxDepth + 20));
        ASSERT_EQ(roots.size(), 1u) << "the rest loads";
        // The root itself uses one of the permitted levels, which leaves MaxDepth - 1 below it.
        EXPECT_EQ(DepthBelow(roots[0]), SceneFile::MaxDepth - 1);
        EXPECT_TRUE(log.Contains("demo/scenes/deep.json"));
        EXPECT_TRUE(log.Contains("nested deeper"));
    }
    // Far too deep: here the whole file is refused, both as a scene and as a template, instead of
    // being cut. The second round overwrites the file of the first.
    for (int depth : {2000, 10000}) {
        LogCapture log;
        EXPECT_TRUE(Load("scenes/abyss.json", Chain(depth)).empty());
        EXPECT_TRUE(log.Contains("demo/scenes/abyss.json"));
        EXPECT_EQ(SceneFile::LoadTemplate(pack, "scenes/abyss.json"), nullptr);
    }
}

TEST_F(SceneFileTest, TooManyComponentsAndOverlongNamesAreCut) {
    Json components = Json::array();
    // Many components of one type are allowed on an object, so only the limit can be what removes
    // the last five.
    for (size_t i = 0; i < SceneFile::MaxComponents + 5; ++i) components.push_back(Json{{"type", "FilePart"}});
    Json doc{{"objects", Json::array({Json{{"name", std::string(SceneFile::MaxNameLength + 10, 'x')},
                                           {"components", components}}})}};
    LogCapture log;
    auto roots = Load("scenes/wide.json", doc.dump());
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->Name().size(), SceneFile::MaxNameLength);
    // The transform is not listed in the file and does not count towards the limit, hence the
    // extra one.
    EXPECT_EQ(roots[0]->Components().size(), SceneFile::MaxComponents + 1) << "the transform and the first ones";
    EXPECT_TRUE(log.Contains("components; only the first"));
    EXPECT_TRUE(log.Contains("is cut to"));
}
