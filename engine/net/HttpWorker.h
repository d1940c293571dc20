#pragma once
// The HTTP worker thread: one libcurl multi handle carrying every transfer
// at once. It never touches reference-counted objects: a job carries copies
// of what to send and an opaque cookie that comes back with the result.
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpTransferResult.h"

namespace engine {
namespace network {

struct HttpJob {
    void* cookie = nullptr;
    std::string method;  // "GET", "POST", "PUT" or "DELETE"
    std::string url;
    std::vector<std::string> headers;
    std::vector<char> body;
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};
};

class HttpWorker {
public:
    // `onDone` is called on the worker thread once per finished job.
    using DoneFunction = std::function<void(void* cookie, HttpTransferResult result)>;

    explicit HttpWorker(DoneFunction onDone);
    ~HttpWorker();  // stop()s
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // False when libcurl could not be set up; the job is then not taken.
    bool start(HttpJob job);

    // Wakes the thread, abandons unfinished transfers and joins; never waits
    // for the network. Returns the cookies of the jobs that never finished.
    std::vector<void*> stop();

private:
    struct Transfer;
    void run();
    void addTransfer(HttpJob job);
    void finishTransfer(void* easy, int curlCode);

    DoneFunction m_onDone;
    void* m_multi = nullptr;
    std::mutex m_mutex;
    std::vector<HttpJob> m_incoming;
    bool m_stopping = false;
    std::vector<std::unique_ptr<Transfer>> m_active;  // worker thread only
    std::thread m_thread;
};

}  // namespace network
}  // namespace engine
