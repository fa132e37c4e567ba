/*
 * Passes each dialog or e-mail request to the Java plug-in, wrapping the caller's handler in a
 * shared DialogCallback that can outlive the call. The methods keep no state, and each looks the
 * plug-in up anew through Plugin().
 */
#include "plugin/native/AndroidUI.h"

#include "plugin/native/DialogCallback.h"
#include "plugin/native/NativePluginManager.h"

#include "engine/base/Log.h"

#include <memory>

namespace OvraPlugin::UI {
namespace {
// Logs when the plug-in is null, so callers only need to skip their work. The handler passed to
// them is then dropped without being called.
engine::NativePluginObject* Plugin() {
    engine::NativePluginObject* plugin = NativePluginManager::PluginInstance();
    if (!plugin) engine::Log::Error("AndroidUI: the native plug-in is not there");
    return plugin;
}
} // namespace

// This callback gets the strings as well, because its handler takes a button index; the other
// dialogs' handlers take text.
void AndroidUI::showDialog(const std::vector<std::string>& strings, std::function<void(int)> handler) {
    if (auto* plugin = Plugin()) plugin->showDialog(strings, std::make_shared<DialogCallback>(strings, std::move(handler)));
}

void AndroidUI::showParentalDialog(const std::vector<std::string>& strings, std::function<void(const std::string&)> handler) {
    if (auto* plugin = Plugin()) plugin->showParentalDialog(strings, std::make_shared<DialogCallback>(std::move(handler)));
}

void AndroidUI::showConsentDialog(const std::string& serviceUrl, const std::string& privacyUrl,
                                  std::function<void(const std::string&)> handler) {
    if (auto* plugin = Plugin())
        plugin->showConsentDialog(serviceUrl, privacyUrl, std::make_shared<DialogCallback>(std::move(handler)));
}

void AndroidUI::showConsentUpdateDialog(const std::string& url, const std::string& status,
                                        std::function<void(const std::string&)> handler) {
    if (auto* plugin = Plugin())
        plugin->showConsentUpdateDialog(url, status, std::make_shared<DialogCallback>(std::move(handler)));
}

// There is no callback here, so the caller learns nothing of the outcome. The log line is written
// even when the plug-in is absent.
void AndroidUI::sendEmail(const std::string& body, const std::string& subject, const std::string& sendTo) {
    engine::Log::Info("sendEmail android ui");
    if (auto* plugin = Plugin()) plugin->sendEmail(body, subject, sendTo);
}

} // namespace OvraPlugin::UI
