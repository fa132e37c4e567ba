/*
 * Adapts the core's storage port to StorageManager: writes and moves are passed on directly, while
 * both kinds of read share Start. Start bridges two operation types, copying the outcome of
 * StorageManager's read into the operation the core holds.
 */
#include "shell/storage/ShellStorage.h"

#include "shell/storage/StorageManager.h"

std::shared_ptr<CoreStorage::ReadOperation> ShellStorage::Read(const std::string& fileName,
                                                               const std::string& defaultText) {
    return Start(fileName, defaultText, false);
}

std::shared_ptr<CoreStorage::ReadOperation> ShellStorage::ReadShipped(const std::string& fileName,
                                                                      const std::string& defaultText) {
    return Start(fileName, defaultText, true);
}

std::shared_ptr<CoreStorage::ReadOperation> ShellStorage::Start(const std::string& fileName,
                                                                const std::string& defaultText, bool pastWritable) {
    auto result = std::make_shared<CoreStorage::ReadOperation>();
    engine::Behaviour* runner = host.Get();
    // A missing or disabled host cannot run a routine, so the operation is completed before it is
    // returned.
    if (!runner || !runner->IsActiveAndEnabled()) {
        // Only the writable file and the built-in resources answer at once.
        result->text = pastWritable ? defaultText : StorageManager::ReadNow(fileName, defaultText);
        result->Complete();
        return result;
    }
    std::shared_ptr<::ReadOperation> read = StorageManager::Read(fileName, defaultText);
    read->pastWritable = pastWritable;
    // The callback is stored inside the read itself, so a shared pointer captured there would keep
    // the read alive for ever. The lock succeeds during completion because the running routine
    // still owns the read.
    std::weak_ptr<::ReadOperation> weak = read;
    read->OnComplete([result, weak](const std::string& data) {
            result->text = data;
            if (auto finished = weak.lock()) {
                result->unreadable = finished->unreadable;
                result->fromWritable = finished->fromWritable;
            }
            // Completed last, so whoever waits on the result finds the text and both flags already
            // set.
            result->Complete();
        })
        .Start(runner);
    return result;
}

bool ShellStorage::Write(const std::string& fileName, std::string_view text) {
    return StorageManager::Write(fileName, std::string(text));
}

bool ShellStorage::WriteBytes(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    return StorageManager::Write(fileName, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

bool ShellStorage::Rename(const std::string& fileName, const std::string& newName) {
    return StorageManager::Rename(fileName, newName);
}
