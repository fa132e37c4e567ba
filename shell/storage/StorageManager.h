#pragma once
// The game's own files, named by relative names ("Room1.json", "custom_rooms/a.png") below three roots:
// the writable "Storage/" folder under the persistent data folder (every write and delete), the
// read-only "Storage/" under the streaming folder (shipped defaults; may be a URL), and the built-in
// text resources keyed "Storage/...". Reads give the caller's default when nothing can be read; writes
// replace a file whole or leave the old one. A name that would leave its root is refused with a log line.
// Main thread only.
//
//   auto read = StorageManager::Read("Room1.json", "{\"items\":[]}");
//   co_await read->Read();                      // inside the caller's routine
//   Use(read->data);
#include "engine/scene/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Behaviour;
}

// One asynchronous text read; `data` holds the default until a read succeeds.
class ReadOperation : public std::enable_shared_from_this<ReadOperation> {
public:
    ReadOperation(std::string file, std::string defaultData) : file(std::move(file)), data(std::move(defaultData)) {}

    // Timed routine that performs the read: the writable file or built-in resource at once, else the
    // read-only file (a web GET when that root is a URL). Always completes and runs the action once.
    engine::Routine Read();
    // Sets the action called with the final data.
    ReadOperation& OnComplete(std::function<void(const std::string&)> onCompleteAction);
    // Starts Read() on the behaviour.
    ReadOperation& Start(engine::Behaviour* behaviour);
    bool isComplete() const { return complete; }

    std::string file;
    std::string data;
    // True when the writable file is there but could not be read (data then holds the default).
    bool unreadable = false;
    // True when data is the writable file's text (or that file is the unreadable one).
    bool fromWritable = false;
    // Set before the read: the writable file is passed over (it cannot be read or set aside), so the
    // built-in resource, then the read-only file, then the default answer.
    bool pastWritable = false;

private:
    static engine::Routine Run(std::shared_ptr<ReadOperation> self);
    void Finish();

    bool complete = false;
    std::function<void(const std::string&)> _action;
};

class StorageManager {
public:
    // The roots, each ending in "/". The writable and read-only ones follow the data folders.
    static std::string ExternalLocation();
    static std::string InternalLocation();
    static constexpr const char* ResourcesLocation = "Storage/";

    // Writes the text (or bytes) to writable root + file, replacing it whole; false (logged) when the
    // name is refused or the write fails, and then the old file is untouched.
    [[nodiscard]] static bool Write(const std::string& file, const std::string& data);
    [[nodiscard]] static bool Write(const std::string& file, const std::vector<uint8_t>& data);
    // The writable file's text, else the built-in resource's, else defaultData. An empty file reads "".
    static std::string ReadNow(const std::string& file, const std::string& defaultData = "");
    // The writable file's bytes; none when missing, unreadable or refused.
    static std::optional<std::vector<uint8_t>> ReadBytesNow(const std::string& file);
    // A read operation whose data starts as defaultData; nothing is read until its Read() runs.
    static std::shared_ptr<ReadOperation> Read(const std::string& file, const std::string& defaultData = "");

    // True when a file (not a folder) is under the read-only or the writable root.
    static bool IsFileExist(const std::string& path);
    // Deletes writable root + path; true when a file was deleted. Never touches the read-only root.
    static bool Delete(const std::string& filePath);
    // Moves writable root + file to writable root + newName, replacing what was there; false (logged)
    // when either name is refused, the writable root has no such file or the move fails.
    static bool Rename(const std::string& file, const std::string& newName);
    // Deletes every file directly inside the writable root; sub-folders stay.
    static void EraseEverything();
    // True while the writable root holds fewer than two files directly inside it (or does not exist).
    static bool IsStorageEmpty();
    // Writable root + file when it is there, else read-only root + file when there, else none (logged).
    static std::optional<std::string> GetFullPath(const std::string& file);
    // Creates the folder part of a path (everything before its last "/"); false when that fails.
    static bool TouchPath(const std::string& storageLocation);
    // Makes that folder the writable root (until the persistent data folder moves) and creates it.
    static void Init(const std::string& storageLocation);
    // prepend + counter + append that no stored file has yet; the counter is the preference
    // "lastGeneratedIndex", saved at once.
    static std::string GetNewFileName(const std::string& prepend, const std::string& append);

    // The built-in resource key of a file name: "Storage/" + "/" + file, cut at its last ".".
    static std::string ResourceKey(const std::string& file);
    // Makes the read-only root that folder or URL ("" goes back to the streaming folder's "Storage/").
    static void SetInternalLocation(const std::string& location);

private:
    friend class ReadOperation;
    // Text of the writable file (unless pastWritable), else of the built-in resource; none when neither
    // can be read. fromWritable tells which answered.
    static std::optional<std::string> Find(const std::string& file, bool* unreadable = nullptr,
                                           bool pastWritable = false, bool* fromWritable = nullptr);
};
