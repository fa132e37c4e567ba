#pragma once
// Web requests: GET of text or bytes and form POST, run off the main thread and finished on it through
// the engine's main-thread queue. A routine waits for one with `co_await engine::Wait::Operation(request)`.
// Only https (certificates checked) and plain http to 127.0.0.1 or localhost are sent; any other
// address fails on the next frame without touching the network. Redirects are followed to https only.
// Each finished request is recorded with Device::Record: its address and, for a post, its field names.
//
//   auto request = engine::WebRequest::Get("https://example.org/list.xml");
//   co_await engine::Wait::Operation(request);
//   if (request->Succeeded()) Use(request->Text());
#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class WebRequest : public AsyncOperation {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // Starts a GET; done on a later frame.
    static std::shared_ptr<WebRequest> Get(const std::string& url, float timeoutSeconds = 30);
    // Starts a form POST (application/x-www-form-urlencoded, fields in the given order).
    static std::shared_ptr<WebRequest> PostForm(const std::string& url, Fields fields, float timeoutSeconds = 30);

    // Once done: true for an HTTP 2xx answer; otherwise error says why (never empty on failure).
    bool Succeeded() const { return IsDone() && error.empty() && status >= 200 && status < 300; }
    std::string Text() const { return std::string(body.begin(), body.end()); }

    // Why the address would not be sent; empty when it would.
    static std::string CheckAddress(const std::string& url);
    // Stops every running request and waits for its thread; they never complete (end of a run, tests).
    static void CancelAll();

    std::string url;
    long status = 0;           // HTTP status, 0 when no answer came
    std::string error;         // empty on success
    std::vector<uint8_t> body; // the answer's bytes
};

} // namespace engine
