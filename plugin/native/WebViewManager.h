#pragma once
// The plug-in's web view. Made by the plug-in manager's start; it loads pages once the bridge to the
// native side is there.
namespace OvraPlugin::WebView {

class WebViewManager {
public:
    WebViewManager() = default;
};

} // namespace OvraPlugin::WebView
