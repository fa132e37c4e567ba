/*
 * Answers the game's questions about the device from one DeviceSettings object and notes the
 * questions with their answers. Settings start from Defaults, which asks SDL and the system; Load
 * parses a file and passes it to Apply, which lets ApplyTo work on a copy and swaps it in only on
 * success. The getters read Current and hand the result to Record, which bounds the list and may
 * append to the log. The record and its log flag share a mutex, whereas the settings have none and
 * belong to the main thread.
 */
#include "engine/services/Device.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/services/Adverts.h"
#include "engine/services/ExpansionFile.h"
#include "engine/services/NativeDialogs.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <mutex>
#include <sys/utsname.h>

namespace engine {
namespace {
// Keeps a long run's memory bounded; tests never come near it.
constexpr size_t kMaxRecorded = 10000;

// Guards Recorded() and logToFile; it is not recursive, so code holding it must not call Record or
// Calls.
std::mutex recordMutex;
std::vector<Device::Call>& Recorded() {
    static std::vector<Device::Call> calls;
    return calls;
}
bool logToFile = false;
bool windowed = false;

// Asks the system again on each call, except for what SystemFacts caches, so Reset picks up a
// video driver started since.
DeviceSettings Defaults() {
    DeviceSettings s;
    s.language = Device::SystemLanguage();
    s.facts = Device::SystemFacts();
    return s;
}

// Built on first use instead of at program start, so the SDL and /proc queries run when something
// first needs a setting.
DeviceSettings& Current() {
    static DeviceSettings settings = Defaults();
    return settings;
}

std::string Trim(std::string text) {
    // Takes unsigned char because std::isspace is undefined for negative values, which plain char
    // can give for non-ASCII bytes.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // base() of the reverse iterator points just past the last non-blank character, so " a b "
    // ends as "a b"; a blank text is already empty here.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

// First line of a system file (they report a size of 0, so read line by line).
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return Trim(line);
}

std::string CpuName() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // rfind from position 0 tests only the start of the line; the first matching line with a
        // colon decides, so entries for further cores are not read.
        if (line.rfind("model name", 0) != 0) continue;
        auto colon = line.find(':');
        if (colon != std::string::npos) return Trim(line.substr(colon + 1));
    }
    return "";
}

// Reads one settings object strictly: a key it does not know or a value of the wrong kind is a fault.
class Reader {
public:
    explicit Reader(std::string& error) : error(error) {}
    // Returns false so that a check can set the error and leave in one statement; key hosts.shop
    // with "is not a known host" gives the error "hosts.shop" is not a known host.
    bool Fail(const std::string& key, const std::string& why) {
        error = "\"" + key + "\" " + why;
        return false;
    }
    bool Bool(const Json& v, const std::string& key, bool& out) {
        if (!v.is_boolean()) return Fail(key, "needs true or false");
        out = v.get<bool>();
        return true;
    }
    bool String(const Json& v, const std::string& key, std::string& out) {
        if (!v.is_string()) return Fail(key, "needs a text");
        out = v.get<std::string>();
        return true;
    }
    bool Int(const Json& v, const std::string& key, int& out) {
        // 3.0 is refused because JSON holds it as a floating-point number, and the bounds are
        // checked at 64 bits so that the get<int> below cannot overflow.
        if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 1000000000)
            return Fail(key, "needs a whole number");
        out = v.get<int>();
        return true;
    }
    bool Object(const Json& v, const std::string& key) {
        if (!v.is_object()) return Fail(key, "needs an object");
        return true;
    }
    std::string& error;
};

// Writes into s key by key, so after a fault s holds the keys read before it; callers must pass a
// copy they can throw away. Keys absent from the object keep their value, inside nested objects
// too: {"adverts": {"ready": false}} leaves watched alone.
bool ApplyTo(const Json& object, DeviceSettings& s, std::string& error) {
    Reader r(error);
    if (!object.is_object()) { error = "the settings must be one JSON object"; return false; }
    for (const auto& [key, v] : object.items()) {
        if (key == "network") {
            if (!r.Bool(v, key, s.network)) return false;
        } else if (key == "hosts") {
            if (!r.Object(v, key)) return false;
            for (const auto& [name, host] : v.items()) {
                std::string* slot = name == "content"    ? &s.hosts.content
                                    : name == "feedback" ? &s.hosts.feedback
                                    : name == "web"      ? &s.hosts.web
                                    : name == "store"    ? &s.hosts.store
                                                         : nullptr;
                if (!slot) return r.Fail("hosts." + name, "is not a known host");
                if (!r.String(host, "hosts." + name, *slot)) return false;
            }
        } else if (key == "expansion") {
            if (!r.Object(v, key)) return false;
            for (const auto& [name, flag] : v.items()) {
                bool* slot = name == "available" ? &s.expansion.available
                             : name == "present" ? &s.expansion.present
                             : name == "fetch"   ? &s.expansion.fetch
                                                 : nullptr;
                if (!slot) return r.Fail("expansion." + name, "is not a known key");
                if (!r.Bool(flag, "expansion." + name, *slot)) return false;
            }
        } else if (key == "adverts") {
            if (!r.Object(v, key)) return false;
            for (const auto& [name, value] : v.items()) {
                if (name == "ready") {
                    if (!r.Bool(value, "adverts.ready", s.adverts.ready)) return false;
                } else if (name == "outcome") {
                    std::string outcome;
                    if (!r.String(value, "adverts.outcome", outcome)) return false;
                    if (outcome != "watched" && outcome != "skipped") return r.Fail("adverts.outcome", "needs \"watched\" or \"skipped\"");
                    s.adverts.watched = outcome == "watched";
                } else {
                    return r.Fail("adverts." + name, "is not a known key");
                }
            }
        } else if (key == "analyticsStatus") {
            std::string name;
            if (!r.String(v, key, name)) return false;
            auto status = json::EnumFromName<AnalyticsStatus>(name);
            if (!status) return r.Fail(key, "needs one of available, missing, disabled, updateRequired, other");
            s.analyticsStatus = *status;
        } else if (key == "alerts") {
            if (!v.is_array()) return r.Fail(key, "needs an array of button indexes");
            // A given list replaces the current one, so an empty array removes the set answers;
            // the numbers are not checked against the buttons until an alert uses them.
            s.alerts.clear();
            for (const auto& index : v) {
                int n = 0;
                if (!r.Int(index, key, n)) return false;
                s.alerts.push_back(n);
            }
        } else if (key == "webView") {
            if (!r.Object(v, key)) return false;
            for (const auto& [name, value] : v.items()) {
                if (name != "navigations") return r.Fail("webView." + name, "is not a known key");
                if (!value.is_array()) return r.Fail("webView.navigations", "needs an array of links");
                s.webViewNavigations.clear();
                for (const auto& link : value) {
                    std::string text;
                    if (!r.String(link, "webView.navigations", text)) return false;
                    s.webViewNavigations.push_back(text);
                }
            }
        } else if (key == "openUrls") {
            if (!r.Bool(v, key, s.openUrls)) return false;
        } else if (key == "language") {
            if (!r.String(v, key, s.language)) return false;
        } else if (key == "appVersion") {
            if (!r.String(v, key, s.appVersion)) return false;
        } else if (key == "device") {
            if (!r.Object(v, key)) return false;
            DeviceFacts& f = s.facts;
            for (const auto& [name, value] : v.items()) {
                const std::string where = "device." + name;
                bool ok = name == "productName"        ? r.String(value, where, f.productName)
                          : name == "model"            ? r.String(value, where, f.model)
                          : name == "type"             ? r.String(value, where, f.type)
                          : name == "operatingSystem"  ? r.String(value, where, f.operatingSystem)
                          : name == "systemMemoryMB"   ? r.Int(value, where, f.systemMemoryMB)
                          : name == "processor"        ? r.String(value, where, f.processor)
                          : name == "graphicsDevice"   ? r.String(value, where, f.graphicsDevice)
                          : name == "graphicsMemoryMB" ? r.Int(value, where, f.graphicsMemoryMB)
                                                       : r.Fail(where, "is not a known key");
                if (!ok) return false;
            }
        } else {
            return r.Fail(key, "is not a known key");
        }
    }
    return true;
}

// Record calls this with recordMutex held. The folder error is ignored because a folder that could
// not be made shows up as a stream that fails to open. The file is opened and closed for each
// line, so earlier lines are already written out if the game stops.
void AppendLine(const Device::Call& call) {
    std::filesystem::path path = Device::LogFilePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    Json line{{"service", call.service}, {"call", call.call}, {"args", call.args}, {"answer", call.answer}};
    out << json::Dump(line) << '\n';
    if (!out) Log::Warning("device: cannot append to " + path.string());
}
} // namespace

DeviceSettings& Device::Settings() { return Current(); }

bool Device::Apply(const Json& object, std::string& error) {
    DeviceSettings next = Current();
    // Working on a copy makes the change all or nothing: {"network": false, "bogus": 1} fails on
    // bogus, and network keeps its old value.
    if (!ApplyTo(object, next, error)) return false;
    Current() = std::move(next);
    return true;
}

bool Device::Load(const std::filesystem::path& file, std::string& error) {
    auto text = Files::ReadText(file);
    if (!text) { error = "cannot be read"; return false; }
    auto parsed = json::Parse(*text);
    if (!parsed) { error = "is not valid JSON"; return false; }
    return Apply(*parsed, error);
}

void Device::Reset() {
    Current() = Defaults();
    {
        std::lock_guard lock(recordMutex);
        Recorded().clear();
    }
    ExpansionFile::Reset();
    Adverts::Reset();
    NativeDialogs::Reset();
}

bool Device::IsNetworkReachable() {
    bool answer = Current().network;
    Record("network", "reachable", Json::object(), answer);
    return answer;
}

std::string Device::Host(const std::string& name) {
    const auto& h = Current().hosts;
    // An unknown name gives the same empty text as an unset host; only the recorded name tells
    // them apart.
    std::string answer = name == "content"    ? h.content
                         : name == "feedback" ? h.feedback
                         : name == "web"      ? h.web
                         : name == "store"    ? h.store
                                              : std::string();
    Record("network", "host", Json{{"name", name}}, answer);
    return answer;
}

std::string Device::Language() {
    Record("device", "language", Json::object(), Current().language);
    return Current().language;
}

std::string Device::AppVersion() {
    Record("device", "appVersion", Json::object(), Current().appVersion);
    return Current().appVersion;
}

DeviceFacts Device::Facts() {
    const DeviceFacts& f = Current().facts;
    Record("device", "facts", Json::object(),
           Json{{"productName", f.productName}, {"model", f.model}, {"type", f.type}, {"operatingSystem", f.operatingSystem},
                {"systemMemoryMB", f.systemMemoryMB}, {"processor", f.processor}, {"graphicsDevice", f.graphicsDevice},
                {"graphicsMemoryMB", f.graphicsMemoryMB}});
    return f;
}

DeviceFacts Device::SystemFacts() {
    DeviceFacts f;
    f.productName = "Isles";
    // Read once: tests reset the stand-ins before every case.
    static const std::string model = FirstLine("/sys/class/dmi/id/product_name");
    static const std::string processor = CpuName();
    f.model = model.empty() ? "PC" : model;
    f.type = "Desktop";
    f.operatingSystem = SDL_GetPlatform();
    utsname un{};
    // Adds the kernel release, so "Linux" with release "6.1.0" becomes "Linux 6.1.0"; if uname
    // fails, the platform name stands alone.
    if (::uname(&un) == 0) f.operatingSystem += std::string(" ") + un.release;
    f.systemMemoryMB = std::max(0, SDL_GetSystemRAM());
    f.processor = processor.empty() ? "Unknown" : processor;
    // Null until SDL's video subsystem is started, so facts taken earlier say "Unknown", and
    // Current keeps that until Reset or new settings change it.
    const char* video = SDL_GetCurrentVideoDriver();
    f.graphicsDevice = video ? std::string("SDL ") + video : "Unknown";
    f.graphicsMemoryMB = 0; // SDL does not tell
    return f;
}

std::string Device::SystemLanguage() {
    static const std::pair<const char*, const char*> kNames[] = {
        {"ar", "Arabic"},     {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"cs", "Czech"},     {"da", "Danish"},
        {"de", "German"},     {"el", "Greek"},     {"en", "English"},    {"es", "Spanish"},   {"et", "Estonian"},
        {"fi", "Finnish"},    {"fr", "French"},    {"he", "Hebrew"},     {"hu", "Hungarian"}, {"id", "Indonesian"},
        {"is", "Icelandic"},  {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},    {"lt", "Lithuanian"},
        {"lv", "Latvian"},    {"nb", "Norwegian"}, {"nl", "Dutch"},      {"no", "Norwegian"}, {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sk", "Slovak"},    {"sl", "Slovenian"},
        {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
        {"zh", "Chinese"},
    };
    std::string code;
    // Only the most preferred locale counts. SDL returns one allocation, or null when it cannot
    // tell, so the language is copied out before SDL_free releases it.
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    for (auto& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // SDL keeps the country apart from the language, so Brazilian Portuguese arrives as "pt" and
    // matches; a code not in the table gives "Unknown".
    for (const auto& [iso, name] : kNames)
        if (code == iso) return name;
    return "Unknown";
}

void Device::Record(const std::string& service, const std::string& call, Json args, Json answer) {
    // Held until the line is written, so the log file has the calls in the same order as the list
    // even when several threads record at once.
    std::lock_guard lock(recordMutex);
    auto& calls = Recorded();
    // At 10000 calls the oldest 5000 go in one step, so the costly shift of the vector happens
    // once per 5000 calls.
    if (calls.size() >= kMaxRecorded) calls.erase(calls.begin(), calls.begin() + kMaxRecorded / 2);
    calls.push_back(Call{service, call, std::move(args), std::move(answer)});
    if (logToFile) AppendLine(calls.back());
}

std::vector<Device::Call> Device::Calls() {
    // The result is a copy made under the lock, since another thread may append or drop calls as
    // soon as the lock is gone.
    std::lock_guard lock(recordMutex);
    return Recorded();
}

void Device::SetLogToFile(bool enabled) {
    // Record reads the flag under this lock on whatever thread it is called from.
    std::lock_guard lock(recordMutex);
    logToFile = enabled;
}

std::filesystem::path Device::LogFilePath() { return DataPaths::PersistentDataPath() / "device.jsonl"; }

void Device::SetWindowed(bool value) { windowed = value; }

bool Device::Windowed() { return windowed; }

} // namespace engine
