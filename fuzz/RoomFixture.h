#pragma once
// A small room for the room-file and configuration targets: the core test scene (interactive system,
// main ground, trash), a fake catalogue of plain objects and of a table whose shelf and top keep what
// stands on them, and a storage held in memory. Built fresh for every input.
#include "core/DropTestScene.h"

#include "core/ports/CoreStorage.h"
#include "core/ports/IGameManager.h"

#include <map>
#include <string>

namespace fuzz {

class MemoryStorage : public CoreStorage {
public:
    std::shared_ptr<ReadOperation> Read(const std::string& fileName, const std::string& defaultText) override;
    bool Write(const std::string& fileName, std::string_view text) override;
    bool WriteBytes(const std::string& fileName, std::span<const std::uint8_t> bytes) override;
    bool Rename(const std::string& fileName, const std::string& newName) override;

    std::map<std::string, std::string> files;
};

class RoomFixture : public droptest::DropScene {
public:
    RoomFixture();
    ~RoomFixture() override;
    void TestBody() override {}

    // Runs the system's scene-loaded routine with the configuration to its end (a bounded number of
    // frames), settles, then leaves the room, which saves it when it has a scene id and a mode.
    // False when the load did not end within its frames.
    bool EnterAndLeave(const engine::Json& config);

    MemoryStorage storage;

private:
    class Manager : public IGameManager {
    public:
        void ShowBackButton(bool) override {}
        void OnBack() override {}
    } manager;
};

} // namespace fuzz
