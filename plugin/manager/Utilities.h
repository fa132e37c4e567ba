#pragma once
// The plug-in's fetch and save helpers (not the interaction core's Utilities): data from the
// persistent folder, else the given host (saved there on success), else the read-only defaults
// folder; saves into the persistent folder; a reachability probe of the maker's configured hosts.
// Their routines run on the game manager's behaviour. Paths are kept inside their folders.
//
//   Utilities::GetDataFromCacheOrInternetOrAssets(host, "lists/a.json", [](auto result) { ... });
#include "engine/scene/Routine.h"
#include "engine/services/WebRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace OvraPlugin {

class Utilities {
public:
    using Action = std::function<void(std::shared_ptr<engine::WebRequest>)>;

    Utilities() = delete;

    // Runs the routine on the game manager's behaviour; empty when there is none.
    static engine::RoutineHandle StartCoroutine(engine::Routine routine);
    // The action gets the finished result (a file read is a result with status 200), or none.
    static engine::RoutineHandle GetDataFromCacheOrInternetOrAssets(const std::string& server, const std::string& path,
                                                                   Action action);
    // Fetches url and hands the result to action, failed or not.
    static engine::Routine GET(std::string url, Action action);
    static engine::RoutineHandle SendGetRequest(const std::string& url, Action action);
    // Write whole or not at all; false for a path that leaves the persistent folder.
    static bool SaveDataInPersistantStorage(const std::string& pathInStorage, std::span<const std::uint8_t> data);
    static bool SaveTextInPersistantStorage(const std::string& pathInStorage, const std::string& content);
    // true at the first configured host that answers; false when none is set or none answers.
    static engine::RoutineHandle CheckInternetConnection(std::function<void(bool)> action);

private:
    static engine::Routine Fetch(std::string server, std::string path, Action action);
    static engine::Routine Probe(std::function<void(bool)> action);
};

} // namespace OvraPlugin
