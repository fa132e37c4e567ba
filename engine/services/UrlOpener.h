#pragma once
// The platform's opener of store pages, browser pages and e-mail addresses. Links often come from
// downloaded lists, so only https, plain http to this machine, the store's own scheme ("market:")
// and mailto are taken; anything else is refused with a log line. Taken links are recorded and handed
// to the desktop only when Device::Settings().openUrls is set. Main thread only.
#include <string>

namespace engine {

class UrlOpener {
public:
    // True when the link was taken (recorded, and opened when opening is on).
    static bool Open(const std::string& url);
    // Whether Open would take the link.
    static bool IsAllowed(const std::string& url);
};

} // namespace engine
