#pragma once
// The engine's asynchronous HTTP client. send() hands a request to the
// worker thread (several transfers run at once) and returns; the request's
// callback later runs on the game thread through
// Director::performOnGameThread. TLS peers are verified; only http and https
// addresses are accepted. libcurl is loaded with the first request sent, not
// before; when it cannot be, every request completes as failed.
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/HttpTransferResult.h"
#include "engine/net/SentHttpRequest.h"

namespace engine {
namespace network {

class HttpWorker;

class HttpClient {
public:
    static HttpClient* getInstance();
    // Stops the worker without waiting for the network. Requests still in
    // flight are dropped: their callbacks never run and their targets are
    // released. Completions already queued for the game thread still run,
    // with a null sender.
    static void destroyInstance();

    // Retains the request until its callback has run (on the game thread).
    void send(HttpRequest* request);

    // Settings used by requests sent afterwards. Defaults: 10 s to connect,
    // 30 s for the whole transfer.
    void setConnectTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds getConnectTimeout() const { return connectTimeout_; }
    void setTotalTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds getTotalTimeout() const { return totalTimeout_; }
    void setTimeoutForConnect(int seconds) { setConnectTimeout(std::chrono::seconds(seconds)); }
    void setTimeoutForRead(int seconds) { setTotalTimeout(std::chrono::seconds(seconds)); }

    // A copy of every request given to send() while recording is on (off by
    // default; the test stage switches it on).
    void setRecording(bool on);
    std::vector<SentHttpRequest> getSentRequests() const;
    void clearSentRequests();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    HttpClient();
    ~HttpClient();

    void record(const HttpRequest& request);
    // Any thread: queues the completion for the game thread.
    void postCompletion(HttpRequest* request, HttpTransferResult result);
    // Game thread.
    static void complete(HttpRequest* request, HttpTransferResult result, const std::weak_ptr<HttpClient*>& client);

    std::chrono::milliseconds connectTimeout_{10000};
    std::chrono::milliseconds totalTimeout_{30000};
    mutable std::mutex recordMutex_;
    bool recording_ = false;
    std::vector<SentHttpRequest> sent_;
    // Completions test this to learn whether the client still exists.
    std::shared_ptr<HttpClient*> self_;
    const std::weak_ptr<HttpClient*> weakSelf_;  // copied by the worker thread
    std::unique_ptr<HttpWorker> worker_;
};

}  // namespace network
}  // namespace engine
