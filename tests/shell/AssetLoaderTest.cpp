/*
 * Drives the asset loader against small packs written to disk, from fetching its list of packs to
 * lookups and loads by guid, name and path. A test writes its packs first, then starts the loader
 * and steps the world until it is ready; only after that do lookups have catalogues to search.
 * Catalogues are searched in the order the packs were fetched, and within one pack by kind of
 * asset. A guid that no catalogue lists can still be served by the custom-asset manager, and the
 * loader also stands behind the core's static asset and sound lookups while it lives.
 */
#include "ShellFixture.h"

#include "shell/assets/AssetLoader.h"
#include "shell/storage/StorageManager.h"

#include "core/ports/CoreAssets.h"
#include "core/sound/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "engine/content/TextAsset.h"

#include <gmock/gmock.h>

namespace {
namespace fs = std::filesystem;
using engine::Json;
using shelltest::Doll;
using shelltest::Runner;
using testing::ElementsAre;

// One row of a pack's asset list. The path is relative to the pack's folder, and nothing here
// checks that such a file exists; a later test relies on that.
Json Entry(const std::string& name, const std::string& guid, const std::string& path, const std::string& type) {
    return Json{{"name", name}, {"guid", guid}, {"path", path}, {"type", type}};
}

class AssetLoaderTest : public shelltest::ShellTest {
protected:
    // A pack with one template (a doll of that colour) listed under guid and name.
    fs::path DollPack(const std::string& pack, const std::string& guid, const std::string& name,
                      const std::string& colour, Json more = Json::array()) {
        // The file name is made from the asset's name, so "First" is listed and written as
        // First.json. The rows in more come after the doll and bring no files of their own.
        Json assets = Json::array({Entry(name, guid, name + ".json", "prefab")});
        for (auto& e : more) assets.push_back(e);
        fs::path folder = testsupport::WritePack(packsDir, pack, assets);
        // The colour is spliced into the JSON text as it stands, so it must hold nothing that
        // needs escaping.
        testsupport::WriteText(folder, name + ".json",
                               TemplateText(name, R"({"type": "shelltest::Doll", "fields": {"colour": ")" + colour +
                                                      R"("}})"));
        return folder;
    }
    static std::vector<std::string> PackNames(const AssetLoader* loader) {
        std::vector<std::string> names;
        for (const auto& entry : loader->loadedContentPacks) names.push_back(entry.first);
        return names;
    }
    // Keeps the order of managers, which is the order a lookup goes through them; PackNames shows
    // instead what is loaded, catalogued or not.
    static std::vector<std::string> CatalogueNames(const AssetLoader* loader) {
        std::vector<std::string> names;
        for (const auto& manager : loader->managers) names.push_back(manager->name);
        return names;
    }
};

// Two packs share the guid g-shared with different names and colours, so whichever pack is
// searched first shows in the result.
TEST_F(AssetLoaderTest, PacksAreFetchedOneAtATimeInListOrder) {
    DollPack("early", "g-early", "Early", "grey");
    DollPack("first", "g-shared", "First", "red");
    // The extra row points a second guid at the same Second.json. Only this pack lists g-second,
    // so finding it proves that the search goes on past the first catalogue.
    DollPack("second", "g-shared", "Second", "blue", Json::array({Entry("Only", "g-second", "Second.json", "prefab")}));
    fs::path scenes = testsupport::WritePack(packsDir, "scenes", Json::array({Entry("Hall", "g-hall", "hall.json", "scene")}));
    testsupport::WriteText(scenes, "hall.json", R"({"objects": []})");
    ASSERT_TRUE(engine::ContentPacks::RetrieveNow("early")) << "retrieved before the loader starts";

    // Has to exist before Init, because the fetch messages counted below are written while the
    // loader works through its list.
    engine::LogCapture log;
    engine::SceneObject* holder = Make("SceneBuilder");
    auto* loader = holder->AddComponent<AssetLoader>();
    // Seven entries leave two catalogues: the empty name, the undeliverable pack, the repeated
    // one, the one retrieved earlier and the scene-only one add none.
    loader->requiredContentPacks = {"first", "", "nowhere", "second", "first", "early", "scenes"};
    loader->Init();
    EXPECT_FALSE(loader->IsReady);
    // The limit of 100 steps turns a loader that never gets ready into a failed assertion instead
    // of an endless loop.
    for (int i = 0; i < 100 && !loader->IsReady; ++i) Step();
    ASSERT_TRUE(loader->IsReady) << "an undeliverable pack does not stop the list";

    EXPECT_THAT(CatalogueNames(loader), ElementsAre("first", "second"));
    EXPECT_THAT(PackNames(loader), ElementsAre("early", "first", "second"));
    int fetchesOfFirst = 0;
    // Counts by substring, which works because no other pack in the list has a name that starts
    // with "first".
    for (const std::string& line : log.Lines())
        if (line.find("loading the pack first") != std::string::npos) ++fetchesOfFirst;
    EXPECT_EQ(fetchesOfFirst, 1) << "a name twice is fetched once";
    EXPECT_TRUE(log.Contains("the pack nowhere was not delivered"));

    EXPECT_EQ(loader->GetPath("g-shared", "guid"), "First.json") << "the pack fetched first wins";
    EXPECT_EQ(loader->GetPath("g-second", "guid"), "Second.json");
    EXPECT_EQ(loader->GetPath("g-early", "guid"), std::nullopt) << "a pack loaded before Init is never catalogued";
    EXPECT_TRUE(loader->LoadAssetByPath<engine::Prefab>("Early.json")) << "but it serves path loads";
    EXPECT_EQ(loader->GetPath("g-hall", "guid"), std::nullopt) << "a scene-only pack is not catalogued";
    EXPECT_EQ(loader->LoadAssetFromPath<engine::TextAsset>("hall.json"), nullptr) << "nor searched";

    // Red is the colour in First.json, so loading picks the same pack as GetPath did.
    auto doll = loader->LoadAssetByGUID<Doll>("g-shared");
    ASSERT_TRUE(doll);
    EXPECT_EQ(doll->colour, "red");
}

TEST_F(AssetLoaderTest, LookupsFollowSectionOrderAndTheExactAttributeNames) {
    // Listed in the file in the reverse of lookup order, all under one name.
    fs::path folder = testsupport::WritePack(packsDir, "demo",
                                             Json::array({Entry("x", "g-misc", "x.data", "recipe"),
                                                          Entry("x", "g-sound", "x.wav", "audio"),
                                                          Entry("x", "g-sprite", "x.png", "sprite"),
                                                          Entry("x", "g-scene", "x-scene.json", "scene"),
                                                          Entry("x", "g-template", "x.json", "prefab"),
                                                          Entry("y", "g-y-sound", "y.wav", "audio"),
                                                          Entry("y", "g-y-sprite", "y.png", "sprite")}));
    testsupport::WriteText(folder, "x.json", TemplateText("X", R"({"type": "shelltest::Doll"})"));
    AssetLoader* loader = StartLoader({"demo"});
    ASSERT_EQ(loader->managers.size(), 1u);

    // The order is by kind: prefab, scene, sprite, audio, then the rest. Within a kind the order
    // of the file stays, so x.png comes before y.png.
    std::vector<std::string> order;
    for (const AssetContainer* c : loader->managers[0]->AllAssetContainers()) order.push_back(c->path);
    EXPECT_THAT(order, ElementsAre("x.json", "x-scene.json", "x.png", "y.png", "x.wav", "y.wav", "x.data"));
    // Five assets are called x and the prefab wins, though it is listed last of them. For y the
    // sound is listed first, yet the sprite's section is searched earlier.
    EXPECT_EQ(loader->GetPath("x", "name"), "x.json");
    EXPECT_EQ(loader->GetPath("y", "name"), "y.png");

    for (const char* attribute : {"Name", "GUID", "path", " name", ""})
        EXPECT_EQ(loader->GetPath("x", attribute), std::nullopt) << '"' << attribute << '"';
    EXPECT_EQ(loader->GetPath("", "name"), std::nullopt);
    EXPECT_EQ(loader->GetPath("X", "name"), std::nullopt) << "case-sensitive";

    // The comparison is between handles, so the loader must give back this very object and not an
    // equal one.
    auto fallback = std::make_shared<engine::TextAsset>("fallback", "");
    for (const char* guid : {"none", "", "g-unlisted"})
        EXPECT_EQ(loader->LoadAssetByGUID<engine::TextAsset>(guid, fallback), fallback) << '"' << guid << '"';
    auto listed = loader->LoadAssetByGUID<engine::Prefab>("g-template", nullptr);
    ASSERT_TRUE(listed);
    EXPECT_TRUE(listed->Root()->IsTemplate()) << "the template itself, for the caller to copy";
    // The guid is listed and its template loads, but that template carries a Doll. Asking for
    // another component gives null, not the wrong type.
    EXPECT_EQ(loader->LoadAssetByGUID<Runner>("g-template"), nullptr) << "the template has no such component";
    EXPECT_EQ(loader->LoadAssetByName<engine::Prefab>("nobody"), nullptr);
}

TEST_F(AssetLoaderTest, OnlyUnlistedGuidsWithALiveManagerFallBackToCustomAssets) {
    // Lost is listed, but lost.json is never written, so its load fails after the guid has been
    // found.
    DollPack("demo", "g-doll", "Doll", "red", Json::array({Entry("Lost", "g-lost", "lost.json", "prefab")}));
    Put(Writable("custom-1"), R"({"PrefabGuid": "g-doll", "colour": "gold"})");
    // A custom asset that could be rebuilt waits under the listed guid too. If the loader fell
    // back after a failed load, it would answer a gold doll here.
    Put(Writable("g-lost"), R"({"PrefabGuid": "g-doll", "colour": "gold"})");

    AssetLoader* loader = StartLoader({"demo"}, false);
    EXPECT_EQ(loader->LoadAssetByGUID<Doll>("custom-1"), nullptr) << "no custom-asset manager";

    // The same loader now finds custom-1 without a restart or a Step, so the manager's presence is
    // judged at the time of the load.
    Make("Custom")->AddComponent<CustomAssetManager>();
    auto custom = loader->LoadAssetByGUID<Doll>("custom-1");
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->colour, "gold");
    EXPECT_EQ(loader->LoadAssetByGUID<Doll>("g-lost"), nullptr) << "a listed guid that fails to load does not fall back";
}

TEST_F(AssetLoaderTest, TheLoaderFillsTheCoresSeamsWhileItLives) {
    fs::path folder = DollPack("demo", "g-doll", "Doll", "red", Json::array({Entry("tap", "g-tap", "tap.wav", "audio")}));
    // 441 samples at 44100 per second on one channel make 10 ms of silence, enough for a real WAV
    // file to decode.
    auto clip = engine::AudioClip::Create("tap", std::vector<std::int16_t>(441, 0), 1, 44100);
    std::vector<std::uint8_t> wav = clip->EncodeWav();
    Put(folder / "tap.wav", std::string(wav.begin(), wav.end()));

    AssetLoader* loader = StartLoader({"demo"});
    EXPECT_EQ(AssetLoader::instance.Get(), loader);
    ASSERT_EQ(CoreAssets::Instance(), loader);
    EXPECT_TRUE(CoreAssets::Instance()->LoadTemplateByGUID("g-doll"));
    EXPECT_TRUE(CoreAssets::Instance()->LoadTemplateByPath("Doll.json"));
    EXPECT_TRUE(CoreAssets::Instance()->LoadTemplateByName("Doll"));
    auto found = SoundManager::FindClip("tap");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Name(), "tap");

    // Held by a Ref because the component is gone after the Step: the Ref then reads as empty,
    // where a raw pointer would dangle.
    engine::Ref<AssetLoader> second = Make("Second")->AddComponent<AssetLoader>();
    Step();
    EXPECT_FALSE(second) << "a second live loader destroys itself";
    EXPECT_EQ(AssetLoader::instance.Get(), loader);

    // The loader pointer is dead from here on, so the checks that follow go through static
    // functions only.
    engine::World::DestroyImmediate(loader->GetSceneObject());
    EXPECT_EQ(CoreAssets::Instance(), nullptr);
    EXPECT_EQ(SoundManager::FindClip("no such clip"), nullptr);
}

} // namespace
