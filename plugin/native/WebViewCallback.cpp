/*
 * Answers the web view's calls: a close is queued for the main thread, a redirect question is
 * answered before the call returns.
 */
#include "plugin/native/WebViewCallback.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace OvraPlugin::WebView {

void WebViewCallback::closeBrowserView(int result) {
    // The captured shared pointer keeps this callback alive until the queued call has run.
    engine::Engine::PostToMainThread([self = shared_from_this(), result] {
        if (self->closeBrowserHandler) self->closeBrowserHandler(result);
    });
}

std::optional<std::string> WebViewCallback::redirectURL(const std::string& url) {
    engine::Log::Info("Redirecting to " + url);
    if (!redirect) {
        engine::Log::Error("WebViewCallback: no redirect function; nothing loads");
        return std::nullopt;
    }
    return redirect(url);
}

} // namespace OvraPlugin::WebView
