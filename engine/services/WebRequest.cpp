#include "engine/services/WebRequest.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {

// Until the network layer exists every request fails on the next frame, never as a success.
std::shared_ptr<WebRequest> Unavailable(const std::string& url) {
    auto request = std::make_shared<WebRequest>();
    request->url = url;
    Engine::PostToMainThread([request] {
        request->error = "web requests are not available";
        LogLine(LogLevel::Warning) << "WebRequest " << request->url << ": " << request->error;
        request->Complete();
    });
    return request;
}

} // namespace

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, float) { return Unavailable(url); }

std::shared_ptr<WebRequest> WebRequest::PostForm(const std::string& url, Fields, float) { return Unavailable(url); }

} // namespace engine
