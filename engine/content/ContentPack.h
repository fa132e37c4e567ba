#pragma once
// Content packs: a folder with catalogue.json (name, guid, path and type of each asset) and its files.
// Packs are retrieved by name from the packs folder; assets load by path through the loader of their
// kind and are shared from a per-pack cache. Main thread only.
//
//   catalogue.json: {"name": "demo", "assets": [{"name": "Cup", "guid": "c1", "path": "cup.json", "type": "prefab"}]}
//
//   auto request = engine::ContentPacks::Retrieve("demo");
//   co_await engine::Wait::Operation(request);                 // done on a later frame
//   if (request->status == engine::PackStatus::Ok) auto cup = request->pack->LoadAsset<engine::Prefab>("cup.json");
#include "engine/scene/Routine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

class ContentPack;
class SceneObject;

// What a loader gets: the pack, the normalised path inside it and the file's bytes.
struct LoadRequest {
    std::shared_ptr<ContentPack> pack;
    std::string path;
    std::vector<std::uint8_t> bytes;

    // The file name without its extension (asset names follow it).
    std::string Name() const;
    std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};

// Loaders by asset kind. Built in: Texture (PNG), AudioClip (WAV, OGG), TextAsset and Prefab (template
// files); other kinds (sprites, the game's data assets) register theirs at start-up.
class AssetLoaders {
public:
    using Loader = std::function<std::shared_ptr<void>(const LoadRequest&)>;

    // Registers (or replaces) the loader of kind T; extensions (".png") are tried first by Resources::Load
    // when a path names no extension.
    template <typename T> static void Register(std::function<std::shared_ptr<T>(const LoadRequest&)> load,
                                               std::vector<std::string> extensions = {}) {
        Register(
            std::type_index(typeid(T)),
            [load = std::move(load)](const LoadRequest& r) -> std::shared_ptr<void> { return load(r); },
            std::move(extensions));
    }
    static void Register(std::type_index type, Loader load, std::vector<std::string> extensions);
    // The loader of that kind, or null.
    static const Loader* Find(std::type_index type);
    static std::vector<std::string> Extensions(std::type_index type);
};

enum class PackStatus { Pending, Ok, NotFound, Broken };

// A pack retrieval that finishes on a later frame.
class PackRequest : public AsyncOperation {
public:
    std::string name;
    PackStatus status = PackStatus::Pending;
    std::shared_ptr<ContentPack> pack; // set when status is Ok
};

class ContentPack : public std::enable_shared_from_this<ContentPack> {
public:
    struct Entry {
        std::string name;
        std::string guid;
        std::string path;
        std::string type;
    };

    // Catalogue entries read from one catalogue.json; the rest are left out with a log line.
    static constexpr size_t MaxEntries = 100000;

    // Opens the pack in folder; NotFound without the folder, Broken when catalogue.json is missing or not
    // a catalogue. Logs failures.
    static std::shared_ptr<ContentPack> Open(std::string name, const std::filesystem::path& folder,
                                             PackStatus* status = nullptr);
    // A pack of the files in folder with an empty catalogue (the built-in resources).
    static std::shared_ptr<ContentPack> FromFolder(std::string name, const std::filesystem::path& folder);

    const std::string& Name() const { return name; }
    const std::filesystem::path& Folder() const { return folder; }
    // Catalogue entries in file order.
    const std::vector<Entry>& Entries() const { return entries; }
    // True when the catalogue lists the path or the pack's folder has that file.
    bool Contains(std::string_view path) const;
    // First entry with that guid, name or path (exact); null when none.
    const Entry* FindByGuid(std::string_view guid) const;
    const Entry* FindByName(std::string_view name) const;
    const Entry* FindByPath(std::string_view path) const;
    // True when every catalogued asset is a scene (type "scene"): such a pack only adds loadable scenes.
    bool IsScenePack() const;

    // The bytes of a file of the pack; none and a log line when the path leaves the pack or is missing.
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path) const;
    // The asset of that kind at path, shared from the cache; null and a log line when it cannot load.
    std::shared_ptr<void> LoadAsset(std::type_index type, std::string_view path);
    template <typename T> std::shared_ptr<T> LoadAsset(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAsset(std::type_index(typeid(T)), path));
    }
    // The same, from the file's bytes when it is not cached yet: a loader building one kind from another
    // (a sprite from its picture) passes the bytes it was given, so each file is read once.
    std::shared_ptr<void> LoadAsset(std::type_index type, std::string_view path, const std::vector<std::uint8_t>& bytes);
    template <typename T> std::shared_ptr<T> LoadAsset(std::string_view path, const std::vector<std::uint8_t>& bytes) {
        return std::static_pointer_cast<T>(LoadAsset(std::type_index(typeid(T)), path, bytes));
    }
    // Drops the cached assets no one else holds. Templates stay while they live: objects refer to them
    // through Refs and component pointers that no use count sees.
    int UnloadUnusedAssets();
    // The path an asset was loaded from, empty when this pack's cache does not hold it.
    std::string CachedPathOf(std::type_index type, const void* asset) const;
    // The path of the cached template whose root is that object, empty when none.
    std::string CachedTemplatePathOf(const SceneObject* root) const;

    // The normalised form of a path inside a pack ("a/./b" -> "a/b"); empty when it would leave the pack.
    static std::string NormalisePath(std::string_view path);

private:
    ContentPack() = default;
    std::shared_ptr<void> Load(std::type_index type, std::string_view path,
                               const std::vector<std::uint8_t>* given);
    using Key = std::pair<std::string, std::type_index>;

    std::string name;
    std::filesystem::path folder;
    std::vector<Entry> entries;
    std::map<Key, std::shared_ptr<void>> cache;
    std::set<Key> loading; // guards against a file that loads itself
};

// The registry of retrieved packs.
class ContentPacks {
public:
    // Folder whose subfolders are the packs; default <working folder>/content/packs.
    static void SetRoot(const std::filesystem::path& folder);
    static std::filesystem::path Root();
    // Retrieves the pack named name; the request completes on a later frame.
    static std::shared_ptr<PackRequest> Retrieve(const std::string& name);
    // Retrieves at once; null (and a log line) when the pack is missing or broken.
    static std::shared_ptr<ContentPack> RetrieveNow(const std::string& name, PackStatus* status = nullptr);
    // An already retrieved pack, or null.
    static std::shared_ptr<ContentPack> Find(std::string_view name);
    // Retrieved packs in retrieval order.
    static std::vector<std::shared_ptr<ContentPack>> Loaded();
    // Drops unused cached assets of every pack and of the built-in resources; answers how many.
    static int UnloadUnusedAssets();
    // Forgets every pack and the built-in resources' cache; both folders back to their defaults (tests).
    static void Reset();
};

} // namespace engine
