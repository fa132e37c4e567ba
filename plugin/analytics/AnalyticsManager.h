#pragma once
// The plug-in's analytics module: its start-up checks the analytics service, and its nested Builder is
// the core's one event builder, so the core and the layers above send alike:
//   AnalyticsManager::Builder("Scene_Opened").Add("scene_id", id).Send();
#include "core/util/Analytics.h"
#include "plugin/manager/Module.h"

#include "engine/services/AnalyticsService.h"

#include <atomic>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace OvraPlugin::Modules::Analytics {

class AnalyticsManager : public Core::Module {
public:
    // One event: name trimmed, inner blanks as "_"; Add(name, text | integer | double); Send().
    using Builder = ::Analytics::EventBuilder;

    // Asks the service to check its dependencies and ends at once; the answer makes the module ready,
    // or logs its status and leaves it not ready (events are sent either way).
    engine::Routine Init() override;

    // Sets a user property of the service; a failure of the service is logged.
    void SetUserProperty(const std::string& name, const std::string& value);

    // Formatted debug and error lines: "{0}" and "{1}" stand for the arguments ("{{" and "}}" for braces).
    template <typename... Args> static void Log(std::string_view format, const Args&... args) {
        Write(false, format, {ToText(args)...});
    }
    template <typename... Args> static void LogError(std::string_view format, const Args&... args) {
        Write(true, format, {ToText(args)...});
    }

    // True once the service's start-up check answered "available" (the service's app instance is kept).
    static bool HasDefaultInstance() { return defaultInstance.load(); }

    // The text with its "{n}" placeholders filled; a malformed format is kept as it stands.
    static std::string Format(std::string_view format, const std::vector<std::string>& arguments);

private:
    template <typename T> static std::string ToText(const T& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }
    static void Write(bool error, std::string_view format, const std::vector<std::string>& arguments);

    static inline std::atomic<bool> defaultInstance{false};
};

} // namespace OvraPlugin::Modules::Analytics
