/*
 * Checks how saved files are found, read, written, renamed and deleted across a writable root,
 * bundled resources and a read-only root that may also be a URL. The tests place files straight on
 * disk through the fixture's path helpers, call the static StorageManager functions or a
 * ShellStorage, then compare the answer with what is left on disk. ReadNow answers at once, while
 * an asynchronous read does nothing until it is started on the runner, and may then need frames
 * before its result can be checked. The refusal tests also capture the log, since a refused name
 * must leave a message as well as a default.
 */
#include "ShellFixture.h"

#include "shell/storage/ShellStorage.h"
#include "shell/storage/StorageManager.h"

#include "support/TestHttpServer.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"

#include <chrono>
#include <limits>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using shelltest::ShellTest;

// Adds a runner and two read helpers to the shell fixture. Both helpers take calls and seen by
// reference and the completion action keeps those references, so the caller's variables must live
// for as long as the read can still complete.
class StorageManagerTest : public ShellTest {
protected:
    // Runs the asynchronous read to its end; counts the completion action's calls.
    std::shared_ptr<ReadOperation> ReadAsync(const std::string& file, const std::string& def, int& calls,
                                             std::string& seen, int frames = 3) {
        auto read = StorageManager::Read(file, def);
        // The action is attached before Start because a read answered by a writable file completes
        // inside Start, with no frame in between.
        read->OnComplete([&calls, &seen](const std::string& text) {
            ++calls;
            seen = text;
        }).Start(runner);
        Step(frames);
        return read;
    }
    // The same for a read whose answer comes over the web from another thread: frames run, letting real
    // time pass, until it completes (bounded).
    std::shared_ptr<ReadOperation> ReadFromWeb(const std::string& file, const std::string& def, int& calls,
                                               std::string& seen) {
        auto read = StorageManager::Read(file, def);
        read->OnComplete([&calls, &seen](const std::string& text) {
            ++calls;
            seen = text;
        }).Start(runner);
        // Bounded by 2500 turns with a 2 ms sleep, so a read that never completes gives up after
        // at least five seconds. The caller must check isComplete, because the loop can end either
        // way.
        for (int i = 0; i < 2500 && !read->isComplete(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return read;
    }
    void SetUp() override {
        // The base fixture is set up first, since the runner comes from one of its functions.
        ShellTest::SetUp();
        runner = MakeRunner();
    }
    shelltest::Runner* runner = nullptr;
};

TEST_F(StorageManagerTest, ReadsFallBackFromWritableToResourceToReadOnlyOrDefault) {
    // One file name with the text placed in each source. A null pointer means the file is not made
    // there, which differs from an empty string, where an empty file is made.
    struct Case {
        const char* file;
        const char* writable;
        const char* resource;
        const char* readOnly;
        const char* now;   // ReadNow
        const char* async; // the asynchronous read
    };
    // The rows go from the strongest source to the weakest. In ro.json the two readers differ:
    // ReadNow gives the default because it does not look in the read-only root, while the
    // asynchronous read finds "O". The last row shows that an empty writable file is still an
    // answer and does not fall through to "R".
    const Case cases[] = {
        {"all.json", "W", "R", "O", "W", "W"},
        {"res.json", nullptr, "R", "O", "R", "R"},
        {"ro.json", nullptr, nullptr, "O", "def", "O"},
        {"none.json", nullptr, nullptr, nullptr, "def", "def"},
        {"empty.json", "", "R", "O", "", ""},
    };
    for (const Case& c : cases) {
        // Resources are stored under the name without its extension, with .txt added, so res.json
        // is placed as res.txt.
        std::string stem = fs::path(c.file).stem().string();
        if (c.writable) Put(Writable(c.file), c.writable);
        if (c.resource) Put(Resource(stem + ".txt"), c.resource);
        if (c.readOnly) Put(ReadOnly(c.file), c.readOnly);
    }
    for (const Case& c : cases) {
        EXPECT_EQ(StorageManager::ReadNow(c.file, "def"), c.now) << c.file;
        int calls = 0;
        std::string seen;
        auto read = ReadAsync(c.file, "def", calls, seen);
        EXPECT_TRUE(read->isComplete()) << c.file;
        // The result is checked in both places a caller can take it from: the data field and the
        // text handed to the completion action.
        EXPECT_EQ(read->data, c.async) << c.file;
        EXPECT_EQ(seen, c.async) << c.file;
        EXPECT_EQ(calls, 1) << c.file;
    }
}

TEST_F(StorageManagerTest, AWritableFileOrResourceIsReadWithoutWaitingAFrame) {
    Put(Writable("room.json"), "{\"items\":[1]}");
    auto read = StorageManager::Read("room.json", "{\"items\":[]}");
    EXPECT_EQ(read->data, "{\"items\":[]}") << "the default until the read runs";
    EXPECT_FALSE(read->isComplete());
    // No frame is stepped after Start, so the checks below pass only if the read ends within this
    // call.
    read->Start(runner);
    EXPECT_TRUE(read->isComplete());
    EXPECT_EQ(read->data, "{\"items\":[1]}");
}

// The key is a fixed prefix plus the name without its last extension. Only the last dot counts, so
// a.b.json becomes a.b, and a name with no dot is kept whole. Folders in the name stay part of the
// key.
TEST_F(StorageManagerTest, ResourceKeysCutTheLastDotAfterTwoSeparators) {
    EXPECT_EQ(StorageManager::ResourceKey("rooms/a.json"), "Storage//rooms/a");
    EXPECT_EQ(StorageManager::ResourceKey("a.b.json"), "Storage//a.b");
    EXPECT_EQ(StorageManager::ResourceKey("plain"), "Storage//plain");

    Put(Resource("rooms/a.txt"), "room a");
    Put(Resource("a.b.txt"), "two dots");
    Put(Resource("plain.txt"), "no dot");
    EXPECT_EQ(StorageManager::ReadNow("rooms/a.json", "def"), "room a");
    EXPECT_EQ(StorageManager::ReadNow("a.b.json", "def"), "two dots");
    // Cutting ".c" from a.b.c leaves a.b, the same key that a.b.json gives, so both names reach
    // the one resource placed above.
    EXPECT_EQ(StorageManager::ReadNow("a.b.c", "def"), "two dots") << "a.b.c and a.b.json share the key";
    EXPECT_EQ(StorageManager::ReadNow("plain", "def"), "no dot");
}

TEST_F(StorageManagerTest, AByteOrderMarkIsSkipped) {
    // The three escaped bytes are the UTF-8 byte order mark. The brace after them is not a
    // hexadecimal digit, so it ends the last escape and is stored as text.
    Put(Writable("w.json"), "\xEF\xBB\xBF{\"w\":1}");
    Put(ReadOnly("o.json"), "\xEF\xBB\xBF{\"o\":1}");
    EXPECT_EQ(StorageManager::ReadNow("w.json", "def"), "{\"w\":1}");
    int calls = 0;
    std::string seen;
    // The read-only copy is checked through the asynchronous read, as ReadNow does not reach that
    // root.
    EXPECT_EQ(ReadAsync("o.json", "def", calls, seen)->data, "{\"o\":1}");
}

TEST_F(StorageManagerTest, TheCompletionActionRunsOnceWhateverTheReadGives) {
    Put(ReadOnly("ok.json"), "text");
    fs::create_directories(ReadOnly("folder.json")); // found, but cannot be read as a file
    // The folder stands in both roots, so neither of them can supply text for this name and the
    // default has to come back.
    fs::create_directories(Writable("folder.json"));
    struct Case {
        const char* file;
        const char* data;
    };
    for (Case c : {Case{"ok.json", "text"}, Case{"missing.json", "def"}, Case{"folder.json", "def"}}) {
        int calls = 0;
        std::string seen;
        // Five frames are run instead of the usual three, so an action called again shortly after
        // completion would raise the count above one.
        auto read = ReadAsync(c.file, "def", calls, seen, 5);
        EXPECT_TRUE(read->isComplete()) << c.file;
        EXPECT_EQ(read->data, c.data) << c.file;
        EXPECT_EQ(calls, 1) << c.file;
    }
}

TEST_F(StorageManagerTest, AFailedWebReadOfAReadOnlyUrlGivesTheDefaultOnce) {
    // The location is set without a final slash and comes back with one, so file names can be
    // appended to it directly. The address is on the local machine at a port where the test
    // expects no answer.
    StorageManager::SetInternalLocation("http://127.0.0.1:9/Storage");
    EXPECT_EQ(StorageManager::InternalLocation(), "http://127.0.0.1:9/Storage/");
    EXPECT_FALSE(StorageManager::IsFileExist("room.json")) << "a URL root is never looked into";
    int calls = 0;
    std::string seen;
    auto read = ReadFromWeb("room.json", "def", calls, seen);
    ASSERT_TRUE(read->isComplete());
    EXPECT_EQ(read->data, "def");
    EXPECT_EQ(seen, "def");
    // The read is already complete here. The extra frames give a late second call of the action
    // time to show up in the count.
    Step(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(StorageManagerTest, AReadOnlyUrlRootIsReadOverTheWebWithItsNameEscaped) {
    testsupport::TestHttpServer server;
    // The server knows the file by its escaped name, with %20 for the space, while the read below
    // asks for it with a plain space. The body starts with a byte order mark, so this also checks
    // that the mark is dropped from a web answer.
    server.Serve("/Storage/my%20room.json", {200, "\xEF\xBB\xBF{\"items\":[1]}"});
    StorageManager::SetInternalLocation(server.Url("/Storage"));
    int calls = 0;
    std::string seen;
    auto read = ReadFromWeb("my room.json", "def", calls, seen);
    ASSERT_TRUE(read->isComplete());
    EXPECT_EQ(seen, "{\"items\":[1]}");
    EXPECT_EQ(calls, 1);

    // A writable copy wins over the web.
    Put(Writable("my room.json"), "mine");
    // The same name is read again with the URL root still set. One frame is enough, because the
    // writable copy is found before the web is asked.
    read = StorageManager::Read("my room.json", "def");
    read->Start(runner);
    Step();
    EXPECT_EQ(read->data, "mine");
}

// Follows one room file through the storage object that the core uses: read as shipped, saved
// over, set aside as corrupt, and read again past a bad copy. The steps build on each other's
// files, so their order matters.
TEST_F(StorageManagerTest, TheCoresRoomReadsAndWritesGoThroughStorage) {
    ShellStorage storage(runner);
    Put(ReadOnly("Room.json"), "shipped");
    auto read = storage.Read("Room.json", "def");
    // Waits at most ten frames; the assertion after it tells a finished read from one that ran out
    // of frames.
    for (int i = 0; i < 10 && !read->IsDone(); ++i) Step();
    ASSERT_TRUE(read->IsDone());
    EXPECT_EQ(read->text, "shipped");

    ASSERT_TRUE(storage.Write("Room.json", "saved"));
    EXPECT_EQ(*engine::Files::ReadText(Writable("Room.json")), "saved");
    // Setting a bad file aside replaces an older copy; a shipped file is never moved.
    Put(Writable("Room.json.corrupt"), "older");
    ASSERT_TRUE(storage.Rename("Room.json", "Room.json.corrupt"));
    EXPECT_EQ(*engine::Files::ReadText(Writable("Room.json.corrupt")), "saved");
    // The first rename took the writable file away, so nothing is left to move. The shipped
    // Room.json still exists but does not count as a source.
    EXPECT_FALSE(storage.Rename("Room.json", "Room.json.corrupt"));
    EXPECT_TRUE(engine::Files::Exists(ReadOnly("Room.json")));
    EXPECT_FALSE(storage.Write("../Room.json", "out"));

    // A writable file whose ".corrupt" name is a folder cannot be set aside; the read past it finds
    // the shipped file, and says which one answered.
    ASSERT_TRUE(storage.Write("Room.json", "garbage"));
    // The file left by the earlier rename has to go first, because a folder cannot be made where a
    // file of the same name stands.
    fs::remove(Writable("Room.json.corrupt"));
    fs::create_directories(Writable("Room.json.corrupt"));
    EXPECT_FALSE(storage.Rename("Room.json", "Room.json.corrupt"));
    EXPECT_EQ(*engine::Files::ReadText(Writable("Room.json")), "garbage");
    // Three reads run side by side: the usual order, which finds the writable "garbage"; the read
    // that passes over the writable root; and one for a name found nowhere, which gives the
    // default.
    auto mine = storage.Read("Room.json", "def");
    auto past = storage.ReadShipped("Room.json", "def");
    auto none = storage.ReadShipped("Nothing.json", "def");
    for (int i = 0; i < 10 && !(mine->IsDone() && past->IsDone() && none->IsDone()); ++i) Step();
    EXPECT_EQ(mine->text, "garbage");
    EXPECT_TRUE(mine->fromWritable);
    EXPECT_EQ(past->text, "shipped");
    EXPECT_FALSE(past->fromWritable);
    EXPECT_EQ(none->text, "def");
}

TEST_F(StorageManagerTest, WritesReplaceWholeFilesAndAFailedWriteKeepsTheOldOne) {
    ASSERT_TRUE(StorageManager::Write("custom_rooms/a.json", std::string("first")));
    ASSERT_TRUE(StorageManager::Write("custom_rooms/a.json", std::string("second")));
    EXPECT_EQ(StorageManager::ReadNow("custom_rooms/a.json", "def"), "second");

    // Makes the file layer fail after two bytes, well inside the 16 bytes of the text written
    // next. The picture written further down succeeds without a reset here, so the failure does
    // not last beyond the one write.
    engine::Files::SetFailAfterBytesForTest(2);
    EXPECT_FALSE(StorageManager::Write("custom_rooms/a.json", std::string("third, cut short")));
    EXPECT_EQ(StorageManager::ReadNow("custom_rooms/a.json", "def"), "second");
    // The folder must list a.json alone: a temporary file left by the failed write would appear
    // here as a second name.
    EXPECT_EQ(engine::Files::List(Writable("custom_rooms")), std::vector<std::string>{"a.json"});

    std::vector<uint8_t> png = testsupport::TinyPng(2, 2);
    ASSERT_TRUE(StorageManager::Write("custom_rooms/a.png", png));
    EXPECT_EQ(StorageManager::ReadBytesNow("custom_rooms/a.png"), png);
    // A missing file gives no value instead of an empty list of bytes, so callers can tell it from
    // a file that is empty.
    EXPECT_EQ(StorageManager::ReadBytesNow("custom_rooms/b.png"), std::nullopt);
}

TEST_F(StorageManagerTest, LeftoversOfAnInterruptedWriteGoWhenStorageStarts) {
    Put(Writable("a.json"), "saved");
    // Names of this form, with a leading dot and .tmp followed by two numbers, count as leftovers.
    // The plain .tmp file below lacks the numbers and must survive.
    Put(Writable(".b.json.tmp4242-0"), "half");
    Put(Writable("CharacterBehaviour/.c.tmp4242-3"), "half");
    Put(Writable("CharacterBehaviour/.tmp"), "kept");
    // This is the first storage call of the test, and it is what sets off the cleaning. The checks
    // for removed files must come after it. With the leftover still there, the top level would
    // hold two files and count as used.
    EXPECT_TRUE(StorageManager::IsStorageEmpty()) << "one file: a leftover would have made a fresh install look used";
    EXPECT_FALSE(fs::exists(Writable(".b.json.tmp4242-0")));
    EXPECT_FALSE(fs::exists(Writable("CharacterBehaviour/.c.tmp4242-3")));
    EXPECT_TRUE(fs::exists(Writable("CharacterBehaviour/.tmp"))) << "not a name the atomic write makes";
}

TEST_F(StorageManagerTest, EraseEverythingDeletesOnlyTopLevelFiles) {
    Put(Writable("a.json"), "a");
    Put(Writable("b.png"), "b");
    Put(Writable("CharacterBehaviour/x"), "x");
    Put(ReadOnly("a.json"), "shipped");
    StorageManager::EraseEverything();
    EXPECT_FALSE(fs::exists(Writable("a.json")));
    EXPECT_FALSE(fs::exists(Writable("b.png")));
    // A file in a sub-folder survives the erase, and so does the shipped copy of a name that was
    // erased from the writable root.
    EXPECT_EQ(StorageManager::ReadNow("CharacterBehaviour/x", "def"), "x");
    EXPECT_TRUE(fs::exists(ReadOnly("a.json")));
}

TEST_F(StorageManagerTest, StorageIsEmptyBelowTwoTopLevelFiles) {
    EXPECT_TRUE(StorageManager::IsStorageEmpty()) << "no root yet";
    fs::create_directories(Writable(""));
    EXPECT_TRUE(StorageManager::IsStorageEmpty()) << "0 files";
    // Two files in a sub-folder would reach the limit of two if they counted, so the next check
    // shows that just the top level is looked at.
    Put(Writable("sub/one"), "1");
    Put(Writable("sub/two"), "2");
    Put(Writable("a.json"), "a");
    EXPECT_TRUE(StorageManager::IsStorageEmpty()) << "1 file; files in sub-folders do not count";
    Put(Writable("b.json"), "b");
    EXPECT_FALSE(StorageManager::IsStorageEmpty()) << "2 files";
}

TEST_F(StorageManagerTest, NewFileNamesSkipTakenNamesAndKeepTheCounter) {
    Put(Writable("photo1.png"), "1");
    Put(Writable("photo2.png"), "2");
    Put(ReadOnly("photo4.png"), "4");
    // The counter moves to 1 and 2, which are taken, and stops at 3.
    EXPECT_EQ(StorageManager::GetNewFileName("photo", ".png"), "photo3.png");
    // Nothing was written as photo3.png, so the step past 3 comes from the kept counter. Number 4
    // is taken by the read-only root, which leaves 5.
    EXPECT_EQ(StorageManager::GetNewFileName("photo", ".png"), "photo5.png");
    // Reloading reads the preferences from their file again, so the 5 below must have been saved
    // and not just held in memory.
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("lastGeneratedIndex"), 5) << "saved at once";

    // The counter comes from a file the child's device keeps: at the largest int it starts again.
    engine::Preferences::SetInt("lastGeneratedIndex", std::numeric_limits<int>::max());
    // One more than the largest int would overflow. The search starts over instead, passes the
    // taken 1 and 2, and gives 3, which is free because these names are handed out without a file
    // being made.
    EXPECT_EQ(StorageManager::GetNewFileName("photo", ".png"), "photo3.png");
}

TEST_F(StorageManagerTest, OnlyTheStorageRootsAreLookedIntoOrDeletedFrom) {
    Put(Writable("both.json"), "w");
    Put(ReadOnly("both.json"), "o");
    Put(ReadOnly("shipped.json"), "o");
    fs::create_directories(Writable("folder"));
    EXPECT_TRUE(StorageManager::IsFileExist("both.json"));
    EXPECT_TRUE(StorageManager::IsFileExist("shipped.json"));
    EXPECT_FALSE(StorageManager::IsFileExist("folder")) << "folders do not count";
    EXPECT_EQ(StorageManager::GetFullPath("both.json"), Writable("both.json").string());
    EXPECT_EQ(StorageManager::GetFullPath("shipped.json"), ReadOnly("shipped.json").string());
    EXPECT_EQ(StorageManager::GetFullPath("missing.json"), std::nullopt);

    EXPECT_TRUE(StorageManager::Delete("both.json"));
    EXPECT_TRUE(fs::exists(ReadOnly("both.json"))) << "the read-only root is never touched";
    // The writable copy is gone by now, so the second call finds nothing it may delete, although
    // the shipped file of that name still exists.
    EXPECT_FALSE(StorageManager::Delete("both.json"));
    EXPECT_FALSE(StorageManager::Delete("shipped.json"));
    EXPECT_FALSE(StorageManager::Delete("folder"));

    // A saved name that happens to be a file of the working folder is not that file.
    std::string local = "isles-storage-test-" + std::to_string(::getpid()) + ".json";
    Put(fs::current_path() / local, "working folder");
    EXPECT_FALSE(StorageManager::IsFileExist(local));
    EXPECT_FALSE(StorageManager::Delete(local));
    EXPECT_TRUE(fs::exists(fs::current_path() / local));
    // The working folder lies outside the folders this test sets up, so the file is removed by
    // hand. The process number in its name keeps test programs running at the same time apart.
    fs::remove(fs::current_path() / local);
}

TEST_F(StorageManagerTest, NamesThatLeaveTheStorageRootAreRefused) {
    // Each name would reach dataDir/victim.json or a file outside every root.
    Put(dataDir / "victim.json", "outside");
    Put(ReadOnly("inside.json"), "o");
    // The list mixes names that climb out with "..", absolute paths, names that mean the root
    // itself, such as "a/..", and Windows forms with a drive letter or backslash. The Windows
    // forms are refused on this platform too, where a backslash is an ordinary character in a file
    // name.
    const char* names[] = {"",           "../victim.json", "a/../../victim.json", "/etc/hostname", ".", "..",
                           "a/..",       "C:/victim.json", "c:victim.json",       "..\\victim.json",
                           "a\\b.json"};
    for (const char* name : names) {
        // A new capture for each name, so a message logged for an earlier name cannot satisfy the
        // check at the end of the round.
        engine::LogCapture log;
        EXPECT_EQ(StorageManager::ReadNow(name, "def"), "def") << name;
        EXPECT_EQ(StorageManager::ReadBytesNow(name), std::nullopt) << name;
        EXPECT_FALSE(StorageManager::Write(name, std::string("written"))) << name;
        EXPECT_FALSE(StorageManager::Delete(name)) << name;
        EXPECT_FALSE(StorageManager::IsFileExist(name)) << name;
        int calls = 0;
        std::string seen;
        auto read = ReadAsync(name, "def", calls, seen);
        EXPECT_EQ(read->data, "def") << name;
        EXPECT_EQ(calls, 1) << name;
        EXPECT_TRUE(log.Contains("leaves the storage folder")) << name;
    }
    // Reading the victim afterwards catches a write that got through even though the call reported
    // failure.
    EXPECT_EQ(engine::Files::ReadText(dataDir / "victim.json"), "outside");
    EXPECT_FALSE(fs::exists(dataDir / "C:")) << "no folder made for a drive name";
    EXPECT_FALSE(fs::exists(Writable("C:")));
    EXPECT_TRUE(engine::Files::List(Writable("")).empty()) << "nothing was written anywhere in storage";
}

TEST_F(StorageManagerTest, ALinkInsideStorageThatLeadsOutIsRefused) {
    Put(dataDir / "victim.json", "outside");
    fs::create_directories(Writable(""));
    // The link's own name is a plain one inside the root, so looking at the name is not enough to
    // refuse it; where the link leads has to be checked as well.
    fs::create_symlink(dataDir / "victim.json", Writable("room.json"));
    fs::create_directories(ReadOnly(""));
    // Here a folder on the way is the link. The file up/victim.json really exists through it and
    // must still be reported as absent.
    fs::create_symlink(dataDir, ReadOnly("up"));
    engine::LogCapture log;
    EXPECT_EQ(StorageManager::ReadNow("room.json", "def"), "def");
    EXPECT_FALSE(StorageManager::Write("room.json", std::string("written")));
    EXPECT_FALSE(StorageManager::IsFileExist("up/victim.json"));
    EXPECT_TRUE(log.Contains("leaves the storage folder"));
    EXPECT_EQ(engine::Files::ReadText(dataDir / "victim.json"), "outside");
}

TEST_F(StorageManagerTest, AStorageFolderThatIsALinkIsFollowedButALinkInsideItThatLeadsOutIsNot) {
    // A grown-up may move the data elsewhere and leave a link in its place.
    const fs::path moved = dataDir / "moved";
    fs::create_directories(moved);
    fs::create_directories(dataDir / "outside");
    // The path ends in a separator, so its parent is the storage folder itself without that
    // separator. The folder has to be removed before a link can take its name.
    fs::remove_all(Writable("").parent_path());
    fs::create_directory_symlink(moved, Writable("").parent_path());
    ASSERT_TRUE(StorageManager::Write("Room.json", std::string("saved")));
    EXPECT_EQ(engine::Files::ReadText(moved / "Room.json"), "saved");
    EXPECT_EQ(StorageManager::ReadNow("Room.json", "def"), "saved");
    // The same kind of link one level further in is treated differently: it leads from the moved
    // storage to a sibling folder, so the write through it must fail and leave that folder empty.
    fs::create_directory_symlink(dataDir / "outside", moved / "away");
    engine::LogCapture log;
    EXPECT_FALSE(StorageManager::Write("away/Room.json", std::string("out")));
    EXPECT_TRUE(log.Contains("leaves the storage folder"));
    EXPECT_FALSE(fs::exists(dataDir / "outside" / "Room.json"));
}

TEST_F(StorageManagerTest, AWritableFileThatCannotBeReadIsReportedAndNeverAnOlderSource) {
    Put(ReadOnly("room.json"), "shipped");
    fs::create_directories(Writable(""));
    // A named pipe exists under the name but is not a regular file, and opening one to read
    // normally waits for a writer. The read has to notice this and end without hanging.
    ASSERT_EQ(mkfifo(Writable("room.json").c_str(), 0600), 0);
    int calls = 0;
    std::string seen;
    auto read = ReadAsync("room.json", "def", calls, seen);
    EXPECT_TRUE(read->isComplete());
    EXPECT_TRUE(read->unreadable);
    // The default is given with the unreadable mark set, and not "shipped", so an older copy is
    // not mistaken for the current one.
    EXPECT_EQ(read->data, "def");
    EXPECT_EQ(calls, 1);

    ShellStorage storage(runner);
    auto core = storage.Read("room.json", "def");
    for (int i = 0; i < 10 && !core->IsDone(); ++i) Step();
    ASSERT_TRUE(core->IsDone());
    EXPECT_TRUE(core->unreadable) << "the room can set the file aside instead of saving over it";
    // Renaming needs no look at the content, so a file that cannot be read can still be moved out
    // of the way.
    EXPECT_TRUE(storage.Rename("room.json", "room.json.corrupt"));
}

} // namespace
