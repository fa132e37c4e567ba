/*
 * Decides by scheme whether a link may leave the program, records the decision, and hands a taken
 * link to SDL when the settings allow it. Open relies on IsAllowed, which leaves web addresses to
 * WebRequest's own check.
 */
#include "engine/services/UrlOpener.h"

#include "engine/base/Log.h"
#include "engine/services/Device.h"
#include "engine/services/WebRequest.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {
// A url shorter than n gives a shorter string, so StartsWith then fails instead of reading past
// the end.
std::string LowerPrefix(const std::string& url, size_t n) {
    std::string s = url.substr(0, n);
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
bool StartsWith(const std::string& url, const std::string& prefix) { return LowerPrefix(url, prefix.size()) == prefix; }
} // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    // Blanks and control characters never belong in a link and could split it on the way to the desktop.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; })) return false;
    if (StartsWith(url, "https:") || StartsWith(url, "http:")) return WebRequest::CheckAddress(url).empty();
    // Something must follow the colon: for "mailto:" the colon is at 6, and 7 < 7 fails.
    return (StartsWith(url, "market:") || StartsWith(url, "mailto:")) && url.find(':') + 1 < url.size();
}

bool UrlOpener::Open(const std::string& url) {
    const bool allowed = IsAllowed(url);
    const bool open = allowed && Device::Settings().openUrls;
    Device::Record("openUrl", "open", Json{{"url", url}}, !allowed ? "refused" : open ? "opened" : "recorded");
    if (!allowed) {
        Log::Warning("UrlOpener: refused " + url);
        return false;
    }
    // A desktop failure is only logged; the link still counts as taken.
    if (open && SDL_OpenURL(url.c_str()) != 0) Log::Warning("UrlOpener: the desktop could not open " + url + ": " + SDL_GetError());
    return true;
}

} // namespace engine
