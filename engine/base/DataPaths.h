#pragma once
// Where the game keeps its data: the writable persistent folder and the read-only defaults
// folder shipped with the game. Both are set from the command line or by tests.
#include <cstdint>
#include <filesystem>

namespace engine {

class DataPaths {
public:
    // Writable folder; default $XDG_DATA_HOME/isles, else ~/.local/share/isles.
    static std::filesystem::path PersistentDataPath();
    // Moves the writable folder (made absolute against the working folder).
    static void SetPersistentDataPath(const std::filesystem::path& folder);
    // Counts moves of the writable folder; services caching files under it reload when it changes.
    static uint64_t PersistentDataGeneration();

    // Read-only defaults folder; default <working folder>/content/streaming.
    static std::filesystem::path StreamingAssetsPath();
    // Moves the read-only folder (made absolute against the working folder).
    static void SetStreamingAssetsPath(const std::filesystem::path& folder);

    // The folder made absolute and normalised (as given when that fails).
    static std::filesystem::path Absolute(const std::filesystem::path& folder);

    // The one rule for names read from content and saved files: true when the name is relative, has
    // no "..", no backslash, no drive ("C:") and no NUL, names something strictly inside root, and
    // (where it exists) still lies inside root once symbolic links are followed.
    static bool IsInside(const std::filesystem::path& root, const std::filesystem::path& candidate);
    // The name part of IsInside alone, for names checked before their folder is known.
    static bool IsSafeName(const std::filesystem::path& candidate);
};

} // namespace engine
