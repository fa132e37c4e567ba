/*
 * Serves HTTP from one background thread. The constructor opens the listening socket and starts
 * Run, which waits for a connection, passes it to Answer and closes it before taking the next.
 * Answer reads the request, records a POST, picks the route and sends the reply. Tests call Serve,
 * Posts and Stop from their own thread, so routes, posts and the stopping flag are guarded by one
 * mutex.
 */
#include "support/TestHttpServer.h"

#include "engine/base/Files.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace testsupport {
namespace {
constexpr auto kLifetime = std::chrono::seconds(60);

// Undoes form encoding: "a%20b+c" becomes "a b c". A percent sign without two hex digits after it
// is copied as it stands, so "50%" stays "50%".
std::string Decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') out += ' ';
        else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else out += text[i];
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> DecodeForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    size_t start = 0;
    // Pairs are split before decoding, so an encoded & or = stays part of its value. With <= a
    // trailing & gives one more, empty field: "a=1&" yields two fields, while an empty body yields
    // none.
    while (start <= body.size() && !body.empty()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(start, end - start);
        size_t eq = pair.find('=');
        fields.emplace_back(Decode(pair.substr(0, eq)), eq == std::string::npos ? "" : Decode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return fields;
}

// Reads what is there within two seconds; false when the peer went away or nothing came.
bool ReadSome(int fd, std::string& into) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) return false;
    char buffer[4096];
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return false;
    into.append(buffer, static_cast<size_t>(n));
    return true;
}

// True once the peer has closed its side (a client that gave up waiting).
bool PeerGone(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10) <= 0) return false;
    char c;
    // MSG_PEEK leaves waiting bytes in the socket; a result of 0 means the peer closed. The 10 ms
    // poll above also paces the delay loop in Answer.
    return ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}

void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        // One call may take just part of the data, hence the loop. MSG_NOSIGNAL makes a write to a
        // closed peer return an error instead of raising SIGPIPE, which would end the test
        // process.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}
} // namespace

TestHttpServer::TestHttpServer() {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0; // the system picks
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    // getsockname has filled in the port the system chose, in network byte order.
    port = ntohs(address.sin_port);
    deadline = std::chrono::steady_clock::now() + kLifetime;
    // Started last, since Run reads listener and deadline. The socket is already listening, so a
    // client can connect as soon as the constructor returns.
    thread = std::thread([this] { Run(); });
}

TestHttpServer::~TestHttpServer() { Stop(); }

void TestHttpServer::Serve(const std::string& path, Route route) {
    std::lock_guard lock(mutex);
    routes[path] = std::move(route);
}

// The file is read once, here; later changes to it are not served. An unreadable file becomes a
// 404 with an empty body.
void TestHttpServer::ServeFile(const std::string& path, const std::filesystem::path& file) {
    auto bytes = engine::Files::ReadBytes(file);
    Route route;
    if (bytes) route.body.assign(bytes->begin(), bytes->end());
    else route.status = 404;
    Serve(path, std::move(route));
}

std::string TestHttpServer::Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

std::vector<TestHttpServer::Post> TestHttpServer::Posts() {
    std::lock_guard lock(mutex);
    return posts;
}

void TestHttpServer::Stop() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    // Joined after the lock is released: Run takes the same mutex in Stopping, so waiting with it
    // held would deadlock.
    if (thread.joinable()) thread.join();
    if (listener >= 0) ::close(listener);
    // Lets the destructor call Stop again after a test has done so.
    listener = -1;
}

bool TestHttpServer::Stopping() {
    std::lock_guard lock(mutex);
    return stopping || std::chrono::steady_clock::now() > deadline;
}

void TestHttpServer::Run() {
    while (!Stopping()) {
        pollfd p{listener, POLLIN, 0};
        // The short timeout lets the loop notice a stop while no client comes.
        if (::poll(&p, 1, 50) <= 0) continue;
        int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) continue;
        Answer(client);
        ::close(client);
    }
}

void TestHttpServer::Answer(int client) {
    std::string request;
    size_t headerEnd;
    // A request can arrive in pieces, so reading goes on until the blank line that ends the
    // headers.
    while ((headerEnd = request.find("\r\n\r\n")) == std::string::npos)
        if (request.size() > 65536 || !ReadSome(client, request)) return;
    std::string head = request.substr(0, headerEnd);
    size_t length = 0;
    for (size_t at = head.find("\r\n"); at != std::string::npos; at = head.find("\r\n", at + 2)) {
        std::string line = head.substr(at + 2, head.find("\r\n", at + 2) - at - 2);
        std::string lower;
        for (char c : line) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Header names ignore case, so the lowered copy is compared. The number starts at 15, the
        // length of "content-length:"; without this header the body length counts as 0.
        if (lower.rfind("content-length:", 0) == 0) length = std::strtoul(line.c_str() + 15, nullptr, 10);
    }
    // The last read may have brought the start of the body along with the headers.
    std::string body = request.substr(headerEnd + 4);
    while (body.size() < length)
        if (!ReadSome(client, body)) return;

    std::string method = head.substr(0, head.find(' '));
    size_t pathStart = head.find(' ') + 1;
    std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
    Route route;
    {
        std::lock_guard lock(mutex);
        // Recorded before the delay and the drop, so a post that gets no answer, or whose path is
        // unknown, still shows in Posts.
        if (method == "POST") posts.push_back(Post{path, DecodeForm(body)});
        auto it = routes.find(path);
        if (it != routes.end()) route = it->second;
        else route = Route{404, "not found"};
    }
    // The route was copied and the lock released, so Serve and Posts do not block during a long
    // delay. A client that leaves ends the wait without an answer; Stop cuts it short.
    auto until = std::chrono::steady_clock::now() + route.delay;
    while (std::chrono::steady_clock::now() < until && !Stopping())
        if (PeerGone(client)) return;
    if (route.drop) return;
    SendAll(client, "HTTP/1.1 " + std::to_string(route.status) + " Test\r\nContent-Length: " + std::to_string(route.body.size()) +
                        "\r\nConnection: close\r\n\r\n" + route.body);
}

} // namespace testsupport
