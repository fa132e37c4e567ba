/*
 * Keeps one PlayerInfo for the process and combines its stored fields with device and screen facts
 * read at the moment of the call.
 */
#include "plugin/manager/PlayerInfo.h"

#include "engine/render/Screen.h"
#include "engine/services/Device.h"

#include <string>

PlayerInfo* PlayerInfo::GetPlayerInfo() {
    // Made on the first call and destroyed at program exit, so callers share the pointer and must
    // not delete it.
    static PlayerInfo instance;
    return &instance;
}

engine::WebRequest::Fields PlayerInfo::GetPlayerData() const {
    engine::DeviceFacts facts = engine::Device::Facts();
    int width = engine::Screen::Width(), height = engine::Screen::Height();
    return {
        {"userID", userID},
        {"bundleIdentifier", bundleIdentifier},
        {"appVersion", currentLaunchVersion},
        {"localization", engine::Device::Language()},
        {"deviceModel", facts.model},
        // The desktop has no device identifier to give.
        {"deviceUniqueIdentifier", ""},
        {"operatingSystem", facts.operatingSystem},
        {"orientation", width >= height ? "LandscapeLeft" : "Portrait"},
        {"screenWidthInPixels", std::to_string(width)},
        {"screenHeightInPixels", std::to_string(height)},
        {"os", "android"},
    };
}
