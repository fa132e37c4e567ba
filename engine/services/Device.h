#pragma once
// The desktop's stand-in for the phone the game was made for: what the device answers (network,
// hosts, expansion file, adverts, analytics start-up, alerts, web view, opened links, facts) and a
// record of every call the stand-ins were asked. Tests set the answers in code; the game reads them
// from `isles --device FILE`. With file logging on, each call is appended as one JSON line
// {"service", "call", "args", "answer"} to "device.jsonl" in the persistent data folder.
#include "engine/base/Json.h"
#include "engine/services/AnalyticsService.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct DeviceFacts {
    std::string productName;
    std::string model;
    std::string type; // "Handheld", "Console", "Desktop" or "Unknown"
    std::string operatingSystem;
    int systemMemoryMB = 0;
    std::string processor;
    std::string graphicsDevice;
    int graphicsMemoryMB = 0;
};

struct DeviceSettings {
    bool network = true;
    // Base addresses of the maker's hosts; empty, so nothing leaves the machine unless one is set.
    struct Hosts {
        std::string content, feedback, web, store;
    } hosts;
    struct Expansion {
        bool available = false; // a downloader exists on this device
        bool present = false;   // the main expansion file is there
        bool fetch = false;     // a fetch brings the file
    } expansion;
    struct Adverts {
        bool ready = true;    // a load makes an advert ready
        bool watched = true;  // a shown rewarded advert is watched to the end (else skipped)
    } adverts;
    AnalyticsStatus analyticsStatus = AnalyticsStatus::Available;
    std::vector<int> alerts;                    // button indexes answering the alerts, in order
    std::vector<std::string> webViewNavigations; // links the child follows in a shown web view, in order
    bool openUrls = false;                      // hand opened links to the desktop (never in tests)
    std::string language;                       // the system language's English name
    std::string appVersion = "1.0";
    DeviceFacts facts;
};

class Device {
public:
    struct Call {
        std::string service, call;
        Json args, answer;
    };

    // The answers the stand-ins give; change them freely on the main thread.
    static DeviceSettings& Settings();
    // Reads a JSON object of settings (the keys of DeviceSettings, as the README lists them) over the
    // current ones; false with error naming the bad key, and nothing changed, on any fault.
    static bool Apply(const Json& object, std::string& error);
    static bool Load(const std::filesystem::path& file, std::string& error);
    // Defaults, the system's facts and language, nothing recorded, every stand-in back at its start.
    static void Reset();

    // Network reachability.
    static bool IsNetworkReachable();
    // The base address of a host by name ("content", "feedback", "web", "store"); empty when unset.
    static std::string Host(const std::string& name);
    static std::string Language();
    static std::string AppVersion();
    static DeviceFacts Facts();
    // What this machine tells of itself (SDL and the system), fixed fallbacks otherwise.
    static DeviceFacts SystemFacts();
    // English name of the system's language, "Unknown" when it cannot be told.
    static std::string SystemLanguage();

    // Records a call; safe from any thread.
    static void Record(const std::string& service, const std::string& call, Json args, Json answer);
    // The recorded calls, oldest first (the oldest are dropped beyond a few thousand).
    static std::vector<Call> Calls();
    static void SetLogToFile(bool enabled);
    // "device.jsonl" in the persistent data folder.
    static std::filesystem::path LogFilePath();

    // Set by the game when a window is open: alerts without a set answer then ask in a message box.
    static void SetWindowed(bool windowed);
    static bool Windowed();
};

} // namespace engine
