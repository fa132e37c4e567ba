#include "shell/storage/ShellStorage.h"

#include "shell/storage/StorageManager.h"

std::shared_ptr<CoreStorage::ReadOperation> ShellStorage::Read(const std::string& fileName,
                                                               const std::string& defaultText) {
    auto result = std::make_shared<CoreStorage::ReadOperation>();
    engine::Behaviour* runner = host.Get();
    if (!runner || !runner->IsActiveAndEnabled()) {
        result->text = StorageManager::ReadNow(fileName, defaultText);
        result->Complete();
        return result;
    }
    std::shared_ptr<::ReadOperation> read = StorageManager::Read(fileName, defaultText);
    std::weak_ptr<::ReadOperation> weak = read;
    read->OnComplete([result, weak](const std::string& data) {
            result->text = data;
            if (auto finished = weak.lock()) result->unreadable = finished->unreadable;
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
