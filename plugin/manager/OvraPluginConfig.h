#pragma once
// Where the plug-in's services live: each address is a path on one of the maker's hosts, whose base
// comes from the device settings ("store", "web", "content", "feedback"). With no host set the address
// is the bare path, which the web requests refuse, so nothing leaves the machine.
#include <string>

namespace OvraPlugin {

class OvraPluginConfig {
public:
    OvraPluginConfig() = delete;

    static std::string APP_STORE_URL();      // the app's page on the store's web host
    static std::string PRIVACY_POLICY_URL(); // on the maker's web host
    static std::string XML_URL();            // the cross-promotion list, on the content host
    static std::string VERSION_URL();        // its version text, on the content host
    static std::string VIDEO_XML_URL();      // the cross-promotion videos' list, on the content host
    static std::string FEEDBACK_URL();       // the feedback form, on the feedback host
    // Appended to every store link of the cross-promotion strip.
    static constexpr const char* MORE_APP_BANNER_REF =
        "&referrer=utm_source%3DAirport%26utm_medium%3Dmoreapps%26utm_campaign%3Dscrollable-april2021";
};

class Constants {
public:
    Constants() = delete;
    // Pixels per unit of the sprites made from downloaded pictures.
    static constexpr float PPU = 100.0f;
};

} // namespace OvraPlugin
