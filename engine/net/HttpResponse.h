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

    HttpRequest* getHttpRequest() const { return m_request; }

    // True when the transfer completed and the server answered with a 2xx
    // status. A 4xx/5xx answer still carries its code and body.
    bool isSucceed() const { return m_result.succeed; }
    // The HTTP status code, or 0 when no answer was received.
    long getResponseCode() const { return m_result.responseCode; }
    // The body exactly as received, NUL bytes included.
    const std::vector<char>& getResponseData() const { return m_result.data; }
    std::string getResponseDataString() const { return std::string(m_result.data.begin(), m_result.data.end()); }
    // Raw header lines of the answer.
    const std::vector<std::string>& getResponseHeaders() const { return m_result.headers; }
    // Why the request failed; empty on success.
    const std::string& getErrorBuffer() const { return m_result.error; }

    void setResult(HttpTransferResult result) { m_result = std::move(result); }
    // The parts of the result one by one, for a response made by hand.
    void setSucceed(bool succeed) { m_result.succeed = succeed; }
    void setResponseCode(long code) { m_result.responseCode = code; }
    void setResponseData(const std::vector<char>& data) { m_result.data = data; }
    void setResponseData(const std::vector<char>* data) { m_result.data = data ? *data : std::vector<char>(); }
    void setErrorBuffer(const std::string& error) { m_result.error = error; }

private:
    HttpRequest* m_request;
    HttpTransferResult m_result;
};

}  // namespace network
}  // namespace engine
