#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Sequence.hpp"

namespace hearth {

// An HTTP GET that runs while the game does: libcurl's multi interface,
// advanced by a FrameStart engine hook, results filled in on the main thread.
// TLS peers are verified; only http and https are spoken; redirects are not
// followed (a probe must see the status the server gave).
class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    // Bodies beyond this are cut off and the request ends as a connection
    // error: nothing here needs more than a small answer.
    static constexpr size_t kMaxBodyBytes = 64 * 1024;

    // Starts the request. timeoutSeconds bounds the whole transfer; 0 means no limit.
    static std::shared_ptr<WebRequest> Get(const std::string& url, double timeoutSeconds);

    std::string url;
    bool isDone = false;
    Result result = Result::InProgress;
    long responseCode = 0;  // 0 when no HTTP answer arrived
    std::string text;       // the body
    std::string error;      // why it failed; empty on success

    // Advances every running request and completes the finished ones. The
    // engine hook calls this each frame; tests may call it directly.
    static void PollAll();
    static size_t Running();
};

// co_await request inside a Sequence resumes once the request is done.
WaitUntil operator co_await(const std::shared_ptr<WebRequest>& request);

const char* ToString(WebRequest::Result result);

}  // namespace hearth
