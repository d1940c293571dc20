#pragma once
// The engine's printf-style debug log. Lines go to stderr with a fixed
// prefix; tests can install a sink to capture them.
#include <functional>
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the output of log(); an empty function restores stderr. Returns
// the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
