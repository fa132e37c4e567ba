#pragma once
// Runs the game executable headless in a child process, as a script or CI would.
#include "engine/base/Json.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// Frames a plain run (from build scene 0, through both start-up videos) takes to have the home scene up.
constexpr int kFramesToHome = 400;

// The clock of a run that sets none, the one the headless fixture sets in the test process.
constexpr const char* kGameRunClock = "--clock \"2026-03-14 10:00:00\"";

// What RunGame answers when the run had to be stopped at its time limit.
constexpr int kGameRunStopped = -2;

// Runs `isles --headless --data <dataDir>/save [--clock ...] <args>` (kGameRunClock unless args set a
// clock); answers its exit status, with what it printed in `output`. A run still going after
// limitSeconds is killed and answers kGameRunStopped, so a game that blocks fails its test instead of
// holding up the suite.
int RunGame(const std::filesystem::path& dataDir, const std::string& args, std::string& output,
            int limitSeconds = 300);

// A copy in dataDir of the shipped script content/<name> whose screenshots and listings land in dataDir.
std::filesystem::path ShippedScript(const std::string& name, const std::filesystem::path& dataDir);

// The line of a `--list-entities` listing in output whose "name" is name; null when none is.
engine::Json ListedEntity(const std::string& output, const std::string& name);

// "event param=value ..." for each event of a run's analytics.jsonl (in dataDir/save) whose name is one
// of names, in the order sent.
std::vector<std::string> AnalyticsEvents(const std::filesystem::path& dataDir, const std::vector<std::string>& names);

// The storage file dataDir/save/Storage/<file> of a run, parsed; null when it is missing or not JSON.
engine::Json StoredFile(const std::filesystem::path& dataDir, const std::string& file);

// The "wearables" of the record in a character file whose "guid" is that template's; null when none is.
engine::Json WearablesOf(const engine::Json& characterFile, const std::string& guid);

} // namespace testsupport
