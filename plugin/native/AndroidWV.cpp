/*
 * Forwards web view and browser view calls to the Java plug-in, with the caller's handlers packed
 * into a shared WebViewCallback. The hidden web view is loaded, displayed and closed by separate
 * calls, while the browser view opens in one.
 */
#include "plugin/native/AndroidWV.h"

#include "plugin/native/NativePluginManager.h"

#include "engine/base/Log.h"

#include <memory>

namespace OvraPlugin::WebView {
namespace {
engine::NativePluginObject* Plugin() {
    engine::NativePluginObject* plugin = NativePluginManager::PluginInstance();
    if (!plugin) engine::Log::Error("AndroidWV: the native plug-in is not there");
    return plugin;
}

// Fills only the redirect and urlHandler fields; closeBrowserHandler belongs to the closing call.
std::shared_ptr<WebViewCallback> Asking(WebViewCallback::Redirect redir, std::function<void(const std::string&)> handler) {
    auto callback = std::make_shared<WebViewCallback>();
    callback->redirect = std::move(redir);
    callback->urlHandler = std::move(handler);
    return callback;
}
} // namespace

void AndroidWV::loadWebView(const std::string& url, int pixelShift, WebViewCallback::Redirect redir,
                            std::function<void(const std::string&)> handler) {
    if (auto* plugin = Plugin()) plugin->loadWebView(url, pixelShift, Asking(std::move(redir), std::move(handler)));
}

void AndroidWV::displayWebView() {
    if (auto* plugin = Plugin()) plugin->displayWebView();
}

void AndroidWV::closeWebView() {
    if (auto* plugin = Plugin()) plugin->closeWebView();
}

// Pairs with the closeWebView overload that takes a handler; the one without arguments closes the
// view loaded by loadWebView.
void AndroidWV::openWebView(const std::string& webURL, int pixelScale, WebViewCallback::Redirect redir,
                            std::function<void(const std::string&)> handler) {
    if (auto* plugin = Plugin()) plugin->showBrowserView(webURL, pixelScale, Asking(std::move(redir), std::move(handler)));
}

// Without the plug-in the callback is discarded, so closeBrowserHandler never runs.
void AndroidWV::closeWebView(std::function<void(int)> closeBrowserHandler) {
    auto callback = std::make_shared<WebViewCallback>();
    callback->closeBrowserHandler = std::move(closeBrowserHandler);
    if (auto* plugin = Plugin()) plugin->closeBrowserView(std::move(callback));
}

} // namespace OvraPlugin::WebView
