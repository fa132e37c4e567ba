#include "support/GameRun.h"

#include "engine/base/Files.h"

#include <chrono>
#include <sstream>
#include <string>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

int RunGame(const std::filesystem::path& dataDir, const std::string& args, std::string& output, int limitSeconds) {
    std::string log = (dataDir / "run.log").string();
    std::string cmd = "exec " + std::string(ISLES_BINARY_DIR) + "/isles --headless --data " +
                      (dataDir / "save").string() + " " + args + " > " + log + " 2>&1";
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        setpgid(0, 0); // its own group, so a stop reaches the game and not only the shell
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    setpgid(child, child);
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (done == 0) {
        kill(-child, SIGKILL);
        waitpid(child, &status, 0);
        output = engine::Files::ReadText(log).value_or("");
        return kGameRunStopped;
    }
    output = engine::Files::ReadText(log).value_or("");
    if (done < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

engine::Json ListedEntity(const std::string& output, const std::string& name) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (auto j = engine::json::Parse(line); j && j->is_object() && engine::json::AsString(engine::json::Get(*j, "name")) == name)
            return *j;
    return nullptr;
}

} // namespace testsupport
