/*
 * Checks that customised objects are saved as small files under their own guid and rebuilt from
 * them on top of a template. A file names its template by guid, which may be a packaged one or
 * another custom asset, so a rebuild can run through a chain of files. The loader answers with a
 * template that belongs to its handle, while the asynchronous load delivers a live copy in the
 * scene. Object counts are taken before and after, because a failed or finished rebuild must leave
 * no object behind.
 */
#include "ShellFixture.h"

#include "shell/assets/AssetLoader.h"
#include "shell/assets/CustomAssetManager.h"
#include "shell/storage/StorageManager.h"

#include "core/ports/CoreAssets.h"

#include "engine/base/Log.h"
#include "engine/base/Files.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace {
namespace fs = std::filesystem;
using engine::Json;
using shelltest::Doll;
using shelltest::Runner;

class CustomAssetManagerTest : public shelltest::ShellTest {
protected:
    // The packs have to be on disk before the loader starts. Doll can be customised and Plain
    // cannot, a difference the failure cases and the asynchronous load depend on.
    void SetUp() override {
        ShellTest::SetUp();
        fs::path folder = testsupport::WritePack(
            packsDir, "demo",
            Json::array({Json{{"name", "Doll"}, {"guid", "g-doll"}, {"path", "doll.json"}, {"type", "prefab"}},
                         Json{{"name", "Plain"}, {"guid", "g-plain"}, {"path", "plain.json"}, {"type", "prefab"}}}));
        testsupport::WriteText(folder, "doll.json",
                               TemplateText("Doll", R"({"type": "shelltest::Doll", "fields": {"colour": "red"}})"));
        testsupport::WriteText(folder, "plain.json", TemplateText("Plain", R"({"type": "shelltest::Runner"})"));
        loader = StartLoader({"demo"});
        custom = CustomAssetManager::instance.Get();
        ASSERT_TRUE(custom);
        // The packaged templates are loaded (and cached by their pack) before objects are counted.
        ASSERT_TRUE(loader->LoadAssetByGUID<engine::Prefab>("g-doll"));
        ASSERT_TRUE(loader->LoadAssetByGUID<engine::Prefab>("g-plain"));
    }
    // Live dolls in the scenes (templates are in none).
    static size_t LiveDolls() { return engine::World::FindObjectsOfType<Doll>(true).size(); }

    AssetLoader* loader = nullptr;
    CustomAssetManager* custom = nullptr;
};

TEST_F(CustomAssetManagerTest, ACustomisableIsSavedUnderItsGuidAndRebuiltWithoutAStrayObject) {
    Doll* doll = Make("My doll")->AddComponent<Doll>();
    // The first save names another template and colour, so anything left of it after the second
    // save would show in the file.
    doll->templateGuid = "g-old";
    doll->customizedGuid = "CharacterBehaviour/0f3a";
    doll->colour = "blue";
    ASSERT_TRUE(custom->SaveCustomizable(doll));
    doll->templateGuid = "g-doll";
    doll->colour = "green";
    ASSERT_TRUE(custom->SaveCustomizable(doll)) << "saving again replaces the file";
    EXPECT_FALSE(custom->SaveCustomizable(nullptr));
    auto saved = engine::json::Parse(engine::Files::ReadText(Writable("CharacterBehaviour/0f3a")).value_or(""));
    ASSERT_TRUE(saved);
    // The guid is not in the file: it is the file's own path below the storage, and the rebuild
    // fills customizedGuid from there again.
    EXPECT_EQ(*saved, (Json{{"colour", "green"}, {"PrefabGuid", "g-doll"}}));

    StorageManager::EraseEverything();
    size_t liveBefore = LiveDolls();
    int objectsBefore = engine::World::ObjectCount();
    // A counter shared by all dolls, so only its change from here on means anything.
    int awakenedBefore = Doll::awakened;
    {
        // The handle owns the rebuilt template, and made points into it, so both are used inside
        // this block only. Its end drops the last handle, which the object count after it checks.
        std::shared_ptr<engine::Prefab> rebuilt = CoreAssets::Instance()->LoadTemplateByGUID("CharacterBehaviour/0f3a");
        ASSERT_TRUE(rebuilt) << "survives the erase in its sub-folder";
        EXPECT_TRUE(rebuilt->Root()->IsTemplate());
        Doll* made = rebuilt->GetComponent<Doll>();
        EXPECT_EQ(made->colour, "green");
        EXPECT_EQ(made->customizedGuid, "CharacterBehaviour/0f3a");
        EXPECT_EQ(LiveDolls(), liveBefore) << "nothing live until the caller copies it";
        // The template has its fields filled in without being awakened; that is left to the copies
        // made from it.
        EXPECT_EQ(Doll::awakened, awakenedBefore);

        Doll* copy = engine::World::Instantiate(made);
        EXPECT_EQ(copy->colour, "green");
        EXPECT_EQ(LiveDolls(), liveBefore + 1) << "the caller's copy is the only new object";
        // The copy belongs to the caller and does not go with the template's handle. Left alive,
        // it would upset the count below.
        engine::World::DestroyImmediate(copy->GetSceneObject());
    }
    EXPECT_EQ(engine::World::ObjectCount(), objectsBefore) << "the rebuilt template goes with its last handle";

    // The guid is in no catalogue, so with its file gone the loader has nothing left to build from
    // and answers null.
    custom->DestroyCustomizable("CharacterBehaviour/0f3a");
    EXPECT_FALSE(fs::exists(Writable("CharacterBehaviour/0f3a")));
    EXPECT_EQ(loader->LoadAssetByGUID<Doll>("CharacterBehaviour/0f3a"), nullptr);
    custom->DestroyCustomizable("CharacterBehaviour/0f3a"); // no file: nothing changes
}

TEST_F(CustomAssetManagerTest, FilesThatCannotBeRebuiltGiveNoneAndLeaveNothing) {
    struct Case {
        const char* guid;
        const char* text; // null: no file
    };
    // The cases fail at different stages: no file, no readable JSON, no template named, a template
    // nobody lists, one that cannot be customised, a file that names itself, and a guid that leads
    // out of the storage folder.
    const Case cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not-json", "{ broken"},
        {"no-template", R"({"colour": "blue"})"},
        {"unlisted-template", R"({"PrefabGuid": "g-nowhere"})"},
        {"not-customisable", R"({"PrefabGuid": "g-plain"})"},
        {"loop", R"({"PrefabGuid": "loop"})"},
        {"../escape", R"({"PrefabGuid": "g-doll"})"},
    };
    // The file outside the storage names a good template, so the null for "../escape" comes from
    // the guid and not from a missing or broken file.
    Put(dataDir / "escape", R"({"PrefabGuid": "g-doll"})");
    // Cases without text get no file, and the guid with ".." has had its file written above.
    for (const Case& c : cases)
        if (c.text && std::string(c.guid).find("..") == std::string::npos) Put(Writable(c.guid), c.text);
    int objectsBefore = engine::World::ObjectCount();
    for (const Case& c : cases) {
        EXPECT_EQ(loader->LoadAssetByGUID<engine::Prefab>(c.guid), nullptr) << c.guid;
        // The plain template does carry a Runner, so even a request for a component it has is
        // refused here when the asset is not customisable.
        EXPECT_EQ(loader->LoadAssetByGUID<Runner>(c.guid), nullptr) << c.guid;
        EXPECT_EQ(engine::World::ObjectCount(), objectsBefore) << c.guid << ": no orphan copy";
    }
}

TEST_F(CustomAssetManagerTest, ChainsOfCustomAssetsRebuildUpToTheBoundAndALongerOneIsRefusedOnce) {
    // Each file names the next as its template; the last names the packaged doll.
    auto chain = [this](const std::string& prefix, int files) {
        // With the prefix "long/" and 3 files, long/0 names long/1, that names long/2, and long/2
        // names g-doll; the answer is the start, "long/0".
        for (int i = 0; i < files; ++i) {
            const std::string next = i + 1 < files ? prefix + std::to_string(i + 1) : "g-doll";
            Put(Writable(prefix + std::to_string(i)), Json{{"PrefabGuid", next}, {"colour", "blue"}}.dump());
        }
        return prefix + "0";
    };
    const int bound = CustomAssetManager::kMaxCustomChain;
    // One chain exactly at the bound and one a single file beyond it pin down the limit. The chain
    // of 5000 must be refused just the same, however much of it is left.
    const std::string longest = chain("long/", bound), tooLong = chain("over/", bound + 1), huge = chain("huge/", 5000);
    Put(Writable("pair/a"), R"({"PrefabGuid": "pair/b"})");
    Put(Writable("pair/b"), R"({"PrefabGuid": "pair/a"})");
    int objectsBefore = engine::World::ObjectCount();
    {
        std::shared_ptr<Doll> doll = loader->LoadAssetByGUID<Doll>(longest);
        ASSERT_TRUE(doll) << bound << " custom assets deep still rebuild";
        // The doll carries the guid it was asked for, not that of a file further down the chain.
        EXPECT_EQ(doll->customizedGuid, longest);
    }
    for (const std::string& guid : {tooLong, huge}) {
        // A fresh capture for each guid, so the count of one refusal belongs to this load alone
        // and a message per link would fail it.
        engine::LogCapture log;
        EXPECT_EQ(loader->LoadAssetByGUID<engine::Prefab>(guid), nullptr) << guid;
        const std::string refused = "leads through more than " + std::to_string(bound) + " custom assets";
        EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                                [&](const std::string& line) { return line.find(refused) != std::string::npos; }),
                  1)
            << guid;
        EXPECT_TRUE(log.Contains("CustomAssetManager: " + guid + " leads through")) << "named by where it starts";
    }
    {
        engine::LogCapture log;
        EXPECT_EQ(loader->LoadAssetByGUID<engine::Prefab>("pair/a"), nullptr);
        EXPECT_TRUE(log.Contains("pair/a is rebuilt from itself")) << "a loop is refused as before";
    }
    EXPECT_EQ(engine::World::ObjectCount(), objectsBefore) << "nothing left behind";
    // The longest allowed chain uses the whole bound, so a depth count or a visited guid left over
    // from the refusals would make this load fail.
    EXPECT_TRUE(loader->LoadAssetByGUID<Doll>(longest)) << "a refused chain leaves no state behind";
}

// The callbacks write to locals by reference, so they have to run before the test returns; the
// three steps give them time.
TEST_F(CustomAssetManagerTest, TheAsynchronousLoadDeliversALiveCopyAlsoFromTheReadOnlyRoot) {
    Put(ReadOnly("shipped-doll"), R"({"PrefabGuid": "g-doll", "colour": "pink"})");
    Put(Writable("plain-one"), R"({"PrefabGuid": "g-plain"})");
    std::vector<std::string> delivered;
    Doll* doll = nullptr;
    Runner* plain = nullptr;
    bool missingCalled = false;
    custom->LoadCustomAssetAsync<Doll>("shipped-doll", [&](Doll* d) { doll = d; });
    custom->LoadCustomAssetAsync<Runner>("plain-one", [&](Runner* r) { plain = r; });
    // Becomes true only if the callback runs and gets null; a load that never reports would leave
    // it false.
    custom->LoadCustomAssetAsync<Doll>("missing", [&](Doll* d) { missingCalled = d == nullptr; });
    Step(3);
    ASSERT_TRUE(doll);
    // Unlike a load by guid, which hands out a template, this one delivers an object that is
    // already in the active scene.
    EXPECT_FALSE(doll->GetSceneObject()->IsTemplate());
    EXPECT_EQ(doll->GetSceneObject()->GetScene(), engine::World::ActiveScene());
    EXPECT_EQ(doll->colour, "pink");
    EXPECT_EQ(doll->customizedGuid, "shipped-doll");
    EXPECT_TRUE(plain) << "a copy that is not customisable is still delivered";
    EXPECT_TRUE(missingCalled);
}

} // namespace
