#pragma once
// One HTTP request for HttpClient: what to send and whom to tell when the
// answer is in. Once handed to HttpClient::send the request belongs to the
// client (it retains it) and must not be changed any more.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
namespace network {

class HttpClient;
class HttpResponse;

// Runs on the game thread with the client that carried the request (null
// when the client was destroyed before the completion ran) and the response.
using HttpResponseCallback = std::function<void(HttpClient* sender, HttpResponse* response)>;

class HttpRequest : public Ref {
public:
    // The numeric values are part of the interface: callers log them.
    enum class Type { GET = 0, POST = 1, PUT = 2, DELETE = 3, UNKNOWN = 4 };

    HttpRequest() = default;
    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    // Whole header lines, e.g. "Content-Type: application/json".
    void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // The body, copied byte for byte (may contain NUL bytes).
    void setRequestData(const char* data, size_t size) { body_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return body_; }
    size_t getRequestDataSize() const { return body_.size(); }

    void setTag(const std::string& tag) { tag_ = tag; }
    const std::string& getTag() const { return tag_; }

    // `target`, when given, is retained until the callback has run (or the
    // request is dropped), so a completion never reaches a freed object.
    void setResponseCallback(Ref* target, HttpResponseCallback callback);
    void setResponseCallback(HttpResponseCallback callback) { setResponseCallback(nullptr, std::move(callback)); }
    const HttpResponseCallback& getResponseCallback() const { return callback_; }
    Ref* getTarget() const { return target_; }

    // Runs the callback once and lets go of the target; later calls do nothing.
    void deliver(HttpClient* sender, HttpResponse* response);

private:
    void releaseTarget();

    Type type_ = Type::UNKNOWN;
    std::string url_;
    std::vector<std::string> headers_;
    std::vector<char> body_;
    std::string tag_;
    HttpResponseCallback callback_;
    Ref* target_ = nullptr;
};

}  // namespace network
}  // namespace engine
