/*
 * Runs HTTP transfers on one background thread that start() launches with the first job. Jobs
 * enter through incoming_ under the mutex; run() takes them in batches, gives each a libcurl
 * handle in addTransfer(), drives them together and reports finished ones from finishTransfer()
 * through onDone_. Only the thread touches active_ until stop() has joined it and collects what is
 * left. The callback runs with the mutex free, so it may lead back into start().
 */
#include "engine/net/HttpWorker.h"

#include <algorithm>

#include "engine/net/CurlLibrary.h"

namespace engine {
namespace network {

// libcurl keeps raw pointers into this object (body, error buffer, result vectors), so it stays at
// one heap address until its easy handle is gone.
struct HttpWorker::Transfer {
    const CurlLibrary* curl = nullptr;
    HttpJob job;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    HttpTransferResult result;

    explicit Transfer(const CurlLibrary* library) : curl(library) {}
    ~Transfer() {
        // The easy handle still refers to the header list, so it goes first.
        if (easy) curl->easy_cleanup(easy);
        if (headerList) curl->slist_free_all(headerList);
    }
};

namespace {

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::vector<char>*>(user);
    body->insert(body->end(), data, data + size * count);
    // Any other count would make libcurl abort the transfer with a write error.
    return size * count;
}

size_t appendHeader(char* data, size_t size, size_t count, void* user) {
    auto* headers = static_cast<std::vector<std::string>*>(user);
    // libcurl passes one header line per call, not NUL-terminated. "Accept: x\r\n" is stored
    // without its line end, and the bare "\r\n" that closes the header block is dropped.
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (!line.empty()) headers->push_back(line);
    return size * count;
}

// libcurl reads 0 as no total limit, or as its own default for connecting, so zero and negative
// values become 1 ms.
long millis(std::chrono::milliseconds value) { return static_cast<long>(std::max<int64_t>(1, value.count())); }

}  // namespace

HttpWorker::HttpWorker(DoneFunction onDone) : onDone_(std::move(onDone)) {}

HttpWorker::~HttpWorker() { stop(); }

bool HttpWorker::start(HttpJob job) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (stopping_) return false;
    if (unavailable_) {
        // Unlocked first because the callback runs right here, on the caller's thread.
        lock.unlock();
        failUnavailable(job.cookie);
        return true;
    }
    incoming_.push_back(std::move(job));
    if (!thread_.joinable()) {
        thread_ = std::thread([this] { run(); });
    } else if (multi_) {
        curl_->multi_wakeup(multi_);
    }
    // Before the multi handle exists the thread has not polled yet: it
    // takes the new job when it first looks.
    return true;
}

// A second call finds no thread, jobs or multi handle and returns an empty list, so the destructor
// can call it after the owner has.
std::vector<void*> HttpWorker::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        if (multi_) curl_->multi_wakeup(multi_);
    }
    if (thread_.joinable()) thread_.join();

    std::vector<void*> abandoned;
    for (auto& transfer : active_) {
        curl_->multi_remove_handle(multi_, transfer->easy);
        abandoned.push_back(transfer->job.cookie);
    }
    active_.clear();
    for (auto& job : incoming_) abandoned.push_back(job.cookie);
    incoming_.clear();
    if (multi_) {
        curl_->multi_cleanup(multi_);
        multi_ = nullptr;
    }
    return abandoned;
}

void HttpWorker::failUnavailable(void* cookie) {
    HttpTransferResult result;
    result.error = kLibraryUnavailable;
    onDone_(cookie, std::move(result));
}

bool HttpWorker::setUp() {
    const CurlLibrary* curl = CurlLibrary::get();
    CURLM* multi = curl ? curl->multi_init() : nullptr;
    std::vector<HttpJob> waiting;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (multi) {
            curl_ = curl;
            multi_ = multi;
            return true;
        }
        // From now on start() fails new jobs itself.
        unavailable_ = true;
        // Taken under the same lock that sets the flag: a job is either in this batch or meets the
        // flag in start(), so none is left waiting.
        waiting.swap(incoming_);
    }
    for (HttpJob& job : waiting) failUnavailable(job.cookie);
    return false;
}

void HttpWorker::run() {
    if (!setUp()) return;
    for (;;) {
        std::vector<HttpJob> incoming;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) return;
            incoming.swap(incoming_);
        }
        for (auto& job : incoming) addTransfer(std::move(job));

        int running = 0;
        curl_->multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* message = curl_->multi_info_read(multi_, &queued)) {
            // The handle and result are passed by value, since finishTransfer() removes the handle
            // and that invalidates the message.
            if (message->msg == CURLMSG_DONE) finishTransfer(message->easy_handle, message->data.result);
        }
        // Returns early on socket activity or curl_multi_wakeup (new job, stop).
        curl_->multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
}

void HttpWorker::addTransfer(HttpJob job) {
    const CurlLibrary& curl = *curl_;
    auto transfer = std::make_unique<Transfer>(curl_);
    transfer->job = std::move(job);
    const HttpJob& j = transfer->job;
    CURL* easy = curl.easy_init();
    if (!easy) {
        transfer->result.error = "could not create a transfer";
        onDone_(j.cookie, std::move(transfer->result));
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
        // This option changes only the method word; the body comes from the POST options below. A
        // PUT with 3 bytes is set up as a 3-byte POST named PUT, while a DELETE without a body
        // skips them.
        if (j.method != "POST") curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, j.method.c_str());
        if (j.method != "DELETE" || !j.body.empty()) {
            curl.easy_setopt(easy, CURLOPT_POST, 1L);
            // The explicit size lets the body hold NUL bytes. libcurl does not copy the data, so
            // it points into the job the transfer owns; an empty body passes "" because a null
            // pointer would make libcurl ask a read callback instead.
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

    if (curl.multi_add_handle(multi_, easy) != CURLM_OK) {
        transfer->result.error = "could not start the transfer";
        onDone_(j.cookie, std::move(transfer->result));
        return;
    }
    active_.push_back(std::move(transfer));
}

void HttpWorker::finishTransfer(void* easyHandle, int curlCode) {
    CURL* easy = static_cast<CURL*>(easyHandle);
    auto it = std::find_if(active_.begin(), active_.end(),
                           [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
    if (it == active_.end()) return;
    std::unique_ptr<Transfer> transfer = std::move(*it);
    active_.erase(it);
    curl_->multi_remove_handle(multi_, easy);

    HttpTransferResult& result = transfer->result;
    long code = 0;
    curl_->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    result.responseCode = code;
    const auto curlResult = static_cast<CURLcode>(curlCode);
    // A 404 arrives here as CURLE_OK: it fails with "HTTP status 404" but keeps its body and
    // headers. A timeout after the status line keeps the code too, with libcurl's text as the
    // error.
    if (curlResult != CURLE_OK) {
        result.error = transfer->errorBuffer[0] ? transfer->errorBuffer : curl_->easy_strerror(curlResult);
    } else if (code < 200 || code > 299) {
        result.error = "HTTP status " + std::to_string(code);
    } else {
        result.succeed = true;
    }
    onDone_(transfer->job.cookie, std::move(result));
}

}  // namespace network
}  // namespace engine
