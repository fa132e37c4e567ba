// Lists read from content files stop at their limit: the first entries load, a log line names the file.
#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "engine/content/SceneManager.h"
#include "support/ContentFiles.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;
using testsupport::WriteText;

namespace {

// A JSON list of count entries, entry i made by `entry(i)`.
std::string ListOf(size_t count, const std::function<std::string(size_t)>& entry) {
    // The comma goes before each entry but the first, so two entries give "[a,b]" and a count of 0
    // gives a valid empty list "[]".
    std::string text = "[";
    for (size_t i = 0; i < count; ++i) text += (i ? "," : "") + entry(i);
    return text + "]";
}

class ListLimitsTest : public testsupport::HeadlessTest {
protected:
    // Packs and scene manager keep static state shared by the whole process, so both are emptied
    // before the pack root is pointed at this test's folder.
    void SetUp() override {
        HeadlessTest::SetUp();
        ContentPacks::Reset();
        SceneManager::Reset();
        ContentPacks::SetRoot(dataDir / "packs");
    }
    void TearDown() override {
        SceneManager::Reset();
        ContentPacks::Reset();
        HeadlessTest::TearDown();
    }
};

// One row per kind of list. The write and read functions hide how each list is stored, so the test
// body can put every kind through the same two steps.
struct ListCase {
    const char* what;
    size_t limit;
    // Writes a file of count entries, the i-th named "e<i>"; answers its path.
    std::function<std::filesystem::path(const std::filesystem::path& dir, size_t count)> write;
    // Reads it as the game does; answers the names kept, in order.
    std::function<std::vector<std::string>(const std::filesystem::path& file)> read;
};

} // namespace

TEST_F(ListLimitsTest, AListOverItsLimitKeepsItsFirstEntriesAndALogLineNamesTheFile) {
    ListCase cases[] = {
        {"catalogue entries", ContentPack::MaxEntries,
         [](const std::filesystem::path& dir, size_t count) {
             // The folder must be called "big", because the matching read function ignores the
             // path it is given and retrieves the pack by that name.
             WriteText(dir / "packs" / "big", "catalogue.json",
                       "{\"name\": \"big\", \"assets\": " +
                           ListOf(count, [](size_t i) { return "{\"name\":\"e" + std::to_string(i) + "\",\"path\":\"a\"}"; }) + "}");
             return dir / "packs" / "big" / "catalogue.json";
         },
         [](const std::filesystem::path&) {
             std::vector<std::string> names;
             // A pack that can't be retrieved leaves the names empty, so the size check in the
             // test fails instead of a null pointer being followed.
             if (auto pack = ContentPacks::RetrieveNow("big"))
                 for (const auto& e : pack->Entries()) names.push_back(e.name);
             return names;
         }},
        {"build list scenes", SceneManager::MaxBuildScenes,
         [](const std::filesystem::path& dir, size_t count) {
             WriteText(dir, "build.json", ListOf(count, [](size_t i) {
                           return "{\"name\":\"e" + std::to_string(i) + "\",\"file\":\"s.json\"}";
                       }));
             return dir / "build.json";
         },
         [](const std::filesystem::path& file) {
             std::vector<std::string> names;
             if (SceneManager::LoadBuildList(file))
                 for (const auto& scene : SceneManager::BuildList()) names.push_back(scene.name);
             return names;
         }},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        ContentPacks::Reset();
        ContentPacks::SetRoot(dataDir / "packs");
        {
            // The inner block ends this capture before the second one starts, so the overflow
            // checks below see only their own lines.
            LogCapture log;
            auto names = c.read(c.write(dataDir, c.limit));
            EXPECT_EQ(names.size(), c.limit) << "a full list is read whole";
            // The message after << is evaluated only when the check fails, so front() is not
            // called on an empty list.
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        }
        LogCapture log;
        auto file = c.write(dataDir, c.limit + 1);
        // The first pass has already retrieved the pack, so it is dropped here to have the longer
        // file read from disk. Reset also calls for the root to be set again.
        ContentPacks::Reset();
        ContentPacks::SetRoot(dataDir / "packs");
        auto names = c.read(file);
        ASSERT_EQ(names.size(), c.limit);
        EXPECT_EQ(names.front(), "e0");
        // With a limit of 4 the file would hold e0 to e4, and e0 to e3 would be kept.
        EXPECT_EQ(names.back(), "e" + std::to_string(c.limit - 1));
        EXPECT_TRUE(log.Contains(file.string())) << "the log names the file";
        EXPECT_TRUE(log.Contains("only the first " + std::to_string(c.limit)));
    }
}
