#pragma once
// Runs the game executable headless in a child process, as a script or CI would.
#include <filesystem>
#include <string>

namespace testsupport {

// Runs `isles --headless --data <dataDir>/save <args>`; answers its exit status, with what it printed in
// `output`.
int RunGame(const std::filesystem::path& dataDir, const std::string& args, std::string& output);

} // namespace testsupport
