/*
 * Runs Files and DataPaths against real folders, links and pipes on disk. The fixture gives each
 * of its tests an empty folder and points the persistent data path there; the tests then write,
 * read back and list that folder, so a stray temporary file shows up as an extra name. Log
 * captures tell failures that must be reported from those that must stay quiet. The last two tests
 * work without the fixture, and the one that changes the data paths puts them back, because they
 * are shared by the whole process.
 */
#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using engine::DataPaths;
using engine::Files;
namespace fs = std::filesystem;

namespace {
// The folder's name holds the process id and the test's name, so tests running at the same time in
// several processes do not share files.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() /
                 ("isles-files-" + std::to_string(::getpid()) + "-" + info->name());
        // A run that was killed never reached TearDown, and its process id can come round again,
        // so old contents are cleared first.
        fs::remove_all(folder);
        fs::create_directories(folder);
        DataPaths::SetPersistentDataPath(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};
} // namespace

TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileAndCreatesFolders) {
    fs::path file = folder / "rooms" / "a.json";
    // The rooms folder does not exist yet, so the write has to make it. The long text goes first
    // because writing "short" over it in place, without cutting the file, would leave "shorth
    // longer first text".
    ASSERT_TRUE(Files::WriteTextAtomic(file, "a much longer first text"));
    ASSERT_TRUE(Files::WriteTextAtomic(file, "short"));
    EXPECT_EQ(Files::ReadText(file), "short");
    // The listing holds nothing but the target, so no temporary file outlived the two writes.
    EXPECT_EQ(Files::List(folder / "rooms"), std::vector<std::string>{"a.json"});

    // The zero byte, the 0xff and the line feed would not all survive handling as NUL-ended or
    // translated text.
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0, 0xff, 0x0a};
    ASSERT_TRUE(Files::WriteBytesAtomic(folder / "shot.png", png));
    EXPECT_EQ(Files::ReadBytes(folder / "shot.png"), png);
}

TEST_F(FilesTest, InterruptedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    fs::path file = folder / "prefs.json";
    ASSERT_TRUE(Files::WriteTextAtomic(file, "old text"));
    engine::LogCapture log;

    // The next write breaks off after 3 bytes. Had it gone straight into the target, the file
    // would now hold "new" in place of the old text.
    Files::SetFailAfterBytesForTest(3);
    EXPECT_FALSE(Files::WriteTextAtomic(file, "new text that never lands"));

    EXPECT_EQ(Files::ReadText(file), "old text");
    EXPECT_EQ(Files::List(folder), std::vector<std::string>{"prefs.json"});
    EXPECT_TRUE(log.Contains("prefs.json"));
    // The fault is spent: the next write goes through.
    EXPECT_TRUE(Files::WriteTextAtomic(file, "new"));
    EXPECT_EQ(Files::ReadText(file), "new");
}

TEST_F(FilesTest, OnlyTheTemporariesOfTheFilesOwnWritesAreDeletedAsLeftovers) {
    // Two of these names are leftovers: a dot, the file's name, ".tmp", digits, a hyphen, digits.
    // The others each miss by one thing: a number absent on either side of the hyphen, a letter
    // for a digit, a suffix, another file's name, or no leading dot.
    for (const char* name : {"prefs.json", ".prefs.json.tmp4242-0", ".prefs.json.tmp17-12", ".prefs.json.tmp-1",
                             ".prefs.json.tmp17-", ".prefs.json.tmpx-1", ".prefs.json.tmp17-1.bak", ".room.json.tmp17-1",
                             "prefs.json.tmp17-1"})
        ASSERT_TRUE(Files::WriteTextAtomic(folder / name, name));
    // The name fits the pattern, but it is a folder, so it is neither deleted nor counted.
    fs::create_directories(folder / ".prefs.json.tmp9-9");
    EXPECT_EQ(Files::DeleteLeftoverTemporaries(folder / "prefs.json"), 2);
    // Names come back sorted as text, not by number, so "tmp17-" stands before "tmp9-9".
    EXPECT_EQ(Files::List(folder),
              (std::vector<std::string>{".prefs.json.tmp-1", ".prefs.json.tmp17-", ".prefs.json.tmp17-1.bak",
                                        ".prefs.json.tmp9-9", ".prefs.json.tmpx-1", ".room.json.tmp17-1", "prefs.json",
                                        "prefs.json.tmp17-1"}));
}

TEST_F(FilesTest, WriteOverAFolderFailsAndLeavesItAlone) {
    ASSERT_TRUE(Files::CreateDirectories(folder / "taken" / "inner"));
    engine::LogCapture log;
    EXPECT_FALSE(Files::WriteTextAtomic(folder / "taken", "x"));
    EXPECT_TRUE(Files::IsDirectory(folder / "taken" / "inner"));
    // The failed write must also take its temporary file away.
    EXPECT_EQ(Files::List(folder), std::vector<std::string>{"taken"});
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(FilesTest, MissingFilesReadAsNoneWithoutALogLine) {
    engine::LogCapture log;
    EXPECT_EQ(Files::ReadText(folder / "nothing.json"), std::nullopt);
    EXPECT_EQ(Files::ReadBytes(folder / "no" / "such.png"), std::nullopt);
    // This is asked before the folder is read below, so the test says nothing on whether that read
    // logs.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(Files::Exists(folder / "nothing.json"));
    // A folder that does not exist lists as empty instead of throwing.
    EXPECT_TRUE(Files::List(folder / "no").empty());
    // A folder is not a readable file.
    EXPECT_EQ(Files::ReadText(folder), std::nullopt);
}

TEST_F(FilesTest, OnlyRegularFilesAreReadAndAFifoNeverBlocks) {
    // A plain blocking open of a pipe for reading waits until someone opens it for writing, and
    // nobody does here, so such a read would hang the test.
    ASSERT_EQ(::mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    // The link leads to the same pipe, so the kind of file has to be judged after following links.
    fs::create_symlink(folder / "pipe.png", folder / "link.json");
    for (const char* name : {"pipe.png", "link.json"}) {
        SCOPED_TRACE(name);
        engine::LogCapture log;
        EXPECT_EQ(Files::ReadBytes(folder / name), std::nullopt); // returns at once: no writer is waited for
        EXPECT_TRUE(log.Contains("not a regular file"));
        EXPECT_FALSE(Files::IsRegularFile(folder / name));
    }
}

// None of these names contains "..", so their text alone looks harmless; IsInside has to follow
// the links on disk to tell them apart.
TEST_F(FilesTest, ALinkInsideTheRootMayNotLeadOutOfIt) {
    fs::path root = folder / "pack", outside = folder / "outside";
    fs::create_directories(root / "pics");
    fs::create_directories(outside);
    ASSERT_TRUE(Files::WriteTextAtomic(outside / "secret.png", "x"));
    fs::create_directory_symlink(outside, root / "away");
    fs::create_symlink(outside / "secret.png", root / "pics" / "secret.png");
    // A relative target counts from the link's own folder, pack/pics, so "../pics" leads back to
    // pack/pics and again/new.png means pack/pics/new.png.
    fs::create_symlink("../pics", root / "pics" / "again");
    EXPECT_FALSE(DataPaths::IsInside(root, "away/secret.png"));
    EXPECT_FALSE(DataPaths::IsInside(root, "pics/secret.png"));
    EXPECT_TRUE(DataPaths::IsInside(root, "pics/again/new.png")) << "a link that stays inside is fine";
    // A name that does not exist yet is accepted, so the check can come before a file is first
    // written.
    EXPECT_TRUE(DataPaths::IsInside(root, "pics/not-yet.png"));
}

TEST_F(FilesTest, DeleteRemovesFilesAndDeleteDirectoryWholeTrees) {
    ASSERT_TRUE(Files::WriteTextAtomic(folder / "b.json", "{}"));
    ASSERT_TRUE(Files::WriteTextAtomic(folder / "a.json", "{}"));
    ASSERT_TRUE(Files::WriteTextAtomic(folder / "CharacterBehaviour" / "SLOT_0", "{}"));
    // Capitals sort before small letters, and the listing names folders as well as files.
    EXPECT_EQ(Files::List(folder), (std::vector<std::string>{"CharacterBehaviour", "a.json", "b.json"}));

    EXPECT_TRUE(Files::Delete(folder / "a.json"));
    // Deleting what is already gone reports false, so true means that this call removed something.
    EXPECT_FALSE(Files::Delete(folder / "a.json"));
    {
        engine::LogCapture log; // refusing a folder is logged
        EXPECT_FALSE(Files::Delete(folder / "CharacterBehaviour"));
    }
    EXPECT_TRUE(Files::Exists(folder / "CharacterBehaviour" / "SLOT_0"));

    EXPECT_TRUE(Files::DeleteDirectory(folder / "CharacterBehaviour"));
    EXPECT_FALSE(Files::DeleteDirectory(folder / "CharacterBehaviour"));
    EXPECT_EQ(Files::List(folder), std::vector<std::string>{"b.json"});
}

TEST(DataPaths, RelativeNamesMustStayInsideTheirRoot) {
    const fs::path root = "/data/isles/Storage/";
    struct Case { const char* name; bool inside; };
    // A ".." is refused wherever it stands, even in a/../b.json, which would land inside.
    // Backslashes and drive letters are refused on every platform, and a name that means the root
    // itself, such as "." or the empty one, does not count as inside.
    const Case cases[] = {
        {"a.json", true},
        {"custom_rooms/a.json", true},
        {"CharacterBehaviour/SLOT_0", true},
        {"./a.json", true},
        {"a/../b.json", false},
        {"a\\b.json", false},
        {"..\\a.json", false},
        {"C:/a.json", false},
        {"c:a.json", false},
        {"..", false},
        {"../a.json", false},
        {"a/../../b.json", false},
        {"custom_rooms/../../Storage/a.json", false},
        {"/etc/passwd", false},
        {"", false},
        {".", false},
        {"a/..", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataPaths::IsInside(root, c.name), c.inside);
    }
    // The length must be given: built from the bare literal, the string would stop at the NUL and
    // be just "a".
    EXPECT_FALSE(DataPaths::IsInside(root, std::string("a\0b.json", 8))); // the OS would cut it at the NUL
}

TEST(DataPaths, SettingAFolderMakesItAbsoluteAndCountsTheMove) {
    const fs::path saved = DataPaths::PersistentDataPath();
    const auto before = DataPaths::PersistentDataGeneration();
    DataPaths::SetPersistentDataPath("relative/data");
    EXPECT_TRUE(DataPaths::PersistentDataPath().is_absolute());
    EXPECT_EQ(DataPaths::PersistentDataPath().filename(), "data");
    // The test asks for a different number, not for one more, so callers should compare
    // generations for equality only.
    EXPECT_NE(DataPaths::PersistentDataGeneration(), before);

    const fs::path savedStreaming = DataPaths::StreamingAssetsPath();
    DataPaths::SetStreamingAssetsPath("/opt/isles/content/streaming");
    EXPECT_EQ(DataPaths::StreamingAssetsPath(), "/opt/isles/content/streaming");
    DataPaths::SetStreamingAssetsPath(savedStreaming);
    DataPaths::SetPersistentDataPath(saved);
}
