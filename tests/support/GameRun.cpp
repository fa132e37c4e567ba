/*
 * Runs the real game headless in a child process and reads back what it left behind. RunGame keeps
 * the save and the log under the test's data folder, and the other functions pick facts out of the
 * output, the analytics file and the stored files. They are meant to be called after the run has
 * ended.
 */
#include "support/GameRun.h"

#include "support/HeadlessFixture.h"

#include "engine/base/Files.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

// Gives the game's exit code, kGameRunStopped when the time limit was reached, or -1 when it could
// not be started or was ended by a signal. The output is filled in once a child has been started.
int RunGame(const std::filesystem::path& dataDir, const std::string& args, std::string& output, int limitSeconds) {
    std::string log = (dataDir / "run.log").string();
    // The date the test process runs at, unless the run names its own: a run must not snow, or hand out
    // a gift, because of the day the suite happens to run on.
    const std::string clock = args.find("--clock") == std::string::npos ? std::string(kGameRunClock) + " " : "";
    // With exec the shell is replaced by the game, so the status waited for below is the game's
    // own.
    std::string cmd = "exec " + std::string(ISLES_BINARY_DIR) + "/isles --headless --data " +
                      (dataDir / "save").string() + " " + clock + args + " > " + log + " 2>&1";
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        setpgid(0, 0); // its own group, so a stop reaches the game and not only the shell
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        // Reached only if the shell could not be started; 127 is the shell's usual code for a
        // command not found.
        _exit(127);
    }
    // Parent and child both set the group, so it exists whichever of them runs first.
    setpgid(child, child);
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
        // The negative number addresses the whole group, and the wait after it collects the killed
        // child so that no zombie is left.
        kill(-child, SIGKILL);
        waitpid(child, &status, 0);
        output = engine::Files::ReadText(log).value_or("");
        return kGameRunStopped;
    }
    output = engine::Files::ReadText(log).value_or("");
    if (done < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::filesystem::path ShippedScript(const std::string& name, const std::filesystem::path& dataDir) {
    std::istringstream in(engine::Files::ReadText(SourceDir() / "content" / name).value_or(""));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        // Both words are five characters long with their space, so substr(5) is the file name:
        // "shot a.png" becomes "shot " and dataDir/a.png. Other lines are copied as they are.
        for (const char* step : {"shot ", "list "})
            if (line.rfind(step, 0) == 0) line = step + (dataDir / line.substr(5)).string();
        out += line + "\n";
    }
    std::filesystem::path copy = dataDir / name;
    engine::Files::WriteTextAtomic(copy, out);
    return copy;
}

// Ordinary log lines do not parse as JSON objects and are passed over. The first match wins, and
// null means that none was found.
engine::Json ListedEntity(const std::string& output, const std::string& name) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (auto j = engine::json::Parse(line); j && j->is_object() && engine::json::AsString(engine::json::Get(*j, "name")) == name)
            return *j;
    return nullptr;
}

std::vector<std::string> AnalyticsEvents(const std::filesystem::path& dataDir, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    std::ifstream analytics(dataDir / "save" / "analytics.jsonl");
    for (std::string line; std::getline(analytics, line);) {
        auto j = engine::json::Parse(line);
        if (!j) continue;
        const std::string name = engine::json::AsString((*j)["event"]);
        if (std::find(names.begin(), names.end(), name) == names.end()) continue;
        std::string event = name;
        // An event becomes one line of text, such as "name key=value", which tests can compare
        // directly.
        for (const auto& [key, value] : (*j)["params"].items()) event += " " + key + "=" + engine::json::AsString(value);
        out.push_back(event);
    }
    return out;
}

// A file that is absent or does not parse gives a null value.
engine::Json StoredFile(const std::filesystem::path& dataDir, const std::string& file) {
    return engine::json::Parse(engine::Files::ReadText(dataDir / "save" / "Storage" / file).value_or(""))
        .value_or(engine::Json());
}

engine::Json WearablesOf(const engine::Json& characterFile, const std::string& guid) {
    // Searches the tree with its own stack of pointers into characterFile, which stays unchanged
    // meanwhile. A null value comes back when no object with wearables has this guid.
    std::vector<const engine::Json*> stack{&characterFile};
    while (!stack.empty()) {
        const engine::Json* node = stack.back();
        stack.pop_back();
        if (node->is_object() && node->contains("wearables") && engine::json::AsString((*node)["guid"]) == guid)
            return (*node)["wearables"];
        if (node->is_structured())
            for (const auto& child : *node) stack.push_back(&child);
    }
    return engine::Json();
}

} // namespace testsupport
