#pragma once
// What every fuzz target shares: logs kept off the console (a reader's log lines are its expected
// answer to bad input, and printing them would slow the run down a hundredfold), a scratch folder of
// this process, and writing an input there as a file for the readers that take one.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fuzz {

// Drops every log line from now on; ISLES_FUZZ_LOG=1 in the environment keeps them.
void QuietLogs();
// A folder of this process, made on first use and emptied at exit.
const std::filesystem::path& Scratch();
// Writes the bytes whole at Scratch() / relative, parent folders made.
std::filesystem::path Put(const std::filesystem::path& relative, const std::uint8_t* data, std::size_t size);

} // namespace fuzz
