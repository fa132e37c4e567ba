#pragma once
// Stand-in for the maker's Java plug-in as the game's bridge reaches it: its class found by name (with a
// static field the bridge sets), the plug-in object from the class's "getInstance", and that object's
// methods under their Java names, each passing its answers back through the callback objects below.
// The work is done by the dialog and web-view stand-ins (NativeDialogs); every lookup and call is
// recorded under "nativePlugin". Call from the main thread; the callbacks may come on another thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What the plug-in calls back for alerts and the other dialogs.
class AlertViewCallback {
public:
    virtual ~AlertViewCallback() = default;
    virtual void onButtonTapped(const std::string& label) = 0;
};

// What the plug-in calls back for its web views.
class NativeWebViewCallback {
public:
    virtual ~NativeWebViewCallback() = default;
    // Asked before every navigation: the link to load, or none to load nothing.
    virtual std::optional<std::string> redirectURL(const std::string& link) = 0;
    virtual void closeBrowserView(int result) = 0;
};

class NativePluginObject;

// A handle of the plug-in's class.
class NativePluginClass {
public:
    explicit NativePluginClass(std::string name) : name(std::move(name)) {}
    // The class by its full Java name; none for a class the device does not have.
    static std::shared_ptr<NativePluginClass> Find(const std::string& name);
    void SetStaticField(const std::string& field, const std::string& value);
    // The class's static "getInstance": the one plug-in object.
    std::shared_ptr<NativePluginObject> CallStatic(const std::string& method);
    const std::string name;
};

// The plug-in object; Java method names.
class NativePluginObject {
public:
    void showDialog(std::vector<std::string> strings, std::shared_ptr<AlertViewCallback> callback);
    void showParentalDialog(std::vector<std::string> strings, std::shared_ptr<AlertViewCallback> callback);
    void showConsentDialog(const std::string& serviceUrl, const std::string& privacyUrl,
                           std::shared_ptr<AlertViewCallback> callback);
    void showConsentUpdateDialog(const std::string& url, const std::string& status,
                                 std::shared_ptr<AlertViewCallback> callback);
    void sendEmail(const std::string& body, const std::string& subject, const std::string& sendTo);
    void loadWebView(const std::string& link, int pixelShift, std::shared_ptr<NativeWebViewCallback> callback);
    void displayWebView();
    void closeWebView();
    void showBrowserView(const std::string& link, int pixelScale, std::shared_ptr<NativeWebViewCallback> callback);
    void closeBrowserView(std::shared_ptr<NativeWebViewCallback> callback);
};

} // namespace engine
