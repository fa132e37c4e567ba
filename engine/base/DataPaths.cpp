/*
 * Holds the two data folders and decides which relative names may be used below a folder. The
 * folders live in one mutex-guarded state, are worked out on first request unless set before, and
 * are handed out as copies. The name check works on text alone in IsSafeName; IsInside adds the
 * file system's view by resolving links.
 */
#include "engine/base/DataPaths.h"

#include <algorithm>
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
    // Raised only by SetPersistentDataPath, even for the same folder again; working out the
    // default leaves it alone.
    uint64_t generation = 0;
};

// Built on first call, so it is ready even for code running during static initialisation.
State& Paths() {
    static State state;
    return state;
}


// Called with the state's mutex held, so it must not call anything that locks it again; Absolute
// does not.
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
    // Kept once found: later changes to the environment have no effect.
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

bool DataPaths::IsSafeName(const fs::path& candidate) {
    const std::string& text = candidate.native();
    if (text.empty() || candidate.has_root_path()) return false;
    // Backslashes and drive letters are path syntax elsewhere; a name holding them is never a plain name here.
    if (text.find('\0') != std::string::npos || text.find('\\') != std::string::npos) return false;
    if (text.size() >= 2 && text[1] == ':' && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')))
        return false;
    // Whole parts are compared, so "a..b" passes while "a/../b" does not.
    for (const auto& part : candidate)
        if (part == "..") return false;
    // Normalising reduces "./." to ".", which names the root itself and is refused.
    fs::path normal = candidate.lexically_normal();
    auto first = normal.begin();
    return first != normal.end() && *first != "." && !first->empty();
}

bool DataPaths::IsInside(const fs::path& root, const fs::path& candidate) {
    if (!IsSafeName(candidate)) return false;
    // A link inside the folder may point anywhere: the resolved name must stay below the resolved root.
    std::error_code ec;
    // The weak form also accepts paths whose last parts do not exist yet, so a file can be checked
    // before it is created.
    fs::path realRoot = fs::weakly_canonical(Absolute(root), ec);
    if (ec) return false; // a root that cannot be resolved cannot vouch for what lies below it
    // A trailing slash leaves an empty last element that would never match in the comparison
    // below.
    if (realRoot.filename().empty()) realRoot = realRoot.parent_path();
    fs::path real = fs::weakly_canonical(realRoot / candidate.lexically_normal(), ec);
    if (ec) return false;
    // Compared element by element, so /data/isles2 does not count as inside /data/isles; something
    // must also remain after the root.
    auto [rootEnd, at] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    return rootEnd == realRoot.end() && at != real.end();
}

fs::path DataPaths::Absolute(const fs::path& folder) {
    std::error_code ec;
    fs::path result = fs::absolute(folder, ec);
    return (ec ? folder : result).lexically_normal();
}

} // namespace engine
