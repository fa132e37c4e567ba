// A run of the game never loses the preference file: what it cannot read is kept aside, what it reads
// and does not change is left as it was.
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>

namespace {

class PreferencesRunTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        engine::Files::CreateDirectories(Save());
    }
    int Run(const std::string& args) { return testsupport::RunGame(dataDir, args, output, 120); }
    std::filesystem::path Save() const { return dataDir / "save"; }
    std::filesystem::path Prefs() const { return Save() / "prefs.json"; }
    std::filesystem::path Corrupt() const { return Save() / "prefs.json.corrupt"; }
    void WritePrefs(const std::string& text) { std::ofstream(Prefs(), std::ios::binary) << text; }
    std::string Read(const std::filesystem::path& path) { return engine::Files::ReadText(path).value_or("<none>"); }
    // The room came up: the demo room's ball is listed.
    bool RoomRan() const { return output.find("\"Ball\"") != std::string::npos; }
    std::string output;
};

} // namespace

TEST_F(PreferencesRunTest, AnUnreadableFileIsFoundAsCorruptAfterARunAndTheGameStillRuns) {
    const char* cases[] = {
        "{\"volume\": {\"float\": 0.5}, \"lastGenerat",  // truncated
        "\x89PNG\r\n\x1a\n not preferences at all",      // garbage
        "[1, 2, 3]",                                     // JSON, but not an object
    };
    for (const char* text : cases) {
        WritePrefs(text);
        ASSERT_EQ(Run("--scene Room --list-entities --frames 5"), 0) << output;
        EXPECT_TRUE(RoomRan()) << output;
        EXPECT_EQ(Read(Corrupt()), text) << "the unreadable file is kept as it was";
        EXPECT_NE(output.find("prefs.json.corrupt"), std::string::npos) << "a log line says where: " << output;
    }
}

TEST_F(PreferencesRunTest, ARunKeepsEveryEntryItDoesNotChange) {
    // Not in the order or layout a save writes, with an entry of a kind the store does not read. The
    // game manager counts the launch, so the file is written once.
    std::string text = "{\"zoom\":{\"float\":3.4028235e38},\"legacy\":{\"bool\":true},"
                       "\"lastGeneratedIndex\":{\"int\":7},  \"name\" : {\"string\":\"Ada\"}}\n";
    WritePrefs(text);
    ASSERT_EQ(Run("--scene Room --list-entities --frames 30"), 0) << output;
    EXPECT_TRUE(RoomRan()) << output;
    auto before = engine::json::Parse(text);
    auto after = engine::json::Parse(Read(Prefs()));
    ASSERT_TRUE(after && after->is_object()) << Read(Prefs());
    for (const auto& [key, value] : before->items()) EXPECT_EQ((*after)[key], value) << key;
    EXPECT_EQ((*after)["COUNT"], (engine::Json{{"int", 6}}));
    EXPECT_FALSE(engine::Files::Exists(Corrupt()));
}

TEST_F(PreferencesRunTest, AFifoInPlaceOfTheFileDoesNotBlockTheRun) {
    ASSERT_EQ(mkfifo(Prefs().c_str(), 0600), 0);
    int status = Run("--scene Room --list-entities --frames 5");
    ASSERT_NE(status, testsupport::kGameRunStopped) << "the run blocked on the FIFO: " << output;
    EXPECT_EQ(status, 0) << output;
    EXPECT_TRUE(RoomRan()) << output;
    EXPECT_NE(output.find("prefs.json"), std::string::npos) << "a log line names the file: " << output;
}
