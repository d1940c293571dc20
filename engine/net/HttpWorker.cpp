#include "engine/net/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>

namespace engine {
namespace network {

struct HttpWorker::Transfer {
    HttpJob job;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    HttpTransferResult result;

    ~Transfer()
    {
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

namespace {

size_t appendBody(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<std::vector<char>*>(user);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

size_t appendHeader(char* data, size_t size, size_t count, void* user)
{
    auto* headers = static_cast<std::vector<std::string>*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (!line.empty()) headers->push_back(line);
    return size * count;
}

long millis(std::chrono::milliseconds value) { return static_cast<long>(std::max<int64_t>(1, value.count())); }

}  // namespace

HttpWorker::HttpWorker(DoneFunction onDone) : m_onDone(std::move(onDone))
{
    m_multi = curl_multi_init();
    if (m_multi) m_thread = std::thread([this] { run(); });
}

HttpWorker::~HttpWorker() { stop(); }

bool HttpWorker::start(HttpJob job)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_multi || m_stopping) return false;
    m_incoming.push_back(std::move(job));
    curl_multi_wakeup(m_multi);
    return true;
}

std::vector<void*> HttpWorker::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        if (m_multi) curl_multi_wakeup(m_multi);
    }
    if (m_thread.joinable()) m_thread.join();

    std::vector<void*> abandoned;
    for (auto& transfer : m_active) {
        curl_multi_remove_handle(m_multi, transfer->easy);
        abandoned.push_back(transfer->job.cookie);
    }
    m_active.clear();
    for (auto& job : m_incoming) abandoned.push_back(job.cookie);
    m_incoming.clear();
    if (m_multi) {
        curl_multi_cleanup(m_multi);
        m_multi = nullptr;
    }
    return abandoned;
}

void HttpWorker::run()
{
    for (;;) {
        std::vector<HttpJob> incoming;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) return;
            incoming.swap(m_incoming);
        }
        for (auto& job : incoming) addTransfer(std::move(job));

        int running = 0;
        curl_multi_perform(m_multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
            if (message->msg == CURLMSG_DONE) finishTransfer(message->easy_handle, message->data.result);
        }
        // Returns early on socket activity or curl_multi_wakeup (new job, stop).
        curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
    }
}

void HttpWorker::addTransfer(HttpJob job)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    const HttpJob& j = transfer->job;
    CURL* easy = curl_easy_init();
    if (!easy) {
        transfer->result.error = "could not create a transfer";
        m_onDone(j.cookie, std::move(transfer->result));
        return;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, j.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, millis(j.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, millis(j.totalTimeout));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->result.data);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->result.headers);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    if (j.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        if (j.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, j.method.c_str());
        if (j.method != "DELETE" || !j.body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(j.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, j.body.empty() ? "" : j.body.data());
        }
    }
    for (const std::string& header : j.headers) transfer->headerList = curl_slist_append(transfer->headerList, header.c_str());
    // No "100 Continue" round trip before larger bodies.
    transfer->headerList = curl_slist_append(transfer->headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
        transfer->result.error = "could not start the transfer";
        m_onDone(j.cookie, std::move(transfer->result));
        return;
    }
    m_active.push_back(std::move(transfer));
}

void HttpWorker::finishTransfer(void* easyHandle, int curlCode)
{
    CURL* easy = static_cast<CURL*>(easyHandle);
    auto it = std::find_if(m_active.begin(), m_active.end(),
                           [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
    if (it == m_active.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(*it);
    m_active.erase(it);
    curl_multi_remove_handle(m_multi, easy);

    HttpTransferResult& result = transfer->result;
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    result.responseCode = code;
    const auto curlResult = static_cast<CURLcode>(curlCode);
    if (curlResult != CURLE_OK) {
        result.error = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_easy_strerror(curlResult);
    } else if (code < 200 || code > 299) {
        result.error = "HTTP status " + std::to_string(code);
    } else {
        result.succeed = true;
    }
    m_onDone(transfer->job.cookie, std::move(result));
}

}  // namespace network
}  // namespace engine
