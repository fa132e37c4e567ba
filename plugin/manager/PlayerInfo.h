#pragma once
// Facts of the player and the device, one holder per run. Nothing sets the launch fields or sends
// the form yet; the plug-in manager keeps the holder.
#include "engine/base/Clock.h"
#include "engine/services/WebRequest.h"

#include <string>

class PlayerInfo {
public:
    static constexpr const char* pref_firstLaunchTime = "firstLaunchTime";
    static constexpr const char* pref_lastLaunchTime = "lastLaunchTime";
    static constexpr const char* pref_currentLaunchTime = "currentLaunchTime";
    static constexpr const char* pref_firstLaunchVersion = "firstLaunchVersion";
    static constexpr const char* pref_lastLaunchVersion = "lastLaunchVersion";
    static constexpr const char* pref_currentLaunchVersion = "currentLaunchVersion";
    static constexpr const char* pref_userID = "userID";

    // The one holder, made on first use.
    static PlayerInfo* GetPlayerInfo();

    // The player's facts as form fields, in the order the maker's form reads them.
    engine::WebRequest::Fields GetPlayerData() const;

    std::string bundleIdentifier;
    std::string userID;
    engine::DateTime firstLaunchTime{};
    engine::DateTime lastLaunchTime{};
    engine::DateTime currentLaunchTime{};
    std::string firstLaunchVersion;
    std::string lastLaunchVersion;
    std::string currentLaunchVersion;
};
