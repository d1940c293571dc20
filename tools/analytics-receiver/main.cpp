// analytics-receiver: a small data server for the game's analytics reports.
// It checks each report's signature, appends accepted reports to a
// JSON-lines file and answers "0" (or what it is told to, for tests).
#include <httplib.h>

#include <csignal>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

#include "ReceiverOptions.h"
#include "ReportVerifier.h"

namespace {

// Lets request handlers wait without holding up the end of the server. stopping goes from false to
// true under the mutex and is never reset, so a wait that begins after stop returns at once.
struct Shutdown {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;

    // Returns early when the server stops; true when it is stopping.
    bool sleepFor(std::chrono::milliseconds duration) {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate keeps a spurious wake-up from ending the delay early.
        return wake.wait_for(lock, duration, [this] { return stopping; });
    }
    void sleepUntilStopped() {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return stopping; });
    }
    void stop() {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        // Several handlers can be waiting at the same time, so one notification would not be
        // enough.
        wake.notify_all();
    }
};

}  // namespace

int main(int argc, char** argv) {
    ReceiverOptions options;
    std::string error;
    if (!ReceiverOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "analytics-receiver: %s\n%s", error.c_str(), ReceiverOptions::usage());
        return 2;
    }

    // SIGINT/SIGTERM are taken by one thread that stops the server.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before any thread starts, because new threads inherit the mask. A thread with
    // these signals unblocked could receive one and end the process before sigwait sees it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const ReportVerifier verifier(options.signingKey, options.separator);
    Shutdown shutdown;
    std::mutex fileMutex;
    httplib::Server server;

    // Accepts a POST on any path. Handlers can run at the same time on the server's threads: they
    // share the const verifier, and fileMutex guards the output file.
    server.Post(".*", [&](const httplib::Request& request, httplib::Response& response) {
        const ReportCheck check = verifier.check(request.body);
        if (!check.accepted) {
            std::fprintf(stderr, "analytics-receiver: rejected a report: %s\n", check.reason.c_str());
            response.status = 403;
            response.set_content("rejected", "text/plain");
            return;
        }
        {
            std::lock_guard<std::mutex> lock(fileMutex);
            std::ofstream out(options.outFile, std::ios::app | std::ios::binary);
            out << check.compact << '\n';
            // flush also reports a failed open or write, so the sender gets a success answer only
            // after the line was handed to the system.
            if (!out.flush()) {
                std::fprintf(stderr, "analytics-receiver: cannot write %s\n", options.outFile.c_str());
                response.status = 500;
                response.set_content("storage failed", "text/plain");
                return;
            }
        }
        // The report is already stored here; just the answer is held back until shutdown.
        if (options.silent) {
            shutdown.sleepUntilStopped();
            response.status = 503;
            return;
        }
        if (options.delayMs > 0 && shutdown.sleepFor(std::chrono::milliseconds(options.delayMs))) return;
        response.status = options.status;
        response.set_content(options.answer, "text/plain");
    });

    // Port 0 lets the system choose. Either way port ends up as the bound port, or negative on
    // failure.
    const int port = options.port == 0 ? server.bind_to_any_port(options.host.c_str())
                                       : (server.bind_to_port(options.host.c_str(), options.port) ? options.port : -1);
    if (port < 0) {
        std::fprintf(stderr, "analytics-receiver: cannot listen on %s:%d\n", options.host.c_str(), options.port);
        return 1;
    }
    if (!options.portFile.empty()) {
        // Writing to a temporary name and renaming it means that a process waiting for the port
        // file never reads it half written. The port is already bound by then.
        std::ofstream portOut(options.portFile + ".tmp");
        portOut << port << '\n';
        portOut.close();
        std::rename((options.portFile + ".tmp").c_str(), options.portFile.c_str());
    }
    std::printf("analytics-receiver: listening on %s:%d, writing %s\n", options.host.c_str(), port,
                options.outFile.c_str());
    // Output to a pipe is buffered, so without this a parent process might not see the line while
    // the server runs.
    std::fflush(stdout);

    std::thread signalWaiter([&] {
        int received = 0;
        sigwait(&signals, &received);
        // Waiting handlers are released first, since the server cannot finish while a silent or
        // delayed request still holds one of its threads.
        shutdown.stop();
        server.stop();
    });
    server.listen_after_bind();
    // listen returned by itself (an error): let the signal thread go.
    shutdown.stop();
    // SIGTERM is blocked in that thread, so it ends a pending sigwait instead of the process. The
    // join must come before main returns, because the thread uses its local variables.
    pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    return 0;
}
