/*
 * Sends HTTP requests to a server inside the test process and checks how each one ends: its
 * status, body and error, and the frame and thread in which the result shows. A request is never
 * done in the frame that starts it, so the tests step frames, through Finish or by hand, before
 * they look at a result. Fetcher covers a routine that waits for a request, and the last test
 * covers Engine::PostToMainThread by itself.
 */
#include "engine/base/Time.h"
#include "engine/scene/Reflection.h"
#include "engine/services/Device.h"
#include "engine/services/WebRequest.h"
#include "support/HeadlessFixture.h"
#include "support/TestHttpServer.h"

#include <gmock/gmock.h>

#include <chrono>
#include <mutex>
#include <thread>

using namespace engine;
using testing::ElementsAre;
using testing::Pair;

namespace {

// Fetches in a routine, as the game's screens do, and notes the frame and thread it went on in.
class Fetcher : public Behaviour {
    ENGINE_COMPONENT(Fetcher, Behaviour)
public:
    // Kept as a member so that the test can wait for the same request as the routine.
    std::shared_ptr<WebRequest> request;
    // Remains -1 if the routine never gets past its wait, which then fails the comparison with the
    // start frame.
    int doneFrame = -1;
    std::thread::id doneThread;
    // The address is taken by value because a coroutine keeps its own copy of such a parameter. A
    // reference could dangle once the routine is suspended.
    Routine Fetch(std::string url) {
        request = WebRequest::Get(url);
        // The lines after this run when the routine is resumed, so they note the frame and thread
        // of that moment.
        co_await Wait::Operation(request);
        doneFrame = Time::FrameCount();
        doneThread = std::this_thread::get_id();
    }
};
ENGINE_REGISTER(Fetcher)

class WebRequestTest : public testsupport::HeadlessTest {
protected:
    // Steps frames until the request is done, for ten seconds of wall time at most.
    bool Finish(const std::shared_ptr<WebRequest>& request) {
        // The steady clock doesn't jump when the system time is set, so the limit holds.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request->IsDone() && std::chrono::steady_clock::now() < until) {
            Step();
            // Leaves the transfer some time between frames, where a bare loop would race through
            // thousands of them.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // False means the time ran out. Callers put this in ASSERT_TRUE so that they never read
        // the result of an unfinished request.
        return request->IsDone();
    }
    // GoogleTest builds a new fixture object for each test, so pages and posts of one test don't
    // reach another.
    testsupport::TestHttpServer server;
};

} // namespace

TEST_F(WebRequestTest, GetsOfTextAndBytesFinishOnTheMainThreadOnALaterFrame) {
    // The length is given because the data contains zero bytes. Without it the string would end at
    // the first of them, after 8 of the 11 bytes.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    server.Serve("/list.xml", {200, "<LOAD><Icon/></LOAD>"});
    server.Serve("/icon.png", {200, bytes});

    auto* fetcher = Make("fetcher")->AddComponent<Fetcher>();
    fetcher->StartRoutine(fetcher->Fetch(server.Url("/list.xml")));
    auto icon = WebRequest::Get(server.Url("/icon.png"));
    const int startFrame = Time::FrameCount();
    EXPECT_FALSE(icon->IsDone()) << "a request is never done in the frame it starts";

    ASSERT_TRUE(Finish(icon));
    ASSERT_TRUE(Finish(fetcher->request));
    // The routine may go on later than the frame that finished its request, so it gets one more
    // before its notes are read.
    Step();
    EXPECT_TRUE(icon->Succeeded()) << icon->error;
    EXPECT_EQ(icon->status, 200);
    EXPECT_EQ(std::string(icon->body.begin(), icon->body.end()), bytes);
    EXPECT_TRUE(fetcher->request->Succeeded()) << fetcher->request->error;
    EXPECT_EQ(fetcher->request->Text(), "<LOAD><Icon/></LOAD>");
    EXPECT_GT(fetcher->doneFrame, startFrame);
    EXPECT_EQ(fetcher->doneThread, std::this_thread::get_id());
}

TEST_F(WebRequestTest, AFormPostSendsItsFieldsAsGivenAndRecordsOnlyTheirNames) {
    server.Serve("/droid/zd_feedback.php", {200, "ok"});
    // Has characters that mean something in an encoded form (&, =, % and spaces), line breaks and
    // two-byte letters. If one weren't escaped, the field would arrive split or altered.
    const std::string message = "Hi & bye = 100% \xc3\xa9t\xc3\xa9\n\nApp Name - Isles";
    // A space in a name, an empty value and a plus sign are edge cases of their own: a plus sent
    // unescaped would be decoded as a space.
    auto post = WebRequest::PostForm(server.Url("/droid/zd_feedback.php"), {{"message", message}, {"mail", ""}, {"app name", "a+b"}});
    ASSERT_TRUE(Finish(post));
    EXPECT_TRUE(post->Succeeded()) << post->error;

    auto posts = server.Posts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].path, "/droid/zd_feedback.php");
    EXPECT_THAT(posts[0].fields, ElementsAre(Pair("message", message), Pair("mail", ""), Pair("app name", "a+b")));

    auto calls = Device::Calls();
    ASSERT_FALSE(calls.empty());
    const auto& call = calls.back();
    EXPECT_EQ(call.service, "web");
    EXPECT_EQ(call.call, "post");
    EXPECT_EQ(call.args["url"], server.Url("/droid/zd_feedback.php"));
    EXPECT_EQ(call.args["fields"], Json::array({"message", "mail", "app name"}));
    EXPECT_EQ(call.answer["status"], 200);
    EXPECT_EQ(json::Dump(call.args).find("bye"), std::string::npos) << "a typed value reached the record";
}

TEST_F(WebRequestTest, EveryFailureIsAnErrorNeverASuccess) {
    server.Serve("/broken", {500, "server trouble"});
    server.Serve("/slow", {200, "late", std::chrono::milliseconds(5000)});
    // The empty braces leave the delay at zero so that the fourth value, which drops the
    // connection, can be given.
    server.Serve("/drop", {200, "", {}, true});
    int closedPort = 0;
    {
        // Lives only in this block. Its port was just in use by this process and has no listener
        // once the server is gone, so connecting to it is refused.
        testsupport::TestHttpServer gone;
        closedPort = gone.Port();
    }
    struct Case {
        const char* what;
        std::string url;
        // 0 wherever no HTTP answer came back. Only the first case gets as far as a status.
        long status;
    };
    const Case cases[] = {
        {"an error status", server.Url("/broken"), 500},
        {"a time-out", server.Url("/slow"), 0},
        {"a refused connection", "http://127.0.0.1:" + std::to_string(closedPort) + "/x", 0},
        {"a dropped connection", server.Url("/drop"), 0},
        {"plain http to another host", "http://example.com/list.xml", 0},
        {"an address without a host", "/droid/zd_feedback.php", 0},
        {"an empty address", "", 0},
        {"another scheme", "ftp://127.0.0.1/list.xml", 0},
        {"a file address", "file:///etc/hostname", 0},
        {"https to a server without TLS", "https://127.0.0.1:" + std::to_string(server.Port()) + "/broken", 0},
    };
    for (const auto& c : cases) {
        // Only the time-out case is short; the others have time to answer on a loaded machine.
        const bool timeOut = c.url == server.Url("/slow");
        // Half a second is well under the 5 seconds /slow takes to answer, and 5 seconds is within
        // the ten that Finish allows, so the request's own limit always ends first.
        auto request = WebRequest::Get(c.url, timeOut ? 0.5f : 5.0f);
        ASSERT_TRUE(Finish(request)) << c.what;
        EXPECT_FALSE(request->Succeeded()) << c.what;
        EXPECT_FALSE(request->error.empty()) << c.what;
        EXPECT_EQ(request->status, c.status) << c.what;
    }
}

TEST_F(WebRequestTest, AddressesWithoutANetworkTripFailOnTheNextFrame) {
    for (std::string url : {"/droid/zd_feedback.php", "http://example.com/", "gopher://127.0.0.1/"}) {
        auto request = WebRequest::PostForm(url, {{"message", "x"}});
        // Even an address that can be turned down at once isn't finished inside the call, so
        // callers see the same order of events as with a real transfer.
        EXPECT_FALSE(request->IsDone());
        Step();
        EXPECT_TRUE(request->IsDone()) << url;
        EXPECT_FALSE(request->Succeeded()) << url;
    }
    EXPECT_TRUE(server.Posts().empty());
}

TEST_F(WebRequestTest, ACancelledRequestNeverCompletesAndLaterOnesWork) {
    server.Serve("/slow", {200, "late", std::chrono::milliseconds(5000)});
    server.Serve("/fast", {200, "now"});
    auto slow = WebRequest::Get(server.Url("/slow"));
    // Gives the request time to get under way, so that the cancel meets a running transfer.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    WebRequest::CancelAll();
    Step(3);
    // Cancelling doesn't mark the request as done, so code that waits for IsDone would go on
    // waiting.
    EXPECT_FALSE(slow->IsDone());
    auto fast = WebRequest::Get(server.Url("/fast"));
    ASSERT_TRUE(Finish(fast));
    EXPECT_EQ(fast->Text(), "now");
}

TEST_F(WebRequestTest, WorkPostedFromSeveralThreadsArrivesOnTheMainThreadInOrder) {
    std::mutex ticketMutex;
    int nextTicket = 0;
    std::vector<int> arrived;
    std::vector<std::thread::id> arrivedOn;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                // Taking a ticket and posting it happen under one lock, so ticket order is posting
                // order. If the lock were released in between, two threads could post the other
                // way round and the check would fail although the queue kept its order.
                std::lock_guard lock(ticketMutex);
                int ticket = nextTicket++;
                // The ticket is copied, as the local is gone when the work runs. The two lists
                // need no lock because only the main thread touches them.
                Engine::PostToMainThread([&, ticket] {
                    arrived.push_back(ticket);
                    arrivedOn.push_back(std::this_thread::get_id());
                });
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_TRUE(arrived.empty()) << "posted work runs only in a frame";
    // All threads have been joined, so 4 x 50 = 200 pieces of work are waiting, and this one frame
    // must run them all.
    Step();
    ASSERT_EQ(arrived.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(arrived[i], i);
    for (auto id : arrivedOn) EXPECT_EQ(id, std::this_thread::get_id());
}
