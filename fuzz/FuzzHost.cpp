/*
 * Turns an input's bytes into a real file: Put asks Scratch for the folder, made on the first
 * call, and replaces what an earlier input left under that name.
 */
#include "fuzz/FuzzHost.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {
namespace fs = std::filesystem;

void QuietLogs() {
    const char* keep = std::getenv("ISLES_FUZZ_LOG");
    // Just the exact value 1 keeps the logs; "true" or an empty value still drops them.
    if (keep && std::string(keep) == "1") return;
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
}

namespace {
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        path = fs::temp_directory_path() / ("isles-fuzz-" + std::to_string(::getpid()));
        // Process ids are reused, so a killed run may have left a folder of this name.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() {
        // The error code keeps remove_all from throwing on a failed delete, which would terminate
        // the process from a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};
} // namespace

const fs::path& Scratch() {
    static ScratchFolder folder;
    return folder.path;
}

fs::path Put(const fs::path& relative, const std::uint8_t* data, std::size_t size) {
    fs::path file = Scratch() / relative;
    fs::create_directories(file.parent_path());
    // 3 bytes written over an earlier 10 leave a file of 3, without the old tail.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return file;
}

} // namespace fuzz

#ifdef ISLES_LIBFUZZER
// libFuzzer calls this once before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    fuzz::QuietLogs();
    return 0;
}
#endif
