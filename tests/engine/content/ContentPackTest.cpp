/*
 * Tests content packs and the Resources folder on real files written into a temporary data
 * directory. A pack is retrieved by name, either at once or through a request that completes on a
 * later frame, and then answers catalogue lookups and loads typed assets through loaders
 * registered per type. Loaded assets are cached and shared until nobody else holds them. The pack
 * list, roots and loaders are static state, so the fixture resets the packs around each test, and
 * a test that registers a loader clears it itself. Frames advance only when a test calls Step.
 */
#include "engine/audio/AudioClip.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/render/Texture.h"
#include "engine/scene/Reflection.h"
#include "support/ContentFiles.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

using namespace engine;
using testsupport::WritePack;
using testsupport::WritePng;
using testsupport::WriteText;

namespace {

// Waits for a pack request the way the game's loader does.
class PackWaiter : public Behaviour {
    ENGINE_COMPONENT(PackWaiter, Behaviour)
public:
    std::shared_ptr<PackRequest> request;
    // Stays -1 until the routine gets past its wait, so a test can tell "not resumed" from any
    // real frame number.
    int resumedFrame = -1;
    // The request has to be stored before the routine starts, because the routine reads the member
    // when it begins to wait.
    void Begin(std::string name) {
        request = ContentPacks::Retrieve(std::move(name));
        StartRoutine(WaitForPack());
    }
    // Suspends until the request is done, then records the frame in which it was resumed.
    Routine WaitForPack() {
        co_await Wait::Operation(request);
        resumedFrame = Time::FrameCount();
    }
};
ENGINE_REGISTER(PackWaiter)

class ContentPackTest : public testsupport::HeadlessTest {
protected:
    // The base SetUp comes first because the roots below are built from the inherited dataDir.
    // Reset drops packs left by an earlier test before the new root is set.
    void SetUp() override {
        HeadlessTest::SetUp();
        ContentPacks::Reset();
        packs = dataDir / "packs";
        ContentPacks::SetRoot(packs);
        Resources::SetRoot(dataDir / "resources");
    }
    // Packs are dropped before the base fixture is torn down, the reverse of the order in SetUp.
    void TearDown() override {
        ContentPacks::Reset();
        HeadlessTest::TearDown();
    }
    // Writes the pack to disk and loads it at once. The catalogue holds a duplicate "Cup", an
    // entry without a path, and prefab files that are never written. The folder in turn has files
    // the catalogue doesn't list, and secret.txt lies just outside it as a target for escaping
    // paths.
    std::shared_ptr<ContentPack> DemoPack() {
        auto folder = WritePack(
            packs, "demo",
            Json::array({Json{{"name", "Cup"}, {"guid", "g-cup"}, {"path", "cup.json"}, {"type", "prefab"}},
                         Json{{"name", "Dot"}, {"guid", "g-dot"}, {"path", "pics/dot.png"}, {"type", "sprite"}},
                         Json{{"name", "Cup"}, {"guid", "g-cup"}, {"path", "cup2.json"}, {"type", "prefab"}},
                         Json{{"name", "NoPath"}, {"guid", "g-none"}}}));
        WritePng(folder, "pics/dot.png", 3, 2);
        WriteText(folder, "notes/readme.txt", "hello pack");
        WriteText(folder, "pics/broken.png", "not a picture");
        WriteText(packs, "secret.txt", "outside every pack");
        return ContentPacks::RetrieveNow("demo");
    }
    std::filesystem::path packs;
};

} // namespace

TEST_F(ContentPackTest, CatalogueAnswersByGuidNameAndPathFirstEntryWinning) {
    LogCapture log;
    auto pack = DemoPack();
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->Name(), "demo");
    // Four entries less the one without a path leaves three: the second "Cup" stays in the list,
    // although lookups return the first. The log counts from zero, so the fourth entry is number
    // 3.
    ASSERT_EQ(pack->Entries().size(), 3u) << "the entry without a path is skipped";
    EXPECT_TRUE(log.Contains("entry 3 has no path"));

    ASSERT_TRUE(pack->FindByGuid("g-cup"));
    EXPECT_EQ(pack->FindByGuid("g-cup")->path, "cup.json");
    EXPECT_EQ(pack->FindByName("Cup")->path, "cup.json");
    EXPECT_EQ(pack->FindByPath("pics/dot.png")->name, "Dot");
    EXPECT_EQ(pack->FindByPath("pics/dot.png")->type, "sprite");
    EXPECT_EQ(pack->FindByGuid("G-CUP"), nullptr) << "exact, case-sensitive";
    EXPECT_EQ(pack->FindByName("cup"), nullptr);
    // An empty guid must find nothing rather than match an entry that lacks one.
    EXPECT_EQ(pack->FindByGuid(""), nullptr);
    EXPECT_FALSE(pack->IsScenePack());

    EXPECT_TRUE(pack->Contains("cup.json")) << "listed, even without its file";
    EXPECT_TRUE(pack->Contains("notes/readme.txt")) << "a file of the pack's folder";
    EXPECT_FALSE(pack->Contains("notes/missing.txt"));
    // A folder inside the pack is not an asset, so only files count.
    EXPECT_FALSE(pack->Contains("notes"));
    EXPECT_FALSE(pack->Contains("../secret.txt"));
}

TEST_F(ContentPackTest, RetrieveCompletesOnALaterFrameWithItsStatus) {
    DemoPack();
    // DemoPack has already loaded the pack. Resetting forgets it, so the request below has to read
    // it from disk again.
    ContentPacks::Reset();
    ContentPacks::SetRoot(packs);
    WriteText(packs / "broken", "catalogue.json", "{ not json");
    // The folder exists but has no catalogue, which counts as Broken; NotFound is for a pack that
    // isn't there or a name that is refused.
    std::filesystem::create_directories(packs / "bare");

    struct Case {
        const char* name;
        PackStatus status;
    };
    // "../packs/demo" would resolve to the real demo folder, yet it must give NotFound because a
    // pack name may not be a path.
    for (Case c :
         {Case{"demo", PackStatus::Ok}, Case{"nowhere", PackStatus::NotFound}, Case{"broken", PackStatus::Broken},
          Case{"bare", PackStatus::Broken}, Case{"../packs/demo", PackStatus::NotFound}}) {
        auto request = ContentPacks::Retrieve(c.name);
        // Even a name that can't succeed stays Pending until the next frame, so callers see one
        // order of events for success and failure alike.
        EXPECT_FALSE(request->IsDone()) << c.name;
        EXPECT_EQ(request->status, PackStatus::Pending) << c.name;
        Step();
        EXPECT_TRUE(request->IsDone()) << c.name;
        EXPECT_EQ(request->status, c.status) << c.name;
        EXPECT_EQ(request->pack != nullptr, c.status == PackStatus::Ok) << c.name;
    }
    // Failed requests leave nothing behind in the list.
    EXPECT_EQ(ContentPacks::Loaded().size(), 1u);
    EXPECT_EQ(ContentPacks::Find("demo"), ContentPacks::RetrieveNow("demo")) << "retrieved once, then shared";
}

TEST_F(ContentPackTest, RoutineWaitingForARetrievalResumesWhenItIsDone) {
    DemoPack();
    auto* waiter = Make("loader")->AddComponent<PackWaiter>();
    // Noted before the request is made: one Step later the request is done and the routine resumes
    // in that same frame, asked + 1.
    int asked = Time::FrameCount();
    waiter->Begin("demo");
    EXPECT_EQ(waiter->resumedFrame, -1);
    Step();
    EXPECT_EQ(waiter->resumedFrame, asked + 1);
    EXPECT_EQ(waiter->request->status, PackStatus::Ok);
}

TEST_F(ContentPackTest, BuiltInLoadersReadTheirKinds) {
    auto pack = DemoPack();
    // The sound file is produced by the engine's own encoder: 100 samples, one channel, 8000 Hz.
    // Those figures are checked again after loading.
    auto clip = AudioClip::Create("beep", std::vector<std::int16_t>(100, 1000), 1, 8000);
    auto wav = clip->EncodeWav();
    Files::WriteBytesAtomic(pack->Folder() / "sounds/beep.wav", wav);

    auto texture = pack->LoadAsset<Texture>("pics/dot.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    // The name comes from the file, "dot", and not from the catalogue entry, "Dot".
    EXPECT_EQ(texture->name, "dot");
    EXPECT_EQ(texture->GetPixel(0, 0), Color32(200, 40, 40, 255));

    auto text = pack->LoadAsset<TextAsset>("notes/readme.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Name(), "readme");
    EXPECT_EQ(text->Text(), "hello pack");

    auto sound = pack->LoadAsset<AudioClip>("sounds/beep.wav");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Name(), "beep");
    EXPECT_EQ(sound->Samples(), 100);
    EXPECT_EQ(sound->Frequency(), 8000);
}

TEST_F(ContentPackTest, LoadedAssetsAreSharedUntilUnusedOnesAreUnloaded) {
    auto pack = DemoPack();
    auto first = pack->LoadAsset<Texture>("pics/dot.png");
    EXPECT_EQ(pack->LoadAsset<Texture>("./pics//dot.png"), first) << "one cache entry per normalised path";
    EXPECT_EQ(pack->CachedPathOf(std::type_index(typeid(Texture)), first.get()), "pics/dot.png");
    auto text = pack->LoadAsset<TextAsset>("notes/readme.txt");
    std::weak_ptr<TextAsset> weakText = text;
    // Only the cache holds the text now, while first still holds the texture, so exactly one asset
    // can be released.
    text.reset();

    EXPECT_EQ(ContentPacks::UnloadUnusedAssets(), 1) << "only the text no one holds";
    EXPECT_TRUE(weakText.expired());
    EXPECT_EQ(pack->LoadAsset<Texture>("pics/dot.png"), first);

    std::weak_ptr<Texture> weakTexture = first;
    first.reset();
    // This form also clears pack caches, but it works as an operation that finishes on a later
    // frame, whereas the ContentPacks call above released the text before returning.
    auto op = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(weakTexture.expired()) << "released on a later frame";
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(weakTexture.expired());
}

TEST_F(ContentPackTest, RegisteredLoaderGetsThePackPathAndBytes) {
    // Loaders are keyed by type, so a type local to this test can't clash with a loader registered
    // elsewhere.
    struct Recipe {
        std::string packName, path, text;
    };
    auto pack = DemoPack();
    AssetLoaders::Register<Recipe>([](const LoadRequest& r) {
        return std::make_shared<Recipe>(Recipe{r.pack->Name(), r.path, r.Text()});
    });
    // The loader receives the normalised path, with the "./" part gone.
    auto recipe = pack->LoadAsset<Recipe>("notes/./readme.txt");
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->packName, "demo");
    EXPECT_EQ(recipe->path, "notes/readme.txt");
    EXPECT_EQ(recipe->text, "hello pack");

    // Registering the same type again replaces its loader. A path not yet loaded as a Recipe is
    // used below, so the cache can't answer and the new loader has to run. Its exception must end
    // as a null result and a log line, not reach the caller.
    AssetLoaders::Register<Recipe>(
        [](const LoadRequest&) -> std::shared_ptr<Recipe> { throw std::runtime_error("bad"); });
    LogCapture log;
    EXPECT_EQ(pack->LoadAsset<Recipe>("pics/broken.png"), nullptr);
    EXPECT_TRUE(log.Contains("threw: bad"));
    // Registrations outlive the test, so the throwing loader is replaced by a null one.
    AssetLoaders::Register(std::type_index(typeid(Recipe)), nullptr, {});
}

TEST_F(ContentPackTest, AssetsThatCannotLoadGiveNullAndALogLine) {
    struct Unregistered {};
    auto pack = DemoPack();
    // LoadAsset is a template, so each case wraps its own type in a function returning bool; this
    // lets one loop check them all.
    struct Case {
        const char* path;
        std::function<bool()> load;
        const char* logged;
    };
    Case cases[] = {
        {"pics/broken.png", [&] { return pack->LoadAsset<Texture>("pics/broken.png") != nullptr; }, "could not load"},
        {"pics/none.png", [&] { return pack->LoadAsset<Texture>("pics/none.png") != nullptr; }, "no file"},
        {"notes", [&] { return pack->LoadAsset<TextAsset>("notes") != nullptr; }, "no file"},
        {"unregistered", [&] { return pack->LoadAsset<Unregistered>("notes/readme.txt") != nullptr; }, "no loader"},
    };
    for (auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(c.load()) << c.path;
        EXPECT_TRUE(log.Contains(c.logged)) << c.path;
        EXPECT_TRUE(log.Contains("demo")) << c.path;
    }
}

TEST_F(ContentPackTest, PathsLeavingThePackOrResourcesAreRefused) {
    auto pack = DemoPack();
    WriteText(dataDir, "outside.txt", "secret");
    // "notes/../../secret.txt" climbs from notes to the pack root and then out to
    // packs/secret.txt. That file exists, so a null result there means refusal and not a missing
    // file. The empty path and "." name the root folder itself and are refused in the same way.
    for (const char* path : {"../secret.txt", "notes/../../secret.txt", "/etc/hostname", "", "."}) {
        LogCapture log;
        EXPECT_EQ(pack->LoadAsset<TextAsset>(path), nullptr) << path;
        EXPECT_FALSE(pack->ReadBytes(path)) << path;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        EXPECT_TRUE(log.Contains("leaves")) << path;
    }
    LogCapture log;
    // Without its extension this would match outside.txt, written above beside the resources
    // folder.
    EXPECT_EQ(Resources::Load<TextAsset>("../outside"), nullptr);
    EXPECT_EQ(ContentPacks::RetrieveNow(".."), nullptr);
    // demo/notes is a real folder, but a pack name must be a single folder name directly under the
    // root.
    EXPECT_EQ(ContentPacks::RetrieveNow("demo/notes"), nullptr);
    EXPECT_TRUE(log.Contains("refused pack name"));
}

TEST_F(ContentPackTest, ResourcesLoadByPathWithOrWithoutExtension) {
    auto resources = dataDir / "resources";
    // The pictures differ in width, 4 against 5, so the checks below can tell which file was
    // loaded.
    WritePng(resources, "icons/star.png", 4, 4);
    WriteText(resources, "notes.txt", "plain");
    WriteText(resources, "both/cup.json", "{\"kind\": \"data\"}");
    WritePng(resources, "both/cup.png", 5, 1);

    auto star = Resources::Load<Texture>("icons/star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->Width(), 4);
    // Both spellings must give the same object, so the cache goes by the file found and not by the
    // text asked for.
    EXPECT_EQ(Resources::Load<Texture>("icons/star.png"), star);
    ASSERT_TRUE(Resources::Load<TextAsset>("notes"));
    EXPECT_EQ(Resources::Load<TextAsset>("notes")->Text(), "plain");

    // With two files of the name, the asked kind's extension is tried first.
    auto cupPicture = Resources::Load<Texture>("both/cup");
    ASSERT_TRUE(cupPicture);
    EXPECT_EQ(cupPicture->Width(), 5);
    // The same path gives a different asset because the requested type takes part in choosing the
    // file: the texture came from cup.png, the text comes from cup.json.
    auto cupText = Resources::Load<TextAsset>("both/cup");
    ASSERT_TRUE(cupText);
    EXPECT_EQ(cupText->Text(), "{\"kind\": \"data\"}");

    LogCapture log;
    EXPECT_EQ(Resources::Load<Texture>("icons/moon"), nullptr);
    EXPECT_TRUE(log.Contains("resources"));
}
