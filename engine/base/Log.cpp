/*
 * Formats a message into one line and passes it to the installed sink, or to stderr when there is
 * none. Formatting happens before the lock is taken; the mutex guards the sink and its output.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void log(const char* format, ...) {
    char stackBuffer[1024];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up args, so a second pass for a long line needs its own copy.
    va_copy(copy, args);
    int needed = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, args);
    va_end(args);
    std::string line;
    if (needed < 0) {
        line = format;
    } else if (static_cast<size_t>(needed) < sizeof stackBuffer) {
        line.assign(stackBuffer, static_cast<size_t>(needed));
    } else {
        // One extra byte holds the terminating null and is trimmed afterwards. A line of exactly
        // 1024 characters already comes here, as the stack buffer fits 1023.
        line.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(&line[0], line.size(), format, copy);
        line.resize(static_cast<size_t>(needed));
    }
    va_end(copy);

    // Held while the sink runs, so a sink must not call log() or setLogSink(): the mutex is not
    // recursive.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        currentSink()(line);
    } else {
        std::fprintf(stderr, "orchardpop: %s\n", line.c_str());
    }
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace engine
