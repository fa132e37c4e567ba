#pragma once
// Desktop stand-in for the mobile analytics service: records every event it is handed, with its
// parameters in order (tests read them), and in the game can append each event as one JSON line
// {"event": name, "params": {...}} to "analytics.jsonl" in the persistent data folder. Main thread only.
#include "engine/base/Json.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The analytics service's answer to its start-up check.
enum class AnalyticsStatus { Available, Missing, Disabled, UpdateRequired, Other };
ENGINE_ENUM_NAMES(AnalyticsStatus, {AnalyticsStatus::Available, "available"}, {AnalyticsStatus::Missing, "missing"},
                  {AnalyticsStatus::Disabled, "disabled"}, {AnalyticsStatus::UpdateRequired, "updateRequired"},
                  {AnalyticsStatus::Other, "other"})

class AnalyticsService {
public:
    using Value = std::variant<std::string, std::int64_t, double>;
    struct Parameter {
        std::string name;
        Value value;
        bool operator==(const Parameter&) const = default;
    };
    struct Event {
        std::string name;
        std::vector<Parameter> parameters;
    };

    // Records the event as given; appends it to the log file when file logging is on.
    static void LogEvent(std::string name, std::vector<Parameter> parameters);
    // The recorded events, oldest first (the oldest are dropped beyond a few thousand).
    static const std::vector<Event>& Events();
    // Forgets the recorded events (the log file stays).
    static void Clear();

    // Off by default; the game turns it on.
    static void SetLogToFile(bool enabled);
    static bool LogToFile();
    // "analytics.jsonl" in the persistent data folder.
    static std::filesystem::path LogFilePath();

    // The service's start-up check of its dependencies: on a later frame, and like the phone's on a
    // thread of the service, `done` gets the status that Device::Settings().analyticsStatus sets.
    static void CheckDependencies(std::function<void(AnalyticsStatus)> done);
    // Sets a property of the user that later events carry; the stand-in only records the call.
    static void SetUserProperty(const std::string& name, const std::string& value);
};

} // namespace engine
