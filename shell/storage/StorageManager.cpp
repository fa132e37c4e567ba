/*
 * Resolves file names against a writable folder, the built-in resources and a read-only shipped
 * location, in that order for reads. Paths are made by joining a root and a name, so names pass
 * IsSafeName first; Find makes no such check and relies on its callers Run and ReadNow for it. The
 * roots live in one shared StorageState, and Writable, asked again for each access, is where a
 * moved data folder is noticed. Asynchronous reads are ReadOperation routines that try Find, then
 * the shipped file or a web request, and end in Finish.
 */
#include "shell/storage/StorageManager.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Preferences.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/Component.h"
#include "engine/services/WebRequest.h"

#include <cctype>
#include <limits>
#include <filesystem>
#include <set>
#include <typeindex>

namespace {
namespace fs = std::filesystem;

struct StorageState {
    // Starts at the largest 64-bit value so that the first ordinary generation counts as a change.
    uint64_t generation = ~uint64_t(0);
    std::optional<std::string> external; // set by Init until the data folder moves
    std::string internal;                // set by SetInternalLocation
    std::set<std::string> swept;         // writable roots already cleared of leftovers
};

StorageState& State() {
    static StorageState state;
    return state;
}

// Roots and names are joined by plain concatenation, so a root must end in a slash: "data" becomes
// "data/", and "data/" stays as it is.
std::string WithSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Names the atomic write gives its temporary file: "." + target name + ".tmp" + pid + "-" + counter.
bool IsLeftoverTemp(const std::string& name) {
    // For ".a.json.tmp12-3" the last ".tmp" is at 7 and the rest is "12-3", digits around one
    // dash, so it matches. ".tmp12-3" has no target name, and ".a.tmp12-" no counter, so neither
    // does. The test is this strict because a match gets the file deleted.
    if (name.size() < 2 || name[0] != '.') return false;
    size_t tmp = name.rfind(".tmp");
    if (tmp == std::string::npos || tmp == 0) return false;
    std::string rest = name.substr(tmp + 4);
    size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) return false;
    for (size_t i = 0; i < rest.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
    return true;
}

// A crash between writing and renaming leaves the temporary file behind; it is never a stored file.
void SweepLeftovers(const std::string& root) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return;
    // Paths are collected first and deleted afterwards, so the folder tree does not change under
    // the iterator.
    std::vector<fs::path> leftovers;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && IsLeftoverTemp(it->path().filename().string())) leftovers.push_back(it->path());
    for (const auto& p : leftovers) {
        engine::Files::Delete(p);
        engine::LogLine(engine::LogLevel::Info) << "StorageManager: removed the leftover " << p.string();
    }
}

std::string Writable() {
    auto& state = State();
    uint64_t generation = engine::DataPaths::PersistentDataGeneration();
    // A new generation means the data folder has moved: a root set by Init belonged to the old one
    // and is dropped, which brings back the default "Storage" folder.
    if (generation != state.generation) {
        state.generation = generation;
        state.external.reset();
    }
    std::string root = state.external ? *state.external
                                      : WithSlash((engine::DataPaths::PersistentDataPath() / "Storage").string());
    // insert reports true only the first time a root is seen, so the recursive sweep runs once per
    // root and not on each access.
    if (state.swept.insert(root).second) SweepLeftovers(root);
    return root;
}

bool IsUrl(const std::string& location) { return location.find("://") != std::string::npos; }

// A name that stays inside the storage roots: relative, no "..", no drive or backslash forms, not empty,
// and not leaving the writable root or the read-only folder through a link.
bool IsSafeName(const std::string& name, const char* what) {
    bool safe = engine::DataPaths::IsSafeName(fs::path(name)) && engine::DataPaths::IsInside(Writable(), name);
    if (safe) {
        std::string internal = StorageManager::InternalLocation();
        // A URL is no folder on disk, so the link check applies only to a shipped location that is
        // a path.
        if (!IsUrl(internal)) safe = engine::DataPaths::IsInside(internal, name);
    }
    if (!safe) engine::LogLine(engine::LogLevel::Warning) << "StorageManager: refused to " << what << " \"" << name
                                                          << "\": the name leaves the storage folder";
    return safe;
}

// Folders are excluded, so a name that matches a directory is treated as not stored.
bool IsFile(const fs::path& p) { return engine::Files::Exists(p) && !engine::Files::IsDirectory(p); }

// The three bytes are the UTF-8 byte order mark; left in place, they would reach parsers as part
// of the text.
std::string SkipByteOrderMark(std::string text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

// Characters that would change what a URL names are escaped; "/" keeps naming sub-folders.
std::string UrlEscaped(const std::string& name) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char would be invalid for isalnum and would index
    // outside the digits. A space, 0x20, becomes "%20", and a two-byte UTF-8 letter becomes two
    // escapes.
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
} // namespace

// ---- ReadOperation ----

engine::Routine ReadOperation::Read() { return Run(shared_from_this()); }

// Holds a single action, so a second call replaces the first. Set it before Start, since Finish
// runs whatever is there at that moment and does not call an action added later.
ReadOperation& ReadOperation::OnComplete(std::function<void(const std::string&)> onCompleteAction) {
    _action = std::move(onCompleteAction);
    return *this;
}

// With no behaviour nothing is started, and the action is not called.
ReadOperation& ReadOperation::Start(engine::Behaviour* behaviour) {
    if (behaviour) behaviour->StartRoutine(Read(), "ReadOperation");
    return *this;
}

// The flag is raised before the action runs, so the action already sees a finished operation.
void ReadOperation::Finish() {
    complete = true;
    if (_action) _action(data);
}

// The routine holds self by value, which keeps the operation alive until the end even if the
// caller drops its pointer. For the same reason Read needs an operation already owned by a
// shared_ptr. Each path out goes through Finish, so a refused name or a failed read still reports,
// with data left as it was.
engine::Routine ReadOperation::Run(std::shared_ptr<ReadOperation> self) {
    if (!IsSafeName(self->file, "read")) {
        self->Finish();
        co_return;
    }
    bool unreadable = false;
    // Find covers the writable file and the built-in resources; what follows is for names found in
    // neither.
    if (auto found = StorageManager::Find(self->file, &unreadable, self->pastWritable, &self->fromWritable)) {
        self->data = std::move(*found);
        self->Finish();
        co_return;
    }
    if (unreadable) {
        // The writable file is there but cannot be read: the default, and the caller is told so.
        self->unreadable = true;
        self->fromWritable = true;
        self->Finish();
        co_return;
    }
    std::string writable = StorageManager::ExternalLocation() + self->file;
    std::string internal = StorageManager::InternalLocation();
    const bool useWritable = !self->pastWritable && IsFile(writable);
    if (!IsUrl(internal) || useWritable) {
        std::string path = useWritable ? writable : internal + self->file;
        if (auto text = engine::Files::ReadText(path)) {
            self->data = SkipByteOrderMark(std::move(*text));
            self->fromWritable = useWritable;
        }
        self->Finish();
        co_return;
    }
    // Only this path suspends the routine. A shipped location given as a URL cannot be opened as a
    // file, so it is fetched, with the name escaped.
    auto request = engine::WebRequest::Get(internal + UrlEscaped(self->file));
    co_await engine::Wait::Operation(request);
    if (request->Succeeded()) self->data = SkipByteOrderMark(request->Text());
    else engine::LogLine(engine::LogLevel::Info) << "StorageManager: " << request->url << ": " << request->error;
    self->Finish();
}

// ---- StorageManager ----

std::string StorageManager::ExternalLocation() { return Writable(); }

std::string StorageManager::InternalLocation() {
    const std::string& set = State().internal;
    if (!set.empty()) return set;
    return WithSlash((engine::DataPaths::StreamingAssetsPath() / "Storage").string());
}

// An empty location goes back to the streaming assets folder, which InternalLocation uses when
// nothing is set.
void StorageManager::SetInternalLocation(const std::string& location) {
    State().internal = location.empty() ? std::string() : WithSlash(location);
}

void StorageManager::Init(const std::string& storageLocation) {
    auto& state = State();
    Writable(); // settles the generation first, so the new root is not forgotten at once
    state.external = WithSlash(storageLocation);
    engine::Files::CreateDirectories(*state.external);
    // Entering the root here also stops Writable from sweeping it a second time.
    if (state.swept.insert(*state.external).second) SweepLeftovers(*state.external);
}

// Resources are looked up without their extension, so the key is cut at the last dot: "a.b.json"
// ends as "a.b" below ResourcesLocation.
std::string StorageManager::ResourceKey(const std::string& file) {
    std::string key = std::string(ResourcesLocation) + "/" + file;
    size_t dot = key.rfind('.');
    if (dot != std::string::npos) key.erase(dot);
    return key;
}

// Creates the folders above a file, not the file: for "root/rooms/a.json" that is "root/rooms". A
// path with no slash, or only a leading one, needs none and succeeds.
bool StorageManager::TouchPath(const std::string& storageLocation) {
    size_t slash = storageLocation.rfind('/');
    if (slash == std::string::npos || slash == 0) return true;
    return engine::Files::CreateDirectories(storageLocation.substr(0, slash));
}

bool StorageManager::Write(const std::string& file, const std::string& data) {
    if (!IsSafeName(file, "write")) return false;
    std::string path = ExternalLocation() + file;
    // The folders must exist before the atomic write. A failure in either step returns false.
    return TouchPath(path) && engine::Files::WriteTextAtomic(path, data);
}

bool StorageManager::Write(const std::string& file, const std::vector<uint8_t>& data) {
    if (!IsSafeName(file, "write")) return false;
    std::string path = ExternalLocation() + file;
    return TouchPath(path) && engine::Files::WriteBytesAtomic(path, data);
}

// An empty result has two meanings: nothing was found, or the writable file exists but could not
// be read. Only the second sets unreadable, so a caller that must not overwrite such a file has to
// pass the pointer. Both pointers may be null, and neither flag is ever cleared here. With
// pastWritable the writable file is not looked at.
std::optional<std::string> StorageManager::Find(const std::string& file, bool* unreadable, bool pastWritable,
                                                 bool* fromWritable) {
    std::string writable = ExternalLocation() + file;
    if (!pastWritable && IsFile(writable)) {
        // An unreadable writable file gives the default, never an older resource.
        auto text = engine::Files::ReadText(writable);
        if (!text) {
            engine::LogLine(engine::LogLevel::Warning) << "StorageManager: could not read " << writable;
            if (unreadable) *unreadable = true;
            return std::nullopt;
        }
        if (fromWritable) *fromWritable = true;
        return SkipByteOrderMark(std::move(*text));
    }
    // Only an existing resource is loaded, so a miss costs no log line.
    std::string key = ResourceKey(file);
    std::string normal = engine::ContentPack::NormalisePath(key);
    if (normal.empty()) return std::nullopt;
    fs::path folder = engine::Resources::Root();
    // The key has lost its extension, so the file is looked for under the bare key and under each
    // extension a TextAsset loader accepts.
    bool present = IsFile(folder / normal);
    for (const std::string& ext : engine::AssetLoaders::Extensions(std::type_index(typeid(engine::TextAsset))))
        present = present || IsFile(folder / (normal + ext));
    if (!present) return std::nullopt;
    auto asset = engine::Resources::Load<engine::TextAsset>(key);
    if (!asset) return std::nullopt;
    return SkipByteOrderMark(asset->Text());
}

// Never reaches the shipped folder or a URL; a file found only there gives the default. An
// unreadable writable file gives the default as well, with a log line from Find.
std::string StorageManager::ReadNow(const std::string& file, const std::string& defaultData) {
    if (!IsSafeName(file, "read")) return defaultData;
    return Find(file).value_or(defaultData);
}

// Looks at the writable root alone, with no fallback to resources or shipped files, and returns
// the bytes as stored, byte order mark included.
std::optional<std::vector<uint8_t>> StorageManager::ReadBytesNow(const std::string& file) {
    if (!IsSafeName(file, "read")) return std::nullopt;
    std::string path = ExternalLocation() + file;
    if (!IsFile(path)) return std::nullopt;
    return engine::Files::ReadBytes(path);
}

// Only creates the operation. Nothing is read until Start hands it to a behaviour.
std::shared_ptr<ReadOperation> StorageManager::Read(const std::string& file, const std::string& defaultData) {
    return std::make_shared<ReadOperation>(file, defaultData);
}

// Built-in resources are not consulted, and neither is a shipped location that is a URL, so false
// does not prove that a read would find nothing.
bool StorageManager::IsFileExist(const std::string& path) {
    if (!IsSafeName(path, "look for")) return false;
    std::string internal = InternalLocation();
    if (!IsUrl(internal) && IsFile(internal + path)) return true;
    return IsFile(ExternalLocation() + path);
}

// Touches only the writable root, so a shipped file of the same name becomes the one that reads
// find. Deleting a missing file returns false.
bool StorageManager::Delete(const std::string& filePath) {
    if (!IsSafeName(filePath, "delete")) return false;
    std::string path = ExternalLocation() + filePath;
    return IsFile(path) && engine::Files::Delete(path);
}

bool StorageManager::Rename(const std::string& file, const std::string& newName) {
    // Both names are checked, since the target could leave the root just as the source could.
    if (!IsSafeName(file, "move") || !IsSafeName(newName, "move to")) return false;
    std::string from = ExternalLocation() + file, to = ExternalLocation() + newName;
    if (!IsFile(from) || !TouchPath(to)) return false;
    std::error_code ec;
    // A file already at the target is replaced. The error_code form reports failure through the
    // return value instead of throwing.
    fs::rename(from, to, ec);
    if (ec) engine::LogLine(engine::LogLevel::Warning) << "StorageManager: could not move " << file << ": " << ec.message();
    return !ec;
}

void StorageManager::EraseEverything() {
    std::string root = ExternalLocation();
    if (!engine::Files::IsDirectory(root)) return;
    // Folders in the listing are skipped, so they and their contents stay.
    for (const std::string& name : engine::Files::List(root))
        if (IsFile(root + name)) engine::Files::Delete(root + name);
}

bool StorageManager::IsStorageEmpty() {
    std::string root = ExternalLocation();
    int files = 0;
    // Leftovers of interrupted writes do not count as stored files, nor do folders.
    for (const std::string& name : engine::Files::List(root))
        if (!IsLeftoverTemp(name) && IsFile(root + name)) ++files;
    // One stored file still counts as empty; the second makes this false.
    return files < 2;
}

// The writable copy wins over the shipped one, as in reads. A shipped location that is a URL has
// no path on disk, so only the writable root can answer then.
std::optional<std::string> StorageManager::GetFullPath(const std::string& file) {
    if (!IsSafeName(file, "look for")) return std::nullopt;
    std::string writable = ExternalLocation() + file;
    if (IsFile(writable)) return writable;
    std::string internal = InternalLocation() + file;
    if (!IsUrl(internal) && IsFile(internal)) return internal;
    engine::Log::Info(internal + " Doesn't exist");
    return std::nullopt;
}

std::string StorageManager::GetNewFileName(const std::string& prepend, const std::string& append) {
    // The counter comes from the preference file, so it may be anything: past the largest int it
    // starts again at 1 rather than overflow.
    int counter = engine::Preferences::GetInt("lastGeneratedIndex", 0);
    std::string name;
    do {
        // A stored 7 gives 8 first; 0, a negative number or the largest int gives 1. The loop then
        // counts on past names that are taken.
        counter = counter < 1 || counter == std::numeric_limits<int>::max() ? 1 : counter + 1;
        name = prepend + std::to_string(counter) + append;
    } while (IsFileExist(name));
    // The number actually used is stored, so the next call starts after it and does not hand out
    // the same name again if this file is never written.
    engine::Preferences::SetInt("lastGeneratedIndex", counter);
    engine::Preferences::Save();
    return name;
}
