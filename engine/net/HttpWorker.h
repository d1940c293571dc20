#pragma once
// The HTTP worker thread: one libcurl multi handle carrying every transfer
// at once. It never touches reference-counted objects: a job carries copies
// of what to send and an opaque cookie that comes back with the result.
// The thread starts with the first job and loads libcurl itself, so a
// program that sends nothing never maps the library.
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

struct CurlLibrary;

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
    // `onDone` is called once per finished job: on the worker thread, or in
    // start() itself once libcurl is known to be unusable.
    using DoneFunction = std::function<void(void* cookie, HttpTransferResult result)>;
    static constexpr const char* kLibraryUnavailable = "the HTTP library could not be loaded";

    explicit HttpWorker(DoneFunction onDone);
    ~HttpWorker();  // stop()s
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Takes the job; false (job not taken) only once stop() has begun. When
    // libcurl cannot be loaded, every job finishes at once as failed with
    // kLibraryUnavailable.
    bool start(HttpJob job);

    // Wakes the thread, abandons unfinished transfers and joins; never waits
    // for the network. Returns the cookies of the jobs that never finished.
    std::vector<void*> stop();

private:
    struct Transfer;
    void run();
    // Worker thread: loads libcurl and makes the multi handle, or fails the
    // jobs waiting so far and marks the worker unavailable.
    bool setUp();
    void failUnavailable(void* cookie);
    void addTransfer(HttpJob job);
    void finishTransfer(void* easy, int curlCode);

    DoneFunction onDone_;
    const CurlLibrary* curl_ = nullptr;  // set by the thread before multi_
    void* multi_ = nullptr;              // guarded by mutex_
    std::mutex mutex_;
    std::vector<HttpJob> incoming_;
    bool stopping_ = false;
    bool unavailable_ = false;
    std::vector<std::unique_ptr<Transfer>> active_;  // worker thread only
    std::thread thread_;
};

}  // namespace network
}  // namespace engine
