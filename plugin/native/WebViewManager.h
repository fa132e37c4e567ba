#pragma once
// The plug-in's web view, as the rest of the game uses it (PluginManager::Instance()->WebView):
//   WebView->loadWebView(url, [](const std::string& link) -> std::optional<std::string> { return link; }, {});
//   WebView->displayWebView();
// The redirect function answers every navigation on the web view's own thread.
#include "plugin/native/AndroidWV.h"

#include "engine/ui/UiEvents.h"

namespace OvraPlugin::WebView {

class WebViewManager {
public:
    WebViewManager() = default;

    // Loads the page without showing it (pixel shift 0).
    void loadWebView(const std::string& webURL, WebViewCallback::Redirect redir,
                     std::function<void(const std::string&)> handler) {
        webView.loadWebView(webURL, 0, std::move(redir), std::move(handler));
    }
    void displayWebView() { webView.displayWebView(); }
    void closeWebView() { webView.closeWebView(); }

    AndroidWV webView;
    // Handlers get the close status; nothing raises it.
    engine::UiEvent<bool> webViewClosed;
};

} // namespace OvraPlugin::WebView
