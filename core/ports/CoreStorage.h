#pragma once
// What the core asks of the game's storage: reads that fall back through the storage's sources to the
// caller's default, whole-file writes of text and bytes, and setting a file aside. The shell's storage
// fills it at start-up; tests put a fake in its place. Without one every read gives its default and
// nothing is written.
#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class CoreStorage {
public:
    // A read that finishes on this or a later frame; text is the file's, else the caller's default.
    class ReadOperation : public engine::AsyncOperation {
    public:
        std::string text;
        // The writable file is there but could not be read; text then holds the default.
        bool unreadable = false;
        // The text is the writable file's (or that file is the unreadable one): a file the room may set aside.
        bool fromWritable = false;
    };

    virtual ~CoreStorage() = default;

    // Reads fileName from the first source that has it (the writable folder first, then the files
    // shipped with the game); defaultText when none has it or it cannot be read.
    virtual std::shared_ptr<ReadOperation> Read(const std::string& fileName, const std::string& defaultText) = 0;
    // The same read past the writable folder (the files shipped with the game, else defaultText), for a
    // writable file that cannot be read and cannot be set aside. Without shipped files: defaultText.
    virtual std::shared_ptr<ReadOperation> ReadShipped(const std::string& fileName, const std::string& defaultText) {
        (void)fileName;
        auto read = std::make_shared<ReadOperation>();
        read->text = defaultText;
        read->Complete();
        return read;
    }
    // Replace the writable file whole, or leave it untouched and answer false.
    virtual bool Write(const std::string& fileName, std::string_view text) = 0;
    virtual bool WriteBytes(const std::string& fileName, std::span<const std::uint8_t> bytes) = 0;
    // Moves the writable file fileName to newName, replacing what was there; false when the writable
    // folder has no such file (a shipped file is never moved) or the move failed.
    virtual bool Rename(const std::string& fileName, const std::string& newName) = 0;

    // The storage in use, or none. Not owned.
    static CoreStorage* Instance() { return instance; }
    static void SetInstance(CoreStorage* storage) { instance = storage; }

private:
    static inline CoreStorage* instance = nullptr;
};
