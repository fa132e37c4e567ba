#pragma once
// What the Java side calls back for a web view, perhaps on a thread of its own. The redirect question
// must be answered at once, so the redirect function runs on the calling thread (it queues any work on
// game state itself); the close report waits for the main thread.
#include "engine/services/NativePlugin.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace OvraPlugin::WebView {

class WebViewCallback : public engine::NativeWebViewCallback, public std::enable_shared_from_this<WebViewCallback> {
public:
    using Redirect = std::function<std::optional<std::string>(const std::string&)>;

    std::function<void(int)> closeBrowserHandler;
    std::function<void(const std::string&)> urlHandler; // kept for the Java side; nothing here calls it
    Redirect redirect;

    void closeBrowserView(int result) override;
    // The link to load, or none to load nothing.
    std::optional<std::string> redirectURL(const std::string& url) override;
};

} // namespace OvraPlugin::WebView
