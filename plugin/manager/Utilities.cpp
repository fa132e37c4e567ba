/*
 * Gets a file from the first of three places that has it and hands it on in one form: a disk read
 * is dressed as a finished web request, so callers need not know where the data came from. The
 * public calls wrap private coroutines and start them through StartCoroutine. A download is saved
 * before the caller sees it, so a later request for that path normally ends at the disk.
 */
#include "plugin/manager/Utilities.h"

#include "plugin/entry/PluginManager.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/services/Device.h"

namespace OvraPlugin {
namespace {

// A file inside root as a finished result; none when it leaves root or cannot be read.
std::shared_ptr<engine::WebRequest> ReadFile(const std::filesystem::path& root, const std::string& path) {
    const std::string link = "file:///" + (root / path).generic_string();
    Core::PluginManager::Log("Downloading from " + link);
    auto result = std::make_shared<engine::WebRequest>();
    result->url = link;
    // The containment test runs before the read, so a path such as "../x" never reaches the disk
    // and gets the same error as a missing file.
    auto bytes = engine::DataPaths::IsInside(root, path) ? engine::Files::ReadBytes(root / path) : std::nullopt;
    if (!bytes) {
        result->error = "no such file";
    } else {
        result->status = 200;
        result->body = std::move(*bytes);
    }
    // No transfer will ever finish this request, so it is marked complete here, after status, body
    // and error are set.
    result->Complete();
    return result;
}

} // namespace

engine::RoutineHandle Utilities::StartCoroutine(engine::Routine routine) {
    auto* plugin = Core::PluginManager::Instance();
    engine::Behaviour* host = plugin ? plugin->RoutineHost() : nullptr;
    // Without a host the routine is dropped, so a caller that needs to know must look at the
    // returned handle.
    if (!host) {
        Core::PluginManager::Log("Utilities: no behaviour to run on");
        return {};
    }
    return host->StartRoutine(std::move(routine));
}

engine::RoutineHandle Utilities::GetDataFromCacheOrInternetOrAssets(const std::string& server, const std::string& path,
                                                                   Action action) {
    return StartCoroutine(Fetch(server, path, std::move(action)));
}

// The parameters are taken by value because the coroutine goes on after its caller has returned; a
// reference would dangle after the first wait.
engine::Routine Utilities::Fetch(std::string server, std::string path, Action action) {
    auto cached = ReadFile(engine::DataPaths::PersistentDataPath(), path);
    if (cached->Succeeded()) {
        if (action) action(cached);
        co_return;
    }
    Core::PluginManager::Log(cached->error + "\nFile not found at " + cached->url);
    // With no network the request is skipped and the shipped copy is tried at once.
    if (engine::Device::IsNetworkReachable()) {
        const std::string link = server + "/" + path;
        Core::PluginManager::Log("Downloading from " + link);
        auto request = engine::WebRequest::Get(link);
        co_await request;
        if (request->Succeeded()) {
            // The result of the save is not looked at: a full disk costs the cache entry, while
            // the action still gets the data.
            SaveDataInPersistantStorage(path, request->body);
            if (action) action(request);
            co_return;
        }
        Core::PluginManager::Log(request->error);
    }
    auto shipped = ReadFile(engine::DataPaths::StreamingAssetsPath(), path);
    if (shipped->Succeeded()) {
        if (action) action(shipped);
        co_return;
    }
    Core::PluginManager::Log(shipped->error);
    // All three places failed. The action is still called once, with a null result, so it must
    // test the pointer before use.
    if (action) action(nullptr);
}

engine::Routine Utilities::GET(std::string url, Action action) {
    Core::PluginManager::Log("Sending GET request to " + url);
    auto request = engine::WebRequest::Get(url);
    co_await request;
    if (action) action(request);
}

engine::RoutineHandle Utilities::SendGetRequest(const std::string& url, Action action) {
    return StartCoroutine(GET(url, std::move(action)));
}

bool Utilities::SaveDataInPersistantStorage(const std::string& pathInStorage, std::span<const std::uint8_t> data) {
    const std::filesystem::path root = engine::DataPaths::PersistentDataPath();
    if (!engine::DataPaths::IsInside(root, pathInStorage)) {
        Core::PluginManager::Log("Not saved, outside the storage: " + pathInStorage);
        return false;
    }
    const std::filesystem::path file = root / pathInStorage;
    // The parent folder has to exist before the write, so "lists/a.json" makes "lists" first. A
    // failure of either step returns false without the log line below.
    if (!engine::Files::CreateDirectories(file.parent_path()) || !engine::Files::WriteBytesAtomic(file, data)) return false;
    Core::PluginManager::Log("Saved " + pathInStorage);
    return true;
}

bool Utilities::SaveTextInPersistantStorage(const std::string& pathInStorage, const std::string& content) {
    // A view over the string's own bytes, without a copy or the closing zero: "abc" saves three
    // bytes.
    return SaveDataInPersistantStorage(
        pathInStorage, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
}

engine::RoutineHandle Utilities::CheckInternetConnection(std::function<void(bool)> action) {
    return StartCoroutine(Probe(std::move(action)));
}

engine::Routine Utilities::Probe(std::function<void(bool)> action) {
    // Only the maker's own hosts from the device settings: the game never calls public sites.
    for (const char* name : {"content", "web", "feedback"}) {
        // The hosts are asked one after another; the next is tried only when this one is unset or
        // its request ends with status 0, so silent hosts add up their waiting times.
        const std::string base = engine::Device::Host(name);
        if (base.empty()) continue;
        auto request = engine::WebRequest::Get(base + "/");
        co_await request;
        // Any answer of the host shows the connection, an error status included.
        if (request->status != 0) {
            if (action) action(true);
            co_return;
        }
    }
    if (action) action(false);
}

} // namespace OvraPlugin
