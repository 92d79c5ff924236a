/*
 * Runs HTTP GETs without blocking the game, on one libcurl multi handle shared by all requests.
 * Get starts a transfer and returns a request object at once; a frame-start hook calls PollAll,
 * which moves the transfers on and passes ended ones to Finish. Finish fills in the request and
 * sets isDone, which is what a coroutine awaiting the request looks at. Without those polls no
 * transfer advances.
 */
#include "engine/platform/WebRequest.hpp"

#include <curl/curl.h>

#include <cmath>
#include <map>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace hearth {
namespace {

// Sharing the request keeps it alive until the transfer ends, even if the caller drops its own
// pointer.
struct Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy = nullptr;
    std::string body;
    bool overflow = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Returning anything but n makes curl fail with a write error, so the overflow flag tells Finish
// the real cause. A body of exactly kMaxBodyBytes is still accepted.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > WebRequest::kMaxBodyBytes) {
        t->overflow = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

struct Client {
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    int hook = 0;

    Client() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~Client() {
        // Easy handles must leave the multi handle and be freed before the multi handle itself is
        // cleaned up.
        for (auto& [easy, t] : transfers) {
            curl_multi_remove_handle(multi, easy);
            curl_easy_cleanup(easy);
        }
        curl_multi_cleanup(multi);
    }
};

Client& GetClient() {
    static Client client;
    return client;
}

void Configure(Transfer& t, double timeoutSeconds) {
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.request->url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect is not followed, so a 302 ends as Success with 302 in responseCode.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Each request is its own check of the network: no reused connections.
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "hearthline-diner");
    // Refuses a response whose announced length is too large; OnBody catches one that announces
    // none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(WebRequest::kMaxBodyBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    if (timeoutSeconds > 0) {
        // Rounding could give 0, which curl takes as "use the default": 0.0004 s becomes 1 ms, 2.5
        // s becomes 2500 ms. With a timeout of zero or less neither limit is set here.
        const long ms = std::max(1L, std::lround(timeoutSeconds * 1000.0));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
    }
}

// isDone is set last, once result and error are in place.
void Complete(WebRequest& r, WebRequest::Result result, std::string error) {
    r.result = result;
    r.error = std::move(error);
    r.isDone = true;
}

// The order of the tests decides the result: a 404 with an oversized body is a ProtocolError, not
// a size error. The text is handed over in every case, so after a failure it may hold part of a
// body.
void Finish(Transfer& t, CURLcode code) {
    WebRequest& r = *t.request;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.responseCode);
    r.text = std::move(t.body);
    const bool tooLarge = t.overflow || code == CURLE_FILESIZE_EXCEEDED;
    if (code != CURLE_OK && !tooLarge)
        Complete(r, WebRequest::Result::ConnectionError,
                 t.errorText[0] ? t.errorText : curl_easy_strerror(code));
    else if (r.responseCode >= 400)
        Complete(r, WebRequest::Result::ProtocolError, fmt::format("HTTP status {}", r.responseCode));
    else if (tooLarge)
        Complete(r, WebRequest::Result::ConnectionError,
                 fmt::format("the response is larger than {} bytes", WebRequest::kMaxBodyBytes));
    else
        Complete(r, WebRequest::Result::Success, {});
}

}  // namespace

std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, double timeoutSeconds) {
    auto request = std::make_shared<WebRequest>();
    request->url = url;
    Client& c = GetClient();
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = curl_easy_init();
    if (!c.multi || !t->easy) {
        if (t->easy) curl_easy_cleanup(t->easy);
        Complete(*request, Result::ConnectionError, "the HTTP client could not start");
        Log::Error("WebRequest: {} for {}", request->error, url);
        return request;
    }
    Configure(*t, timeoutSeconds);
    curl_multi_add_handle(c.multi, t->easy);
    // Configure gave curl raw pointers into the Transfer; moving the unique_ptr into the map
    // leaves the object at the same address, so they stay valid.
    c.transfers.emplace(t->easy, std::move(t));
    // One hook serves all requests and is added with the first.
    if (c.hook == 0) c.hook = Engine::AddHook(Engine::Phase::FrameStart, [] { WebRequest::PollAll(); });
    return request;
}

void WebRequest::PollAll() {
    Client& c = GetClient();
    if (c.transfers.empty()) return;
    int running = 0;
    curl_multi_perform(c.multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(c.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        // The result is copied now because removing the handle below invalidates msg.
        const CURLcode code = msg->data.result;
        const auto it = c.transfers.find(easy);
        // Must come before the cleanup, as Finish still asks the easy handle for the response
        // code.
        if (it != c.transfers.end()) Finish(*it->second, code);
        curl_multi_remove_handle(c.multi, easy);
        curl_easy_cleanup(easy);
        // Erased last, since the Transfer owns the error buffer the handle points to.
        if (it != c.transfers.end()) c.transfers.erase(it);
    }
}

size_t WebRequest::Running() {
    return GetClient().transfers.size();
}

// The lambda holds its own shared_ptr, so the request outlives the wait; a null request counts as
// done.
WaitUntil operator co_await(const std::shared_ptr<WebRequest>& request) {
    return WaitUntil([request] { return !request || request->isDone; });
}

const char* ToString(WebRequest::Result result) {
    switch (result) {
        case WebRequest::Result::InProgress:
            return "InProgress";
        case WebRequest::Result::Success:
            return "Success";
        case WebRequest::Result::ConnectionError:
            return "ConnectionError";
        case WebRequest::Result::ProtocolError:
            return "ProtocolError";
    }
    return "InProgress";
}

}  // namespace hearth
