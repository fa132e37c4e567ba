#pragma once
// The core's view of storage, filled by StorageManager: room reads go through the storage's order
// (writable file, built-in resource, shipped file, the caller's default) as a routine run on a host
// behaviour that lives for the run; writes and moves go to the writable root.
#include "core/ports/CoreStorage.h"

#include "engine/scene/Component.h"

class ShellStorage : public CoreStorage {
public:
    // host runs the asynchronous reads; without one a read finishes at once from the files.
    explicit ShellStorage(engine::Behaviour* host) : host(host) {}

    std::shared_ptr<CoreStorage::ReadOperation> Read(const std::string& fileName, const std::string& defaultText) override;
    std::shared_ptr<CoreStorage::ReadOperation> ReadShipped(const std::string& fileName,
                                                            const std::string& defaultText) override;
    bool Write(const std::string& fileName, std::string_view text) override;
    bool WriteBytes(const std::string& fileName, std::span<const std::uint8_t> bytes) override;
    bool Rename(const std::string& fileName, const std::string& newName) override;

private:
    std::shared_ptr<CoreStorage::ReadOperation> Start(const std::string& fileName, const std::string& defaultText,
                                                      bool pastWritable);
    engine::Ref<engine::Behaviour> host;
};
