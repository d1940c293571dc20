/*
 * Turns requests into worker jobs and brings each outcome back to the game thread. send() takes
 * one reference on the request and passes the bare pointer along as the job's cookie; that
 * reference travels through the worker and postCompletion() and is dropped after complete() has
 * delivered the response. If the client is destroyed first, the destructor drops the references of
 * jobs the worker abandoned, and completions already queued find a null client through the weak
 * pointer.
 */
#include "engine/net/HttpClient.h"

#include "engine/net/HttpWorker.h"
#include "engine/base/GameThreadTasks.h"

namespace engine {
namespace network {

namespace {

HttpClient* s_instance = nullptr;

// Null for UNKNOWN or a value outside the enum, which send() turns into a failed completion.
const char* methodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::GET:
            return "GET";
        case HttpRequest::Type::POST:
            return "POST";
        case HttpRequest::Type::PUT:
            return "PUT";
        case HttpRequest::Type::DELETE:
            return "DELETE";
        case HttpRequest::Type::UNKNOWN:
            break;
    }
    return nullptr;
}

HttpTransferResult failure(const char* why) {
    HttpTransferResult result;
    result.error = why;
    return result;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!s_instance) s_instance = new HttpClient();
    return s_instance;
}

void HttpClient::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

// The shared pointer holds only the client's address, not the client, and serves as a sign of
// life. weakSelf_ is made from self_, so self_ must stay declared before it.
HttpClient::HttpClient() : self_(std::make_shared<HttpClient*>(this)), weakSelf_(self_) {
    worker_ = std::make_unique<HttpWorker>([this](void* cookie, HttpTransferResult result) {
        postCompletion(static_cast<HttpRequest*>(cookie), std::move(result));
    });
}

HttpClient::~HttpClient() {
    // stop() joins the thread first, so no further completion can come from it; the cookies it
    // returns are requests whose send() reference nobody else will drop.
    for (void* cookie : worker_->stop()) static_cast<HttpRequest*>(cookie)->release();
    worker_.reset();
    self_.reset();
}

void HttpClient::setConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }

void HttpClient::setTotalTimeout(std::chrono::milliseconds timeout) { totalTimeout_ = timeout; }

void HttpClient::setRecording(bool on) {
    std::lock_guard<std::mutex> lock(recordMutex_);
    recording_ = on;
}

std::vector<SentHttpRequest> HttpClient::getSentRequests() const {
    std::lock_guard<std::mutex> lock(recordMutex_);
    return sent_;
}

void HttpClient::clearSentRequests() {
    std::lock_guard<std::mutex> lock(recordMutex_);
    sent_.clear();
}

void HttpClient::record(const HttpRequest& request) {
    std::lock_guard<std::mutex> lock(recordMutex_);
    if (!recording_) return;
    SentHttpRequest sent;
    sent.type = request.getRequestType();
    sent.url = request.getUrl();
    sent.headers = request.getHeaders();
    sent.body.assign(request.getRequestData().begin(), request.getRequestData().end());
    sent.tag = request.getTag();
    sent_.push_back(std::move(sent));
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    request->retain();
    // Recorded before the checks, so a request with an empty URL or unknown type is listed too.
    record(*request);

    const char* method = methodName(request->getRequestType());
    if (!method || request->getUrl().empty()) {
        postCompletion(request, failure(method ? "empty URL" : "unknown request type"));
        return;
    }

    HttpJob job;
    job.cookie = request;
    job.method = method;
    job.url = request->getUrl();
    job.headers = request->getHeaders();
    job.body = request->getRequestData();
    job.connectTimeout = connectTimeout_;
    job.totalTimeout = totalTimeout_;
    // A refused job never reaches the worker's callback, so the failure is posted here and the
    // reference still gets dropped.
    if (!worker_->start(std::move(job))) postCompletion(request, failure("HTTP worker unavailable"));
}

void HttpClient::postCompletion(HttpRequest* request, HttpTransferResult result) {
    std::weak_ptr<HttpClient*> client = weakSelf_;
    // The lambda's captures are const, so the result sits behind a pointer to let it be moved out
    // rather than copied.
    auto shared = std::make_shared<HttpTransferResult>(std::move(result));
    // The task owns the reference taken in send(): it is given back when the task is destroyed on the game
    // thread, whether it ran or was dropped by a director reset.
    std::shared_ptr<HttpRequest> owned(request, [](HttpRequest* r) { r->release(); });
    GameThreadTasks::shared().post([owned, shared, client] { complete(owned.get(), std::move(*shared), client); });
}

void HttpClient::complete(HttpRequest* request, HttpTransferResult result, const std::weak_ptr<HttpClient*>& client) {
    auto* response = new HttpResponse(request);
    response->setResult(std::move(result));
    std::shared_ptr<HttpClient*> alive = client.lock();
    request->deliver(alive ? *alive : nullptr, response);
    response->release();
}

}  // namespace network
}  // namespace engine
