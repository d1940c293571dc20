#include "engine/net/HttpWorker.h"

#include <algorithm>

#include "engine/net/CurlLibrary.h"

namespace engine {
namespace network {

struct HttpWorker::Transfer {
    const CurlLibrary* curl = nullptr;
    HttpJob job;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    HttpTransferResult result;

    explicit Transfer(const CurlLibrary* library) : curl(library) {}
    ~Transfer() {
        if (easy) curl->easy_cleanup(easy);
        if (headerList) curl->slist_free_all(headerList);
    }
};

namespace {

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::vector<char>*>(user);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

size_t appendHeader(char* data, size_t size, size_t count, void* user) {
    auto* headers = static_cast<std::vector<std::string>*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (!line.empty()) headers->push_back(line);
    return size * count;
}

long millis(std::chrono::milliseconds value) { return static_cast<long>(std::max<int64_t>(1, value.count())); }

}  // namespace

HttpWorker::HttpWorker(DoneFunction onDone) : m_onDone(std::move(onDone)) {}

HttpWorker::~HttpWorker() { stop(); }

bool HttpWorker::start(HttpJob job) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stopping) return false;
    if (m_unavailable) {
        lock.unlock();
        failUnavailable(job.cookie);
        return true;
    }
    m_incoming.push_back(std::move(job));
    if (!m_thread.joinable()) {
        m_thread = std::thread([this] { run(); });
    } else if (m_multi) {
        m_curl->multi_wakeup(m_multi);
    }
    // Before the multi handle exists the thread has not polled yet: it
    // takes the new job when it first looks.
    return true;
}

std::vector<void*> HttpWorker::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        if (m_multi) m_curl->multi_wakeup(m_multi);
    }
    if (m_thread.joinable()) m_thread.join();

    std::vector<void*> abandoned;
    for (auto& transfer : m_active) {
        m_curl->multi_remove_handle(m_multi, transfer->easy);
        abandoned.push_back(transfer->job.cookie);
    }
    m_active.clear();
    for (auto& job : m_incoming) abandoned.push_back(job.cookie);
    m_incoming.clear();
    if (m_multi) {
        m_curl->multi_cleanup(m_multi);
        m_multi = nullptr;
    }
    return abandoned;
}

void HttpWorker::failUnavailable(void* cookie) {
    HttpTransferResult result;
    result.error = kLibraryUnavailable;
    m_onDone(cookie, std::move(result));
}

bool HttpWorker::setUp() {
    const CurlLibrary* curl = CurlLibrary::get();
    CURLM* multi = curl ? curl->multi_init() : nullptr;
    std::vector<HttpJob> waiting;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (multi) {
            m_curl = curl;
            m_multi = multi;
            return true;
        }
        // From now on start() fails new jobs itself.
        m_unavailable = true;
        waiting.swap(m_incoming);
    }
    for (HttpJob& job : waiting) failUnavailable(job.cookie);
    return false;
}

void HttpWorker::run() {
    if (!setUp()) return;
    for (;;) {
        std::vector<HttpJob> incoming;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) return;
            incoming.swap(m_incoming);
        }
        for (auto& job : incoming) addTransfer(std::move(job));

        int running = 0;
        m_curl->multi_perform(m_multi, &running);
        int queued = 0;
        while (CURLMsg* message = m_curl->multi_info_read(m_multi, &queued)) {
            if (message->msg == CURLMSG_DONE) finishTransfer(message->easy_handle, message->data.result);
        }
        // Returns early on socket activity or curl_multi_wakeup (new job, stop).
        m_curl->multi_poll(m_multi, nullptr, 0, 1000, nullptr);
    }
}

void HttpWorker::addTransfer(HttpJob job) {
    const CurlLibrary& curl = *m_curl;
    auto transfer = std::make_unique<Transfer>(m_curl);
    transfer->job = std::move(job);
    const HttpJob& j = transfer->job;
    CURL* easy = curl.easy_init();
    if (!easy) {
        transfer->result.error = "could not create a transfer";
        m_onDone(j.cookie, std::move(transfer->result));
        return;
    }
    transfer->easy = easy;
    curl.easy_setopt(easy, CURLOPT_URL, j.url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, millis(j.connectTimeout));
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, millis(j.totalTimeout));
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->result.data);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->result.headers);
    curl.easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    if (j.method == "GET") {
        curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
        if (j.method != "POST") curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, j.method.c_str());
        if (j.method != "DELETE" || !j.body.empty()) {
            curl.easy_setopt(easy, CURLOPT_POST, 1L);
            curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(j.body.size()));
            curl.easy_setopt(easy, CURLOPT_POSTFIELDS, j.body.empty() ? "" : j.body.data());
        }
    }
    for (const std::string& header : j.headers) {
        transfer->headerList = curl.slist_append(transfer->headerList, header.c_str());
    }
    // No "100 Continue" round trip before larger bodies.
    transfer->headerList = curl.slist_append(transfer->headerList, "Expect:");
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    if (curl.multi_add_handle(m_multi, easy) != CURLM_OK) {
        transfer->result.error = "could not start the transfer";
        m_onDone(j.cookie, std::move(transfer->result));
        return;
    }
    m_active.push_back(std::move(transfer));
}

void HttpWorker::finishTransfer(void* easyHandle, int curlCode) {
    CURL* easy = static_cast<CURL*>(easyHandle);
    auto it = std::find_if(m_active.begin(), m_active.end(),
                           [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
    if (it == m_active.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(*it);
    m_active.erase(it);
    m_curl->multi_remove_handle(m_multi, easy);

    HttpTransferResult& result = transfer->result;
    long code = 0;
    m_curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    result.responseCode = code;
    const auto curlResult = static_cast<CURLcode>(curlCode);
    if (curlResult != CURLE_OK) {
        result.error = transfer->errorBuffer[0] ? transfer->errorBuffer : m_curl->easy_strerror(curlResult);
    } else if (code < 200 || code > 299) {
        result.error = "HTTP status " + std::to_string(code);
    } else {
        result.succeed = true;
    }
    m_onDone(transfer->job.cookie, std::move(result));
}

}  // namespace network
}  // namespace engine
