#pragma once
// A small HTTP server on 127.0.0.1 for tests of web requests: the system picks its port, it serves the
// bodies it is given, records form posts, and can delay an answer, answer an error status or drop the
// connection. It answers one connection at a time and stops by itself after a minute at the latest.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class TestHttpServer {
public:
    struct Route {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0}; // before answering
        bool drop = false;                   // close the connection without an answer
    };
    struct Post {
        std::string path;
        std::vector<std::pair<std::string, std::string>> fields; // decoded, in the order sent
    };

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // What a request for path gets (GET or POST); unknown paths get 404.
    void Serve(const std::string& path, Route route);
    void ServeFile(const std::string& path, const std::filesystem::path& file);
    // "http://127.0.0.1:<port>" followed by path.
    std::string Url(const std::string& path) const;
    int Port() const { return port; }
    std::vector<Post> Posts();
    void Stop();

private:
    void Run();
    void Answer(int client);
    bool Stopping();

    int listener = -1;
    int port = 0;
    std::chrono::steady_clock::time_point deadline;
    std::mutex mutex;
    bool stopping = false;
    std::map<std::string, Route> routes;
    std::vector<Post> posts;
    std::thread thread;
};

} // namespace testsupport
