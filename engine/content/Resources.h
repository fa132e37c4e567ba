#pragma once
// Built-in resources: files shipped with the game under content/resources, loaded by path. A path may
// leave out its extension ("icons/cup"); the extensions of the asked kind are tried first, then
// .json .png .wav .ogg .txt.
#include "engine/content/ContentPack.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <typeindex>

namespace engine {

class Resources {
public:
    // Default <working folder>/content/resources.
    static void SetRoot(const std::filesystem::path& folder);
    static std::filesystem::path Root();
    // The resources as a pack without catalogue (name "resources").
    static std::shared_ptr<ContentPack> Pack();

    // The asset of that kind, shared from the cache; null and a log line when it cannot load.
    static std::shared_ptr<void> Load(std::type_index type, std::string_view path);
    template <typename T> static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(std::type_index(typeid(T)), path));
    }
    // Drops the cached assets of packs and resources that no one holds, on a later frame.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    // Forgets the cache; the folder back to its default (tests).
    static void Reset();
};

} // namespace engine
