/*
 * Opens catalogued folders as packs, keeps them in a registry and turns their files into shared
 * assets. A request runs from LoadAsset into Load, which normalises the path, looks in the pack's
 * cache, finds the loader for the kind and hands it the file's bytes. A loader may come back into
 * Load for assets its file names, so the cache and the loading set can change during that call.
 * The loader table and the registry are function-local statics without a lock, in keeping with
 * main-thread use.
 */
#include "engine/content/ContentPack.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFile.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Prefab.h"

#include <algorithm>
#include <exception>

namespace engine {
namespace fs = std::filesystem;

namespace {

// Assets travel as shared_ptr<void>, which still destroys them as the type they were made with.
// LoadAsset<T> casts back without a check, so a loader has to return exactly the type it is
// registered under.
struct LoaderEntry {
    AssetLoaders::Loader load;
    std::vector<std::string> extensions;
};

// Built on the first call, so a module that registers a loader during static initialisation finds
// the table ready whatever the start-up order.
std::map<std::type_index, LoaderEntry>& LoaderTable() {
    // Text and templates are built in; every other kind registers its loader from its own module.
    static std::map<std::type_index, LoaderEntry> table = [] {
        std::map<std::type_index, LoaderEntry> t;
        t.emplace(std::type_index(typeid(TextAsset)), LoaderEntry{[](const LoadRequest& r) -> std::shared_ptr<void> {
                                                                      return std::make_shared<TextAsset>(r.Name(),
                                                                                                         r.Text());
                                                                  },
                                                                  {".txt", ".json"}});
        t.emplace(std::type_index(typeid(Prefab)),
                  LoaderEntry{[](const LoadRequest& r) -> std::shared_ptr<void> { return SceneFile::LoadPrefab(r); },
                              {".json"}});
        return t;
    }();
    return table;
}

struct PacksState {
    std::optional<fs::path> root;
    std::vector<std::shared_ptr<ContentPack>> packs; // retrieval order
};

PacksState& Packs() {
    static PacksState state;
    return state;
}

const char* StatusText(PackStatus s) {
    switch (s) {
    case PackStatus::Pending:
        return "pending";
    case PackStatus::Ok:
        return "ok";
    case PackStatus::NotFound:
        return "not found";
    case PackStatus::Broken:
        return "broken";
    }
    return "?";
}

} // namespace

// ---- loaders ----

std::string LoadRequest::Name() const { return fs::path(path).stem().string(); }

void AssetLoaders::Register(std::type_index type, Loader load, std::vector<std::string> extensions) {
    LoaderTable()[type] = LoaderEntry{std::move(load), std::move(extensions)};
}

// The pointer leads into a map node, so it stays valid while other kinds are registered;
// registering the same kind again overwrites the function behind it. An empty function counts as
// no loader, since calling one would throw.
const AssetLoaders::Loader* AssetLoaders::Find(std::type_index type) {
    auto& table = LoaderTable();
    auto it = table.find(type);
    return it == table.end() || !it->second.load ? nullptr : &it->second.load;
}

std::vector<std::string> AssetLoaders::Extensions(std::type_index type) {
    auto& table = LoaderTable();
    auto it = table.find(type);
    return it == table.end() ? std::vector<std::string>{} : it->second.extensions;
}

// ---- one pack ----

std::string ContentPack::NormalisePath(std::string_view path) {
    fs::path p{std::string(path)};
    if (!DataPaths::IsSafeName(p)) return {};
    // Forward slashes on every platform and no "." parts, so "icons/./cup.png" and "icons/cup.png"
    // end up as one cache key.
    return p.lexically_normal().generic_string();
}

std::shared_ptr<ContentPack> ContentPack::FromFolder(std::string name, const fs::path& folder) {
    // The constructor is private, which make_shared cannot reach. The pack has to live in a
    // shared_ptr from the start because Load calls shared_from_this.
    auto pack = std::shared_ptr<ContentPack>(new ContentPack());
    pack->name = std::move(name);
    pack->folder = DataPaths::Absolute(folder);
    return pack;
}

std::shared_ptr<ContentPack> ContentPack::Open(std::string name, const fs::path& folder, PackStatus* status) {
    auto fail = [&](PackStatus s, const std::string& why) -> std::shared_ptr<ContentPack> {
        if (status) *status = s;
        LogLine(LogLevel::Warning) << "ContentPack " << name << ": " << why;
        return nullptr;
    };
    if (!Files::IsDirectory(folder)) return fail(PackStatus::NotFound, "no pack folder " + folder.string());
    fs::path cataloguePath = folder / "catalogue.json";
    auto text = Files::ReadText(cataloguePath);
    if (!text) return fail(PackStatus::Broken, "no catalogue.json in " + folder.string());
    auto doc = json::Parse(*text);
    if (!doc || !doc->is_object()) return fail(PackStatus::Broken, "catalogue.json is not a JSON object");

    auto pack = FromFolder(name, folder);
    std::string listedName = json::AsString(json::Get(*doc, "name"));
    if (!listedName.empty() && listedName != name)
        LogLine(LogLevel::Warning) << "ContentPack " << name << ": catalogue names the pack \"" << listedName << "\"";
    const Json& assets = json::Get(*doc, "assets");
    if (!assets.is_array() && !assets.is_null())
        LogLine(LogLevel::Warning) << "ContentPack " << name << ": \"assets\" is not a list";
    if (assets.is_array()) {
        size_t count = assets.size();
        if (count > MaxEntries) {
            LogLine(LogLevel::Warning) << "ContentPack " << name << ": " << cataloguePath.string() << " lists " << count
                                       << " assets; only the first " << MaxEntries << " are read";
            count = MaxEntries;
        }
        for (size_t i = 0; i < count; ++i) {
            const Json& a = assets[i];
            Entry e{json::AsString(json::Get(a, "name")), json::AsString(json::Get(a, "guid")),
                    json::AsString(json::Get(a, "path")), json::AsString(json::Get(a, "type"))};
            if (!a.is_object() || e.path.empty()) {
                LogLine(LogLevel::Warning) << "ContentPack " << name << ": catalogue entry " << i << " has no path";
                continue;
            }
            pack->entries.push_back(std::move(e));
        }
    }
    if (status) *status = PackStatus::Ok;
    return pack;
}

// A catalogued path counts even when its file is gone, as the first test does not touch the disk.
// It compares the text as listed, so "a/./b" misses an entry "a/b" and is then looked up on disk
// as "a/b".
bool ContentPack::Contains(std::string_view path) const {
    if (FindByPath(path)) return true;
    std::string normal = NormalisePath(path);
    if (normal.empty() || !DataPaths::IsInside(folder, normal)) return false;
    return Files::IsRegularFile(folder / normal);
}

const ContentPack::Entry* ContentPack::FindByGuid(std::string_view guid) const {
    for (const auto& e : entries)
        if (e.guid == guid) return &e;
    return nullptr;
}

const ContentPack::Entry* ContentPack::FindByName(std::string_view assetName) const {
    for (const auto& e : entries)
        if (e.name == assetName) return &e;
    return nullptr;
}

const ContentPack::Entry* ContentPack::FindByPath(std::string_view path) const {
    for (const auto& e : entries)
        if (e.path == path) return &e;
    return nullptr;
}

bool ContentPack::IsScenePack() const {
    // all_of is true for an empty range, so without the first test a pack with no catalogue
    // entries, such as the built-in resources, would pass as a scene pack.
    return !entries.empty() &&
           std::all_of(entries.begin(), entries.end(), [](const Entry& e) { return e.type == "scene"; });
}

std::optional<std::vector<std::uint8_t>> ContentPack::ReadBytes(std::string_view path) const {
    std::string normal = NormalisePath(path);
    if (normal.empty() || !DataPaths::IsInside(folder, normal)) {
        LogLine(LogLevel::Warning) << "ContentPack " << name << ": refused \"" << path << "\": it leaves the pack";
        return std::nullopt;
    }
    fs::path file = folder / normal;
    std::optional<std::vector<std::uint8_t>> bytes;
    if (Files::IsRegularFile(file)) bytes = Files::ReadBytes(file);
    if (!bytes) LogLine(LogLevel::Warning) << "ContentPack " << name << ": no file \"" << normal << "\"";
    return bytes;
}

std::shared_ptr<void> ContentPack::LoadAsset(std::type_index type, std::string_view path) {
    return Load(type, path, nullptr);
}

std::shared_ptr<void> ContentPack::LoadAsset(std::type_index type, std::string_view path,
                                             const std::vector<std::uint8_t>& bytes) {
    return Load(type, path, &bytes);
}

std::shared_ptr<void> ContentPack::Load(std::type_index type, std::string_view path,
                                        const std::vector<std::uint8_t>* given) {
    std::string normal = NormalisePath(path);
    if (normal.empty()) {
        LogLine(LogLevel::Warning) << "ContentPack " << name << ": refused \"" << path << "\": it leaves the pack";
        return nullptr;
    }
    // The kind is part of the key, so "cup.json" can be cached as a TextAsset and as a Prefab side
    // by side, and loading one from within the other is not taken for a cycle.
    Key key{normal, type};
    if (auto it = cache.find(key); it != cache.end()) {
        // A template dies with an engine reset while its asset may still be cached: load it again.
        bool dead = type == std::type_index(typeid(Prefab)) && !static_cast<Prefab*>(it->second.get())->Root();
        if (!dead) return it->second;
        cache.erase(it);
    }
    const AssetLoaders::Loader* loader = AssetLoaders::Find(type);
    if (!loader) {
        LogLine(LogLevel::Warning) << "ContentPack " << name << ": no loader for the kind of \"" << normal << "\" ("
                                   << type.name() << ")";
        return nullptr;
    }
    // The key stays in the set while its loader runs, so longer loops are caught too: if a.json
    // needs template b.json and that needs a.json, the inner request for a.json gets null and the
    // outer loads go on.
    if (loading.count(key)) {
        LogLine(LogLevel::Warning) << "ContentPack " << name << ": \"" << normal << "\" refers to itself";
        return nullptr;
    }
    std::optional<std::vector<std::uint8_t>> bytes = given ? std::optional(*given) : ReadBytes(normal);
    if (!bytes) return nullptr;

    // The request holds the pack, which keeps it alive through the loader even if the registry is
    // reset meanwhile.
    LoadRequest request{shared_from_this(), normal, std::move(*bytes)};
    std::shared_ptr<void> asset;
    loading.insert(key);
    // Nothing the loader throws gets past here, so the key is removed in each case. Left in the
    // set, it would make later loads of this file fail as referring to itself.
    try {
        asset = (*loader)(request);
    } catch (const std::exception& e) {
        LogLine(LogLevel::Error) << "ContentPack " << name << ": loading \"" << normal << "\" threw: " << e.what();
    } catch (...) { LogLine(LogLevel::Error) << "ContentPack " << name << ": loading \"" << normal << "\" threw"; }
    loading.erase(key);
    // A failure is not cached: the next request runs the loader again.
    if (!asset) {
        LogLine(LogLevel::Warning) << "ContentPack " << name << ": could not load \"" << normal << "\"";
        return nullptr;
    }
    // Stored with a fresh lookup, since nested loads may have added to the map. No null gets in,
    // which the casts to Prefab in this class rely on.
    cache[key] = asset;
    return asset;
}

int ContentPack::UnloadUnusedAssets() {
    int dropped = 0;
    for (auto it = cache.begin(); it != cache.end();) {
        bool isTemplate = it->first.second == std::type_index(typeid(Prefab));
        // The cache itself accounts for one use, so a count of 2 means someone else holds the
        // asset. A template whose root is gone is dropped whatever its count.
        bool keep = isTemplate ? static_cast<Prefab*>(it->second.get())->Root() != nullptr : it->second.use_count() > 1;
        if (keep) {
            ++it;
        } else {
            // An asset held by another cached one that is dropped later in this walk still counts
            // as used, and can go on a following call.
            it = cache.erase(it);
            ++dropped;
        }
    }
    return dropped;
}

std::string ContentPack::CachedPathOf(std::type_index type, const void* asset) const {
    for (const auto& [key, value] : cache)
        if (key.second == type && value.get() == asset) return key.first;
    return {};
}

std::string ContentPack::CachedTemplatePathOf(const SceneObject* root) const {
    // A cached template whose object died has a null root, so a null argument would match it and
    // give a wrong path.
    if (!root) return {};
    for (const auto& [key, value] : cache)
        if (key.second == std::type_index(typeid(Prefab)) && static_cast<const Prefab*>(value.get())->Root() == root)
            return key.first;
    return {};
}

// ---- the registry ----

void ContentPacks::SetRoot(const fs::path& folder) {
    auto& state = Packs();
    fs::path absolute = DataPaths::Absolute(folder);
    // Setting the same folder again keeps the open packs and their caches.
    if (state.root && *state.root == absolute) return;
    state.root = absolute;
    // Packs of the old folder are no longer the ones names refer to.
    state.packs.clear();
}

fs::path ContentPacks::Root() {
    auto& state = Packs();
    if (!state.root) state.root = DataPaths::Absolute(fs::path("content") / "packs");
    return *state.root;
}

std::shared_ptr<ContentPack> ContentPacks::Find(std::string_view name) {
    for (auto& p : Packs().packs)
        if (p->Name() == name) return p;
    return nullptr;
}

std::shared_ptr<ContentPack> ContentPacks::RetrieveNow(const std::string& name, PackStatus* status) {
    if (auto known = Find(name)) {
        if (status) *status = PackStatus::Ok;
        return known;
    }
    // A pack is a direct subfolder of the root: "demo" has no parent path, while "a/b" has the
    // parent "a" and is refused.
    if (!DataPaths::IsInside(Root(), name) || fs::path(name).lexically_normal().has_parent_path()) {
        LogLine(LogLevel::Warning) << "ContentPacks: refused pack name \"" << name << "\"";
        if (status) *status = PackStatus::NotFound;
        return nullptr;
    }
    auto pack = ContentPack::Open(name, Root() / name, status);
    // A pack that failed to open is not remembered, so a later call tries the folder again.
    if (pack) Packs().packs.push_back(pack);
    return pack;
}

std::shared_ptr<PackRequest> ContentPacks::Retrieve(const std::string& name) {
    auto request = std::make_shared<PackRequest>();
    request->name = name;
    // The posted work holds the request, so it stays valid even when the caller drops its pointer.
    // Pack and status are set before Complete, so whoever waits on the request finds both filled
    // in.
    Engine::PostToMainThread([request] {
        PackStatus status = PackStatus::NotFound;
        request->pack = RetrieveNow(request->name, &status);
        request->status = status;
        LogLine(LogLevel::Info) << "ContentPacks: " << request->name << " " << StatusText(status);
        request->Complete();
    });
    return request;
}

std::vector<std::shared_ptr<ContentPack>> ContentPacks::Loaded() { return Packs().packs; }

int ContentPacks::UnloadUnusedAssets() {
    int dropped = 0;
    for (auto& p : Loaded()) dropped += p->UnloadUnusedAssets();
    // Resources come last: one that was held only by a pack asset dropped above is free by now and
    // goes in the same call.
    dropped += Resources::Pack()->UnloadUnusedAssets();
    return dropped;
}

void ContentPacks::Reset() {
    auto& state = Packs();
    state.packs.clear();
    state.root.reset();
    Resources::Reset();
}

} // namespace engine
