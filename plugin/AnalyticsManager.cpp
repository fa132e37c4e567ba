/*
 * Passes event building straight to the core's builder, adding nothing.
 */
#include "plugin/AnalyticsManager.h"

AnalyticsManager::EventBuilder AnalyticsManager::Builder(std::string_view eventName) {
    return Analytics::Builder(eventName);
}
