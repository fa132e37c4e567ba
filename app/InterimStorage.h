#pragma once
// Interim storage of the game executable until the shell's storage takes its place: room files in
// "Storage/" of the data folder, then the read-only "Storage/" shipped in the content folder, then the
// caller's default. Names come from saved data and the command line, so a name that would leave
// its folder reads as the default and writes nothing.
#include "core/CoreStorage.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

#include <filesystem>
#include <system_error>

namespace isles {

class InterimStorage : public CoreStorage {
public:
    std::shared_ptr<ReadOperation> Read(const std::string& fileName, const std::string& defaultText) override {
        auto read = std::make_shared<ReadOperation>();
        read->text = defaultText;
        for (const std::filesystem::path& root : {Writable(), Shipped()}) {
            if (!Inside(root, fileName)) break;
            if (auto text = engine::Files::ReadText(root / fileName)) {
                read->text = std::move(*text);
                break;
            }
        }
        read->Complete();
        return read;
    }

    bool Write(const std::string& fileName, std::string_view text) override {
        return Inside(Writable(), fileName) && engine::Files::WriteTextAtomic(Writable() / fileName, text);
    }

    bool WriteBytes(const std::string& fileName, std::span<const std::uint8_t> bytes) override {
        return Inside(Writable(), fileName) && engine::Files::WriteBytesAtomic(Writable() / fileName, bytes);
    }

    bool Rename(const std::string& fileName, const std::string& newName) override {
        if (!Inside(Writable(), fileName) || !Inside(Writable(), newName)) return false;
        std::filesystem::path from = Writable() / fileName;
        if (!engine::Files::Exists(from) || engine::Files::IsDirectory(from)) return false;
        std::error_code error;
        std::filesystem::rename(from, Writable() / newName, error); // replaces an older one
        if (error) engine::Log::Warning("storage: " + fileName + " could not be moved: " + error.message());
        return !error;
    }

private:
    static std::filesystem::path Writable() { return engine::DataPaths::PersistentDataPath() / "Storage"; }
    static std::filesystem::path Shipped() { return engine::DataPaths::StreamingAssetsPath() / "Storage"; }
    static bool Inside(const std::filesystem::path& root, const std::string& fileName) {
        if (engine::DataPaths::IsInside(root, fileName)) return true;
        engine::Log::Warning("storage: refused the file name \"" + fileName + "\"");
        return false;
    }
};

} // namespace isles
