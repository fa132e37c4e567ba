/*
 * Runs each web request on a thread of its own and brings the outcome back to the main thread.
 * Start checks the address, builds a Job and gives it to the workers; Transfer runs it through
 * libcurl into a Result; Finish, posted to the main-thread queue, fills the request, records it
 * and completes it. The request's fields are thus written on the main thread only after the
 * transfer, while the worker touches just its own Job and Result. One mutex orders starting,
 * posting and cancelling.
 */
#include "engine/services/WebRequest.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/services/Device.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <mutex>
#include <thread>

namespace engine {
namespace {

struct Result {
    long status = 0;
    std::string error;
    std::vector<uint8_t> body;
};

struct Job {
    std::string url;
    bool post = false;
    std::string form; // the encoded fields of a post
    long timeoutMs = 30000;
    bool loopback = false;
};

// The threads of running requests. A cancel stops their transfers and keeps them from posting.
class Workers {
public:
    Workers() {
        // The queue must outlive this object's destructor, which may still wait for a thread.
        Engine::PostToMainThread([] {});
    }
    ~Workers() { CancelAll(); }

    // Finished threads are joined here, on the next start, so the list does not grow with each
    // request made.
    void Start(std::function<void()> work) {
        std::lock_guard lock(mutex);
        Reap();
        // Shared by the thread and its list entry: once it is set the work is over, so the join in
        // Reap waits only for the thread to exit, not for a transfer.
        auto finished = std::make_shared<std::atomic<bool>>(false);
        threads.push_back(Thread{std::thread([work = std::move(work), finished] {
                                     work();
                                     finished->store(true);
                                 }),
                                 finished});
    }

    // Hands the finished request to the main thread unless a cancel came first.
    void Post(std::function<void()> work) {
        // The flag is read under the same lock that CancelAll sets it under, so a result is either
        // queued before the cancel or dropped.
        std::lock_guard lock(mutex);
        if (!cancelling) Engine::PostToMainThread(std::move(work));
    }

    void CancelAll() {
        std::vector<Thread> running;
        {
            std::lock_guard lock(mutex);
            cancelling = true;
            cancel.store(true);
            // The threads are taken out of the list so they can be joined without the lock. A
            // worker ending its transfer needs that mutex in Post; joining while holding it would
            // deadlock.
            running.swap(threads);
        }
        for (auto& t : running) t.thread.join();
        std::lock_guard lock(mutex);
        // Cleared only after the joins, so old workers see the cancel to their end and later
        // requests run normally.
        cancelling = false;
        cancel.store(false);
    }

    std::atomic<bool> cancel{false};

private:
    struct Thread {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    void Reap() {
        for (auto it = threads.begin(); it != threads.end();) {
            if (it->finished->load()) {
                it->thread.join();
                it = threads.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::mutex mutex;
    bool cancelling = false;
    std::vector<Thread> threads;
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

void InitCurlOnce() {
    // curl's global setup must be complete before worker threads use it; call_once also makes a
    // second caller wait for it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl may deliver the body in many pieces, so each is appended. Returning any other count than
// the one received would make curl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
    auto* body = static_cast<std::vector<uint8_t>*>(out);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

// A nonzero return makes curl abort, which is how a cancel reaches a transfer already under way.
int Progress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return TheWorkers().cancel.load() ? 1 : 0; }

bool IsLoopback(std::string host) {
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return host == "127.0.0.1" || host == "localhost";
}

// Off the main thread: one transfer, its outcome in a Result.
Result Transfer(const Job& job) {
    Result r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "the web layer could not start";
        return r;
    }
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which does not work in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Isles");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r.body);
    // Progress callbacks are off by default; without this line Progress would not run and a cancel
    // would wait for the transfer to end.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    if (job.loopback) curl_easy_setopt(curl, CURLOPT_PROXY, ""); // this machine: never through a proxy
    if (job.post) {
        // The size must be set before the copy, since curl uses it to know how many bytes to take.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.form.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, job.form.c_str());
    }
    CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK) {
        r.error = message[0] ? message : curl_easy_strerror(code);
        // A status may already have arrived when a transfer breaks off; zero marks that no whole
        // answer came. A complete 404 instead keeps its status and gets the error "HTTP 404".
        r.status = 0;
    } else if (r.status < 200 || r.status >= 300) {
        r.error = "HTTP " + std::to_string(r.status);
    }
    curl_easy_cleanup(curl);
    return r;
}

// Names and values are escaped separately, so their own '&' and '=' cannot split a field: "a b"
// with "1&2" becomes a%20b=1%262.
std::string Encode(const WebRequest::Fields& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
        char* n = curl_easy_escape(nullptr, name.c_str(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(nullptr, value.c_str(), static_cast<int>(value.size()));
        if (!form.empty()) form += '&';
        form += std::string(n ? n : "") + "=" + (v ? v : "");
        curl_free(n);
        curl_free(v);
    }
    return form;
}

std::string Check(const std::string& url, bool& loopback);

// On the main thread: the outcome lands in the request, is recorded (never a field's value) and completes it.
void Finish(const std::shared_ptr<WebRequest>& request, Result result, Json fieldNames) {
    request->status = result.status;
    request->error = std::move(result.error);
    request->body = std::move(result.body);
    // Null names mark a GET; a post without fields carries an empty array and is still recorded as
    // a post.
    const bool post = !fieldNames.is_null();
    Json args{{"url", request->url}};
    if (post) args["fields"] = std::move(fieldNames);
    Json answer{{"status", request->status}};
    if (!request->error.empty()) answer["error"] = request->error;
    Device::Record("web", post ? "post" : "get", std::move(args), std::move(answer));
    if (!request->error.empty()) LogLine(LogLevel::Warning) << "WebRequest " << request->url << ": " << request->error;
    request->Complete();
}

std::shared_ptr<WebRequest> Start(const std::string& url, bool post, const WebRequest::Fields& fields, float timeoutSeconds) {
    auto request = std::make_shared<WebRequest>();
    request->url = url;
    Json names;
    if (post) {
        names = Json::array();
        for (const auto& field : fields) names.push_back(field.first);
    }
    bool loopback = false;
    std::string refused = Check(url, loopback);
    if (!refused.empty()) {
        // A refusal also goes through the queue, so the caller gets its request back before it
        // completes, just as with a real transfer.
        Engine::PostToMainThread([request, refused, names] { Finish(request, Result{0, refused, {}}, names); });
        return request;
    }
    InitCurlOnce();
    Job job;
    job.url = url;
    job.post = post;
    job.loopback = loopback;
    if (post) job.form = Encode(fields);
    // Zero, negative, infinite and NaN timeouts become 30 seconds, and longer ones are capped at
    // an hour.
    double seconds = std::isfinite(timeoutSeconds) && timeoutSeconds > 0 ? std::min(timeoutSeconds, 3600.0f) : 30.0;
    // Under a millisecond would truncate to 0, which curl takes as no limit: 0.0004 s gives 0,
    // raised to 1.
    job.timeoutMs = std::max(1L, static_cast<long>(seconds * 1000));
    // The closures share the request, so it lives until Finish even if the caller lets go of it.
    TheWorkers().Start([request, job = std::move(job), names] {
        Result result = Transfer(job);
        TheWorkers().Post([request, result = std::move(result), names]() mutable { Finish(request, std::move(result), names); });
    });
    return request;
}

std::string Check(const std::string& url, bool& loopback) {
    CURLU* parsed = curl_url();
    if (!parsed) return "the address cannot be read";
    std::string why;
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        why = "not a web address with a host";
    } else if (curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host) {
        why = "no host in the address";
    } else if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
        why = "no scheme in the address";
    } else {
        std::string s = scheme;
        loopback = IsLoopback(host);
        if (s == "http" && !loopback) why = "plain http goes only to 127.0.0.1 or localhost";
        else if (s != "http" && s != "https") why = "the scheme " + s + " is not sent";
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    return why;
}

} // namespace

std::string WebRequest::CheckAddress(const std::string& url) {
    bool loopback = false;
    return Check(url, loopback);
}

void WebRequest::CancelAll() { TheWorkers().CancelAll(); }

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, float timeoutSeconds) {
    return Start(url, false, {}, timeoutSeconds);
}

std::shared_ptr<WebRequest> WebRequest::PostForm(const std::string& url, Fields fields, float timeoutSeconds) {
    return Start(url, true, fields, timeoutSeconds);
}

} // namespace engine
