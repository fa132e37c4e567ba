/*
 * Fetches a content pack by name, stores it on disk, unpacks it and keeps it open in assetBundle.
 * The routine prefers a stored file and otherwise polls a web request once a frame; both ways end
 * in LoadPackFile. When a step fails, assetBundle stays as it was. Listing, unloading and scene
 * loading work on that one pack, so they have nothing to act on until the routine has succeeded
 * once.
 */
#include "plugin/manager/AssetManager.h"

#include "plugin/moreapps/MoreAppsThumb.h" // pack names follow the thumbnails' plain-name rule

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/content/SceneManager.h"

#include <cmath>

namespace OvraPlugin {
namespace {
// The name becomes part of both a path and an address, so one that the cache rule would alter is
// refused, not altered.
bool PlainName(const std::string& name) {
    return Modules::MoreApps::Thumbs::MoreAppsThumb::CacheName(name) == name;
}
} // namespace

AssetManager::AssetManager(std::string baseUri)
    : uri(std::move(baseUri)), localStoragePath(engine::DataPaths::PersistentDataPath() / "DownloadedAssetBundles") {}

bool AssetManager::IsBundlePresent(const std::string& bundleName) {
    // On first use the folder is made here, and a new folder cannot hold the pack.
    if (!engine::Files::IsDirectory(localStoragePath)) {
        engine::Files::CreateDirectories(localStoragePath);
        return false;
    }
    bool present = false;
    for (const std::string& file : engine::Files::List(localStoragePath)) {
        engine::Log::Info("file " + file);
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is
        // the name.
        const std::string name = file.substr(file.find_last_of('/') + 1);
        present |= name == bundleName && engine::Files::IsRegularFile(localStoragePath / name);
    }
    return present;
}

engine::Routine AssetManager::DownloadOrLoadContentPack(std::string name) {
    if (!PlainName(name)) {
        engine::Log::Error("AssetManager: the pack name '" + name + "' is not a plain file name; refused");
        co_return;
    }
    const std::filesystem::path file = localStoragePath / name;
    engine::Log::Info("bundle path " + file.string());
    if (IsBundlePresent(name)) {
        if (auto pack = LoadPackFile(name)) {
            assetBundle = pack;
            engine::Log::Info("assetBundle " + pack->Name());
        }
        co_return;
    }
    bundleRequest = engine::WebRequest::Get(uri + name);
    // The routine polls its own handle, so a later call that replaces bundleRequest does not
    // switch it to another request.
    auto request = bundleRequest;
    while (!request->IsDone()) {
        // Listeners get whole percents, rounded down: 0.456 is reported as 45.
        if (downloadProgress.ListenerCount() > 0)
            downloadProgress.Invoke(static_cast<int>(std::floor(request->Progress() * 100)));
        co_await engine::WaitForNextFrame();
    }
    // An empty body counts as a failure too, so that no empty file is stored and later taken for a
    // pack.
    if (!request->Succeeded() || request->body.empty()) {
        engine::Log::Warning("AssetManager: the pack " + name + " was not downloaded: " +
                             (request->error.empty() ? "empty" : request->error));
        co_return;
    }
    // The write is atomic because IsBundlePresent goes by name and file type alone and would
    // accept a half-written file.
    if (!engine::Files::CreateDirectories(localStoragePath) || !engine::Files::WriteBytesAtomic(file, request->body)) {
        engine::Log::Error("AssetManager: the pack " + name + " could not be stored");
        co_return;
    }
    if (IsBundlePresent(name))
        if (auto pack = LoadPackFile(name)) {
            assetBundle = pack;
            engine::Log::Info("assetBundle " + pack->Name());
        }
}

std::shared_ptr<engine::ContentPack> AssetManager::LoadPackFile(const std::string& name) {
    auto text = engine::Files::ReadText(localStoragePath / name);
    // With exceptions off, malformed text gives a discarded value and an unreadable file a null
    // one; neither is an object, so one test below refuses both.
    engine::Json doc = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
    if (!doc.is_object() || !doc.contains("catalogue") || !doc["catalogue"].is_object() ||
        (doc.contains("files") && !doc["files"].is_object())) {
        engine::Log::Error("AssetManager: " + name + " is not a pack file");
        return nullptr;
    }
    // Unpacked afresh beside the file, so a pack changed by a new download never mixes with the old.
    const std::filesystem::path folder = localStoragePath / (name + ".contents");
    engine::Files::DeleteDirectory(folder);
    if (!engine::Files::CreateDirectories(folder) ||
        !engine::Files::WriteTextAtomic(folder / "catalogue.json", doc["catalogue"].dump())) {
        engine::Log::Error("AssetManager: cannot unpack " + name);
        return nullptr;
    }
    if (doc.contains("files"))
        for (const auto& [path, content] : doc["files"].items()) {
            // An entry is skipped on its own and does not fail the pack. The name "catalogue.json"
            // is reserved for the file written above from the pack's "catalogue" object.
            if (!content.is_string() || !engine::DataPaths::IsInside(folder, path) || path == "catalogue.json") {
                engine::Log::Warning("AssetManager: the file '" + path + "' of " + name + " is left out");
                continue;
            }
            // A path such as "img/a.txt" needs its folder "img" before the file can be written.
            engine::Files::CreateDirectories((folder / path).parent_path());
            engine::Files::WriteTextAtomic(folder / path, content.get<std::string>());
        }
    // Starts as Pending, so the pack counts as open only if Open reports Ok.
    engine::PackStatus status = engine::PackStatus::Pending;
    auto pack = engine::ContentPack::Open(name, folder, &status);
    return status == engine::PackStatus::Ok ? pack : nullptr;
}

std::vector<std::string> AssetManager::GetAssetNames() const {
    std::vector<std::string> names;
    if (assetBundle)
        for (const auto& entry : assetBundle->Entries()) names.push_back(entry.path);
    return names;
}

void AssetManager::UnloadAssets() {
    if (!assetBundle) return;
    assetBundle->UnloadUnusedAssets();
    // Gives up this manager's reference only; the pack lives on while others share it.
    assetBundle.reset();
}

std::shared_ptr<engine::AsyncOperation> AssetManager::LoadSceneFromBundle() {
    // The test for entries guards front() below. Callers must expect null when no pack is open, or
    // when it holds no scenes or no entries; otherwise the first entry's scene is loaded.
    if (!assetBundle || !assetBundle->IsScenePack() || assetBundle->Entries().empty()) return nullptr;
    engine::Log::Info("AssetManager: the pack " + assetBundle->Name() + " holds scenes");
    return engine::SceneManager::LoadSceneAsync(assetBundle->Entries().front().name, engine::LoadSceneMode::Single);
}

} // namespace OvraPlugin
