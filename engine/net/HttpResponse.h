#pragma once
// The outcome of one HttpRequest, handed to its callback on the game thread.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTransferResult.h"

namespace engine {
namespace network {

class HttpResponse : public Ref {
public:
    // Retains the request for the life of the response.
    explicit HttpResponse(HttpRequest* request = nullptr);
    ~HttpResponse() override;
    HttpResponse(const HttpResponse&) = delete;
    HttpResponse& operator=(const HttpResponse&) = delete;

    HttpRequest* getHttpRequest() const { return request_; }

    // True when the transfer completed and the server answered with a 2xx
    // status. A 4xx/5xx answer still carries its code and body.
    bool isSucceed() const { return result_.succeed; }
    // The HTTP status code, or 0 when no answer was received.
    long getResponseCode() const { return result_.responseCode; }
    // The body exactly as received, NUL bytes included.
    const std::vector<char>& getResponseData() const { return result_.data; }
    std::string getResponseDataString() const { return std::string(result_.data.begin(), result_.data.end()); }
    // Raw header lines of the answer.
    const std::vector<std::string>& getResponseHeaders() const { return result_.headers; }
    // Why the request failed; empty on success.
    const std::string& getErrorBuffer() const { return result_.error; }

    void setResult(HttpTransferResult result) { result_ = std::move(result); }
    // The parts of the result one by one, for a response made by hand.
    void setSucceed(bool succeed) { result_.succeed = succeed; }
    void setResponseCode(long code) { result_.responseCode = code; }
    void setResponseData(const std::vector<char>& data) { result_.data = data; }
    void setResponseData(const std::vector<char>* data) { result_.data = data ? *data : std::vector<char>(); }
    void setErrorBuffer(const std::string& error) { result_.error = error; }

private:
    HttpRequest* request_;
    HttpTransferResult result_;
};

}  // namespace network
}  // namespace engine
