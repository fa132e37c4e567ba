/*
 * Starts the analytics service's check, passes on user properties and turns "{n}" lines into log
 * text. Init does not wait for the check: its answer arrives in a callback that sets the module's
 * ready flag and the class-wide one. Log and LogError turn their arguments into strings, then
 * Write formats them and picks the log level.
 */
#include "plugin/analytics/AnalyticsManager.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"

#include <exception>
#include <memory>

namespace OvraPlugin::Modules::Analytics {

engine::Routine AnalyticsManager::Init() {
    if (!IsReady()) {
        // The answer may come on a thread of the service: it only stores flags the main thread reads.
        engine::AnalyticsService::CheckDependencies([ready = ReadyFlag()](engine::AnalyticsStatus status) {
            if (status != engine::AnalyticsStatus::Available) {
                LogError("Could not resolve all analytics dependencies: {0}", engine::json::EnumName(status));
                return;
            }
            // Stored before the module's own flag, so whoever sees the module ready also finds
            // HasDefaultInstance() true.
            defaultInstance.store(true);
            ready->store(true);
        });
    }
    co_return;
}

void AnalyticsManager::SetUserProperty(const std::string& name, const std::string& value) {
    Log("User Property : {0} Property :{1}", name, value);
    try {
        engine::AnalyticsService::SetUserProperty(name, value);
    } catch (const std::exception& e) {
        LogError("SetUserProperty failed: {0}", e.what());
    }
}

std::string AnalyticsManager::Format(std::string_view format, const std::vector<std::string>& arguments) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // A doubled brace gives one brace and skips its twin: "{{0}}" comes out as "{0}" and takes
        // no argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            if (c == '}') return std::string(format);
            out += c;
            continue;
        }
        size_t close = format.find('}', i);
        if (close == std::string_view::npos) return std::string(format);
        std::string_view field = format.substr(i + 1, close - i - 1);
        // An alignment or format after the index (",5" or ":N") is not used by the game; the index alone counts.
        size_t end = field.find_first_of(",:");
        std::string_view digits = field.substr(0, end);
        // The limit of four digits keeps std::stoul in range; "{0:N}" gets here with the digits
        // "0".
        if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::string(format);
        size_t index = std::stoul(std::string(digits));
        // Whatever was built so far is dropped: "{0} {2}" with two arguments comes back unchanged.
        if (index >= arguments.size()) return std::string(format);
        out += arguments[index];
        i = close;
    }
    return out;
}

void AnalyticsManager::Write(bool error, std::string_view format, const std::vector<std::string>& arguments) {
    std::string text = Format(format, arguments);
    if (error) engine::Log::Error(text);
    else engine::Log::Info(text);
}

} // namespace OvraPlugin::Modules::Analytics
