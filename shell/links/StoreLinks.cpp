/*
 * Joins the device's configured hosts to fixed paths, and splits an address at the end of its
 * authority, which AuthorityEnd finds for both Origin and PathAndQuery.
 */
#include "shell/links/StoreLinks.h"

#include "engine/services/Device.h"

#include <algorithm>
#include <cctype>

namespace {
std::string On(const char* host, const char* path) {
    std::string base = engine::Device::Host(host);
    // The paths begin with '/', so a slash ending the host would be doubled.
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}

// Where the authority ends (the first '/', '?' or '#' after "://"), or npos without an authority.
size_t AuthorityEnd(const std::string& url, size_t& start) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return std::string::npos;
    start = scheme + 3;
    size_t end = url.find_first_of("/?#", start);
    return end == std::string::npos ? url.size() : end;
}
} // namespace

std::string StoreLinks::StorePage() { return On("store", "/store/apps/details?id=com.ovra.mopo.glimmer"); }
std::string StoreLinks::SurveyUrl() { return On("web", "/moreapps-survey/app-survey.php"); }

std::string StoreLinks::Origin(const std::string& url) {
    size_t start = 0;
    size_t end = AuthorityEnd(url, start);
    if (end == std::string::npos) return {};
    std::string origin = url.substr(0, end);
    // Credentials before '@' are not part of the host.
    size_t at = origin.find('@', start);
    // With start at 8 and '@' at 10, three characters go, the '@' included.
    if (at != std::string::npos) origin.erase(start, at + 1 - start);
    std::transform(origin.begin(), origin.end(), origin.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return origin;
}

std::string StoreLinks::PathAndQuery(const std::string& url) {
    size_t start = 0;
    size_t end = AuthorityEnd(url, start);
    // An address that ends with its authority leaves an empty rest; a query straight after the
    // host leaves a rest starting with '?'.
    std::string rest = end == std::string::npos ? url : url.substr(end);
    size_t fragment = rest.find('#');
    if (fragment != std::string::npos) rest.erase(fragment);
    return rest;
}
