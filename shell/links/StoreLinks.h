#pragma once
// Addresses of the maker's pages the shell links to. Each sits on one of the maker's hosts, whose base
// comes from the device settings ("store", "web"); with no host set the address is the bare
// path, which the opener and the web requests refuse, so nothing leaves the machine.
#include <string>

class StoreLinks {
public:
    StoreLinks() = delete;

    // The app-details page of the maker's other app on the store host.
    static std::string StorePage();
    // The survey page of the scene-creator vote on the maker's web host.
    static std::string SurveyUrl();

    // Referral tags appended to the store page by the globe button and by the selection screen's promotion.
    static constexpr const char* GLOBE_REFERRAL = "&referrer=utm_source%3DSkytown%26utm_campaign%3Dglobe";
    static constexpr const char* SELECTION_REFERRAL = "&hl&referrer=utm_source%3DSkyhop%26utm_campaign%3Dselectionscreen";

    // Scheme and authority of an address ("https://host:port"), lower case; empty when it has none.
    static std::string Origin(const std::string& url);
    // Path and query of an address, without the fragment; the whole text when it has no authority.
    static std::string PathAndQuery(const std::string& url);
};
