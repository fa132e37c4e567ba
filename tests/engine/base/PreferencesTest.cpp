/*
 * Exercises the preference store through a real prefs.json in a temporary folder. Set calls change
 * values in memory, Save writes them out, and Reload discards the memory and reads the file again,
 * which stands in for a restart. The fixture points the persistent data path at a fresh folder for
 * each test, so values from one test don't reach the next. The later tests plant damaged or odd
 * files by hand and check what is logged, what is kept and what a following Save leaves on disk.
 */
#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

using engine::DataPaths;
using engine::Files;
using engine::Preferences;
namespace fs = std::filesystem;

namespace {
// The process id and test name keep parallel runs of the binary apart, and part lets one test own
// a second folder. Leftovers are removed but the folder isn't created here. Call it only while a
// test is running, because current_test_info() is null otherwise.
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
    // Written as a subtraction because 2147483648 doesn't fit an int, so -2147483648 would be a
    // wider type than the int being tested.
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
    // A type mismatch gives the caller's default; the stored int 1 is not converted to 1.0f or
    // "1".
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
    // An empty string is a real value, so the key must count as present.
    Preferences::SetString("b", "");
    EXPECT_TRUE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("c"));
    EXPECT_EQ(Preferences::GetInt("c"), 0);
    EXPECT_FALSE(Preferences::HasKey("c")); // reading never adds a key

    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
    // This save fixes the file's contents as "b" alone. That is why the Reload further down brings
    // back "b" but not "a".
    ASSERT_TRUE(Preferences::Save());

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
    Preferences::Reload(); // DeleteAll is forgotten until saved
    EXPECT_TRUE(Preferences::HasKey("b"));
    EXPECT_FALSE(Preferences::HasKey("a"));
}

TEST_F(PreferencesTest, ADamagedFileReadsAsEmptyWithAWarningAndStaysUntilSave) {
    // In order: an object cut off midway, bytes that aren't JSON, valid JSON whose top level is an
    // array, and an empty file.
    const std::string damaged[] = {"{\"COUNT\": {\"int\": 3", "\x01\x02 not json", "[1, 2]", ""};
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Files::WriteTextAtomic(PrefsFile(), text));
        // Declared inside the loop so that each pass has its own capture and can't succeed on a
        // warning from the previous text.
        engine::LogCapture log;
        Preferences::Reload();
        EXPECT_FALSE(Preferences::HasKey("COUNT"));
        EXPECT_EQ(Preferences::GetInt("COUNT", 5), 5);
        EXPECT_TRUE(log.Contains("prefs.json"));
        // Reading alone must not alter the damaged file; only the Save after the loop replaces it.
        EXPECT_EQ(Files::ReadText(PrefsFile()), text);
    }
    Preferences::SetInt("COUNT", 4);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("COUNT"), 4);
}

TEST_F(PreferencesTest, UnreadableEntriesAreSkippedAndTheRestKept) {
    // Each key maps to an object whose member names the type. "bad" holds text where an int
    // belongs, 1e12 is beyond a 32-bit int, and "odd" isn't an object at all. Each is dropped on
    // its own, without costing the valid entries beside it.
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
    // No Reload is called: changing the path is enough to drop the values held for the old folder.
    EXPECT_FALSE(Preferences::HasKey("COUNT"));
    Preferences::SetInt("COUNT", 2);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_TRUE(Files::Exists(other / "prefs.json"));

    DataPaths::SetPersistentDataPath(folder);
    // The 2 saved in the other folder must neither follow the path back nor have overwritten this
    // folder's file.
    EXPECT_EQ(Preferences::GetInt("COUNT"), 1);
    fs::remove_all(other);
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheOldFile) {
    Preferences::SetInt("COUNT", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("COUNT", 2);
    engine::LogCapture log;
    // Makes the coming write fail partway. Save has to report it, and the file holding 1 must stay
    // whole. Reload then drops the unsaved 2 from memory, so the value read is the one on disk.
    Files::SetFailAfterBytesForTest(2);
    EXPECT_FALSE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("COUNT"), 1);
}

TEST_F(PreferencesTest, AnUnreadableFileIsKeptAsCorruptBeforeAnythingIsWritten) {
    // Each pass reuses the same .corrupt name, so the second and third texts also prove that an
    // older kept copy is replaced.
    for (const std::string text : {"{\"COUNT\": {\"int\": 3", "garbage", "[1]"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Files::WriteTextAtomic(PrefsFile(), text));
        engine::LogCapture log;
        Preferences::Reload();
        EXPECT_EQ(Files::ReadText(folder / "prefs.json.corrupt"), text) << "only the latest is kept";
        Preferences::SetInt("COUNT", 4);
        ASSERT_TRUE(Preferences::Save());
        // Checked again after Save, since the new contents must go to prefs.json and leave the
        // kept copy alone.
        EXPECT_EQ(Files::ReadText(folder / "prefs.json.corrupt"), text);
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("COUNT"), 4);
    }
    // One the game cannot open at all (a FIFO here) is moved aside without blocking.
    fs::remove(PrefsFile());
    // Opening a FIFO for reading normally blocks until a writer appears, so Reload would hang here
    // if it opened the path without looking at its type. The regular file is removed first because
    // mkfifo fails on an existing path.
    ASSERT_EQ(::mkfifo(PrefsFile().c_str(), 0600), 0);
    engine::LogCapture log;
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("COUNT"));
    // The FIFO itself now sits under the .corrupt name, in place of the text kept by the loop.
    // That frees prefs.json for the next Save.
    EXPECT_EQ(fs::status(folder / "prefs.json.corrupt").type(), fs::file_type::fifo);
    Preferences::SetInt("COUNT", 5);
    EXPECT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("COUNT"), 5);
}

TEST_F(PreferencesTest, ARunThatChangesNothingWritesNothingAndUnknownEntriesSurviveASave) {
    // The uneven spacing and the line break are deliberate: writing the parsed data out again
    // would lose them, so the byte comparison below exposes any needless rewrite.
    const std::string text = "{\"name\":{\"string\":\"k\"},  \"odd\": 4, \"big\": {\"int\": 1e12},\n"
                             "\"later\": {\"colour\": [1, 2]}}";
    ASSERT_TRUE(Files::WriteTextAtomic(PrefsFile(), text));
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetString("name"), "k");
    Preferences::SetString("name", "k"); // the same value is no change
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Files::ReadText(PrefsFile()), text) << "byte for byte";

    Preferences::SetInt("COUNT", 1);
    ASSERT_TRUE(Preferences::Save());
    // After a real change the layout may differ, so the file is parsed and dumped again to compare
    // content only. The dump has sorted keys, and 1e12 appears as 1000000000000.0 because it was
    // read as a floating-point number.
    auto saved = engine::json::Parse(*Files::ReadText(PrefsFile()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(engine::json::Dump(*saved), R"({"COUNT":{"int":1},"big":{"int":1000000000000.0},)"
                                          R"("later":{"colour":[1,2]},"name":{"string":"k"},"odd":4})");
    Preferences::SetInt("odd", 2); // setting a key replaces what was not understood
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("odd"), 2);
}

TEST_F(PreferencesTest, EveryFloatSurvivesASaveAndReload) {
    // Covers both extremes, the smallest normal and subnormal values, and negative zero. 16777217
    // needs 25 significant bits, one more than a float has, so that literal is already 16777216
    // here.
    const float values[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(), -0.0f, 0.1f, 1e-7f, 16777217.0f};
    for (size_t i = 0; i < std::size(values); ++i) Preferences::SetFloat("f" + std::to_string(i), values[i]);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(i);
        // The default 42 is not in the table, so a key that failed to load can't pass as a match.
        float back = Preferences::GetFloat("f" + std::to_string(i), 42);
        // Compares bits, because == would accept 0.0 for -0.0.
        EXPECT_EQ(std::memcmp(&back, &values[i], sizeof back), 0) << back << " for " << values[i];
    }
}
