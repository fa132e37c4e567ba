#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"

#include <gtest/gtest.h>

#include <unistd.h>

using engine::DataPaths;
using engine::Files;
using engine::Preferences;
namespace fs = std::filesystem;

namespace {
fs::path FreshFolder(const std::string& part) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path folder = fs::temp_directory_path() /
                      ("isles-prefs-" + std::to_string(::getpid()) + "-" + info->name() + part);
    fs::remove_all(folder);
    return folder;
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = FreshFolder("");
        DataPaths::SetPersistentDataPath(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path PrefsFile() const { return folder / "prefs.json"; }

    fs::path folder;
};
} // namespace

TEST_F(PreferencesTest, SavedValuesSurviveARestartWithTheirTypes) {
    Preferences::SetInt("COUNT", 3);
    Preferences::SetFloat("Global_volume", 0.1f);
    Preferences::SetString("Version", "1.2.0");
    Preferences::SetInt("lastGeneratedIndex", -2147483647 - 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("COUNT", 99); // never saved

    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("COUNT"), 3);
    EXPECT_EQ(Preferences::GetFloat("Global_volume"), 0.1f);
    EXPECT_EQ(Preferences::GetString("Version"), "1.2.0");
    EXPECT_EQ(Preferences::GetInt("lastGeneratedIndex"), -2147483647 - 1);
    EXPECT_NE(Files::ReadText(PrefsFile())->find("0.1"), std::string::npos); // no float noise in the file
}

TEST_F(PreferencesTest, AKeyOfAnotherTypeReadsAsTheDefault) {
    Preferences::SetInt("voted", 1);
    EXPECT_EQ(Preferences::GetFloat("voted", 0.5f), 0.5f);
    EXPECT_EQ(Preferences::GetString("voted", "no"), "no");
    EXPECT_EQ(Preferences::GetInt("voted", 7), 1);
    // A set of another type replaces the value.
    Preferences::SetString("voted", "yes");
    EXPECT_EQ(Preferences::GetInt("voted", 7), 7);
    EXPECT_EQ(Preferences::GetString("voted"), "yes");
    EXPECT_EQ(Preferences::GetInt("missing", -1), -1);
}

TEST_F(PreferencesTest, HasDeleteAndDeleteAll) {
    Preferences::SetInt("a", 1);
    Preferences::SetString("b", "");
    EXPECT_TRUE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    EXPECT_EQ(Preferences::GetInt("c"), 0);
    EXPECT_FALSE(Preferences::HasKey("c")); // reading never adds a key

    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
    ASSERT_TRUE(Preferences::Save());

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
    Preferences::Reload(); // DeleteAll is forgotten until saved
    EXPECT_TRUE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("a"));
}

TEST_F(PreferencesTest, ADamagedFileReadsAsEmptyWithAWarningAndStaysUntilSave) {
    const std::string damaged[] = {"{\"COUNT\": {\"int\": 3", "\x01\x02 not json", "[1, 2]", ""};
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Files::WriteTextAtomic(PrefsFile(), text));
        engine::LogCapture log;
        Preferences::Reload();
        EXPECT_FALSE(Preferences::HasKey("COUNT"));
        EXPECT_EQ(Preferences::GetInt("COUNT", 5), 5);
        EXPECT_TRUE(log.Contains("prefs.json"));
        EXPECT_EQ(Files::ReadText(PrefsFile()), text);
    }
    Preferences::SetInt("COUNT", 4);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("COUNT"), 4);
}

TEST_F(PreferencesTest, UnreadableEntriesAreSkippedAndTheRestKept) {
    ASSERT_TRUE(Files::WriteTextAtomic(PrefsFile(),
        R"({"COUNT": {"int": 2}, "bad": {"int": "x"}, "huge": {"int": 1e12}, "odd": 4, "name": {"string": "k"}})"));
    engine::LogCapture log;
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("COUNT"), 2);
    EXPECT_EQ(Preferences::GetString("name"), "k");
    EXPECT_FALSE(Preferences::HasKey("bad"));
    EXPECT_FALSE(Preferences::HasKey("huge"));
    EXPECT_FALSE(Preferences::HasKey("odd"));
    EXPECT_TRUE(log.Contains("bad"));
}

TEST_F(PreferencesTest, MovingThePersistentFolderReadsTheNewFolder) {
    Preferences::SetInt("COUNT", 1);
    ASSERT_TRUE(Preferences::Save());

    fs::path other = FreshFolder("-other");
    DataPaths::SetPersistentDataPath(other);
    EXPECT_FALSE(Preferences::HasKey("COUNT"));
    Preferences::SetInt("COUNT", 2);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(Files::Exists(other / "prefs.json"));

    DataPaths::SetPersistentDataPath(folder);
    EXPECT_EQ(Preferences::GetInt("COUNT"), 1);
    fs::remove_all(other);
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheOldFile) {
    Preferences::SetInt("COUNT", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("COUNT", 2);
    engine::LogCapture log;
    Files::SetFailAfterBytesForTest(2);
    EXPECT_FALSE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("COUNT"), 1);
}
