/*
 * Runs web requests against a loopback HTTP server and checks how each answer or failure is sorted
 * into a result. The fixture's server listens on a thread of its own, while the test thread starts
 * a request and steps engine frames, which carry the transfer, until it ends or ten seconds have
 * passed. The last test takes the same path through a coroutine that awaits the request. Teardown
 * has to release the slow handler before it stops and joins the server.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/WebRequest.hpp"

using hearth::Engine;
using hearth::WebRequest;
using Result = hearth::WebRequest::Result;

namespace {

// A loopback server with the answers a connectivity probe can meet.
class Loopback : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/generate_204",
                   [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        server.Get("/portal", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>sign in</html>", "text/html");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/generate_204");
        });
        // set_content sends a Content-Length, so the client can tell from the header alone that
        // the body is twice the cap.
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(WebRequest::kMaxBodyBytes * 2, 'x'), "text/plain");
        });
        // A chunked answer declares no length, so the client can only find the excess by counting
        // bytes as they arrive. The provider writes until more than twice the cap has gone out,
        // and gives up early once a write fails because the client has hung up.
        server.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string chunk(4096, 'y');
                for (size_t sent = 0; sent <= WebRequest::kMaxBodyBytes * 2; sent += chunk.size())
                    if (!sink.write(chunk.data(), chunk.size())) return false;
                sink.done();
                return true;
            });
        });
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer for up to 300 x 10 ms, about 3 s, far beyond the 0.2 s timeout it
            // is used with. Checking release in each round lets teardown end the wait early.
            for (int i = 0; i < 300 && !release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.status = 204;
        });
        // Binding here, before the thread starts, makes the port known to the test thread.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // listen_after_bind blocks until stop, hence the thread; the wait after it keeps a test
        // from connecting before the server runs.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        release = true;
        server.stop();
        thread.join();
        Engine::Reset();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    // Runs engine frames (whose hook drives the transfers) until the request ends.
    static void RunUntilDone(const std::shared_ptr<WebRequest>& r) {
        // The wall-clock limit turns a request that never ends into a failed isDone check in the
        // caller instead of a hang.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!r->isDone && std::chrono::steady_clock::now() < limit) {
            Engine::Frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    httplib::Server server;
    std::thread thread;
    // Atomic because the test thread sets it while a server thread polls it.
    std::atomic<bool> release{false};
    int port = 0;
};

// A loopback port that nothing listens on (bound once, then closed).
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind picks a free one; getsockname then reads back which.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Copies the outcome out of the request, since the coroutine's own handle to it is gone once Probe
// returns.
struct Prober : hearth::Behaviour<Prober> {
    std::string url;
    bool finished = false;
    Result result = Result::InProgress;
    long code = 0;
    hearth::Sequence Probe() {
        auto request = WebRequest::Get(url, 5);
        co_await request;
        // Nothing suspends from here to the end, so a test that sees finished also sees the result
        // and code.
        finished = true;
        result = request->result;
        code = request->responseCode;
    }
};

}  // namespace

TEST_F(Loopback, StatusCodesMapToResultCategories) {
    struct Case {
        const char* path;
        Result result;
        long code;
        const char* text;
    };
    // /moved redirects to /generate_204, yet 302 is expected: the redirect itself is reported, not
    // followed. The null text for /missing leaves the body of the 404 unchecked.
    for (const Case& c : {
             Case{"/generate_204", Result::Success, 204, ""},
             Case{"/portal", Result::Success, 200, "<html>sign in</html>"},
             Case{"/moved", Result::Success, 302, ""},
             Case{"/fail", Result::ProtocolError, 500, ""},
             Case{"/missing", Result::ProtocolError, 404, nullptr},
         }) {
        auto r = WebRequest::Get(Url(c.path), 5);
        // Get may only start the transfer; the end has to come from a later frame.
        EXPECT_FALSE(r->isDone);
        RunUntilDone(r);
        ASSERT_TRUE(r->isDone) << c.path;
        EXPECT_EQ(r->result, c.result) << c.path << ": " << r->error;
        EXPECT_EQ(r->responseCode, c.code) << c.path;
        if (c.text) {
            EXPECT_EQ(r->text, c.text) << c.path;
        }
        EXPECT_EQ(r->error.empty(), c.result == Result::Success) << c.path;
    }
    EXPECT_EQ(WebRequest::Running(), 0u);
}

TEST_F(Loopback, FailuresToConnectAreConnectionErrors) {
    const int closedPort = FreePort();

    struct Case {
        std::string url;
        double timeout;
        const char* why;
        // Searching for an empty string finds it at position 0, so cases that name no phrase pass
        // that check.
        const char* mentions = "";
    };
    for (const Case& c : {
             Case{"http://127.0.0.1:" + std::to_string(closedPort) + "/generate_204", 5, "closed port"},
             Case{Url("/slow"), 0.2, "timeout", "timed out"},
             Case{Url("/big"), 5, "declared body over the cap", "larger than"},
             Case{Url("/stream"), 5, "streamed body over the cap", "larger than"},
             Case{"file:///etc/hostname", 5, "not http"},
             Case{"not a url", 5, "garbage"},
         }) {
        auto r = WebRequest::Get(c.url, c.timeout);
        RunUntilDone(r);
        ASSERT_TRUE(r->isDone) << c.why;
        EXPECT_EQ(r->result, Result::ConnectionError) << c.why;
        EXPECT_FALSE(r->error.empty()) << c.why;
        EXPECT_NE(r->error.find(c.mentions), std::string::npos) << c.why << ": " << r->error;
        // Holds for the oversized bodies too: whatever was kept before the failure must stay
        // within the cap.
        EXPECT_LE(r->text.size(), WebRequest::kMaxBodyBytes) << c.why;
        if (c.why == std::string("not http")) {
            EXPECT_EQ(r->text, "") << "a local file was read";
        }
    }
}

TEST_F(Loopback, AwaitingARequestInASequenceResumesWhenItIsDone) {
    hearth::Scene& scene = hearth::SceneManager::CreateEmptyScene("probe");
    auto* prober = scene.CreateObject("gate")->AddComponent<Prober>();
    prober->url = Url("/generate_204");
    Engine::RunFrames(1);
    prober->StartSequence(prober->Probe());
    // The coroutine has to be suspended at its co_await here; had it run straight through,
    // finished would already be true.
    EXPECT_FALSE(prober->finished);

    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!prober->finished && std::chrono::steady_clock::now() < limit) {
        Engine::Frame(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(prober->finished);
    EXPECT_EQ(prober->result, Result::Success);
    EXPECT_EQ(prober->code, 204);
}
