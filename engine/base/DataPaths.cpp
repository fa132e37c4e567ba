#include "engine/base/DataPaths.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace engine {
namespace fs = std::filesystem;

namespace {
struct State {
    std::mutex mutex;
    std::optional<fs::path> persistent;
    std::optional<fs::path> streaming;
    uint64_t generation = 0;
};

State& Paths() {
    static State state;
    return state;
}


fs::path DefaultPersistent() {
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "isles";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "isles";
    return DataPaths::Absolute("isles-data");
}

} // namespace

fs::path DataPaths::PersistentDataPath() {
    auto& state = Paths();
    std::lock_guard lock(state.mutex);
    if (!state.persistent) state.persistent = DefaultPersistent();
    return *state.persistent;
}

void DataPaths::SetPersistentDataPath(const fs::path& folder) {
    auto& state = Paths();
    std::lock_guard lock(state.mutex);
    state.persistent = Absolute(folder);
    ++state.generation;
}

uint64_t DataPaths::PersistentDataGeneration() {
    auto& state = Paths();
    std::lock_guard lock(state.mutex);
    return state.generation;
}

fs::path DataPaths::StreamingAssetsPath() {
    auto& state = Paths();
    std::lock_guard lock(state.mutex);
    if (!state.streaming) state.streaming = Absolute(fs::path("content") / "streaming");
    return *state.streaming;
}

void DataPaths::SetStreamingAssetsPath(const fs::path& folder) {
    auto& state = Paths();
    std::lock_guard lock(state.mutex);
    state.streaming = Absolute(folder);
}

bool DataPaths::IsInside(const fs::path& root, const fs::path& candidate) {
    // Decided on the name alone: a relative name that never climbs above its start stays below any root.
    (void)root;
    if (candidate.empty() || candidate.has_root_path()) return false;
    if (candidate.native().find('\0') != std::string::npos) return false;
    fs::path normal = candidate.lexically_normal();
    auto first = normal.begin();
    return first != normal.end() && *first != "." && *first != ".." && !first->empty();
}

fs::path DataPaths::Absolute(const fs::path& folder) {
    std::error_code ec;
    fs::path result = fs::absolute(folder, ec);
    return (ec ? folder : result).lexically_normal();
}

} // namespace engine
