/*
 * Keeps logged events in a list in memory and, with file logging on, also writes the newest one
 * straight to disk. The dependency check and user properties go to Device's call record instead,
 * so they do not show up in Events(). Neither the list nor the flag is locked, so callers stay on
 * the main thread.
 */
#include "engine/services/AnalyticsService.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/services/Device.h"

#include <fstream>
#include <thread>

namespace engine {
namespace {
// Keeps a long run's memory bounded; tests never come near it.
constexpr size_t kMaxRecorded = 10000;

std::vector<AnalyticsService::Event>& Recorded() {
    static std::vector<AnalyticsService::Event> events;
    return events;
}
bool logToFile = false;

Json ToJson(const AnalyticsService::Event& event) {
    Json params = Json::object();
    // The visitor stores a text, whole number or double as its own JSON type. When two parameters
    // share a name, the later value replaces the earlier one in the file, while the recorded event
    // keeps both.
    for (const auto& p : event.parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    return Json{{"event", event.name}, {"params", std::move(params)}};
}

void AppendLine(const AnalyticsService::Event& event) {
    std::filesystem::path path = AnalyticsService::LogFilePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << json::Dump(ToJson(event)) << '\n';
    if (!out) Log::Warning("analytics: cannot append to " + path.string());
}
} // namespace

void AnalyticsService::LogEvent(std::string name, std::vector<Parameter> parameters) {
    auto& events = Recorded();
    // At 10000 events the oldest 5000 go first, leaving 5001 after the push; references into
    // Events() do not outlast this.
    if (events.size() >= kMaxRecorded) events.erase(events.begin(), events.begin() + kMaxRecorded / 2);
    events.push_back(Event{std::move(name), std::move(parameters)});
    if (logToFile) AppendLine(events.back());
}

const std::vector<AnalyticsService::Event>& AnalyticsService::Events() { return Recorded(); }

void AnalyticsService::Clear() { Recorded().clear(); }

void AnalyticsService::SetLogToFile(bool enabled) { logToFile = enabled; }

bool AnalyticsService::LogToFile() { return logToFile; }

void AnalyticsService::CheckDependencies(std::function<void(AnalyticsStatus)> done) {
    // Read now, so a setting changed before the posted call runs does not alter the answer.
    AnalyticsStatus status = Device::Settings().analyticsStatus;
    Device::Record("analytics", "checkDependencies", Json::object(), std::string(json::EnumName(status)));
    Engine::PostToMainThread([status, done = std::move(done)] {
        // The main thread waits, so the answer stays on this frame.
        if (done) std::thread([&] { done(status); }).join();
    });
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    Device::Record("analytics", "setUserProperty", Json{{"name", name}, {"value", value}}, nullptr);
}

std::filesystem::path AnalyticsService::LogFilePath() { return DataPaths::PersistentDataPath() / "analytics.jsonl"; }

} // namespace engine
