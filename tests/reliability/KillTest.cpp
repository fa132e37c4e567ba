// Saves that survive a kill: a saver process writes the rooms, a custom room with its thumbnail, a
// custom asset and the preferences in a loop and is killed (SIGKILL) at random moments. After each kill
// every file is whole and of one generation, never older than before; what an interrupted write left
// is only ever a temporary file; and the next start of the game finds every room.
#include "helpers/SavedGenerations.h"
#include "support/GameRun.h"
#include "support/HeadlessFixture.h"

#include "shell/storage/StorageManager.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Preferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <set>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
namespace fs = std::filesystem;
using engine::Json;

constexpr int kKills = 200;

class KillTest : public testsupport::HeadlessTest {
protected:
    fs::path Save() const { return dataDir / "save"; }
    fs::path Stored(const std::string& name) const { return Save() / "Storage" / name; }

    // Starts the saver from generation first and waits until its start is over; answers its pid.
    pid_t StartSaver(std::int64_t first) {
        int out[2];
        EXPECT_EQ(::pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string program = std::string(ISLES_BINARY_DIR) + "/isles_kill_saver";
        std::string folder = Save().string(), generation = std::to_string(first);
        char* argv[] = {program.data(), folder.data(), generation.data(), nullptr};
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0) << program;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') {
        }
        ::close(out[0]);
        return pid;
    }

    // The generation of each file as it is now; a failure names the file and what is wrong with it.
    std::map<std::string, std::int64_t> Generations() {
        std::map<std::string, std::int64_t> found;
        for (const std::string& room : killtest::Rooms()) {
            auto text = engine::Files::ReadText(Stored(room + ".json"));
            if (!text) continue;
            auto parsed = engine::json::Parse(*text);
            EXPECT_TRUE(parsed) << room << ".json is not whole (" << text->size() << " bytes)";
            if (!parsed) continue;
            std::int64_t g = killtest::RoomGeneration(*parsed);
            EXPECT_EQ(*text, killtest::RoomText(shipped[room], g)) << room << ".json mixes generations";
            found[room] = g;
        }
        if (auto png = engine::Files::ReadBytes(Stored(killtest::kThumbnail))) {
            auto picture = engine::Texture::LoadFromPNG(*png);
            EXPECT_TRUE(picture) << "the thumbnail does not decode";
            if (picture) {
                std::int64_t g = killtest::ThumbnailGeneration(*picture);
                EXPECT_EQ(*png, killtest::ThumbnailPng(g)) << "the thumbnail mixes generations";
                found[killtest::kThumbnail] = g;
            }
        }
        if (auto text = engine::Files::ReadText(Stored(killtest::kCustomAsset))) {
            auto parsed = engine::json::Parse(*text);
            EXPECT_TRUE(parsed && (*parsed)["generation"].is_number_integer()) << "the custom asset is not whole";
            if (parsed && (*parsed)["generation"].is_number_integer()) {
                std::int64_t g = (*parsed)["generation"].get<std::int64_t>();
                Json expected = killtest::CustomNode(g);
                expected["PrefabGuid"] = killtest::kCustomTemplate;
                EXPECT_EQ(*parsed, expected) << "the custom asset mixes generations";
                found[killtest::kCustomAsset] = g;
            }
        }
        if (engine::Files::Exists(Save() / "prefs.json")) {
            engine::DataPaths::SetPersistentDataPath(Save());
            engine::Preferences::Reload();
            int g = engine::Preferences::GetInt("generation", -1);
            EXPECT_GE(g, 0) << "the preferences lost their generation";
            EXPECT_EQ(engine::Preferences::GetString("note"), killtest::PreferenceNote(g)) << "the preferences mix generations";
            EXPECT_FALSE(engine::Files::Exists(Save() / "prefs.json.corrupt")) << "a torn preference file was set aside";
            found["prefs.json"] = g;
            engine::DataPaths::SetPersistentDataPath(dataDir);
        }
        return found;
    }

    // Files below the saver's folder that are none of the saved files; each must be a temporary file
    // of an interrupted write.
    std::vector<std::string> Others() const {
        std::set<fs::path> known{Save() / "prefs.json", Stored(killtest::kThumbnail), Stored(killtest::kCustomAsset)};
        for (const std::string& room : killtest::Rooms()) known.insert(Stored(room + ".json"));
        std::vector<std::string> others;
        if (!fs::is_directory(Save())) return others;
        for (const auto& item : fs::recursive_directory_iterator(Save()))
            if (item.is_regular_file() && !known.count(item.path())) others.push_back(item.path().filename().string());
        return others;
    }

    std::map<std::string, Json> shipped;
};

TEST_F(KillTest, EveryFileIsTheOldOrTheNewOneWholeAfterEachKillAndTheNextStartFindsEveryRoom) {
    for (const std::string& room : killtest::Rooms()) {
        auto text = engine::Files::ReadText(testsupport::SourceDir() / "content" / "streaming" / "Storage" / (room + ".json"));
        shipped[room] = text ? engine::json::Parse(*text).value_or(Json()) : Json();
    }
    std::mt19937 random(20261229);
    // One round of saves takes about 50 ms under the sanitizers: the kills land anywhere in it.
    std::uniform_int_distribution<int> delayMicros(0, 70000);
    std::map<std::string, std::int64_t> last;
    std::int64_t next = 1;
    std::set<std::string> leftovers;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        pid_t saver = StartSaver(next);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(saver, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself (status " << status << ") before kill " << kill;

        std::map<std::string, std::int64_t> now = Generations();
        for (const auto& [file, g] : last) {
            ASSERT_TRUE(now.count(file)) << file << " was lost at kill " << kill;
            EXPECT_GE(now[file], g) << file << " went back to an older generation at kill " << kill;
        }
        for (const auto& [file, g] : now) {
            EXPECT_LT(g, next + 1000000) << file;
            next = std::max(next, g + 1);
        }
        last = now;
        for (const std::string& name : Others()) {
            EXPECT_TRUE(name.front() == '.' && name.find(".tmp") != std::string::npos) << "a stray file " << name;
            leftovers.insert(name);
        }
    }
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(last.size(), killtest::Rooms().size() + 3) << "every file was saved at least once in " << kKills << " runs";
    std::printf("%d kills, last generation %lld, %d temporary files left by interrupted writes\n", kKills,
                (long long)next - 1, int(leftovers.size()));

    // The next start: the storage and the preferences clear what interrupted writes left, and read
    // every file as the last whole save left it.
    engine::DataPaths::SetPersistentDataPath(Save());
    for (const std::string& room : killtest::Rooms()) {
        std::string text = StorageManager::ReadNow(room + ".json");
        EXPECT_EQ(text, killtest::RoomText(shipped[room], last[room])) << room;
    }
    EXPECT_EQ(engine::Preferences::GetInt("generation", -1), last["prefs.json"]);
    EXPECT_TRUE(Others().empty()) << "a temporary file is still there: " << (Others().empty() ? "" : Others().front());

    // The game itself enters each demo room from what was saved.
    for (const char* room : {"Room", "LampsAndCupboards"}) {
        std::string output;
        ASSERT_EQ(testsupport::RunGame(dataDir, std::string("--scene ") + room + " --list-entities", output), 0) << output;
        EXPECT_EQ(output.find("is not a room file"), std::string::npos) << output;
    }
    auto saved = engine::json::Parse(engine::Files::ReadText(Stored("Room.json")).value_or(""));
    ASSERT_TRUE(saved);
    EXPECT_EQ(killtest::RoomGeneration(*saved), last["Room"]) << "the kept records came back and were written again";
}

} // namespace
