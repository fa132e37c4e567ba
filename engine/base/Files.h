#pragma once
// File access of the device: whole-file reads, atomic writes, folders. No exception escapes;
// failures log a warning and return the documented result.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // True when a file or folder is at path.
    static bool Exists(const std::filesystem::path& path);
    // True when a folder is at path.
    static bool IsDirectory(const std::filesystem::path& path);
    // True when a regular file (after links) is at path: the only kind the reads open.
    static bool IsRegularFile(const std::filesystem::path& path);

    // The whole file as it is stored; none when missing (silently) or unreadable (logged). Only regular
    // files are read: a folder, FIFO or device is refused without blocking.
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& path);

    // Replaces the file as a whole: writes a temporary file beside it, syncs it, renames it over
    // the target. Creates missing parent folders. On failure the old file is untouched, the
    // temporary file is removed and the result is false.
    static bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text);
    static bool WriteBytesAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);

    // Deletes the temporary files that atomic writes of path left beside it when the process died
    // between writing and renaming; answers how many. Never touches path itself.
    static int DeleteLeftoverTemporaries(const std::filesystem::path& path);

    // Deletes a file (never a folder); true when one was deleted.
    static bool Delete(const std::filesystem::path& path);
    // Deletes a folder and everything in it; true when one was deleted.
    static bool DeleteDirectory(const std::filesystem::path& path);
    // Names of the files and folders directly inside folder, sorted bytewise; empty when none.
    static std::vector<std::string> List(const std::filesystem::path& folder);
    // Creates the folder and its missing parents; true when the folder exists afterwards.
    static bool CreateDirectories(const std::filesystem::path& folder);

    // Makes the next atomic write stop after writing bytes bytes and fail, as if interrupted.
    static void SetFailAfterBytesForTest(size_t bytes);
};

} // namespace engine
