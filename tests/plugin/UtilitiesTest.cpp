// The plug-in's fetch helpers and downloaded content packs, against a local host.
#include "DialogsFixture.h"

#include "plugin/manager/AssetManager.h"
#include "plugin/manager/Utilities.h"

#include "support/ContentFiles.h"
#include "support/TestHttpServer.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/content/TextAsset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

namespace {

using OvraPlugin::AssetManager;
using OvraPlugin::Utilities;
using testing::ElementsAre;

// Runs the helpers against a small local server. They start routines on the fixture's host, RunOut
// steps until these have ended, and the device's call log then tells which requests were really
// made.
class UtilitiesTest : public plugintest::DialogsTest {
protected:
    void TearDown() override {
        // Stops open requests before the world is torn down, so none finishes into objects that
        // are gone.
        engine::WebRequest::CancelAll();
        DialogsTest::TearDown();
    }
    // Steps until the host's routines have ended; the web requests it made since `from`, by path.
    std::vector<std::string> RunOut(size_t from) {
        // Measured in real time, because answers come over a real connection and not from the
        // stepped clock. After 20 s the loop gives up, and the check below reports the routines
        // still running.
        const auto start = std::chrono::steady_clock::now();
        while (host->RunningRoutineCount() > 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) Step();
        EXPECT_EQ(host->RunningRoutineCount(), 0);
        std::vector<std::string> paths;
        const auto calls = engine::Device::Calls();
        for (size_t i = from; i < calls.size(); ++i)
            if (calls[i].service == "web") {
                std::string url = calls[i].args.value("url", "");
                const std::string base = server.Url("");
                // The local server's address is cut off, leaving paths such as "/packs/toys". Any
                // other address stays whole, so a request to a wrong host stands out in a failure.
                paths.push_back(url.starts_with(base) ? url.substr(base.size()) : url);
            }
        return paths;
    }
    testsupport::TestHttpServer server;
};

// Each case removes one more source. A saved file is used without a request, the host's answer is
// saved for next time, and the shipped file is handed out but not saved. Without a network the
// host is not asked, even though it has the file.
TEST_F(UtilitiesTest, DataComesFromTheSavedFileThenTheHostThenTheShippedFile) {
    struct Case {
        const char* what;
        bool saved, onHost, shipped, network;
        const char* answer; // none: the action got nothing
        bool fetched, savedAfter;
    };
    for (const Case& c : {Case{"saved", true, true, true, true, "saved", false, true},
                          Case{"host", false, true, true, true, "host", true, true},
                          Case{"shipped", false, false, true, true, "shipped", true, false},
                          Case{"offline", false, true, true, false, "shipped", false, false},
                          Case{"nowhere", false, false, false, true, nullptr, true, false}}) {
        SCOPED_TRACE(c.what);
        // Both folders outlast a case, and a file saved by one would answer the next.
        engine::Files::DeleteDirectory(engine::DataPaths::PersistentDataPath() / "lists");
        engine::Files::DeleteDirectory(engine::DataPaths::StreamingAssetsPath() / "lists");
        if (c.saved) testsupport::WriteText(engine::DataPaths::PersistentDataPath(), "lists/a.json", "saved");
        if (c.shipped) testsupport::WriteText(engine::DataPaths::StreamingAssetsPath(), "lists/a.json", "shipped");
        server.Serve("/lists/a.json", c.onHost ? testsupport::TestHttpServer::Route{200, "host"}
                                               : testsupport::TestHttpServer::Route{404, ""});
        engine::Device::Settings().network = c.network;
        std::vector<std::string> answers;
        // Marks the end of the log so far, so that only this case's requests are counted.
        const size_t from = engine::Device::Calls().size();
        Utilities::GetDataFromCacheOrInternetOrAssets(server.Url(""), "lists/a.json", [&](auto result) {
            answers.push_back(result ? result->Text() : "<none>");
        });
        auto fetched = RunOut(from);
        EXPECT_EQ(answers, std::vector<std::string>{c.answer ? c.answer : "<none>"});
        EXPECT_EQ(fetched.size(), c.fetched ? 1u : 0u);
        EXPECT_EQ(engine::Files::ReadText(engine::DataPaths::PersistentDataPath() / "lists/a.json").has_value(), c.savedAfter);
    }
}

TEST_F(UtilitiesTest, SavesStayInsideTheStorageAndTheProbeAsksOnlyTheConfiguredHosts) {
    EXPECT_TRUE(Utilities::SaveTextInPersistantStorage("notes/one.txt", "one"));
    EXPECT_EQ(engine::Files::ReadText(engine::DataPaths::PersistentDataPath() / "notes/one.txt"), "one");
    // One path climbs out directly, one is absolute, and one climbs out from inside: "notes/../.."
    // ends one level above the storage.
    for (const char* bad : {"../escape.txt", "/tmp/escape.txt", "notes/../../escape.txt"})
        EXPECT_FALSE(Utilities::SaveTextInPersistantStorage(bad, "x")) << bad;
    EXPECT_FALSE(engine::Files::Exists(engine::DataPaths::PersistentDataPath().parent_path() / "escape.txt"));

    std::vector<bool> answers;
    size_t from = engine::Device::Calls().size();
    Utilities::CheckInternetConnection([&](bool up) { answers.push_back(up); });
    EXPECT_TRUE(RunOut(from).empty()); // no host set: nothing leaves the machine
    engine::Device::Settings().hosts.web = server.Url("");
    from = engine::Device::Calls().size();
    Utilities::CheckInternetConnection([&](bool up) { answers.push_back(up); });
    EXPECT_THAT(RunOut(from), ElementsAre("/"));
    // The host stays configured but no longer answers, which must count as no connection.
    server.Stop();
    Utilities::CheckInternetConnection([&](bool up) { answers.push_back(up); });
    RunOut(0);
    EXPECT_THAT(answers, ElementsAre(false, true, false));

    std::vector<long> statuses;
    // This address is not among the configured hosts, so the request is refused with status 0.
    Utilities::SendGetRequest("http://example.org/x", [&](auto r) { statuses.push_back(r->status); });
    RunOut(0);
    EXPECT_THAT(statuses, ElementsAre(0)); // refused, and the action still hears of it
}

// Follows packs through download, replacement, loading by a second manager, failures and
// unloading. The second manager uses the same storage folder, so it depends on what the first one
// wrote.
TEST_F(UtilitiesTest, PacksAreDownloadedOnceByTheirNameAndLoadedFromStorageAfter) {
    // Builds a pack as JSON with a catalogue and the file contents. The guid includes the pack's
    // name, as in "toys-note", so two packs do not share one. The second file tries to leave the
    // pack's folder.
    auto packFile = [](const std::string& name, const std::string& note) {
        return engine::Json{{"catalogue", {{"name", name},
                                           {"assets", {{{"name", "note"}, {"guid", name + "-note"}, {"path", "note.txt"}, {"type", "text"}}}}}},
                            {"files", {{"note.txt", note}, {"../outside.txt", "x"}}}}
            .dump();
    };
    server.Serve("/packs/toys", {200, packFile("toys", "blocks")});
    server.Serve("/packs/boats", {200, packFile("boats", "sails")});
    server.Serve("/packs/broken", {404, ""});

    AssetManager packs(server.Url("/packs/"));
    EXPECT_FALSE(packs.IsBundlePresent("toys"));
    EXPECT_TRUE(engine::Files::IsDirectory(packs.localStoragePath));
    int progressEvents = 0;
    // The number of events depends on how the data arrives, so only their presence and the upper
    // limit of 100 are checked.
    packs.downloadProgress.AddListener([&](int percent) { ++progressEvents; EXPECT_LE(percent, 100); });
    host->StartRoutine(packs.DownloadOrLoadContentPack("toys"));
    EXPECT_THAT(RunOut(0), ElementsAre("/packs/toys"));
    ASSERT_TRUE(packs.assetBundle);
    EXPECT_GT(progressEvents, 0);
    EXPECT_THAT(packs.GetAssetNames(), ElementsAre("note.txt"));
    auto note = packs.LoadAsset<engine::TextAsset>("note.txt");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->Text(), "blocks");
    // The pack unpacks into "toys.contents", so "../outside.txt" would have landed here, one
    // folder up.
    EXPECT_FALSE(engine::Files::Exists(packs.localStoragePath / "outside.txt"));

    size_t from = engine::Device::Calls().size();
    host->StartRoutine(packs.DownloadOrLoadContentPack("boats"));
    EXPECT_THAT(RunOut(from), ElementsAre("/packs/boats"));
    // The pack's name is added for each request without changing the base address. If it were
    // changed, a later pack would be asked for under the wrong path.
    EXPECT_EQ(packs.uri, server.Url("/packs/"));
    EXPECT_EQ(packs.assetBundle->Name(), "boats");

    // Stored: a new manager loads it without the network.
    AssetManager again(server.Url("/packs/"));
    from = engine::Device::Calls().size();
    host->StartRoutine(again.DownloadOrLoadContentPack("toys"));
    // A new manager has no pack in memory, so an empty request list means the stored copy was
    // used.
    EXPECT_TRUE(RunOut(from).empty());
    ASSERT_TRUE(again.assetBundle);
    EXPECT_EQ(again.LoadAsset<engine::TextAsset>("note.txt")->Text(), "blocks");

    // A failed download or a name leaving the folder: nothing written, the pack kept.
    for (const char* name : {"broken", "../toys", "a/b", ".."}) {
        from = engine::Device::Calls().size();
        host->StartRoutine(again.DownloadOrLoadContentPack(name));
        // Only "broken" is a valid name and reaches the host, which answers 404. The other names
        // are turned down before any request.
        EXPECT_EQ(RunOut(from).size(), std::string(name) == "broken" ? 1u : 0u) << name;
        EXPECT_EQ(again.assetBundle->Name(), "toys") << name;
    }
    // Each stored pack leaves a file and a folder with its contents. An entry for "broken" would
    // mean that a failed download had been kept.
    EXPECT_THAT(engine::Files::List(packs.localStoragePath),
                testing::UnorderedElementsAre("toys", "toys.contents", "boats", "boats.contents"));
    again.UnloadAssets();
    EXPECT_FALSE(again.assetBundle);
    // Asking for names without a loaded pack gives an empty list.
    EXPECT_TRUE(again.GetAssetNames().empty());
}

} // namespace
