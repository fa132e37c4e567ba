/*
 * Asks the device settings for the host base at each call and joins a fixed path to it; no address
 * is kept between calls.
 */
#include "plugin/manager/OvraPluginConfig.h"

#include "engine/services/Device.h"

namespace OvraPlugin {
namespace {
std::string On(const char* host, const char* path) {
    std::string base = engine::Device::Host(host);
    // The paths below begin with a slash, so one at the end of the base is dropped to keep the
    // join single. The empty test comes first because back() on an empty string is undefined.
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + path;
}
} // namespace

std::string OvraPluginConfig::APP_STORE_URL() { return On("store", "/store/apps/details?id=com.ovra.mopo.skyhop"); }
std::string OvraPluginConfig::PRIVACY_POLICY_URL() { return On("web", "/privacypolicy-mopo.php"); }
std::string OvraPluginConfig::XML_URL() { return On("content", "/xmlForThumbs/MopoTown-Airport_Android.xml"); }
std::string OvraPluginConfig::VERSION_URL() { return On("content", "/versionInfo/Skyhop_Android.txt"); }
std::string OvraPluginConfig::VIDEO_XML_URL() { return On("content", "/VideoMoreapps/xmlForVideos/SkyhopVideo.xml"); }
std::string OvraPluginConfig::FEEDBACK_URL() { return On("feedback", "/droid/zd_feedback.php"); }

} // namespace OvraPlugin
