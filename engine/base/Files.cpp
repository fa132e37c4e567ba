/*
 * Reads whole files, replaces files atomically and does the folder chores around them, on POSIX
 * calls and std::filesystem. Both public reads go through ReadWhole and both writes through
 * WriteAtomic, which fills a temporary file and renames it over the target, so a reader sees the
 * old content or the new, not a mixture. DeleteLeftoverTemporaries recognises temporary files by
 * the form of their names, so the two must change together. The state shared by the whole process
 * is two atomics: a counter that keeps temporary names apart and a one-shot test fault.
 */
#include "engine/base/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// A real limit is zero or more, so -1 can stand for no fault armed.
constexpr int64_t noFault = -1;
std::atomic<int64_t> failAfterBytes{noFault};
std::atomic<uint64_t> tempCounter{0};

void Warn(std::string_view what, const fs::path& path, std::string_view reason) {
    LogLine(LogLevel::Warning) << "Files: " << what << " " << path.string() << ": " << reason;
}

std::optional<std::string> ReadWhole(const fs::path& path) {
    // Never blocks: a FIFO or device named like a file is refused before a byte is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        // A missing file is an ordinary answer and stays silent; ENOTDIR is the same case, with a
        // file where the path needs a folder.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        Warn("cannot read", path, std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the file read. info starts
    // zeroed: when fstat fails the mode is 0 and the second reason is logged.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Warn("cannot read", path, S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    // The size only saves regrowth. The loop reads to end of file, so a file that has grown or
    // reports size 0 still comes back whole.
    if (info.st_size > 0) data.reserve(size_t(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Warn("cannot read", path, std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, size_t(n));
    }
    ::close(fd);
    return data;
}

// write may take fewer bytes than asked, so the loop advances by n and offers the rest: if 4 of 10
// bytes are taken, 6 remain. A call interrupted by a signal is repeated.
bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Makes a finished rename survive a power cut; a failure here loses nothing already written.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteAtomic(const fs::path& target, const char* data, size_t size) {
    fs::path folder = target.parent_path();
    // A bare file name has no parent path; its folder is the current one.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Warn("cannot create the folder of", target, ec.message());
        return false;
    }
    // The rename would fail on a folder too, but only after the whole temporary file had been
    // written.
    if (fs::is_directory(target, ec)) {
        Warn("cannot write", target, "it is a folder");
        return false;
    }

    // Hidden name beside the target, so the rename never crosses file systems.
    fs::path temp;
    int fd = -1;
    // O_EXCL refuses a name already in use, such as one left by a dead process with the same pid;
    // the next counter value is then tried. Other errors end the loop. For save.json, pid 1234 and
    // counter 0 the name is .save.json.tmp1234-0.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        std::string name = ".";
        name.append(target.filename().string()).append(".tmp").append(std::to_string(::getpid())).append("-");
        temp = folder / name.append(std::to_string(tempCounter.fetch_add(1)));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        Warn("cannot create a temporary file for", target, std::strerror(errno));
        return false;
    }

    // Taking the fault disarms it, so it affects one write. A limit of 4 on 10 bytes writes 4 and
    // fails; a limit of 10 or more changes nothing but is used up.
    int64_t fault = failAfterBytes.exchange(noFault);
    bool ok;
    std::string reason;
    if (fault != noFault && size_t(fault) < size) {
        WriteAll(fd, data, size_t(fault));
        ok = false;
        reason = "write interrupted (test fault)";
    } else {
        // The data must reach the disk before the rename, or a power cut could leave the target's
        // name on an incomplete file.
        ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
        if (!ok) reason = std::strerror(errno);
    }
    // close can report a late write error, so it comes before the rename and counts as a failure;
    // an earlier reason is kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Warn("cannot write", target, reason);
        return false;
    }
    SyncFolder(folder);
    return true;
}
} // namespace

bool Files::Exists(const fs::path& path) {
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsDirectory(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadText(const fs::path& path) { return ReadWhole(path); }

std::optional<std::vector<uint8_t>> Files::ReadBytes(const fs::path& path) {
    // An empty file gives an empty vector, which is distinct from none.
    auto data = ReadWhole(path);
    if (!data) return std::nullopt;
    return std::vector<uint8_t>(data->begin(), data->end());
}

bool Files::WriteTextAtomic(const fs::path& path, std::string_view text) {
    return WriteAtomic(path, text.data(), text.size());
}

bool Files::WriteBytesAtomic(const fs::path& path, std::span<const uint8_t> bytes) {
    return WriteAtomic(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Call it while no write of path is under way: a temporary file still in use has a name of the
// same form.
int Files::DeleteLeftoverTemporaries(const fs::path& path) {
    fs::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    // The names WriteAtomic gives: "." + name + ".tmp" + pid + "-" + counter.
    std::string prefix = ".";
    prefix.append(path.filename().string()).append(".tmp");
    int removed = 0;
    for (const std::string& name : List(folder)) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::string_view rest(name);
        rest.remove_prefix(prefix.size());
        size_t dash = rest.find('-');
        // What follows the prefix must be digits, one dash, digits: "1234-0" passes, while "-0",
        // "1234-" and "12-3-4" are left alone.
        if (dash == 0 || dash == std::string_view::npos || dash + 1 == rest.size()) continue;
        bool digits = true;
        for (size_t i = 0; i < rest.size(); ++i)
            if (i != dash && (rest[i] < '0' || rest[i] > '9')) digits = false;
        if (!digits || !IsRegularFile(folder / name)) continue;
        if (Delete(folder / name)) ++removed;
    }
    return removed;
}

bool Files::Delete(const fs::path& path) {
    std::error_code ec;
    // Looks at a link itself, not its target: a link to a folder, or a dangling one, is removed as
    // a link.
    auto status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return false;
    if (fs::is_directory(status)) {
        Warn("will not delete", path, "it is a folder");
        return false;
    }
    bool removed = fs::remove(path, ec);
    if (ec) Warn("cannot delete", path, ec.message());
    return removed && !ec;
}

bool Files::DeleteDirectory(const fs::path& path) {
    std::error_code ec;
    // A link to a folder is not a folder here, so it is refused and its target keeps its contents.
    if (!fs::is_directory(fs::symlink_status(path, ec))) return false;
    fs::remove_all(path, ec);
    if (ec) {
        Warn("cannot delete", path, ec.message());
        return false;
    }
    return true;
}

std::vector<std::string> Files::List(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return names;
    fs::directory_iterator it(folder, ec), end;
    // An error ends the walk; the names gathered so far are still returned, after a warning.
    for (; !ec && it != end; it.increment(ec)) names.push_back(it->path().filename().string());
    if (ec) Warn("cannot list", folder, ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::CreateDirectories(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The call's own result is false for a folder that already existed, so only ec decides.
    if (ec) {
        Warn("cannot create", folder, ec.message());
        return false;
    }
    return true;
}

void Files::SetFailAfterBytesForTest(size_t bytes) {
    // Clamped so that a huge size_t cannot turn negative and be taken for noFault.
    failAfterBytes = int64_t(std::min<size_t>(bytes, size_t(std::numeric_limits<int64_t>::max())));
}

} // namespace engine
