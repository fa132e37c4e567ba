#include "support/GameRun.h"

#include "engine/base/Files.h"

#include <cstdlib>
#include <sys/wait.h>

namespace testsupport {

int RunGame(const std::filesystem::path& dataDir, const std::string& args, std::string& output) {
    std::string log = (dataDir / "run.log").string();
    std::string cmd = std::string(ISLES_BINARY_DIR) + "/isles --headless --data " + (dataDir / "save").string() +
                      " " + args + " > " + log + " 2>&1";
    int rc = std::system(cmd.c_str());
    output = engine::Files::ReadText(log).value_or("");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

} // namespace testsupport
