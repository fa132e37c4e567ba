// Runs saved inputs through one fuzz target: every file given, and every file inside each folder
// given. Exits non-zero when a path is missing; a fault in a reader stops the run under the sanitizers.
//
//   fuzz_replay room_file fuzz/corpus/room_file fuzz/regression/room_file
#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzHost.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace fuzz {
namespace {
std::map<std::string, Entry, std::less<>>& Targets() {
    static std::map<std::string, Entry, std::less<>> targets;
    return targets;
}
} // namespace

Registration::Registration(const char* name, Entry entry) { Targets()[name] = entry; }

Entry Find(std::string_view name) {
    auto it = Targets().find(name);
    return it == Targets().end() ? nullptr : it->second;
}

} // namespace fuzz

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET [FILE|FOLDER]...\n");
        return 2;
    }
    fuzz::Entry entry = fuzz::Find(argv[1]);
    if (!entry) {
        std::fprintf(stderr, "fuzz_replay: no target named %s\n", argv[1]);
        return 2;
    }
    std::vector<fs::path> files;
    for (int i = 2; i < argc; ++i) {
        fs::path path = argv[i];
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            for (const auto& item : fs::recursive_directory_iterator(path, ec))
                if (item.is_regular_file()) files.push_back(item.path());
        } else if (fs::is_regular_file(path, ec)) {
            files.push_back(path);
        } else {
            std::fprintf(stderr, "fuzz_replay: %s is missing\n", path.c_str());
            return 2;
        }
    }
    std::sort(files.begin(), files.end());
    fuzz::QuietLogs();
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::printf("%s\n", file.c_str());
        std::fflush(stdout);
        entry(bytes.data(), bytes.size());
    }
    std::printf("%zu inputs replayed through %s\n", files.size(), argv[1]);
    return 0;
}
