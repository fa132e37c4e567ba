#pragma once
// The plug-in's analytics manager. Events are built with the core's one builder, so the core and the
// layers above send alike: AnalyticsManager::Builder("Scene_Opened").Add("scene_id", id).Send();
#include "core/Analytics.h"

#include <string_view>

class AnalyticsManager {
public:
    AnalyticsManager() = delete;

    using EventBuilder = Analytics::EventBuilder;

    // A builder for one event: name trimmed, inner spaces as "_".
    static EventBuilder Builder(std::string_view eventName);
};
