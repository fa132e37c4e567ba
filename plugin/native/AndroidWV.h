#pragma once
// Calls to the Java plug-in's web view and browser view, with their callback objects.
#include "plugin/native/WebViewCallback.h"

#include <functional>
#include <string>

namespace OvraPlugin::WebView {

class AndroidWV {
public:
    // Loads the page into the hidden web view; redir answers every navigation.
    void loadWebView(const std::string& url, int pixelShift, WebViewCallback::Redirect redir,
                     std::function<void(const std::string&)> handler);
    void displayWebView();
    void closeWebView();
    // The full-screen browser view.
    void openWebView(const std::string& webURL, int pixelScale, WebViewCallback::Redirect redir,
                     std::function<void(const std::string&)> handler);
    // Closes the browser view; closeBrowserHandler gets its result on the main thread.
    void closeWebView(std::function<void(int)> closeBrowserHandler);
};

} // namespace OvraPlugin::WebView
