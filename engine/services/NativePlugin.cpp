/*
 * Plays the plug-in's side of the bridge: a lookup by class name gives a handle, the handle's
 * getInstance gives the plug-in object, and that object's methods forward to NativeDialogs. Each
 * step is recorded before it is carried out, so the log holds failed lookups too. Callback objects
 * are wrapped in closures that share their ownership, which keeps them alive until a dialog or web
 * view answers, possibly on another thread.
 */
#include "engine/services/NativePlugin.h"

#include "engine/base/Json.h"
#include "engine/services/Device.h"
#include "engine/services/NativeDialogs.h"

namespace engine {
namespace {
constexpr const char* kPluginClass = "com.ovra.droid.OvraPlugin";

// Callers that pass no arguments log an empty object, and those without a result log a null
// answer.
void Record(const std::string& call, Json args = Json::object(), Json answer = nullptr) {
    Device::Record("nativePlugin", call, std::move(args), std::move(answer));
}

// The dialogs answer a label; the callback object is kept until it has.
std::function<void(const std::string&)> Tapped(std::shared_ptr<AlertViewCallback> callback) {
    return [callback = std::move(callback)](const std::string& label) {
        if (callback) callback->onButtonTapped(label);
    };
}

// A web view needs something to ask even without a callback object: the substitute answers none to
// each link, so nothing loads.
NativeDialogs::Redirect Asking(std::shared_ptr<NativeWebViewCallback> callback) {
    if (!callback) return [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    return [callback = std::move(callback)](const std::string& link) { return callback->redirectURL(link); };
}
} // namespace

std::shared_ptr<NativePluginClass> NativePluginClass::Find(const std::string& name) {
    bool found = name == kPluginClass;
    // The answer is recorded as true or false, so a miss shows up in the log as well as in the
    // null handle.
    Record("findClass", Json{{"name", name}}, found);
    return found ? std::make_shared<NativePluginClass>(name) : nullptr;
}

void NativePluginClass::SetStaticField(const std::string& field, const std::string& value) {
    Record("setStatic", Json{{"class", name}, {"field", field}, {"value", value}});
}

std::shared_ptr<NativePluginObject> NativePluginClass::CallStatic(const std::string& method) {
    bool known = method == "getInstance";
    Record("callStatic", Json{{"class", name}, {"method", method}}, known);
    if (!known) return nullptr;
    // Built on the first getInstance and shared by all later calls, through whichever handle they
    // come; another method name returns null before reaching it.
    static const auto instance = std::make_shared<NativePluginObject>();
    return instance;
}

void NativePluginObject::showDialog(std::vector<std::string> strings, std::shared_ptr<AlertViewCallback> callback) {
    Record("showDialog");
    NativeDialogs::ShowAlert(std::move(strings), Tapped(std::move(callback)));
}

void NativePluginObject::showParentalDialog(std::vector<std::string> strings, std::shared_ptr<AlertViewCallback> callback) {
    Record("showParentalDialog");
    NativeDialogs::ShowParentalDialog(std::move(strings), Tapped(std::move(callback)));
}

void NativePluginObject::showConsentDialog(const std::string& serviceUrl, const std::string& privacyUrl,
                                           std::shared_ptr<AlertViewCallback>) {
    // The callback parameter is unnamed because this dialog is left open and no label comes back
    // for it.
    Record("showConsentDialog");
    NativeDialogs::ShowConsentDialog(serviceUrl, privacyUrl);
}

void NativePluginObject::showConsentUpdateDialog(const std::string& url, const std::string& status,
                                                 std::shared_ptr<AlertViewCallback>) {
    Record("showConsentUpdateDialog");
    NativeDialogs::ShowConsentUpdateDialog(url, status);
}

void NativePluginObject::sendEmail(const std::string& body, const std::string& subject, const std::string& sendTo) {
    Record("sendEmail");
    NativeDialogs::SendEmail(body, subject, sendTo);
}

void NativePluginObject::loadWebView(const std::string& link, int pixelShift, std::shared_ptr<NativeWebViewCallback> callback) {
    Record("loadWebView", Json{{"pixelShift", pixelShift}});
    NativeDialogs::LoadWebView(link, Asking(std::move(callback)));
}

void NativePluginObject::displayWebView() {
    Record("displayWebView");
    NativeDialogs::DisplayWebView();
}

void NativePluginObject::closeWebView() {
    Record("closeWebView");
    NativeDialogs::CloseWebView();
}

void NativePluginObject::showBrowserView(const std::string& link, int pixelScale, std::shared_ptr<NativeWebViewCallback> callback) {
    Record("showBrowserView", Json{{"pixelScale", pixelScale}});
    NativeDialogs::ShowBrowserView(link, Asking(std::move(callback)));
}

void NativePluginObject::closeBrowserView(std::shared_ptr<NativeWebViewCallback> callback) {
    Record("closeBrowserView");
    // The closure holds the callback object until the close is reported on a later frame; a null
    // one is accepted and the result dropped.
    NativeDialogs::CloseBrowserView([callback = std::move(callback)](int result) {
        if (callback) callback->closeBrowserView(result);
    });
}

} // namespace engine
